// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: the program's name, version, icon and notice, in a small modal window.
#pragma once

#include <QDialog>

class QPushButton;

namespace about {

class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *parent = nullptr);

    // Shows the box modally and returns when it closes; how it closed is of no interest.
    void showModal();

    void setVisible(bool visible) override;

public Q_SLOTS:
    // Closing the window or pressing Escape counts as OK.
    void reject() override;

private:
    QPushButton *BitBtn1;
};

} // namespace about
