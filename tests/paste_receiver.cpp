// SPDX-License-Identifier: GPL-3.0-or-later
// A program that takes a paste, for the tests and the benchmark of the paste into the window
// below: a rich text box that prints, one line each on its standard output, "ready <window id>"
// once it is shown, "key <key> <modifiers>" for each key press, and "text <text>\t<family>\t<points>"
// (the first character's face and size) whenever its text changes. "clear" on its standard input
// empties the box. "--app-id ID" names it as that application (its Wayland app id).
#include <QApplication>
#include <QKeyEvent>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class Receiver : public QTextEdit
{
protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        say(QStringLiteral("key %1 %2").arg(event->key()).arg(int(event->modifiers())));
        QTextEdit::keyPressEvent(event);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int appId = app.arguments().indexOf(QStringLiteral("--app-id"));
    if (appId > 0)
        QGuiApplication::setDesktopFileName(app.arguments().value(appId + 1));
    Receiver box;
    box.setWindowTitle(QStringLiteral("Receiver"));
    box.setAcceptRichText(true);
    box.resize(400, 200);
    QObject::connect(&box, &QTextEdit::textChanged, &box, [&box] {
        QTextCursor first(box.document());
        first.movePosition(QTextCursor::NextCharacter);
        const QTextCharFormat format = first.charFormat();
        const QStringList families = format.fontFamilies().toStringList();
        say(QStringLiteral("text %1\t%2\t%3")
                .arg(box.toPlainText(), families.value(0), QString::number(format.fontPointSize())));
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &box, [&box, &input] {
        char line[64];
        const ssize_t got = read(STDIN_FILENO, line, sizeof line);
        if (got <= 0) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        const QSignalBlocker quiet(&box);
        box.clear();
    });
    box.show();
    QTimer::singleShot(0, &box, [&box] { say(QStringLiteral("ready %1").arg(box.winId())); });
    return app.exec();
}
