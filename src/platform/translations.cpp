// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/translations.h"

#include "platform/folder_list.h"
#include "text/config.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace platform {

namespace translations {

QStringList folders(const QString &executableDir)
{
    QStringList result;
    const auto add = [&result](const QString &folder) { folder_list::append(result, folder); };
    if (!executableDir.isEmpty()) {
        add(executableDir + QStringLiteral("/translations"));
        add(executableDir + QStringLiteral("/" GLYPHET_TRANSLATIONS_RELATIVE_DATADIR));
    }
    add(QStringLiteral(GLYPHET_TRANSLATIONS_DATADIR));
    return result;
}

namespace {

bool installOne(QCoreApplication &app, const QLocale &locale, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

bool install(QCoreApplication &app, const QLocale &locale, const QStringList &folders)
{
    // The language "C" would otherwise match the bare catalogue name, glyphet.qm.
    if (locale.language() == QLocale::C)
        return false;
    bool found = false;
    for (const QString &folder : folders) {
        if (installOne(app, locale, QStringLiteral("glyphet"), folder)) {
            found = true;
            break;
        }
    }
    // Installed last, so it is asked first: Qt's own wording of its texts wins where it has
    // them; Glyphet's catalogue holds the standard buttons' texts for languages it lacks.
    installOne(app, locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return found;
}

} // namespace translations

} // namespace platform
