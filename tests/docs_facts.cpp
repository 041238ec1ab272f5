// SPDX-License-Identifier: GPL-3.0-or-later
// Prints what the docs have to agree with, taken from the code itself, for test_docs_agree.sh:
//   command NAME CAPTION   each command of the keyboard window's menu bar, then its command buttons
//   option ROW             each option as its row of docs/settings.md's table of options
//   layout ID DESCRIPTION  each common layout of the Layout menu's short list, with xkb's description
#include "board/glyphet_window.h"
#include "layouts/layout_list.h"
#include "settings/options.h"
#include "support/fakes.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <cstdio>

namespace {

void print(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
}

// A caption as the docs write it: without the mnemonic's '&'.
QString plain(QString caption)
{
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

QString optionRow(const settings::options::Entry &option)
{
    static const char *const kinds[] = {"text", "number", "flag"};
    QString byDefault;
    switch (option.kind) {
    case settings::options::Entry::Kind::Text:
        byDefault = option.byDefault.isEmpty() ? QStringLiteral("empty") : u'`' + option.byDefault + u'`';
        break;
    case settings::options::Entry::Kind::Size:
        byDefault = option.byDefault;
        break;
    case settings::options::Entry::Kind::Flag:
        byDefault = option.byDefault == u"0" ? QStringLiteral("false") : QStringLiteral("true");
        break;
    }
    QStringList writers;
    if (option.writtenBy & settings::options::ByOk)
        writers << QStringLiteral("Preferences OK");
    if (option.writtenBy & settings::options::ByExit)
        writers << QStringLiteral("Exit");
    if (option.writtenBy & settings::options::ByLayout)
        writers << QStringLiteral("a layout chosen");
    return QStringLiteral("| `%1` | `%2` | %3 | %4 | %5 | %6 |")
        .arg(option.section, option.key, QLatin1String(kinds[int(option.kind)]), byDefault,
             QString::fromUtf8(option.holds), writers.join(QStringLiteral(", ")));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    WindowStandIns standIns;
    board::TGlyphet window(standIns.dialogs(), standIns.options);
    const QMenuBar *bar = window.findChild<QMenuBar *>(QStringLiteral("MainMenu1"));
    if (!bar)
        return 1;
    for (const QAction *action : bar->actions())
        print(QStringLiteral("command %1 %2").arg(action->objectName(), plain(action->text())));
    for (const char *name : {"SendPhrase", "Clr", "FontButton", "Closebutton"}) {
        const QPushButton *button = window.findChild<QPushButton *>(QLatin1String(name));
        if (!button)
            return 1;
        print(QStringLiteral("command %1 %2").arg(QLatin1String(name), plain(button->text())));
    }
    for (const settings::options::Entry &option : settings::options::table())
        print(QStringLiteral("option ") + optionRow(option));
    const QList<layouts::Layout> installed = layouts::installedLayouts();
    for (const QString &id : layouts::commonIds()) {
        const auto found =
            std::find_if(installed.begin(), installed.end(), [&id](const layouts::Layout &l) { return l.id() == id; });
        print(QStringLiteral("layout %1 %2").arg(id, found != installed.end() ? found->description : QString()));
    }
    return 0;
}
