// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_box.h"
#include "app/application.h"
#include "board/glyphet_window.h"
#include "form/font_faces.h"
#include "preferences/preferences_dialog.h"
#include "settings/ini_file.h"
#include "settings/options.h"
#include "support/app_driver.h"
#include "support/fakes.h"
#include "support/modal_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// A private configuration folder for one test, and a private state folder (the Characters
// window's place).
struct Config {
    // Declared as a member so that the folder lives as long as the Config and is deleted with it.
    // A test makes its Config before the application, so the folder outlasts whatever the
    // application writes on its way out.
    QTemporaryDir dir;
    Config()
    {
        // The environment belongs to the whole process and is not put back, so it names a deleted
        // folder once the Config is gone. The next test's Config points it at a new one.
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    }
    QString path() const { return dir.filePath(QStringLiteral("Glyphet.Ini")); }
    // True for a folder at that path as well, so after breakWrites it no longer tells whether a
    // settings file was written.
    bool exists() const { return QFile::exists(path()); }
    // Returns nothing because QVERIFY leaves the function with a plain return when it fails.
    void write(const QByteArray &contents) const
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    // A file that cannot be opened reads as empty, so a check that some text is absent also passes
    // when there is no file. Tests pair it with a check for text that must be there.
    QByteArray read() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Makes every write fail, even as root: the file's path becomes a folder.
    void breakWrites() const
    {
        // The file has to go first, since mkpath cannot make a folder where a file of that name
        // stands.
        QFile::remove(path());
        QVERIFY(QDir().mkpath(path()));
    }
};

// Searches the whole tree below the window by object name and type, and gives null if nothing
// matches. T may be an action as well as a widget, and the type tells apart two objects of the
// same name.
template<typename T = QWidget>
T *find(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// What happens to the application's top-level windows, in order: "created", "shown", "hidden",
// each with the window, as every widget tells the application as it is made and shown.
class WindowEvents : public QObject
{
public:
    // A filter on the application sees an event before the object it is meant for. It must be in
    // place before the windows are made, or their "created" events are missed.
    WindowEvents() { qApp->installEventFilter(this); }
    ~WindowEvents() override { qApp->removeEventFilter(this); }

    // The events of the given windows, by the names given to them.
    QStringList of(const QList<std::pair<const QWidget *, QString>> &names) const
    {
        // Goes through the events in the order they came, so the result keeps that order whatever
        // the order of the names. Windows that were not asked for drop out, and the stored
        // pointers are compared, not followed.
        QStringList events;
        for (const auto &[what, window] : m_events) {
            for (const auto &[known, name] : names) {
                if (window == known)
                    events << what + QLatin1Char(' ') + name;
            }
        }
        return events;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        // A widget without a parent widget is a top-level window. Spontaneous events come from the
        // window system, not from the program's own show and hide, and would make the list depend
        // on the desktop.
        if ((type == QEvent::Create || type == QEvent::Show || type == QEvent::Hide) && watched->isWidgetType()
            && !static_cast<QWidget *>(watched)->parentWidget() && !event->spontaneous()) {
            m_events.append({type == QEvent::Create     ? QStringLiteral("created")
                                 : type == QEvent::Show ? QStringLiteral("shown")
                                                        : QStringLiteral("hidden"),
                             static_cast<QWidget *>(watched)});
        }
        // False lets the event go on to its receiver, so watching does not change what the windows
        // do.
        return false;
    }

private:
    QList<std::pair<QString, const QWidget *>> m_events;
};

} // namespace

class TestApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once before the first test, so the substitutes are in place when the tests
    // compare font families.
    void initTestCase() { form::font_faces::installSubstitutes(); }

    // Starts with no settings file and leaves the dialog without OK, which must neither store
    // anything nor keep the keyboard window from showing.
    void noFileGivesTheDefaultsAndCreatesNothing()
    {
        Config config;
        // Taken before the application is made, as the value the font must have again once the
        // dialog's edit boxes exist.
        const QFont applicationFont = QGuiApplication::font();
        app::GlyphetApplication app;
        // Starts false, so the check below also fails if the dialog step never ran.
        bool keyboardHiddenDuringDialog = false;
        startAndShow(app,
                     [&](preferences::TPreferences &) { keyboardHiddenDuringDialog = !app.glyphet().isVisible(); });
        QVERIFY(keyboardHiddenDuringDialog);
        // The edit boxes are made under their own font as the application's, then it is put back.
        QCOMPARE(QGuiApplication::font(), applicationFont);
        QCOMPARE(find<QLineEdit>(app.preferences(), "BaseFontEditBox")->font().pixelSize(), 14);
        QCOMPARE(app.preferences().baseFont().name(), QStringLiteral("System"));
        QCOMPARE(app.preferences().exportFont().size(), 12);
        QCOMPARE(app.glyphet().screenFontSize(), qint16(12));
        QVERIFY(!app.glyphet().rightToLeft());
        QVERIFY(!app.glyphet().upperCase());
        // The first activation: display emptied, keys in the export font, caption its name.
        QCOMPARE(find<QTextEdit>(app.glyphet(), "OutputMemo1")->toPlainText(), QString());
        QCOMPARE(app.glyphet().windowTitle(), QStringLiteral("System"));
        QCOMPARE(app.glyphet().windowIconText(), QStringLiteral("Glyphet1.1"));
        QCOMPARE(find<QLineEdit>(app.glyphet(), "SelectSizeEditBox")->text(), QStringLiteral("12"));
        // Both sides go through QFontInfo, which gives the family really used, because "System"
        // may stand for a substituted face.
        QCOMPARE(QFontInfo(app.glyphet().key(30)->font()).family(),
                 QFontInfo(QFont(QStringLiteral("System"))).family());
        // A size of 12 gives 16 pixels, as 12 points do at 96 dots per inch: 12 * 96 / 72 = 16.
        QCOMPARE(app.glyphet().key(30)->font().pixelSize(), 16);
        QVERIFY(!config.exists());
    }

    // Feeds in stored values that need converting or cutting, and stops after startUp, before any
    // window shows.
    void storedOptionsAreRestored()
    {
        Config config;
        // The base size is written in hexadecimal, 0x10 being 16. The export font's name has 40
        // letters, of which the first 31 are kept. The screen font size is too large for 16 bits.
        config.write("[BaseFont]\nFont=\nSize=0x10\n[ExportFont]\nFont=" + QByteArray(40, 'N')
                     + "\nSize=9\n[ScreenFontSize]\nSize=70000\n[RightToLeft]\nChecked=1\n");
        app::GlyphetApplication app;
        app.startUp();
        QCOMPARE(app.preferences().baseFont().name(), QStringLiteral("System"));
        QCOMPARE(app.preferences().baseFont().size(), 16);
        QCOMPARE(app.preferences().exportFont().name(), QString(31, QLatin1Char('N')));
        // 70000 wraps round in 16 bits: 70000 - 65536 = 4464, which fits a qint16 and stays
        // positive.
        QCOMPARE(app.glyphet().screenFontSize(), qint16(4464));
        QVERIFY(app.glyphet().rightToLeft());
        // No dialog is shown in this test, so the controls are built by hand. The direction is
        // checked before and after, because building the check box and the display must not reset
        // the stored value.
        app.glyphet().buildControls(); // as the start-up dialog's first frame has it done
        QVERIFY(app.glyphet().rightToLeft());
        auto *display = find<QTextEdit>(app.glyphet(), "OutputMemo1");
        QVERIFY(display->document()->defaultTextOption().alignment() & Qt::AlignRight);
        QVERIFY(!app.glyphet().isVisible());
    }

    // The keyboard window, the About box and the Preferences dialog are made in that order and
    // hold the stored options when the dialog shows; the keyboard window shows after it closes.
    void windowsAndOptionsComeInOrderBeforeTheDialog()
    {
        Config config;
        config.write("[ExportFont]\nFont=Standard Symbols PS\nSize=20\n[ScreenFontSize]\nSize=30\n"
                     "[RightToLeft]\nChecked=1\n");
        // Made before the application, whose constructor or startUp may already create windows
        // that have to be seen.
        WindowEvents events;
        app::GlyphetApplication app;
        // Gathered as text while the dialog is up and compared afterwards, so that a single
        // comparison covers the state of both windows at that moment.
        QStringList atDialog;
        startAndShow(app, [&](preferences::TPreferences &prefs) {
            board::TGlyphet &board = app.glyphet();
            board.buildControls(); // as the dialog's first frame has them built
            atDialog << (prefs.isVisible() ? "dialog shown" : "dialog hidden")
                     << (board.isVisible() ? "keyboard shown" : "keyboard hidden") << prefs.exportFont().name()
                     << QString::number(board.screenFontSize())
                     << (board.rightToLeft() ? "right to left" : "left to right")
                     << (board.display()->document()->defaultTextOption().alignment() & Qt::AlignRight ? "right"
                                                                                                       : "left")
                     << (board.upperCase() ? "upper" : "lower") << board.key(30)->text().trimmed();
        });
        QCOMPARE(atDialog,
                 (QStringList{"dialog shown", "keyboard hidden", "Standard Symbols PS", "30", "right to left", "right",
                              "lower", "a"}));
        // Only the order among these three windows is compared. The dialog must be hidden before
        // the keyboard window shows, and the About box is made but not shown.
        const QStringList expected{"created keyboard",  "created about",      "created preferences",
                                   "shown preferences", "hidden preferences", "shown keyboard"};
        const QStringList seen = events.of({{&app.glyphet(), QStringLiteral("keyboard")},
                                            {&app.aboutBox(), QStringLiteral("about")},
                                            {&app.preferences(), QStringLiteral("preferences")}});
        QCOMPARE(seen, expected);
    }

    // The four keys are the export font's name and size, the screen font size and the direction.
    // The base font is left to the dialog's OK.
    void exitWritesItsFourKeysOnly()
    {
        Config config;
        app::GlyphetApplication app;
        startAndShow(app);
        // A negative size is kept as it is and reaches the file as -3, without being clamped or
        // replaced by the default.
        app.glyphet().setScreenFontSize(-3);
        find<QPushButton>(app.glyphet(), "Closebutton")->click();
        QVERIFY(!app.glyphet().isVisible());
        const QByteArray file = config.read();
        QVERIFY(!file.contains("[BaseFont]"));
        // QVERIFY2 gives the line as its message, so a failure names the text that was not found.
        // These checks also prove that the file was written at all, which the check before them
        // does not.
        for (const char *line :
             {"[ExportFont]", "Font=System", "Size=12", "[ScreenFontSize]", "Size=-3", "[RightToLeft]", "Checked=0"})
            QVERIFY2(file.contains(line), line);
    }

    // Two ways for the write to fail: something unwritable at the file's path, and a lock held by
    // a second settings object.
    void aFailedWriteAtExitKeepsTheWindowOpen_data()
    {
        QTest::addColumn<bool>("lockHeld");
        QTest::newRow("path made a folder") << false;
        QTest::newRow("another Glyphet holds the lock") << true;
    }
    void aFailedWriteAtExitKeepsTheWindowOpen()
    {
        QFETCH(bool, lockHeld);
        Config config;
        RecordingBoxes boxes;
        // Shortens the wait for a held lock, so that the locked row gives up soon. It is declared
        // before the settings object that is given its address, and so outlives it.
        struct : settings::IniFile::Faults {
            int lockWait() const override { return 100; }
        } shortWait;
        settings::IniFile settings(QStringLiteral("Glyphet.Ini"), &shortWait);
        // The boxes and settings are passed by address and declared first, because locals are
        // destroyed in reverse order and the application must go before them.
        app::GlyphetApplication app({.messageBoxes = &boxes, .settings = &settings});
        // Start-up runs while the file can still be written. The obstacle comes afterwards, so
        // that the write at Exit is the one that fails.
        startAndShow(app);
        // Both are declared outside the branch so that the batch, and with it the lock, is still
        // held when Exit is clicked. The batch is also destroyed before the settings object it
        // works on.
        settings::IniFile other;
        std::optional<settings::IniFile::Batch> otherExit;
        if (lockHeld)
            otherExit.emplace(other);
        else
            config.breakWrites();
        find<QPushButton>(app.glyphet(), "Closebutton")->click();
        QCOMPARE(boxes.errors, QStringList{QStringLiteral("Unable to write to Glyphet.Ini")});
        // Where and why, for the box's informative text.
        QCOMPARE(boxes.errorDetails,
                 QStringList{config.path() + (lockHeld ? ": another Glyphet is writing it" : ": Is a directory")});
        // A failed write stops the exit, so the user can put the matter right and choose Exit
        // again without losing the phrase.
        QVERIFY(app.glyphet().isVisible());
        // Checked in this row alone, because in the other one the path exists as a folder.
        if (lockHeld)
            QVERIFY(!config.exists());
    }

    // Uses the real message boxes, without the application object, to see what the user gets from
    // a write that is refused.
    void theErrorBoxShowsTheMessageWithAFullStopAndWhereAndWhy()
    {
        Config config;
        QString title, text, informative;
        Qt::TextFormat informativeFormat = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The box takes its title from the application name, which is set by hand here as no
        // GlyphetApplication is made.
        QApplication::setApplicationName(QStringLiteral("Glyphet1.1"));
        // The texts are copied out while the box is up and compared once runGuarded has returned,
        // since the box need not exist by then.
        onModalDialog([&](QDialog &dialog) {
            auto *box = qobject_cast<QMessageBox *>(&dialog);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            informative = box->informativeText();
            // The object name is the one Qt gives its own label inside the message box. If the
            // label is not found, the format stays AutoText and the comparison with PlainText
            // fails.
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
                informativeFormat = label->textFormat();
            icon = box->icon();
            box->accept();
        });
        // Shows that a refused write leaves the guarded code at once: the assignment after
        // writeString must not be reached, while runGuarded itself returns normally.
        bool after = false;
        platform::QtMessageBoxes boxes;
        platform::runGuarded(boxes, nullptr, [&] {
            // An entry in the settings file is one line, so a value with a line break is refused
            // even though the folder is writable.
            settings::IniFile("Glyphet.Ini").writeString({}, {}, QStringLiteral("a\nb"));
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(title, QStringLiteral("Glyphet1.1"));
        // The full stop is put on by QtMessageBoxes. RecordingBoxes, which stands in for it in
        // other tests, gets the same message without one.
        QCOMPARE(text, QStringLiteral("Unable to write to Glyphet.Ini."));
        QCOMPARE(informative, config.path() + QStringLiteral(": a value of more than one line cannot be stored"));
        QCOMPARE(informativeFormat, Qt::PlainText); // a path is never read as markup
        QCOMPARE(icon, QMessageBox::Critical);
    }

    // Takes the start-up in separate steps, so that the file can be read after OK and before the
    // keyboard window shows and takes over the font.
    void okWritesBothFontsAndGivesTheKeyboardTheExportFont()
    {
        Config config;
        ScriptedChooser chooser;
        app::GlyphetApplication app({.fontChooser = &chooser});
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        // A style and colour picked at start-up reach the keys through the first activation.
        chooser.pick = [](core::FontValue &f) {
            f.setName(QStringLiteral("Standard Symbols PS"));
            f.setSize(20);
            f.setBold(true);
            f.setColor(Qt::red);
            return true;
        };
        onModalDialog([&prefs](QDialog &) {
            // OK has the focus as the dialog opens, so it can be pressed from the keyboard
            // straight away.
            QCOMPARE(prefs.focusWidget(), find(prefs, "OkButton"));
            find<QPushButton>(prefs, "ChangeExportFontButton")->click();
            find<QPushButton>(prefs, "OkButton")->click();
        });
        app.showStartUpDialog();
        QVERIFY(!prefs.isVisible());
        const QByteArray file = config.read();
        for (const char *line :
             {"[BaseFont]", "Font=System", "Size=12", "[ExportFont]", "Font=Standard Symbols PS", "Size=20"})
            QVERIFY2(file.contains(line), line);
        app.showKeyboard();
        // The keys get the export font when the window is first activated, not when it is shown,
        // so the checks have to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
        const QFont keys = app.glyphet().key(30)->font();
        QCOMPARE(keys.family(), QStringLiteral("Standard Symbols PS"));
        QVERIFY(keys.bold());
        QCOMPARE(keys.pixelSize(), 16); // ScreenFontSize, not the export size
        QCOMPARE(app.glyphet().key(30)->palette().color(QPalette::ButtonText), QColor(Qt::red));
        QCOMPARE(app.glyphet().windowTitle(), QStringLiteral("Standard Symbols PS"));
        // The display does not take over the bold style picked for the keys.
        const QFont display = find(app.glyphet(), "OutputMemo1")->font();
        QVERIFY(!display.bold());
    }

    // From the menu, OK redraws the keys in the new export font at ScreenFontSize; an OK whose
    // write fails leaves them as they were.
    void okFromTheMenuRedrawsTheKeysUnlessTheWriteFails()
    {
        Config config;
        ScriptedChooser chooser;
        RecordingBoxes boxes;
        app::GlyphetApplication app({.messageBoxes = &boxes, .fontChooser = &chooser});
        startAndShow(app, [](preferences::TPreferences &prefs) { find<QPushButton>(prefs, "OkButton")->click(); });
        board::TGlyphet &board = app.glyphet();
        QVERIFY(QTest::qWaitForWindowActive(&board));
        preferences::TPreferences &prefs = app.preferences();
        auto *menu = board.findChild<QAction *>(QStringLiteral("Preferences1"));
        const auto pickAndOk = [&](const char *face) {
            // The face is captured by value because the step is stored in the chooser and runs
            // later, when the dialog's button is clicked.
            chooser.pick = [face](core::FontValue &f) {
                f.setName(QString::fromLatin1(face));
                f.setSize(30);
                return true;
            };
            onModalDialog([&prefs](QDialog &) {
                find<QPushButton>(prefs, "ChangeExportFontButton")->click();
                find<QPushButton>(prefs, "OkButton")->click();
                // After a failed write the dialog stays open. Closing it here ends its modal wait,
                // without which the menu's trigger would not return.
                if (prefs.isVisible())
                    prefs.close();
            });
            menu->trigger();
        };

        pickAndOk("Standard Symbols PS");
        QCOMPARE(board.key(30)->font().family(), QStringLiteral("Standard Symbols PS"));
        // The size picked was 30, which would give 40 pixels. The keys stay at 16 because they
        // follow the screen font size, still 12.
        QCOMPARE(board.key(30)->font().pixelSize(), 16);
        QCOMPARE(board.windowTitle(), QStringLiteral("Standard Symbols PS"));
        QCOMPARE(find<QLineEdit>(board, "SelectSizeEditBox")->text(), QStringLiteral("12"));
        QVERIFY(config.read().contains("Font=Standard Symbols PS"));

        // The first OK has left a file behind, which this replaces with a folder, so the second OK
        // fails on the same path.
        config.breakWrites();
        pickAndOk("DejaVu Sans");
        QCOMPARE(boxes.errors, QStringList{QStringLiteral("Unable to write to Glyphet.Ini")});
        QCOMPARE(board.key(30)->font().family(), QStringLiteral("Standard Symbols PS"));
        // The pick has already reached the keyboard font when the write fails. Only the drawing of
        // the keys is held back, so the two differ here on purpose.
        QCOMPARE(board.keyboardFont().name(), QStringLiteral("DejaVu Sans"));
    }

    // The menu's Characters opens the window on the keyboard font; what it adds joins the
    // phrase; with a layout it offers the face's characters.
    void charactersFromTheMenuJoinThePhrase()
    {
        Config config;
        app::GlyphetApplication app;
        startAndShow(app, [](preferences::TPreferences &prefs) { find<QPushButton>(prefs, "OkButton")->click(); });
        board::TGlyphet &board = app.glyphet();
        // The menu's action and the window it opens share one object name. The type asked for
        // picks the right one, and the window is looked up after the trigger that opens it.
        board.findChild<QAction *>(QStringLiteral("Characters"))->trigger();
        auto *characters = board.findChild<QWidget *>(QStringLiteral("Characters"));
        // The window is found as a child of the keyboard window, yet must stand on its own as a
        // top-level window.
        QVERIFY(characters && characters->isVisible() && characters->isWindow());
        auto *search = characters->findChild<QLineEdit *>(QStringLiteral("CharactersSearch"));
        // A character can be looked up by its code: 0xE5 and Return add the single byte E5 to the
        // phrase.
        QTest::keyClicks(search, QStringLiteral("0xE5"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(board.phrase(), QByteArray("\xE5"));

        // With a layout the phrase is read as Unicode text through layoutPhrase, and the search
        // goes by character name. Greek small letter alpha is U+03B1.
        board.setLayout(QStringLiteral("gr"));
        search->clear();
        QTest::keyClicks(search, QStringLiteral("greek small letter alpha"));
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY2(board.layoutPhrase().endsWith(u'\u03B1'), qPrintable(board.layoutPhrase()));
    }

    // A layout chosen in the menu shows on the keys, ticks Right To Left for a script written
    // that way, is kept in the settings file and comes back at the next start.
    void aLayoutChosenInTheMenuIsKept()
    {
        Config config;
        {
            // The first application is destroyed at the end of this block, so the second one below
            // can know the layout only from the file. The Config stands outside and serves both.
            app::GlyphetApplication app;
            startAndShow(app, [](preferences::TPreferences &prefs) { find<QPushButton>(prefs, "OkButton")->click(); });
            board::TGlyphet &board = app.glyphet();
            auto *menu = board.findChild<QMenu *>(QStringLiteral("LayoutMenu"));
            QVERIFY(menu);
            QVERIFY(menu->actions().isEmpty()); // listed when it first opens
            // Emitted by hand to have the layouts listed without opening the menu, which would
            // wait for input.
            Q_EMIT menu->aboutToShow();
            QAction *hebrew = nullptr;
            // findChildren goes down through nested objects, so a layout is found even if its
            // action belongs to a submenu. The layout's name is in the action's data, which does
            // not depend on the text shown.
            for (QAction *action : menu->findChildren<QAction *>()) {
                if (action->data().toString() == QLatin1String("il"))
                    hebrew = action;
            }
            QVERIFY(hebrew);
            hebrew->trigger();
            QCOMPARE(board.layoutName(), QStringLiteral("il"));
            QVERIFY(board.rightToLeft());
            QCOMPARE(board.key(30)->text().trimmed(), QStringLiteral("ש"));
            // Read while the application still runs, and without Exit: choosing a layout writes it
            // at once.
            QVERIFY(config.read().contains("[Layout]\nName=il"));
        }
        app::GlyphetApplication again;
        startAndShow(again);
        board::TGlyphet &board = again.glyphet();
        QCOMPARE(board.layoutName(), QStringLiteral("il"));
        QCOMPARE(board.key(30)->text().trimmed(), QStringLiteral("ש"));
        // Right To Left follows the layout from the settings file too, and says it is a direction.
        auto *direction = find<QCheckBox>(board, "RightToLeftCheckBox");
        QVERIFY(board.rightToLeft());
        QVERIFY2(direction->toolTip().contains(QLatin1String("Lays the phrase out")), qPrintable(direction->toolTip()));
        // Greek runs left to right, so the tick that came with the Hebrew layout goes away with
        // it.
        board.setLayout(QStringLiteral("gr"));
        QVERIFY(!board.rightToLeft());
        // The box is clear at this point, so the click ticks it. A tick set by the user is not
        // undone by the next change of layout, unlike one set by a layout.
        direction->click(); // the user's tick stays through the next left-to-right layout
        board.setLayout(QString());
        QVERIFY(board.rightToLeft());
        // With the layout taken off, the tool tip goes back to speaking of where characters are
        // added and deleted.
        QCOMPARE(direction->toolTip(), QStringLiteral("Adds and deletes characters at the start of the phrase"));
    }

    // A stored layout of the user's that crashes libxkbcommon (its symbols include themselves)
    // starts with the font's own keys and a notice that names it, at every start.
    void aStoredLayoutThatCrashesCompilingLeavesTheFontsOwnKeys()
    {
        Config config;
        // libxkbcommon looks for a user's own layouts in the xkb folder below XDG_CONFIG_HOME,
        // which the Config has pointed here.
        QVERIFY(QDir().mkpath(config.dir.filePath("xkb/symbols")));
        QFile symbols(config.dir.filePath("xkb/symbols/loop"));
        QVERIFY(symbols.open(QIODevice::WriteOnly));
        symbols.write("default xkb_symbols \"basic\" { include \"loop\" };\n");
        // Closed so that the text is on disk before the application has the layout compiled.
        symbols.close();
        config.write("[Layout]\nName=loop\n");
        RecordingNotifier notices;
        app::GlyphetApplication app(app::DialogStandIns{.notifier = &notices});
        startAndShow(app);
        QCOMPARE(app.glyphet().layoutName(), QString());
        // Key 30 gives "a" as it does without any stored layout, which shows that the keyboard is
        // usable and not left blank.
        QCOMPARE(app.glyphet().key(30)->text().trimmed(), QStringLiteral("a"));
        QCOMPARE(notices.notices.size(), 1);
        // Only the part up to the bar is compared, which has to name the layout. The rest of the
        // notice is free to change.
        QVERIFY2(notices.notices[0].startsWith("The keyboard layout loop cannot be used|"),
                 qPrintable(notices.notices[0]));
    }

    void okRefusesAnEmptyNameAndAFailedWriteKeepsTheDialogOpen()
    {
        Config config;
        RecordingBoxes boxes;
        app::GlyphetApplication app({.messageBoxes = &boxes});
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        onModalDialog([&](QDialog &) {
            // An empty name is caught before anything is written, so there is a warning, no error
            // and still no file.
            find<QLineEdit>(prefs, "ExportFontEditBox")->clear();
            find<QPushButton>(prefs, "OkButton")->click();
            QCOMPARE(boxes.warnings,
                     QStringList{QStringLiteral("You must choose both your Word Processor Font and Export Font.")});
            QVERIFY(prefs.isVisible());
            QVERIFY(!config.exists());

            // A single blank counts as a name, so this OK gets past the check and as far as the
            // write, which then fails.
            find<QLineEdit>(prefs, "ExportFontEditBox")->setText(QStringLiteral(" "));
            config.breakWrites();
            find<QPushButton>(prefs, "OkButton")->click();
            QCOMPARE(boxes.errors, QStringList{QStringLiteral("Unable to write to Glyphet.Ini")});
            QVERIFY(prefs.isVisible());
        });
        app.showStartUpDialog();
    }

    // Off without a file; read at start-up; stored by OK alone, not by closing nor by Exit.
    void exportUnicodeIsReadAtStartUpAndStoredByOk()
    {
        Config config;
        // Reads through a new settings object at each call, so it tells what is on disk and not
        // what the running dialog holds.
        const auto stored = [] {
            return settings::options::read(settings::IniFile(), settings::options::ExportUnicode);
        };
        {
            app::GlyphetApplication app;
            app.startUp();
            QVERIFY(!find<QCheckBox>(app.preferences(), "ExportUnicodeCheckBox")->isChecked());
        }
        // Written after the first application is gone, so the second starts with the option on and
        // its OK has something to change.
        config.write("[ExportUnicode]\nChecked=1\n");
        app::GlyphetApplication app;
        startAndShow(app, [](preferences::TPreferences &prefs) {
            auto *box = find<QCheckBox>(prefs, "ExportUnicodeCheckBox");
            QVERIFY(box->isChecked());
            box->click();
            find<QPushButton>(prefs, "OkButton")->click();
        });
        preferences::TPreferences &prefs = app.preferences();
        QVERIFY(!stored());
        // The section is still there, so off has been stored as a value. Had the entry been
        // dropped, the option would read as off as well.
        QVERIFY(config.read().contains("[ExportUnicode]"));

        // Queued before the trigger, because the dialog holds up that call until it closes. The
        // timer fires once the dialog's own event loop runs.
        QTimer::singleShot(0, &prefs, [&prefs] {
            find<QCheckBox>(prefs, "ExportUnicodeCheckBox")->click();
            prefs.reject();
        });
        find<QAction>(app.glyphet(), "Preferences1")->trigger();
        QVERIFY(app.preferences().exportUnicode()); // Export goes by the box as it stands
        find<QPushButton>(app.glyphet(), "Closebutton")->click();
        // The box was left ticked when the dialog closed, but neither that nor Exit stores it, so
        // the file still has the value from the last OK.
        QVERIFY(!stored());
    }

    // Off without a file; read at start-up and stored by OK. Off X11 (here offscreen) the desktop
    // allows no paste into another window: the box is greyed, its tool tip says why, and Export
    // only copies.
    void pasteBelowIsReadAtStartUpStoredByOkAndGreyedOffX11()
    {
        Config config;
        const auto stored = [] { return settings::options::read(settings::IniFile(), settings::options::PasteBelow); };
        config.write("[PasteBelow]\nChecked=1\n");
        app::GlyphetApplication app;
        startAndShow(app, [](preferences::TPreferences &prefs) {
            auto *box = find<QCheckBox>(prefs, "PasteBelowCheckBox");
            QVERIFY(box->isChecked());
            // The stored tick is shown even though the box is greyed, so the setting is not lost
            // on a desktop that cannot use it.
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->toolTip(),
                     QStringLiteral("This desktop does not allow Glyphet to paste into another "
                                    "application's window"));
            // Set directly, since click does nothing on a disabled button. OK must store the box's
            // state whether or not it is greyed.
            box->setChecked(false);
            find<QPushButton>(prefs, "OkButton")->click();
        });
        QVERIFY(!stored());
        QVERIFY(config.read().contains("[PasteBelow]"));
        // The option is turned on again to show that it changes nothing here: the tool tip of the
        // Export button must still promise no more than a copy.
        app.preferences().setPasteBelow(true);
        app.glyphet().describeExport();
        QCOMPARE(find<QPushButton>(app.glyphet(), "SendPhrase")->toolTip(),
                 QStringLiteral("Copies the phrase to the clipboard (no word processor is linked; choose Link)"));
    }

    // The two check boxes lie one under the other between Change Export Font and Ok, which moved
    // down for the second, and Tab reaches them right after the export font's controls.
    void exportOptionsSitBelowTheExportFont()
    {
        Config config;
        app::GlyphetApplication app;
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        prefs.setPasteBelowAllowed(true); // as on X11: greyed, Tab would pass it by
        QStringList visited;
        QTimer::singleShot(0, &prefs, [&prefs, &visited] {
            // Starts on the control just before the ones of interest, so six presses of Tab list
            // the six that follow, ending on OK.
            find(prefs, "ExportFontSizeEditBox")->setFocus();
            for (int i = 0; i < 6; ++i) {
                QTest::keyClick(prefs.focusWidget(), Qt::Key_Tab);
                visited << prefs.focusWidget()->objectName();
            }
            prefs.reject();
        });
        app.showStartUpDialog();
        QCOMPARE(visited,
                 QStringList({"ExportFontEditBox", "ChangeExportFontButton", "ExportUnicodeCheckBox",
                              "PasteBelowCheckBox", "ChangeWordProcessorFondButton", "OkButton"}));
        const QRect unicode = find(prefs, "ExportUnicodeCheckBox")->geometry();
        const QRect below = find(prefs, "PasteBelowCheckBox")->geometry();
        // QRect::bottom is the last row inside the rectangle, so a greater top means that the two
        // controls share no row of pixels.
        QVERIFY(unicode.top() > find(prefs, "ChangeExportFontButton")->geometry().bottom());
        QVERIFY(below.top() > unicode.bottom());
        QVERIFY(below.bottom() < find(prefs, "OkButton")->geometry().top());
        // Ok below the three lines the Greek caption takes, with a clear gap.
        QCOMPARE(find(prefs, "OkButton")->geometry(), QRect(114, 314, 71, 27));
        QCOMPARE(prefs.size(), QSize(299, 366));
        QVERIFY(prefs.rect().contains(below));
    }

    void changeButtonsRefillTheirBoxesAfterCancelToo()
    {
        Config config;
        ScriptedChooser chooser;
        app::GlyphetApplication app({.fontChooser = &chooser});
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        onModalDialog([&](QDialog &) {
            find<QLineEdit>(prefs, "BaseFontEditBox")->setText(QStringLiteral("Typed"));
            find<QLineEdit>(prefs, "BaseFontSizeEditBox")->setText(QStringLiteral("xx"));
            // With no pick set, the chooser acts as cancelled. The boxes are refilled from the
            // font the dialog holds, so the typed name and the "xx" for a size are dropped for
            // System and 12.
            find<QPushButton>(prefs, "ChangeWordProcessorFondButton")->click(); // cancelled
            QCOMPARE(find<QLineEdit>(prefs, "BaseFontEditBox")->text(), QStringLiteral("System"));
            QCOMPARE(find<QLineEdit>(prefs, "BaseFontSizeEditBox")->text(), QStringLiteral("12"));
            // Escape does nothing: there is no cancel button.
            QTest::keyClick(&prefs, Qt::Key_Escape);
            QVERIFY(prefs.isVisible());
        });
        app.showStartUpDialog();
        // Proves that the chooser really was opened once, and that the texts came back after a
        // cancel.
        QCOMPARE(chooser.shown, 1);
        QVERIFY(!config.exists());
    }

    // No button is a default one: Enter in an edit box presses nothing, and Enter on a focused
    // button presses that button.
    void enterPressesOnlyAFocusedButton()
    {
        Config config;
        ScriptedChooser chooser;
        app::GlyphetApplication app({.fontChooser = &chooser});
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        onModalDialog([&](QDialog &) {
            // Qt makes a push button in a dialog an auto-default one unless told otherwise, so
            // each button has to have this switched off, a newly added one too.
            for (QPushButton *button : prefs.findChildren<QPushButton *>())
                QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
            for (const char *name :
                 {"BaseFontEditBox", "BaseFontSizeEditBox", "ExportFontEditBox", "ExportFontSizeEditBox"}) {
                auto *box = find<QLineEdit>(prefs, name);
                box->setFocus();
                box->selectAll();
                // Selected text is replaced by what is typed, and "14" serves as a name and as a
                // size, so one check fits the four boxes.
                QTest::keyClicks(box, "14");
                QTest::keyClick(box, Qt::Key_Return);
                QCOMPARE(box->text(), QStringLiteral("14"));
            }
            QCOMPARE(chooser.shown, 0);
            QVERIFY(prefs.isVisible());

            auto *change = find<QPushButton>(prefs, "ChangeExportFontButton");
            change->setFocus();
            // Key_Enter is the key on the number pad and Key_Return the main one. Both have to
            // work on a focused button.
            QTest::keyClick(change, Qt::Key_Enter);
            QCOMPARE(chooser.shown, 1);
            auto *ok = find<QPushButton>(prefs, "OkButton");
            ok->setFocus();
            QTest::keyClick(ok, Qt::Key_Return);
            QVERIFY(!prefs.isVisible());
        });
        app.showStartUpDialog();
        QCOMPARE(prefs.result(), int(QDialog::Accepted));
    }

    // The boxes' texts go to the word processor as Windows-1252: a character it lacks, typed or
    // pasted, never goes in, so what a box shows is what is sent.
    void editBoxesTakeOnlyWhatCanBeSent()
    {
        WindowStandIns standIns;
        preferences::TPreferences prefs(standIns.dialogs(), standIns.settings);
        for (const char *name :
             {"BaseFontEditBox", "BaseFontSizeEditBox", "ExportFontEditBox", "ExportFontSizeEditBox"}) {
            auto *box = find<QLineEdit>(prefs, name);
            // Of these five, Windows-1252 has the letter a, the euro sign and e with an acute
            // accent. It lacks the Greek capital omega and the musical clef, which lies beyond
            // U+FFFF and takes two UTF-16 units. Key_unknown is sent because only the text
            // matters.
            for (const QString &typed : {u"\u03A9"_s, u"a"_s, u"\u20AC"_s, u"\u00E9"_s, u"\U0001D11E"_s})
                QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, typed, {});
            QCOMPARE(box->text(), QStringLiteral("a\u20AC\u00E9"));
            // The insertion is refused as a whole: the "b" could be sent, but the Greek delta next
            // to it cannot, so neither goes in.
            box->insert(QStringLiteral("b\u0394")); // as a paste inserts
            QCOMPARE(box->text(), QStringLiteral("a\u20AC\u00E9"));
        }
    }

    void aCloseWhileTheStartUpDialogComesUpEndsIt_data()
    {
        // The event type is stored as an int, so QtTest can hold it in a column without it being
        // registered as a type.
        QTest::addColumn<int>("closedAt");
        QTest::newRow("as it polishes, before it counts as shown") << int(QEvent::Polish);
        QTest::newRow("as it shows, before its modal wait runs") << int(QEvent::Show);
    }

    // A window manager's close that is handled while the dialog is still coming up must end the
    // showing like any other close: start-up goes on without OK.
    void aCloseWhileTheStartUpDialogComesUpEndsIt()
    {
        QFETCH(int, closedAt);
        Config config;
        app::GlyphetApplication app;
        app.startUp();
        preferences::TPreferences &prefs = app.preferences();
        // Closes the dialog from inside the chosen event, before the dialog handles that event
        // itself. It does so once, so that later events of the same type are left alone.
        struct CloseAt : QObject {
            QEvent::Type type;
            bool done = false;
            bool eventFilter(QObject *watched, QEvent *event) override
            {
                if (event->type() == type && !done) {
                    done = true;
                    static_cast<QWidget *>(watched)->close();
                }
                return false;
            }
        } closer;
        closer.type = QEvent::Type(closedAt);
        prefs.installEventFilter(&closer);
        bool stuck = false;
        // A way out in case the early close is lost: after three seconds the dialog is brought
        // back and rejected, so the test fails on "stuck" and does not hang. With the dialog as
        // its context, the timer goes away when the dialog does.
        QTimer::singleShot(3000, &prefs, [&] {
            stuck = true;
            prefs.show();
            prefs.reject();
        });
        app.showStartUpDialog();
        // Without this the test could pass on a dialog that never got the chosen event.
        QVERIFY(closer.done);
        QVERIFY(!stuck);
        QVERIFY(!prefs.isVisible());
        QCOMPARE(prefs.result(), int(QDialog::Rejected));
        QVERIFY(!config.exists());
    }

    void fontButtonSetsTheKeyboardFontAndTheExportName()
    {
        Config config;
        ScriptedChooser chooser;
        app::GlyphetApplication app({.fontChooser = &chooser});
        startAndShow(app);
        chooser.pick = [](core::FontValue &f) {
            f.setName(QStringLiteral("DejaVu Serif"));
            f.setSize(18);
            f.setItalic(true);
            return true;
        };
        find<QPushButton>(app.glyphet(), "FontButton")->click();
        QCOMPARE(app.glyphet().screenFontSize(), qint16(18));
        QCOMPARE(find<QLineEdit>(app.glyphet(), "SelectSizeEditBox")->text(), QStringLiteral("18"));
        QCOMPARE(app.preferences().exportFont().name(), QStringLiteral("DejaVu Serif"));
        // The chosen size of 18 goes to the screen font size. The export font takes over the name
        // alone and keeps its 12.
        QCOMPARE(app.preferences().exportFont().size(), 12);
        QVERIFY(app.glyphet().key(30)->font().italic());
        QVERIFY(!find(app.glyphet(), "OutputMemo1")->font().italic());

        // Cancel changes neither the keys nor the size, but the export name follows the keys.
        app.preferences().exportFont().setName(QStringLiteral("Other"));
        chooser.pick = {};
        find<QPushButton>(app.glyphet(), "FontButton")->click();
        QCOMPARE(app.glyphet().screenFontSize(), qint16(18));
        QCOMPARE(app.preferences().exportFont().name(), QStringLiteral("DejaVu Serif"));
        // The chooser opened on the keys' font and not on the "Other" just put into the export
        // font.
        QCOMPARE(chooser.opened.name(), QStringLiteral("DejaVu Serif"));
    }

    // Hidden, the dialog gives back its native window; shown again from the menu it comes up
    // where it was, its check box as it was left.
    void theDialogShownAgainKeepsItsPlaceAndState()
    {
        Config config;
        app::GlyphetApplication app;
        startAndShow(app);
        preferences::TPreferences &prefs = app.preferences();
        // The native window is gone once the dialog is hidden, so the place has to be kept by the
        // widget and applied to the next native window.
        QVERIFY(!prefs.windowHandle());
        QPoint placed;
        onModalDialog([&](QDialog &dialog) {
            // Moved by an uneven offset from where it came up, so that neither a dialog placed
            // afresh nor one with its axes mixed up could pass.
            dialog.move(dialog.pos() + QPoint(17, 23));
            placed = dialog.pos();
            find<QCheckBox>(dialog, "ExportUnicodeCheckBox")->setChecked(true);
        });
        find<QAction>(app.glyphet(), "Preferences1")->trigger();
        QVERIFY(!prefs.isVisible());
        onModalDialog([&](QDialog &dialog) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.pos(), placed);
            QVERIFY(find<QCheckBox>(dialog, "ExportUnicodeCheckBox")->isChecked());
        });
        find<QAction>(app.glyphet(), "Preferences1")->trigger();
    }

    void laterActivationsDoNotEmptyTheDisplay()
    {
        Config config;
        app::GlyphetApplication app;
        startAndShow(app);
        // Puts an "a" into the display after the first activation, which is the one that empties
        // it.
        app.glyphet().key(30)->click();
        onModalDialog([](QDialog &) {});
        find<QAction>(app.glyphet(), "Preferences1")->trigger();
        // The dialog has taken the activation away, so the window becomes active a second time
        // here. The "a" has to survive it.
        app.glyphet().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&app.glyphet()));
        QCOMPARE(find<QTextEdit>(app.glyphet(), "OutputMemo1")->toPlainText(), QStringLiteral("a"));
    }
};

// Supplies the main function with an application object and runs the slots of TestApp. The include
// below is needed because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(TestApp)
#include "test_app.moc"
