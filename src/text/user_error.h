// SPDX-License-Identifier: GPL-3.0-or-later
// An error a handler raises for the user to read: its message, and what tells them where and why
// (a file's path and the system's reason), which the error box shows as its informative text.
#pragma once

#include <QString>
#include <stdexcept>

namespace text {

class UserError : public std::runtime_error
{
public:
    UserError(const QString &message, const QString &details)
        : std::runtime_error(message.toStdString())
        , m_details(details)
    {
    }

    QString details() const { return m_details; }

private:
    QString m_details;
};

} // namespace text
