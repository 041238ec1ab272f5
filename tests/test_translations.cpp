// SPDX-License-Identifier: GPL-3.0-or-later
// The user interface in Greek: the catalogue that the build makes, found and loaded for a Greek
// locale as the programs load it, and what the windows then show.
#include "about/about_box.h"
#include "board/glyphet_window.h"
#include "characters/characters_window.h"
#include "platform/message_box.h"
#include "platform/translations.h"
#include "preferences/preferences_dialog.h"
#include "support/fakes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace {

// Returns the text of the button with the given object name. A missing button gives, for example,
// "(no Clr)", so a comparison fails with the name in its message and no null pointer is followed.
QString caption(QWidget &window, const char *name)
{
    auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
    return button ? button->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and they share the translators installed
// on the application. The Greek checks rely on the catalogue from initTestCase, so they must stay
// ahead of otherLocalesKeepTheTextsAsWritten, which removes it.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The locale comes from LANG, set before the application was made (main below); Qt reads
        // it from the environment, so the locale need not be generated on this system.
        QCOMPARE(QLocale().language(), QLocale::Greek);
        // If the catalogue is not found, the failure here keeps Qt Test from running the other
        // slots, which could only fail on untranslated texts.
        QVERIFY(platform::translations::install(*qApp, QLocale(),
                                                platform::translations::folders(QStringLiteral(GLYPHET_BUILD_DIR))));
    }

    void theKeyboardWindowSpeaksGreek()
    {
        // Declared before the window that is built from its members, so it is destroyed after that
        // window.
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        QCOMPARE(caption(window, "SendPhrase"), QStringLiteral("Εξαγωγή"));
        QCOMPARE(caption(window, "Clr"), QStringLiteral("Απαλοιφή"));
        QCOMPARE(caption(window, "FontButton"), QStringLiteral("Γραμμα-\nτοσειρά"));
        // The caption is split with a hyphen and a line break to fit the button; the accessible
        // name must keep the word whole.
        QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("FontButton"))->accessibleName(),
                 QStringLiteral("Γραμματοσειρά"));
        QCOMPARE(caption(window, "Closebutton"), QStringLiteral("Έξοδος"));
        // Every key that carries a word carries a Greek one.
        const QList<std::pair<const char *, QString>> keys{
            {"BitBtn14", "πίσω"},     {"BitBtn15", "στηλοθ."}, {"BitBtn29", "κεφαλ."}, {"BitBtn41", "εισαγ."},
            {"BitBtn42", "μετατ."},   {"BitBtn53", "μετατ."},  {"BitBtn54", "έλεγχ."}, {"BitBtn55", "εναλλ."},
            {"BitBtn56", "διάστημα"}, {"BitBtn57", "εναλλ."},  {"BitBtn58", "έλεγχ."}};
        for (const auto &[name, greek] : keys)
            QCOMPARE(caption(window, name), greek);
        // The four commands read in one size, the largest at which every caption fits its button.
        QSet<int> sizes;
        for (const char *name : {"SendPhrase", "Clr", "FontButton", "Closebutton"}) {
            auto *button = window.findChild<QPushButton *>(QString::fromLatin1(name));
            const QFontMetrics metrics(button->font());
            // Each line is measured alone, since a caption may hold a line break. The text must
            // leave at least 12 pixels of the button's width free.
            for (const QString &line : button->text().split(QLatin1Char('\n')))
                QVERIFY2(metrics.horizontalAdvance(line) <= button->width() - 12, name);
            // The height needed is one line spacing for each break plus one font height:
            // "Γραμμα-\nτοσειρά" needs one spacing and one height, "Έξοδος" just the height.
            QVERIFY2(metrics.lineSpacing() * button->text().count(QLatin1Char('\n')) + metrics.height()
                         <= button->height(),
                     name);
            // pixelSize() is -1 for a font sized in points, so the lower bound below also requires
            // a size set in pixels.
            sizes << button->font().pixelSize();
        }
        QCOMPARE(sizes.size(), 1);
        // The set is known to hold one value here, because a failed QCOMPARE returns from the
        // test.
        QCOMPARE_GE(*sizes.begin(), 14);
        QStringList menu;
        for (const QAction *action : window.menuBar()->actions())
            menu << action->text();
        // The order and the mnemonics count too. "Σύνδεση" already uses Σ, so "Σχετικά" has its
        // mnemonic on κ.
        QCOMPARE(menu,
                 (QStringList{QStringLiteral("&Προτιμήσεις"), QStringLiteral("&Σύνδεση"), QStringLiteral("&Χαρακτήρες"),
                              QStringLiteral("&Διάταξη"), QStringLiteral("&Βοήθεια"), QStringLiteral("Σχετι&κά")}));

        window.FormActivate();
        window.SendPhraseClick();
        // No phrase has been entered, so Export must warn. Comparing the whole list also proves
        // that there was exactly one warning.
        QCOMPARE(standIns.boxes.warnings,
                 QStringList{QStringLiteral("Δεν μπορείτε να κάνετε εξαγωγή χωρίς φράση για αποστολή!")});
    }

    void theDialogsSpeakGreek()
    {
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        preferences::TPreferences preferences(standIns.dialogs(), standIns.settings);
        QCOMPARE(preferences.windowTitle(), QStringLiteral("Προτιμήσεις"));
        QCOMPARE(caption(preferences, "OkButton"), QStringLiteral("Εντάξει"));
        about::TAboutBox about;
        QCOMPARE(about.windowTitle(), QStringLiteral("Σχετικά"));
    }

    void theCharactersWindowSpeaksGreek()
    {
        characters::CharactersWindow characters;
        characters.showCharacters();
        characters.show();
        QCOMPARE(characters.windowTitle(), QStringLiteral("Χαρακτήρες"));
        QCOMPARE(characters.findChild<QLineEdit *>(QStringLiteral("CharactersSearch"))->placeholderText(),
                 QStringLiteral("Αναζήτηση"));
        QCOMPARE(characters.findChild<QLabel *>(QStringLiteral("CharactersRecent"))->text(),
                 QStringLiteral("Πρόσφατα"));
        QCOMPARE(characters.findChild<QComboBox *>(QStringLiteral("CharactersBlock"))->itemText(0),
                 QStringLiteral("Όλα τα μπλοκ"));
    }

    // Qt has no Greek translation of its own texts in Debian 12: the warning box's OK button
    // takes Glyphet's.
    void theWarningBoxHasGreekButtons()
    {
        QString title, ok;
        // warning() blocks until its box is closed, so the check is queued first and runs inside
        // the box's own event loop. It copies the texts out while the box exists, then accepts it
        // so that warning() can return.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            ok = box->button(QMessageBox::Ok)->text();
            box->accept();
        });
        platform::QtMessageBoxes().warning(nullptr, QStringLiteral("x"));
        QCOMPARE(title, QStringLiteral("Προειδοποίηση"));
        // The button text may carry a mnemonic ampersand, so "&Εντάξει" and "Εντάξει" both pass.
        QCOMPARE(ok.remove(QLatin1Char('&')), QStringLiteral("Εντάξει"));
    }

    // The texts stay exactly as written where there is no catalogue for the language.
    void otherLocalesKeepTheTextsAsWritten_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("found");
        QTest::newRow("C") << QStringLiteral("C") << false;
        QTest::newRow("en_US") << QStringLiteral("en_US") << false;
        QTest::newRow("en_GB") << QStringLiteral("en_GB") << false;
        // This row shows that the same folders do yield a catalogue, so the false results above
        // come from the locale and not from a wrong path.
        QTest::newRow("el") << QStringLiteral("el") << true;
    }
    void otherLocalesKeepTheTextsAsWritten()
    {
        QFETCH(QString, locale);
        QFETCH(bool, found);
        // Without this, the Greek catalogue installed by initTestCase would still translate the
        // window in the first row.
        removeTranslators();
        QCOMPARE(platform::translations::install(*qApp, QLocale(locale),
                                                 platform::translations::folders(QStringLiteral(GLYPHET_BUILD_DIR))),
                 found);
        // The Greek texts are checked by the earlier tests; this row needs just the result of
        // install.
        if (found)
            return;
        WindowStandIns standIns;
        board::TGlyphet window(standIns.dialogs(), standIns.options);
        QCOMPARE(caption(window, "SendPhrase"), QStringLiteral("Export"));
        QCOMPARE(caption(window, "BitBtn56"), QStringLiteral("space"));
        window.FormActivate();
        window.SendPhraseClick();
        QCOMPARE(standIns.boxes.warnings, QStringList{QStringLiteral("You cannot export without a phrase to send!")});
    }
};

// QTEST_MAIN would construct the application itself, leaving no place to set the environment
// first.
int main(int argc, char *argv[])
{
    // These three variables take precedence over LANG when the language is chosen, so a value from
    // the caller's session could override the Greek set below.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    qputenv("LANG", "el_GR.UTF-8");
    QApplication app(argc, argv);
    TestTranslations test;
    // The exit code is zero when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_translations.moc"
