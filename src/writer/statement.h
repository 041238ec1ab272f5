// SPDX-License-Identifier: GPL-3.0-or-later
// One command of the link, read and checked before the bridge lets it near the office.
#pragma once

#include "text/link_contract.h"

#include <QByteArray>
#include <QString>

namespace writer {

// The bridge carries out exactly two statements, and only in the form the link sends them:
//   [Font "name",size]   name: 1 to 255 characters, no quote and no control character;
//                        size: points as a decimal number (digits, optionally '.' and up to
//                        two more digits) from 1 to 999, blanks allowed around it
//   [EditPaste]
// The text is the data up to its first zero byte, in Windows-1252. Anything else is refused,
// with a reason; a statement is never handed to the office as a macro or a command.
class Statement
{
public:
    enum class Kind { Refused, Font, EditPaste };

    static Statement parse(const QByteArray &data);
    // One that is not carried out, for the reason given; text is what it was, failure the link's
    // kind of failure (link_contract::failure<Kind>).
    static Statement refused(const QString &text, const QString &why,
                             const char *failure = text::link_contract::failureRefused);

    Kind kind() const { return m_kind; }
    bool isRefused() const { return m_kind == Kind::Refused; }
    // Font only.
    const QString &fontName() const { return m_fontName; }
    double points() const { return m_points; }
    // Why a statement was refused, and the kind of failure; empty otherwise.
    const QString &error() const { return m_error; }
    const char *failure() const { return m_failure; }
    // The decoded text, for messages.
    const QString &text() const { return m_text; }

    static constexpr double minPoints = 1;
    static constexpr double maxPoints = 999;
    // The longest name the link sends, in bytes (a Windows-1252 character is one).
    static constexpr qsizetype maxNameBytes = 255;

private:
    Kind m_kind = Kind::Refused;
    QString m_fontName;
    double m_points = 0;
    QString m_error;
    const char *m_failure = text::link_contract::failureRefused;
    QString m_text;
};

} // namespace writer
