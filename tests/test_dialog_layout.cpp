// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' layouts in English and in Greek: in the dialogs no two controls overlap and none
// leaves its dialog or the control it stands in; every caption fits its control, the keyboard
// window's translated ones included. Run at 1x and, as
// test_dialog_layout_2x, with QT_SCALE_FACTOR=2.
#include "about/about_box.h"
#include "board/glyphet_window.h"
#include "platform/translations.h"
#include "preferences/preferences_dialog.h"
#include "support/fakes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

namespace {

// Room a push button's frame leaves its caption, as the form builder fits captions to it; a key
// of the keyboard draws its caption inside a thinner frame.
constexpr int ButtonMargins = 12;
constexpr int KeyMargins = 4;

bool isKey(const QWidget *w)
{
    return w->objectName().startsWith(QLatin1String("BitBtn"));
}

// The controls a window shows, each beside its siblings: the visible children of `parent`,
// leaving out the menu bar and what a control is built of (a spin box's arrows, an edit box's
// parts), which are not the window's.
QList<QWidget *> controlsOf(QWidget *parent)
{
    QList<QWidget *> found;
    for (QWidget *child : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(parent) || child->isWindow() || qobject_cast<QMenuBar *>(child)
            || child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
            continue;
        found.append(child);
    }
    return found;
}

// What a control's caption needs that its rectangle does not give it; empty when it fits.
QString captionProblem(QWidget *control)
{
    if (auto *check = qobject_cast<QAbstractButton *>(control);
        qobject_cast<QCheckBox *>(control) || qobject_cast<QRadioButton *>(control)) {
        // The box or circle, the space after it and the caption's lines.
        QStyle *style = check->style();
        const bool radio = qobject_cast<QRadioButton *>(control);
        const int mark =
            style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, check)
            + style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                                 check);
        const QSize text = check->fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), 0, check->text()).size();
        if (mark + text.width() > check->width() || text.height() > check->height())
            return QStringLiteral("its caption needs %1x%2").arg(mark + text.width()).arg(text.height());
        return {};
    }
    if (auto *button = qobject_cast<QPushButton *>(control)) {
        const QFontMetrics metrics(button->font());
        const QStringList lines = button->text().split(QLatin1Char('\n'));
        int widest = 0;
        for (const QString &line : lines)
            widest = qMax(widest, metrics.horizontalAdvance(line));
        const int high = metrics.height() + metrics.lineSpacing() * int(lines.size() - 1);
        const int margins = isKey(button) ? KeyMargins : ButtonMargins;
        if (!button->text().isEmpty() && (widest > button->width() - margins || high > button->height()))
            return QStringLiteral("its caption needs %1x%2").arg(widest + margins).arg(high);
        return {};
    }
    if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty()) {
        const QSize needed = label->sizeHint();
        if (needed.width() > label->width() || needed.height() > label->height())
            return QStringLiteral("its caption needs %1x%2").arg(needed.width()).arg(needed.height());
    }
    return {};
}

QString describe(const QWidget *w)
{
    const QRect r = w->geometry();
    return QStringLiteral("%1 (%2,%3 %4x%5)").arg(w->objectName()).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every fault of the layout under `parent`, and of the controls inside each of its controls.
QStringList layoutFaults(QWidget *parent)
{
    QStringList faults;
    const QList<QWidget *> controls = controlsOf(parent);
    const QRect room = parent->isWindow() ? parent->rect() : parent->contentsRect();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget *control = controls[i];
        const QRect at = control->geometry();
        if (!room.contains(at))
            faults << QStringLiteral("%1 leaves %2").arg(describe(control), parent->objectName());
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (at.intersects(controls[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(describe(control), describe(controls[j]));
        }
        if (const QString problem = captionProblem(control); !problem.isEmpty())
            faults << QStringLiteral("%1: %2").arg(describe(control), problem);
        faults << layoutFaults(control);
    }
    return faults;
}

} // namespace

class TestDialogLayout : public QObject
{
    Q_OBJECT

    WindowStandIns m_standIns;

    // Builds each window in the language given (the C locale: the texts as written) and gives
    // the faults of its layout.
    QStringList faultsOf(const QString &window, const QLocale &language)
    {
        removeTranslators();
        if (language.language() != QLocale::C)
            [&] {
                QVERIFY(platform::translations::install(*qApp, language,
                                                        platform::translations::folders(GLYPHET_BUILD_DIR)));
            }();
        std::unique_ptr<QWidget> built;
        if (window == u"Preferences")
            built = std::make_unique<preferences::TPreferences>(m_standIns.dialogs(), m_standIns.settings);
        else if (window == u"AboutBox")
            built = std::make_unique<about::TAboutBox>();
        else
            built = std::make_unique<board::TGlyphet>(m_standIns.dialogs(), m_standIns.options);
        built->show();
        if (!QTest::qWaitForWindowExposed(built.get()))
            return {QStringLiteral("%1 never shows").arg(window)};
        QWidget *client = built.get();
        // The keyboard window keeps its design's places, whose frames meet and overlap by a pixel
        // or two (its keys, its command buttons, the bevels in their panels): there only the
        // translated captions are checked, the keys' names and the command buttons'.
        if (qobject_cast<board::TGlyphet *>(client)) {
            QStringList faults;
            for (const char *name :
                 {"BitBtn14", "BitBtn15", "BitBtn29", "BitBtn41", "BitBtn42", "BitBtn53", "BitBtn54", "BitBtn55",
                  "BitBtn56", "BitBtn57", "BitBtn58", "SendPhrase", "Clr", "FontButton", "Closebutton"}) {
                QWidget *control = client->findChild<QWidget *>(QLatin1String(name));
                if (!control)
                    faults << QStringLiteral("no %1").arg(QLatin1String(name));
                else if (const QString problem = captionProblem(control); !problem.isEmpty())
                    faults << QStringLiteral("%1: %2").arg(describe(control), problem);
            }
            return faults;
        }
        client->setObjectName(client->objectName().isEmpty() ? window : client->objectName());
        return layoutFaults(client);
    }

private Q_SLOTS:
    void cleanupTestCase() { removeTranslators(); }

    void noControlOverlapsOrLeavesItsWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QLocale>("language");
        for (const char *window : {"Preferences", "AboutBox", "Glyphet"}) {
            QTest::addRow("%s, English", window) << QString::fromLatin1(window) << QLocale::c();
            QTest::addRow("%s, Greek", window)
                << QString::fromLatin1(window) << QLocale(QLocale::Greek, QLocale::Greece);
        }
    }
    void noControlOverlapsOrLeavesItsWindow()
    {
        QFETCH(QString, window);
        QFETCH(QLocale, language);
        const QStringList faults = faultsOf(window, language);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    }

    // The test finds what it is for: a label pushed onto its neighbour, a caption too long.
    void findsOverlapsAndCaptionsTooLong()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("Window"));
        window.resize(100, 100);
        auto *label = new QLabel(QStringLiteral("A caption far too long for it"), &window);
        label->setObjectName(QStringLiteral("Label"));
        label->setGeometry(10, 10, 40, 20);
        auto *button = new QPushButton(QStringLiteral("Ok"), &window);
        button->setObjectName(QStringLiteral("Button"));
        button->setGeometry(45, 10, 70, 20);
        window.show();
        QCOMPARE(layoutFaults(&window).size(), 3); // overlap, leaves the window, caption too long
    }
};

int main(int argc, char *argv[])
{
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    qputenv("LANG", "C.UTF-8");
    QApplication app(argc, argv);
    TestDialogLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialog_layout.moc"
