// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer's find bar: finds text in the topic shown as it is typed, forwards and
// backwards, wrapping round at either end, case and accents aside.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace help {

class FindBar : public QWidget
{
    Q_OBJECT

public:
    FindBar(QTextBrowser *view, QWidget *parent = nullptr);

    // Shows the bar with its text selected and the focus in it.
    void open();
    void close();
    // The next or previous place of the text; false when the topic does not hold it.
    bool findNext();
    bool findPrevious();
    QString text() const;

    // Selects the place of the text in the view that folded_text::find gives, and shows it.
    static bool select(QTextBrowser *view, const QString &wanted, qsizetype from, bool backwards = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool find(bool backwards, bool fromSelectionStart);
    void describeResult(bool found);

    QTextBrowser *view;
    QLineEdit *findText;
    QLabel *notFound;
};

} // namespace help
