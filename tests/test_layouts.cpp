// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard layouts on the keys: the characters of a layout's keys, dead keys and their
// compositions, the installed layouts.
#include "layouts/composer.h"
#include "layouts/keymap.h"
#include "layouts/layout_list.h"
#include "layouts/level_latch.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <sys/stat.h>

namespace {

// Puts text at path below folder, making the folders on the way.
bool putFile(const QString &folder, const QString &path, const QByteArray &text)
{
    // The parent folders must be there before the file is opened, since opening for writing makes
    // the file but no folders; mkpath also succeeds where they exist already. A short write or an
    // error, where write gives -1, counts as failure. The file closes on return, so whoever reads
    // it next finds the whole text.
    const QString file = folder + u'/' + path;
    QFile out(file);
    return QDir().mkpath(QFileInfo(file).absolutePath()) && out.open(QIODevice::WriteOnly)
        && out.write(text) == text.size();
}

// A symbols file whose variant v0 includes v1 eight times, v1 includes v2 eight times, and so
// on: compiling it grows eight-fold a level.
QByteArray eightfoldIncludes(int depth)
{
    // The text stays small while the work explodes: depth 12 gives 96 include lines, but expanding
    // them reaches the last variant 8^12 times, about 69 thousand million.
    QByteArray text;
    for (int level = 0; level < depth; ++level) {
        // Only v0 is marked default, so asking for the layout without a variant starts at the top
        // of the chain.
        text += (level == 0 ? "default " : "") + QByteArray("xkb_symbols \"v") + QByteArray::number(level) + "\" {\n";
        for (int i = 0; i < 8; ++i)
            text += "    include \"slow(v" + QByteArray::number(level + 1) + ")\"\n";
        text += "};\n";
    }
    // The last variant ends the chain with a real key. Without it the deepest includes would name
    // a variant that does not exist, and the compile could fail for that reason instead of for its
    // size.
    return text + "xkb_symbols \"v" + QByteArray::number(depth) + "\" { key <AC09> { [ x, X ] }; };\n";
}

} // namespace

// Checks the layouts library from its parts up: a Keymap compiled from a layout id gives the
// symbol at a key position and level, a LevelLatch holds the AltGr and Caps Lock state that picks
// the level, and a Composer turns dead keys and letters into text. The list of layouts and its
// search come last. Expected characters are those of the layouts installed on the machine, so the
// tests need them there. Two tests change environment variables around the call they examine, and
// set them again before checking anything.
class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysCarryTheLayoutsCharacters_data()
    {
        QTest::addColumn<QString>("layout");
        // Positions are xkb key names: the second letter is the row, the digits the place in it.
        // AE is the digit row, AD and AC the two below it, so AC09 is the key engraved L on a US
        // keyboard.
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("dead");
        QTest::newRow("gr L") << "gr" << QByteArray("AC09") << false << u"\u03BB"_qs << false;
        QTest::newRow("gr L upper") << "gr" << QByteArray("AC09") << true << u"\u039B"_qs << false;
        QTest::newRow("gr W") << "gr" << QByteArray("AD02") << false << u"\u03C2"_qs << false;
        // A dead key shows the spacing form of its accent, so that the key is not blank.
        QTest::newRow("gr ; tonos") << "gr" << QByteArray("AC10") << false << u"\u00B4"_qs << true;
        QTest::newRow("gr ; diaeresis") << "gr" << QByteArray("AC10") << true << u"\u00A8"_qs << true;
        QTest::newRow("gr 1") << "gr" << QByteArray("AE01") << false << u"1"_qs << false;
        QTest::newRow("il A") << "il" << QByteArray("AC01") << false << u"\u05E9"_qs << false;
        QTest::newRow("il K") << "il" << QByteArray("AC08") << false << u"\u05DC"_qs << false;
        QTest::newRow("il O") << "il" << QByteArray("AD09") << false << u"\u05DD"_qs << false;
        QTest::newRow("ru F") << "ru" << QByteArray("AC01") << true << u"\u0424"_qs << false;
        QTest::newRow("polytonic") << "gr(polytonic)" << QByteArray("AC09") << false << u"\u03BB"_qs << false;
    }

    void keysCarryTheLayoutsCharacters()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, position);
        QFETCH(bool, upper);
        QFETCH(QString, shown);
        QFETCH(bool, dead);
        const layouts::Keymap keymap = layouts::Keymap::compile(layout);
        // An unknown layout comes back empty, so a layout that is not installed fails here and not
        // as a wrong character below.
        QVERIFY(!keymap.isEmpty());
        const layouts::Symbol symbol = keymap.symbol(position, upper);
        QCOMPARE(symbol.shown, shown);
        QCOMPARE(symbol.dead, dead);
        // What a key shows and what it types part ways only for dead keys: the accent is shown,
        // but no text is given until another key follows.
        QCOMPARE(symbol.text, dead ? QString() : shown);
    }

    // Levels 3 and 4 (AltGr, AltGr with Shift) and Caps Lock, as xkb reads each key's type.
    void levelsAndCapsLockFollowTheKeyTypes_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QByteArray>("position");
        // Levels count from 1: plain, Shift, AltGr, AltGr with Shift. Caps Lock is a column of its
        // own because it is not a level.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("caps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("de AltGr+Q") << "de" << QByteArray("AD01") << 3 << false << u"@"_qs;
        QTest::newRow("de AltGr+E") << "de" << QByteArray("AD03") << 3 << false << u"\u20AC"_qs;
        QTest::newRow("de AltGr+8") << "de" << QByteArray("AE08") << 3 << false << u"["_qs;
        QTest::newRow("de AltGr+ß") << "de" << QByteArray("AE11") << 3 << false << u"\\"_qs;
        QTest::newRow("de LSGT") << "de" << QByteArray("LSGT") << 1 << false << u"<"_qs;
        QTest::newRow("de LSGT shift") << "de" << QByteArray("LSGT") << 2 << false << u">"_qs;
        QTest::newRow("de LSGT AltGr") << "de" << QByteArray("LSGT") << 3 << false << u"|"_qs;
        // Caps Lock acts by the key: it makes ö a capital but leaves the digit in the next row
        // alone, where Shift would give another character.
        QTest::newRow("de caps ö") << "de" << QByteArray("AC10") << 1 << true << u"\u00D6"_qs;
        QTest::newRow("de caps 1") << "de" << QByteArray("AE01") << 1 << true << u"1"_qs;
        QTest::newRow("de AltGr+A") << "de" << QByteArray("AC01") << 3 << false << u"\u00E6"_qs;
        QTest::newRow("gb BKSL") << "gb" << QByteArray("BKSL") << 1 << false << u"#"_qs;
        QTest::newRow("gb LSGT") << "gb" << QByteArray("LSGT") << 1 << false << u"\\"_qs;
        QTest::newRow("gb shift 3") << "gb" << QByteArray("AE03") << 2 << false << u"\u00A3"_qs;
        QTest::newRow("gb AltGr+4") << "gb" << QByteArray("AE04") << 3 << false << u"\u20AC"_qs;
        QTest::newRow("ru caps ф") << "ru" << QByteArray("AC01") << 1 << true << u"\u0424"_qs;
        // Shift and Caps Lock together cancel out on a letter, so level 2 with Caps Lock gives the
        // small ф again.
        QTest::newRow("ru caps shift ф") << "ru" << QByteArray("AC01") << 2 << true << u"\u0444"_qs;
        QTest::newRow("ru caps 1") << "ru" << QByteArray("AE01") << 1 << true << u"1"_qs;
        QTest::newRow("fr AltGr+0") << "fr" << QByteArray("AE10") << 3 << false << u"@"_qs;
        QTest::newRow("fr 2") << "fr" << QByteArray("AE02") << 1 << false << u"\u00E9"_qs;
        // Caps Lock is not Shift here either: Shift gives the digit 2 on this key, Caps Lock the
        // capital of é.
        QTest::newRow("fr caps 2") << "fr" << QByteArray("AE02") << 1 << true << u"\u00C9"_qs;
        QTest::newRow("fr LSGT") << "fr" << QByteArray("LSGT") << 1 << false << u"<"_qs;
        QTest::newRow("polytonic stigma") << "gr(polytonic)" << QByteArray("AC02") << 3 << false << u"\u03DB"_qs;
        QTest::newRow("polytonic Stigma") << "gr(polytonic)" << QByteArray("AC02") << 4 << false << u"\u03DA"_qs;
        QTest::newRow("polytonic macron") << "gr(polytonic)" << QByteArray("AD11") << 3 << false << u"\u00AF"_qs;
        // A layout with no third level answers with the plain character, not with an empty symbol.
        QTest::newRow("us AltGr is Alt") << "us" << QByteArray("AD01") << 3 << false << u"q"_qs;
    }

    void levelsAndCapsLockFollowTheKeyTypes()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, position);
        QFETCH(int, level);
        QFETCH(bool, caps);
        QFETCH(QString, shown);
        const layouts::Keymap keymap = layouts::Keymap::compile(layout);
        // The members are Shift, AltGr and Caps Lock. Levels 2 and 4 have Shift, 3 and 4 have
        // AltGr: level 3 becomes {false, true}, level 4 {true, true}.
        const layouts::Level at{level % 2 == 0, level > 2, caps};
        // Going back to the number checks the split above, and that Caps Lock does not change it:
        // level 1 with Caps Lock is still 1.
        QCOMPARE(at.number(), level);
        QCOMPARE(keymap.symbol(position, at).shown, shown);
    }

    void layoutsSayWhichKeysTheyHave()
    {
        // The two answers are independent: ru has the extra key LSGT but no third level, il a
        // third level but not the key.
        const struct {
            const char *layout;
            bool thirdLevel;
            bool isoKey;
        } rows[] = {
            {"de", true, true},
            {"gb", true, true},
            {"fr", true, true},
            {"us", false, false},
            {"ru", false, true},
            {"il", true, false},
            {"gr(polytonic)", true, true},
        };
        for (const auto &row : rows) {
            const layouts::Keymap keymap = layouts::Keymap::compile(QString::fromLatin1(row.layout));
            // The layout is the message because these rows run in a plain loop, where a failure
            // would not otherwise say which one it was.
            QVERIFY2(keymap.hasThirdLevel() == row.thirdLevel, row.layout);
            QVERIFY2(keymap.defines("LSGT") == row.isoKey, row.layout);
            QVERIFY(keymap.defines("AD01"));
            QVERIFY(keymap.hasCapsLock());
        }
        // A Keymap that was never compiled has no keys, and can be asked without harm to the
        // caller.
        QVERIFY(!layouts::Keymap().defines("AD01"));
    }

    // AltGr latched by clicks or held, Caps Lock toggled, each only where the layout has it, and
    // let go when a layout without it comes.
    void theLatchKeepsWhatTheLayoutHas()
    {
        // Both keymaps are declared before the latch, which is given their addresses, so they are
        // destroyed after it.
        const layouts::Keymap german = layouts::Keymap::compile(QStringLiteral("de"));
        const layouts::Keymap us = layouts::Keymap::compile(QStringLiteral("us"));
        layouts::LevelLatch latch;
        latch.toggleAltGr();
        latch.toggleCapsLock();
        QVERIFY(!latch.altGr() && !latch.capsLock()); // no layout

        latch.setKeymap(&german);
        // This also shows that the toggles made without a layout left no trace: had the first one
        // been remembered, this one would unlatch AltGr and Q would give q instead of @.
        latch.toggleAltGr();
        QCOMPARE(german.symbol("AD01", latch.level(false)).text, u"@"_qs);
        // The argument is Shift; with AltGr latched it raises level 3 to level 4.
        QCOMPARE(latch.level(true).number(), 4);
        // Latching and holding are separate states, and AltGr is on while either is. Holding, then
        // toggling the latch off, leaves it on by the hold alone; only the release brings the
        // level back to 1.
        latch.holdAltGr(true);
        latch.toggleAltGr(); // unlatched, still held
        QVERIFY(latch.altGr() && !latch.altGrLatched());
        latch.holdAltGr(false);
        QCOMPARE(latch.level(false).number(), 1);

        latch.toggleAltGr();
        latch.toggleCapsLock();
        QCOMPARE(german.symbol("AC01", latch.level(false)).text, u"\u00C6"_qs); // AltGr and Caps Lock: Æ
        latch.setKeymap(&us);                                                   // Caps Lock stays, AltGr goes
        QVERIFY(!latch.altGr() && latch.capsLock());
        // Under a layout without a third level the toggle does nothing, so nothing waits to come
        // on with the next layout.
        latch.toggleAltGr();
        QVERIFY(!latch.altGr());
        // Taking the keymap away clears Caps Lock too, which had outlived the change from de to
        // us.
        latch.setKeymap(nullptr);
        QVERIFY(!latch.capsLock());
    }

    void deadKeysAreNamedByTheirAccent()
    {
        const layouts::Keymap greek = layouts::Keymap::compile(QStringLiteral("gr"));
        // The name follows the layout's language, not just the accent: the two dots are dialytika
        // in Greek below and diaeresis in French.
        QCOMPARE(greek.accentName(greek.symbol("AC10", false)), QStringLiteral("tonos"));
        QCOMPARE(greek.accentName(greek.symbol("AC10", true)), QStringLiteral("dialytika"));
        // A key that is not dead has no accent, and gives an empty name.
        QCOMPARE(greek.accentName(greek.symbol("AC09", false)), QString());
        const layouts::Keymap french = layouts::Keymap::compile(QStringLiteral("fr"));
        QCOMPARE(french.accentName(french.symbol("AD11", false)), QStringLiteral("circumflex"));
        QCOMPARE(french.accentName(french.symbol("AD11", true)), QStringLiteral("diaeresis"));
    }

    void keycodesNameTheirPositionsAndScriptsTheirDirection()
    {
        const layouts::Keymap greek = layouts::Keymap::compile(QStringLiteral("gr"));
        QCOMPARE(greek.positionOf(46), QByteArray("AC09")); // X keycode 46 is the key engraved L
        // X keycodes start at 8, so 1 belongs to no key; the answer is an empty position.
        QVERIFY(greek.positionOf(1).isEmpty());
        QVERIFY(!greek.rightToLeft());
        QCOMPARE(layouts::Keymap::compile(QStringLiteral("gr(polytonic)")).name(), QStringLiteral("Greek (polytonic)"));
        QVERIFY(layouts::Keymap::compile(QStringLiteral("il")).rightToLeft());
        QVERIFY(layouts::Keymap::compile(QStringLiteral("ara")).rightToLeft());
        // A known layout with an unknown variant is refused as well, and does not fall back to the
        // plain layout. So are an id with shell characters and an empty one.
        for (const char *unknown : {"nosuchlayout", "gr(nosuchvariant)", "gr; rm -rf", ""})
            QVERIFY2(layouts::Keymap::compile(QString::fromLatin1(unknown)).isEmpty(), unknown);
    }

    // The user's own layouts in ~/.config/xkb work; one that crashes libxkbcommon or takes it
    // minutes is compiled where that reaches nothing, and comes back as no layout within the
    // time bound.
    void userLayoutsCannotCrashOrHangTheProgram_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QByteArray>("symbols");
        // An empty value here means that the layout must not compile at all; the test derives both
        // checks from it.
        QTest::addColumn<QString>("shownAtL");
        // Takes all of gr and then replaces one key, so L gives x while the other keys stay Greek.
        QTest::newRow("the user's own") << "mine"
                                        << QByteArray("default xkb_symbols \"basic\" {\n"
                                                      "    include \"gr\"\n"
                                                      "    key <AC09> { [ x, X ] };\n};\n")
                                        << "x";
        QTest::newRow("including itself")
            << "loop" << QByteArray("default xkb_symbols \"basic\" { include \"loop\" };\n") << "";
        // The layout must be called slow, because the generated includes name that file.
        QTest::newRow("including a variant 8 times, 12 deep") << "slow" << eightfoldIncludes(12) << "";
    }

    void userLayoutsCannotCrashOrHangTheProgram()
    {
        QFETCH(QString, layout);
        QFETCH(QByteArray, symbols);
        QFETCH(QString, shownAtL);
        QTemporaryDir config;
        // The temporary folder takes the place of ~/.config, so the file has to lie at xkb/symbols
        // below it, under the layout's own name.
        QVERIFY(putFile(config.path(), "xkb/symbols/" + layout, symbols));
        const QByteArray before = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        const layouts::Keymap keymap = layouts::Keymap::compile(layout);
        // Set again before the first check, because a failing check returns from the method at
        // once and would leave the later tests with a folder that is gone.
        qputenv("XDG_CONFIG_HOME", before);
        QCOMPARE(keymap.isEmpty(), shownAtL.isEmpty());
        // Holds for the refused layouts too: an empty keymap gives a symbol that shows nothing.
        QCOMPARE(keymap.symbol("AC09", false).shown, shownAtL);
        if (!keymap.isEmpty())
            QCOMPARE(keymap.symbol("AD02", false).shown, u"\u03C2"_qs); // the rest is gr's
    }

    // The user's compose file is read only when it is a regular file of a few MiB: a FIFO is
    // never waited on, a huge file never read; either leaves the locale's table.
    void userComposeFilesAreReadOnlyWhenSafe_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::newRow("the user's own") << "own" << true;
        QTest::newRow("a FIFO") << "fifo" << false;
        QTest::newRow("a huge file") << "huge" << false;
    }

    void userComposeFilesAreReadOnlyWhenSafe()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        // What dead acute and lambda give by the locale's table alone.
        const QByteArray before = qgetenv("XCOMPOSEFILE");
        // A compose file of the person running the tests would change the result that the other
        // rows are compared with.
        qunsetenv("XCOMPOSEFILE");
        layouts::Composer plain("en_US.UTF-8");
        plain.feed(XKB_KEY_dead_acute, {});
        // The fallback text is asked of a composer, not written down, so the test does not depend
        // on what the locale's table makes of this pair.
        const QString byTheLocale = plain.feed(XKB_KEY_Greek_lamda, u"\u03BB"_qs).text;
        QTemporaryDir dir;
        const QString file = dir.filePath("Compose");
        if (kind == "fifo") {
            // Opening a FIFO for reading blocks until something opens it for writing, and nothing
            // here does: a composer that simply opened it would hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            // The include of %L brings in the locale's table, and the second line adds a
            // composition with a result no locale would give, X, so it is plain which file was
            // used.
            QVERIFY(putFile(dir.path(), "Compose", "include \"%L\"\n<dead_acute> <Greek_lamda> : \"X\"\n"));
            // The valid lines stay at the start of the grown file. If it were read after all, X
            // could come out and the comparison would notice.
            if (kind == "huge")
                QVERIFY(QFile::resize(file, 64 * 1024 * 1024));
        }
        qputenv("XCOMPOSEFILE", QFile::encodeName(file));
        // The variable is set only while the composer is constructed, so the choice of file has to
        // be made there and not at the first key.
        layouts::Composer composer("en_US.UTF-8");
        qputenv("XCOMPOSEFILE", before);
        composer.feed(XKB_KEY_dead_acute, {});
        QCOMPARE(composer.feed(XKB_KEY_Greek_lamda, u"\u03BB"_qs).text, read ? u"X"_qs : byTheLocale);
        // The locale's table is there either way.
        composer.feed(XKB_KEY_dead_acute, {});
        // With the user's file this composition comes through its include, in the other rows from
        // the locale's table directly. The pair before must have left nothing pending, or this one
        // would start in the middle of a sequence.
        QCOMPARE(composer.feed(XKB_KEY_Greek_omicron, u"\u03BF"_qs).text, u"\u03CC"_qs);
    }

    void deadKeysCompose_data()
    {
        QTest::addColumn<QList<quint32>>("keys");
        // Runs parallel to keys: what each key types by itself, empty for a dead key, which has no
        // text of its own.
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("outcome");
        using layouts::Composer;
        QTest::newRow("tonos") << QList<quint32>{XKB_KEY_dead_acute, XKB_KEY_Greek_omicron}
                               << QStringList{"", u"\u03BF"_qs} << u"\u03CC"_qs << int(Composer::Outcome::Typed);
        QTest::newRow("diaeresis") << QList<quint32>{XKB_KEY_dead_diaeresis, XKB_KEY_Greek_iota}
                                   << QStringList{"", u"\u03B9"_qs} << u"\u03CA"_qs << int(Composer::Outcome::Typed);
        // Keys that compose nothing keep the accent, as its spacing form.
        QTest::newRow("no such composition")
            << QList<quint32>{XKB_KEY_dead_acute, XKB_KEY_Greek_lamda} << QStringList{"", u"\u03BB"_qs} << u"'\u03BB"_qs
            << int(Composer::Outcome::Typed);
        // A single key that is not dead passes straight through, with no pending step before it.
        QTest::newRow("plain key") << QList<quint32>{XKB_KEY_Greek_lamda} << QStringList{u"\u03BB"_qs} << u"\u03BB"_qs
                                   << int(Composer::Outcome::Typed);
    }

    void deadKeysCompose()
    {
        QFETCH(QList<quint32>, keys);
        QFETCH(QStringList, typed);
        QFETCH(QString, result);
        QFETCH(int, outcome);
        // The C locale has no table of its own.
        for (const QByteArray &locale : {QByteArray("C"), QByteArray("en_US.UTF-8")}) {
            // A new composer for each locale, so no accent carries over. Both must give the same
            // results, which means that the composer finds a table for C elsewhere.
            layouts::Composer composer(locale);
            layouts::Composer::Step step{};
            for (qsizetype i = 0; i < keys.size(); ++i) {
                step = composer.feed(keys[i], typed[i]);
                // Each key but the last must leave the sequence open. For the tonos row, the dead
                // acute is Pending with no result yet, and omicron then completes it as ό.
                if (i + 1 < keys.size()) {
                    QCOMPARE(int(step.outcome), int(layouts::Composer::Outcome::Pending));
                    QVERIFY(composer.pending());
                }
            }
            QCOMPARE(int(step.outcome), outcome);
            QCOMPARE(step.text, result);
            // Finishing clears the state whether or not the keys composed, so the next key starts
            // afresh.
            QVERIFY(!composer.pending());
        }
    }

    void installedLayoutsListTheCommonOnesFirst()
    {
        const QList<layouts::Layout> all = layouts::installedLayouts();
        // Also guards the indexing below against a list that is empty or nearly so.
        QVERIFY(all.size() > 100);
        for (qsizetype i = 0; i < layouts::commonIds().size(); ++i)
            QCOMPARE(all[i].id(), layouts::commonIds()[i]);
        // The second place belongs to a variant: common ids name variants in their own right, not
        // only whole layouts.
        QCOMPARE(all[1].description, QStringLiteral("Greek (polytonic)"));
        QCOMPARE(layouts::fromId(QStringLiteral("gr(polytonic)")).variant, QStringLiteral("polytonic"));
        // Text that is not a layout id, here a path, gives a layout with an empty name, which
        // callers can test for.
        QVERIFY(layouts::fromId(QStringLiteral("../etc")).name.isEmpty());
    }

    // A machine without some common layout lists the others, never whichever layout sorts next.
    void commonLayoutsAreThoseInstalled()
    {
        // Deliberately out of order, and with one layout, us, that is not among the common ones.
        const QList<layouts::Layout> installed{{"us", "", "English (US)", {}, {}},
                                               {"ru", "", "Russian", {}, {}},
                                               {"gr", "polytonic", "Greek (polytonic)", {}, {}},
                                               {"ge", "", "Georgian", {}, {}},
                                               {"gr", "", "Greek", {}, {}}};
        QStringList ids;
        for (const layouts::Layout &layout : layouts::commonLayouts(installed))
            ids.append(layout.id());
        // The order is that of the common ids, not of the input: gr was last and comes first. The
        // layout us is dropped, and common ids that are not installed leave no gap.
        QCOMPARE(ids, QStringList({"gr", "gr(polytonic)", "ru", "ge"}));
        QVERIFY(layouts::commonLayouts({}).isEmpty());
    }

    // A search finds layouts by description, id, language or country, in English or in their
    // own words, whatever the case and accents; every word must match.
    void searchesFindLayoutsByNameLanguageOrCountry_data()
    {
        QTest::addColumn<QString>("query");
        // The id of the one layout examined; the query may match others as well, which is not
        // checked.
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("matches");
        QTest::newRow("description") << "german"
                                     << "de" << true;
        QTest::newRow("own language") << "Deutsch"
                                      << "de" << true;
        QTest::newRow("country") << "germany"
                                 << "de" << true;
        // Typed small and without the accent, it must still find the country's own name, Ελλάδα.
        QTest::newRow("own country, no accents") << u"ελλαδα"_qs << "gr" << true;
        QTest::newRow("accents") << "francais"
                                 << "fr" << true;
        QTest::newRow("two words") << "greek poly"
                                   << "gr(polytonic)" << true;
        // The variant is found by the country of its layout, gr.
        QTest::newRow("variant inherits") << "greece"
                                          << "gr(polytonic)" << true;
        // The word greek alone would match gr, but russia does not, and one failing word is enough
        // to refuse.
        QTest::newRow("one word fails") << "greek russia"
                                        << "gr" << false;
        QTest::newRow("id") << "ara"
                            << "ara" << true;
        // Words match from their beginning only: poly finds polytonic above, but erman does not
        // find german.
        QTest::newRow("inside a word") << "erman"
                                       << "de" << false;
        // With no words there is none that fails, so an empty query keeps every layout in the
        // list.
        QTest::newRow("empty") << ""
                               << "us" << true;
    }

    void searchesFindLayoutsByNameLanguageOrCountry()
    {
        QFETCH(QString, query);
        QFETCH(QString, found);
        QFETCH(bool, matches);
        // Static, so the installed layouts are read once and not again for each row.
        static const QList<layouts::Layout> all = layouts::installedLayouts();
        const auto at =
            std::find_if(all.begin(), all.end(), [&found](const layouts::Layout &l) { return l.id() == found; });
        // A layout missing from the machine stops the test here, before the iterator is used.
        QVERIFY(at != all.end());
        QCOMPARE(at->matches(query), matches);
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestLayouts)
#include "test_layouts.moc"
