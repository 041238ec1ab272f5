// The About box: the program's name, version, icon and notice, in a small modal window.
#pragma once

#include <QDialog>
#include <QPoint>

class QFrame;
class QLabel;
class QPushButton;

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
    QFrame *Panel1;
    QLabel *NoticeLabel1;
    QLabel *NoticeLabel2;
    QLabel *Version;
    QLabel *Image1;
    QLabel *ProgramName;

    bool shownBefore = false;
    QPoint lastPosition;
};
