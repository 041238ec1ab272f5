#include "support/app_driver.h"

#include "app/application.h"
#include "board/glyphet_window.h"
#include "preferences/preferences_dialog.h"
#include "support/modal_dialog.h"

#include <QFile>
#include <QTest>

void startAndShow(GlyphetApplication &app, const std::function<void(TPreferences &)> &answer)
{
    app.startUp();
    onModalDialog([&app, answer](QDialog &) {
        if (answer)
            answer(app.preferences());
    });
    app.showStartUpDialog();
    app.openLink();
    app.showKeyboard();
    QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
}

StartedPrograms::StartedPrograms()
{
    for (const char *name : {"Winword", "word"}) {
        QFile script(m_dir.filePath(QString::fromLatin1(name)));
        if (!script.open(QIODevice::WriteOnly))
            return;
        // The round is the test's at the moment of the start: the launcher passes its environment on.
        script.write("#!/bin/sh\necho \"$GLYPHET_STARTED_ROUND $(basename \"$0\") $#\" >> \"$(dirname \"$0\")/started.log\"\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    qputenv("GLYPHET_STARTED_ROUND", QByteArray::number(m_round));
}

QString StartedPrograms::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("started.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString round = QString::number(m_round) + u' ';
    QString lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(round))
            lines += line.mid(round.size()) + u'\n';
    }
    return lines;
}

void StartedPrograms::clear()
{
    QFile::remove(m_dir.filePath(QStringLiteral("started.log")));
    qputenv("GLYPHET_STARTED_ROUND", QByteArray::number(++m_round));
}
