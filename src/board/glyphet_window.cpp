// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/glyphet_window.h"

#include "board/key_set.h"
#include "board/layout.h"
#include "board/layout_menu.h"
#include "board/mouse_preview.h"
#include "board/phrase.h"
#include "board/phrase_display.h"
#include "board/size_keys.h"
#include "board/spin_button.h"
#include "export/drawn_text.h"
#include "export/export_options.h"
#include "export/export_phrase.h"
#include "export/window_below.h"
#include "font_chooser/font_chooser.h"
#include "form/app_icon.h"
#include "form/font_faces.h"
#include "form/form_builder.h"
#include "layouts/keymap.h"
#include "link/word_link.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "text/cp1252.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

// The keyboard window is a plain widget with a menu bar, not a QMainWindow: a screen reader is
// told it is a window all the same.
QAccessibleInterface *TGlyphet::accessibleInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TGlyphet") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

namespace {

DrawnCharacters drawnCharacters(const glyphs::GlyphMap &map)
{
    DrawnCharacters drawn;
    for (int byte = glyphs::GlyphMap::FirstByte; byte < int(drawn.size()); ++byte)
        drawn[byte] = map.text(char(byte));
    return drawn;
}

} // namespace

TGlyphet::TGlyphet(const Dialogs &dialogs, ExportOptions &options, WordLink *link, WindowBelow *below, QWidget *parent,
                   Controls controls)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_options(options)
    , m_link(link)
    , m_below(below)
{
    if (m_link) {
        m_link->setParent(this);
        connect(m_link, &WordLink::connectedChanged, this, [this] { describeExport(); });
    }
    setObjectName(QStringLiteral("Glyphet"));
    setWindowTitle(QStringLiteral("Glyphet"));
    setWindowIcon(glyphetIcon());
    if (controls == Controls::Now)
        buildControls();
}

void TGlyphet::buildControls()
{
    if (m_built)
        return;
    m_built = true;
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setFixedSize(layout::ClientWidth, layout::ClientHeight);
    form::setBackground(m_client, QPalette::Window, QColor::fromRgb(form::WindowGrey));
    // The menu bar over the client area, as a main window has them, without the docks and tool
    // bars a QMainWindow lays out, whose code start-up would page in (startup_bench's peak RSS).
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_client);

    form::FormBuilder builder(m_client, "TGlyphet");
    m_keys = new KeySet(builder, this);
    connect(m_keys, &KeySet::characterClicked, this, [this](const CharacterKey &k) {
        if (m_layout.keymap())
            pressLayoutKey(k, upperCase());
        else
            AddToPhrase(m_phrase, m_upper, m_rightToLeft, k.upper, k.lower);
    });
    connect(m_keys, &KeySet::backClicked, this, &TGlyphet::BitBtn14Click);
    connect(m_keys, &KeySet::spaceClicked, this, &TGlyphet::BitBtn56Click);
    builder.build(layout::controls(),
                  [this](const form::Control &design, QWidget *parent) { return makeControl(design, parent); });
    connectControls(builder);
    buildMenu();
    // Enter presses the focused key or button, as the space bar may not.
    for (QPushButton *button : m_client->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    builder.setTabOrder(layout::tabOrder());
    centreOnFirstShowing(this);
    describeExport();

    // A fixed border: the window keeps the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_keys->key(1)->setFocus();

    m_keyPreview = new KeyPreview(this, this);
    m_mousePreview = new MousePreview(m_client, this);

    // What was set before the controls existed.
    if (m_pending.lowerCase)
        m_lower->setChecked(true);
    m_rightToLeft->setChecked(m_pending.rightToLeft);
    if (m_pending.showSize)
        showScreenFontSize();
    if (m_pending.layout)
        applyLayout();
}

void TGlyphet::setVisible(bool visible)
{
    if (visible)
        buildControls();
    QWidget::setVisible(visible);
}

TGlyphet::~TGlyphet()
{
    // The link, a child, ends its conversation as it goes: no word of that to a window half gone.
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
}

// The window's own kinds of control in the design table: the size arrows and the phrase display.
QWidget *TGlyphet::makeControl(const form::Control &design, QWidget *parent)
{
    if (qstrcmp(design.name, "SelectSizeSpinButton") == 0) {
        m_spin = new SpinButton(parent);
        return m_spin;
    }
    m_display = PhraseDisplay::fromDesign(design, parent);
    // In the font's own bytes, what the keyboard font draws; with a layout, the phrase itself.
    m_display->setReader([this](const QString &held) {
        const glyphs::GlyphMap *glyphs = m_keys ? m_keys->glyphs() : nullptr;
        if (m_layout.keymap() || !glyphs)
            return held;
        QByteArray bytes;
        for (const QChar c : held)
            bytes += cp1252::fromUnicode(c).value_or('?');
        return glyphs->toUnicode(bytes);
    });
    return m_display;
}

void TGlyphet::connectControls(const form::FormBuilder &builder)
{
    m_upper = builder.get<QRadioButton>("Upper");
    m_lower = builder.get<QRadioButton>("Lower");
    m_rightToLeft = builder.get<QCheckBox>("RightToLeftCheckBox");
    m_sizeBox = builder.get<QLineEdit>("SelectSizeEditBox");
    m_sizeBox->setContextMenuPolicy(Qt::NoContextMenu); // the menu would take a right release

    m_upper->setChecked(true);
    connect(m_upper, &QRadioButton::toggled, this, [this](bool on) {
        onCaseToggled();
        if (on)
            UpperClick();
    });
    connect(m_lower, &QRadioButton::toggled, this, [this](bool on) {
        onCaseToggled();
        if (on)
            LowerClick();
    });
    onCaseToggled();
    connect(m_rightToLeft, &QCheckBox::toggled, this, &TGlyphet::RightToLeftCheckBoxClick);

    connect(builder.get<QPushButton>("Clr"), &QPushButton::clicked, this, &TGlyphet::ClrClick);
    connect(builder.get<QPushButton>("FontButton"), &QPushButton::clicked, this, &TGlyphet::FontButtonClick);
    connect(builder.get<QPushButton>("SendPhrase"), &QPushButton::clicked, this, &TGlyphet::SendPhraseClick);
    connect(builder.get<QPushButton>("Closebutton"), &QPushButton::clicked, this, &TGlyphet::closeButtonClicked);
    connect(m_spin, &SpinButton::upClicked, this, &TGlyphet::SelectSizeSpinButtonUpClick);
    connect(m_spin, &SpinButton::downClicked, this, &TGlyphet::SelectSizeSpinButtonDownClick);
    connect(new SizeKeys(m_sizeBox), &SizeKeys::stepRequested, this, &TGlyphet::stepScreenFontSize);
}

void TGlyphet::buildMenu()
{
    QMenuBar *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QFont captions = bar->font(); // laid out as the window's other captions are
    captions.setStyleStrategy(QFont::PreferNoShaping);
    bar->setFont(captions);
    layout()->setMenuBar(bar);
    m_menuBar = bar;
    const struct {
        const char *name;
        const char *caption;
        void (TGlyphet::*handler)();
    } items[] = {
        {"Preferences1", QT_TR_NOOP("Preferences"), &TGlyphet::preferencesChosen},
        {"Link", QT_TR_NOOP("Link"), &TGlyphet::LinkClick},
        {"Characters", QT_TR_NOOP("Characters"), &TGlyphet::charactersChosen},
        {"Layout", QT_TR_NOOP("Layout"), nullptr},
        {"Help", QT_TR_NOOP("Help"), &TGlyphet::helpChosen},
        {"About1", QT_TR_NOOP("About"), &TGlyphet::aboutChosen},
    };
    for (const auto &item : items) {
        if (!item.handler) {
            m_layoutMenu = new LayoutMenu(tr(item.caption), bar);
            m_layoutMenu->menuAction()->setObjectName(QString::fromLatin1(item.name));
            bar->addMenu(m_layoutMenu);
            connect(m_layoutMenu, &LayoutMenu::chosen, this, &TGlyphet::chooseLayout);
            continue;
        }
        QAction *action = bar->addAction(tr(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
}

void TGlyphet::chooseLayout(const QString &id, const QString &description)
{
    m_layoutDescription = description;
    setLayout(id);
    // A script written right to left is composed that way; the user may turn it off.
    if (m_layout.keymap() && m_layout.keymap()->rightToLeft())
        m_rightToLeft->setChecked(true);
    Q_EMIT layoutChosen(m_layoutId);
}

void TGlyphet::setLayout(const QString &id)
{
    m_layoutId = id;
    if (m_built)
        applyLayout();
    else
        m_pending.layout = true;
}

// The phrase goes over to the new kind of phrase as the characters a reader sees.
void TGlyphet::applyLayout()
{
    const bool hadLayout = m_layout.keymap();
    m_layout.use(m_layoutId);
    const layouts::Keymap *keymap = m_layout.keymap();
    if (!keymap)
        m_layoutId.clear();
    const glyphs::GlyphMap *glyphs = m_keys->glyphs();
    if (keymap && !hadLayout) {
        m_layout.setText(LayoutPhrase::charactersOf(m_phrase, glyphs));
        m_phrase.clear();
    } else if (!keymap && hadLayout) {
        bool lost = false;
        m_phrase = LayoutPhrase::bytesOf(m_layout.text(), glyphs, &lost);
        m_layout.clear();
        if (lost)
            refuse(tr("Characters without a byte in %1 were left out").arg(m_keyboardFont.name()));
    }
    m_keys->setLayout(keymap);
    m_layoutMenu->setCurrent(m_layoutId);
    RightToLeftCheckBoxClick();
    showPhrase();
    Q_EMIT keysRedrawn();
}

void TGlyphet::showPhrase()
{
    m_display->showText(m_layout.keymap() ? m_layout.text() : cp1252::toUnicode(m_phrase));
}

// The checked case button is the panel's tab stop; Tab passes the other one by.
void TGlyphet::onCaseToggled()
{
    for (QRadioButton *radio : {m_upper, m_lower})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TGlyphet::upperCase() const
{
    return m_built ? m_upper->isChecked() : !m_pending.lowerCase;
}

bool TGlyphet::rightToLeft() const
{
    return m_built ? m_rightToLeft->isChecked() : m_pending.rightToLeft;
}

void TGlyphet::setRightToLeft(bool on)
{
    if (m_built)
        m_rightToLeft->setChecked(on);
    else
        m_pending.rightToLeft = on;
}

void TGlyphet::setLowerCase()
{
    if (m_built)
        m_lower->setChecked(true);
    else
        m_pending.lowerCase = true;
}

QPushButton *TGlyphet::key(int number) const
{
    return m_keys->key(number);
}

const glyphs::GlyphMap *TGlyphet::keyGlyphs() const
{
    return m_keys ? m_keys->glyphs() : nullptr;
}

void TGlyphet::setKeyboardFont(const FontValue &font)
{
    m_keyboardFont = font;
}

void TGlyphet::setPhrase(const QByteArray &phrase)
{
    m_phrase = phrase;
    const QString text = cp1252::toUnicode(m_phrase);
    if (displayText() != text)
        m_display->showText(text);
}

QString TGlyphet::displayText() const
{
    return m_display->heldText();
}

void TGlyphet::showScreenFontSize()
{
    if (m_built)
        m_sizeBox->setText(QString::number(m_screenFontSize));
    else
        m_pending.showSize = true;
}

void TGlyphet::UpperClick()
{
    m_keys->showCase(true);
}

void TGlyphet::LowerClick()
{
    m_keys->showCase(false);
}

void TGlyphet::RightMouseButtonClick(QObject *, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (m_upper->isChecked())
        m_lower->setChecked(true);
    else
        m_upper->setChecked(true);
}

void TGlyphet::AddToPhrase(QByteArray phrase, const QRadioButton *upper, const QCheckBox *rightToLeft, char upperChar,
                           char lowerChar)
{
    const char character = upper->isChecked() ? upperChar : lowerChar;
    setPhrase(phrase::inserted(phrase, character, rightToLeft->isChecked()));
}

void TGlyphet::BitBtn56Click()
{
    insertTyped(' ');
}

void TGlyphet::BitBtn14Click()
{
    if (m_layout.keymap()) {
        m_layout.removeLast();
        showPhrase();
        return;
    }
    // Shown also when nothing was removed, so the display always ends equal to the phrase.
    setPhrase(phrase::removed(m_phrase, rightToLeft()));
}

void TGlyphet::ClrClick()
{
    m_layout.clear();
    setPhrase(QByteArray());
}

void TGlyphet::RightToLeftCheckBoxClick()
{
    if (m_layout.keymap())
        m_display->setReadingDirection(rightToLeft());
    else
        m_display->setRightToLeft(rightToLeft());
}

void TGlyphet::insertTyped(char character)
{
    if (m_layout.keymap()) {
        if (character != ' ')
            insertText(QString(cp1252::toUnicode(character)));
        else if (!m_layout.space())
            m_dialogs.messageBoxes.beep();
        showPhrase();
        return;
    }
    setPhrase(phrase::inserted(m_phrase, character, rightToLeft()));
}

void TGlyphet::insertByte(char byte)
{
    if (m_layout.keymap())
        insertText(QString(cp1252::toUnicode(byte)));
    else
        insertTyped(byte);
}

void TGlyphet::insertCharacter(const QString &character)
{
    if (!m_layout.keymap()) {
        const auto byte = character.size() == 1 && m_keys->glyphs() ? m_keys->glyphs()->byteFor(character[0].unicode())
                                                                    : std::nullopt;
        if (byte)
            insertTyped(*byte);
        return;
    }
    insertText(character);
}

void TGlyphet::pressLayoutKey(const CharacterKey &key, bool upper)
{
    if (!m_layout.press(m_keys->layoutSymbol(key, upper)))
        m_dialogs.messageBoxes.beep(); // an empty level, or an accent dropped
    showPhrase();
}

void TGlyphet::insertText(const QString &text)
{
    m_layout.insert(text);
    showPhrase();
}

void TGlyphet::refuse(const QString &why)
{
    m_dialogs.messageBoxes.beep();
    // Once the key event is handled: the tip is a window of its own, and showing it may move
    // the activation while the event is still on its way.
    QTimer::singleShot(0, this, [this, why] {
        if (isVisible())
            QToolTip::showText(m_display->mapToGlobal(QPoint(0, m_display->height())), why, m_display, {}, 3000);
    });
}

void TGlyphet::keyDown(int &code)
{
    switch (code) {
    case VK_SPACE:
        code = VK_CLEAR; // the focused control is not pressed by the space bar
        break;
    case VK_BACK:
        m_backspacePending = true;
        break;
    case VK_SHIFT:
        UpperClick();
        m_upper->setChecked(true);
        break;
    default:
        break;
    }
}

void TGlyphet::keyPress(char character)
{
    if (m_backspacePending) {
        BitBtn14Click();
        m_backspacePending = false;
        return;
    }
    insertTyped(character);
}

// A character the keyboard font draws at some byte is typed as that byte; any other is dropped.
void TGlyphet::keyPressWithoutByte(char32_t character)
{
    const QString shown = QString::fromUcs4(&character, 1);
    if (m_layout.keymap()) {
        refuse(
            tr("%1 is on no key of %2").arg(shown, m_layoutDescription.isEmpty() ? m_layoutId : m_layoutDescription));
        return;
    }
    const glyphs::GlyphMap *glyphs = m_keys->glyphs();
    if (const auto byte = glyphs ? glyphs->byteFor(character) : std::nullopt)
        keyPress(*byte);
    else
        refuse(tr("%1 is not in %2").arg(shown, m_keyboardFont.name()));
}

// With a layout, a key types what the layout puts at its place, whatever the desktop's layout:
// the place comes from the native scan code, or, where there is none, from the character as a US
// keyboard types it. A character the layout's keys give elsewhere goes in as it is.
bool TGlyphet::keyPressAtPlace(quint32 nativeScanCode, const QString &text, bool shift)
{
    if (!m_layout.keymap())
        return false;
    if (const KeySet::Press press = m_keys->keyTyping(nativeScanCode, text, shift); press.key) {
        pressLayoutKey(*press.key, press.upper);
        return true;
    }
    if (!m_keys->layoutTypes(text))
        return false;
    insertText(text);
    return true;
}

void TGlyphet::keyUp(int code)
{
    if (code == VK_SHIFT) {
        LowerClick();
        m_lower->setChecked(true);
    }
}

// A press on a key that takes the mouse flips the case, and so does a release over a character key.
void TGlyphet::mouseDown(QWidget *control, Qt::MouseButton button)
{
    if (m_keys->isKey(control, false))
        RightMouseButtonClick(control, button);
}

void TGlyphet::mouseUp(QWidget *control, Qt::MouseButton button)
{
    if (m_keys->isKey(control, true))
        RightMouseButtonClick(control, button);
}

bool TGlyphet::event(QEvent *event)
{
    // A Wayland compositor activates a window only when it pleases (never without a seat, nor
    // for a program started without an activation token), so there the keyboard is readied as
    // it first shows instead of staying in its design state until the user clicks it.
    const bool firstActivation = event->type() == QEvent::WindowActivate
        || (event->type() == QEvent::Show && QGuiApplication::platformName().startsWith(u"wayland"));
    if (firstActivation && !m_activatedOnce) {
        m_activatedOnce = true;
        FormActivate();
    }
    return QWidget::event(event);
}

void TGlyphet::describeExport()
{
    if (!m_built)
        return; // described as the controls are built
    auto *button = findChild<QPushButton *>(QStringLiteral("SendPhrase"));
    const QString text =
        tr(layout::exportText(exportAction(m_link && m_link->isConnected(), m_options.pasteBelow(), m_below)));
    button->setToolTip(text);
    button->setAccessibleDescription(text);
}

void TGlyphet::FormActivate()
{
    if (m_link)
        m_link->setServiceApplication(QStringLiteral("word"));
    m_display->clear();
    m_keyboardFont = m_options.exportFont();
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::UpdateKeyboard()
{
    setWindowTitle(m_keyboardFont.name());
    FontValue displayFont(m_keyboardFont.name(), 0);
    displayFont.setSize(m_screenFontSize);
    m_keyboardFont.setSize(m_screenFontSize);
    if (!m_built)
        return; // drawn at the first activation, which follows the building

    m_display->setPhraseFont(displayFont.toQFont());
    const QFont keyFont = m_keyboardFont.toQFont();
    m_keys->setCharacterFont(keyFont, m_keyboardFont.color());

    // A face seen before has its map; a new one gets it right after, off this call's time.
    m_keyFont = keyFont;
    const glyphs::GlyphMap *glyphs = m_glyphs.find(keyFont);
    m_keys->setGlyphs(glyphs);
    if (!glyphs && !m_glyphMapsQueued) {
        m_glyphMapsQueued = true;
        QTimer::singleShot(0, this, &TGlyphet::buildGlyphMaps);
    }
    Q_EMIT keysRedrawn();
}

void TGlyphet::buildGlyphMaps()
{
    m_glyphMapsQueued = false;
    if (m_options.exportUnicode())
        m_glyphs.map(exportFace()); // else Export never needs it; when it does, it builds it
    m_keys->setGlyphs(&m_glyphs.map(m_keyFont));
    Q_EMIT keysRedrawn();
}

// The face the word processor is told to paste in: the keyboard font's typeface, regular.
QFont TGlyphet::exportFace() const
{
    return FontValue(m_keyboardFont.name(), 0).toQFont();
}

void TGlyphet::SelectSizeSpinButtonUpClick()
{
    if (m_screenFontSize >= 127)
        return;
    ++m_screenFontSize;
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::SelectSizeSpinButtonDownClick()
{
    if (m_screenFontSize <= 1)
        return;
    --m_screenFontSize;
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::stepScreenFontSize(int steps)
{
    const qint16 size = SizeKeys::steppedSize(m_screenFontSize, steps);
    if (size == m_screenFontSize)
        return;
    m_screenFontSize = size;
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::FontButtonClick()
{
    m_dialogs.fontChooser.choose(this, m_keyboardFont);
    m_screenFontSize = static_cast<qint16>(m_keyboardFont.size());
    showScreenFontSize();
    m_options.setExportFontName(m_keyboardFont.name());
    UpdateKeyboard();
}

void TGlyphet::SendPhraseClick()
{
    const QString text = displayText();
    if (text.isEmpty()) {
        m_dialogs.messageBoxes.warning(this, tr("You cannot export without a phrase to send!"));
        return;
    }
    m_display->selectAll();
    // With Unicode on, the text is the characters the glyphs are, no longer a symbol face's bytes.
    // With a layout the phrase is characters already.
    const bool layout = m_layout.keymap();
    const bool unicode = m_options.exportUnicode() && !layout;
    const QString exported = unicode ? drawnText(text, drawnCharacters(m_glyphs.map(exportFace()))) : text;
    const bool symbolFace = !unicode && !layout && font_faces::isSymbolFace(m_keyboardFont.name());
    exportPhrase(exported, m_keyboardFont.name(), symbolFace, m_options.exportBoxes(), m_options.exportFont().size(),
                 m_link);
    m_display->textCursor().removeSelectedText();
    m_display->clear();
    m_phrase.clear();
    m_layout.clear();
    showMinimized();
    pasteIntoWindowBelow(m_link && m_link->isConnected(), m_options.pasteBelow(), m_below);
}

void TGlyphet::LinkClick()
{
    if (!m_link)
        return;
    m_link->setServiceApplication(QStringLiteral("word"));
    m_link->open();
}
