// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard layouts on the keys: the characters of a layout's keys, dead keys and their
// compositions, the installed layouts.
#include "layouts/composer.h"
#include "layouts/keymap.h"
#include "layouts/layout_list.h"

#include <QTest>
#include <xkbcommon/xkbcommon-keysyms.h>

class TestLayouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysCarryTheLayoutsCharacters_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QByteArray>("position");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("dead");
        QTest::newRow("gr L") << "gr" << QByteArray("AC09") << false << u"\u03BB"_qs << false;
        QTest::newRow("gr L upper") << "gr" << QByteArray("AC09") << true << u"\u039B"_qs << false;
        QTest::newRow("gr W") << "gr" << QByteArray("AD02") << false << u"\u03C2"_qs << false;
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
        QVERIFY(!keymap.isEmpty());
        const layouts::Symbol symbol = keymap.symbol(position, upper);
        QCOMPARE(symbol.shown, shown);
        QCOMPARE(symbol.dead, dead);
        QCOMPARE(symbol.text, dead ? QString() : shown);
    }

    void keycodesNameTheirPositionsAndScriptsTheirDirection()
    {
        const layouts::Keymap greek = layouts::Keymap::compile(QStringLiteral("gr"));
        QCOMPARE(greek.positionOf(46), QByteArray("AC09")); // X keycode 46 is the key engraved L
        QVERIFY(greek.positionOf(1).isEmpty());
        QVERIFY(!greek.rightToLeft());
        QVERIFY(layouts::Keymap::compile(QStringLiteral("il")).rightToLeft());
        QVERIFY(layouts::Keymap::compile(QStringLiteral("ara")).rightToLeft());
        for (const char *unknown : {"nosuchlayout", "gr(nosuchvariant)", "gr; rm -rf", ""})
            QVERIFY2(layouts::Keymap::compile(QString::fromLatin1(unknown)).isEmpty(), unknown);
    }

    void deadKeysCompose_data()
    {
        QTest::addColumn<QList<quint32>>("keys");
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
            layouts::Composer composer(locale);
            layouts::Composer::Step step{};
            for (qsizetype i = 0; i < keys.size(); ++i) {
                step = composer.feed(keys[i], typed[i]);
                if (i + 1 < keys.size()) {
                    QCOMPARE(int(step.outcome), int(layouts::Composer::Outcome::Pending));
                    QVERIFY(composer.pending());
                }
            }
            QCOMPARE(int(step.outcome), outcome);
            QCOMPARE(step.text, result);
            QVERIFY(!composer.pending());
        }
    }

    void installedLayoutsListTheCommonOnesFirst()
    {
        const QList<layouts::Layout> all = layouts::installedLayouts();
        QVERIFY(all.size() > 100);
        for (qsizetype i = 0; i < layouts::commonIds().size(); ++i)
            QCOMPARE(all[i].id(), layouts::commonIds()[i]);
        QCOMPARE(all[1].description, QStringLiteral("Greek (polytonic)"));
        QCOMPARE(layouts::fromId(QStringLiteral("gr(polytonic)")).variant, QStringLiteral("polytonic"));
        QVERIFY(layouts::fromId(QStringLiteral("../etc")).name.isEmpty());
    }

    // A machine without some common layout lists the others, never whichever layout sorts next.
    void commonLayoutsAreThoseInstalled()
    {
        const QList<layouts::Layout> installed{{"us", "", "English (US)"},
                                               {"ru", "", "Russian"},
                                               {"gr", "polytonic", "Greek (polytonic)"},
                                               {"ge", "", "Georgian"},
                                               {"gr", "", "Greek"}};
        QStringList ids;
        for (const layouts::Layout &layout : layouts::commonLayouts(installed))
            ids.append(layout.id());
        QCOMPARE(ids, QStringList({"gr", "gr(polytonic)", "ru", "ge"}));
        QVERIFY(layouts::commonLayouts({}).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestLayouts)
#include "test_layouts.moc"
