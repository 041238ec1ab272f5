// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/glyphet_window.h"

#include "board/export_options.h"
#include "board/key_description.h"
#include "board/layout.h"
#include "board/mouse_preview.h"
#include "board/phrase.h"
#include "board/phrase_display.h"
#include "board/size_keys.h"
#include "board/spin_button.h"
#include "core/cp1252.h"
#include "export/drawn_text.h"
#include "export/export_phrase.h"
#include "export/word_link.h"
#include "form/app_icon.h"
#include "form/form_builder.h"
#include "platform/font_chooser.h"
#include "platform/font_faces.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The keyboard window is a plain widget with a menu bar, not a QMainWindow: a screen reader is
// told it is a window all the same.
QAccessibleInterface *keyboardWindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TGlyphet") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

QString keyName(int number)
{
    return QStringLiteral("BitBtn%1").arg(number);
}

form::Font keyFont(layout::KeyKind kind)
{
    switch (kind) {
    case layout::KeyKind::Character:
        return layout::CharacterKeyFont;
    case layout::KeyKind::Space:
        return layout::SpaceKeyFont;
    case layout::KeyKind::Back:
    case layout::KeyKind::Inert:
        break;
    }
    return layout::SmallKeyFont;
}

// What a screen reader says a key without a character does; character keys are described by
// describeCharacterKeys().
QString fixedKeyDescription(layout::KeyKind kind)
{
    switch (kind) {
    case layout::KeyKind::Back:
        return TGlyphet::tr("Deletes one character of the phrase");
    case layout::KeyKind::Space:
        return TGlyphet::tr("Inserts a space");
    case layout::KeyKind::Inert:
        return TGlyphet::tr("Does nothing");
    case layout::KeyKind::Character:
        break;
    }
    return {};
}

DrawnCharacters drawnCharacters(const glyphs::GlyphMap &map)
{
    DrawnCharacters drawn;
    for (int byte = glyphs::GlyphMap::FirstByte; byte < int(drawn.size()); ++byte)
        drawn[byte] = map.text(char(byte));
    return drawn;
}

} // namespace

TGlyphet::TGlyphet(const Dialogs &dialogs, ExportOptions &options, WordLink *link, QWidget *parent, Controls controls)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_options(options)
    , m_link(link)
{
    if (m_link) {
        m_link->setParent(this);
        connect(m_link, &WordLink::connectedChanged, this, &TGlyphet::describeExport);
    }
    static const bool accessible = [] {
        QAccessible::installFactory(keyboardWindowInterface);
        return true;
    }();
    Q_UNUSED(accessible);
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
    // bars a QMainWindow lays out (a third of a megabyte of its code to page in).
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_client);

    form::FormBuilder builder(m_client, "TGlyphet");
    buildKeys(builder);
    builder.build(layout::controls(),
                  [this](const form::Control &design, QWidget *parent) { return makeControl(design, parent); });
    connectControls(builder);
    buildMenu();
    // Enter presses the focused key or button, as the space bar may not.
    for (QPushButton *button : m_client->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    builder.setTabOrder(layout::tabOrder());
    centreOnFirstShowing(this);
    describeExport(m_link && m_link->isConnected());

    // A fixed border: the window keeps the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_keys[0]->setFocus();

    m_keyPreview = new KeyPreview(this, this);
    m_mousePreview = new MousePreview(m_client, this);

    for (const std::function<void()> &apply : std::exchange(m_untilBuilt, {}))
        apply();
}

QMenuBar *TGlyphet::menuBar() const
{
    ensureBuilt();
    return m_menuBar;
}

QWidget *TGlyphet::centralWidget() const
{
    ensureBuilt();
    return m_client;
}

void TGlyphet::ensureBuilt() const
{
    if (!m_built)
        const_cast<TGlyphet *>(this)->buildControls();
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

void TGlyphet::buildKeys(form::FormBuilder &builder)
{
    for (const layout::Key &design : layout::keys()) {
        auto *key = new QPushButton(m_client);
        key->setObjectName(keyName(design.number));
        key->setGeometry(design.left, layout::rowTop(design.row), design.width, layout::KeyHeight);
        form::applyFont(key, keyFont(design.kind), QPalette::ButtonText);
        builder.add(key);
        m_keys[design.number - 1] = key;

        switch (design.kind) {
        case layout::KeyKind::Character: {
            const CharacterKey *chars = key_map::find(design.number);
            // The design shows upper case, but for key 28, whose upper case is the broken bar 0xA6:
            // it shows a plain bar. Start-up switches to lower case before the window shows.
            key->setText(design.number == 28 ? QStringLiteral("  |  ") : key_map::caption(chars->upper));
            connect(key, &QPushButton::clicked, this,
                    [this, chars] { AddToPhrase(m_phrase, m_upper, m_rightToLeft, chars->upper, chars->lower); });
            key->installEventFilter(this);
            break;
        }
        case layout::KeyKind::Back:
            connect(key, &QPushButton::clicked, this, &TGlyphet::BitBtn14Click);
            break;
        case layout::KeyKind::Space:
            connect(key, &QPushButton::clicked, this, &TGlyphet::BitBtn56Click);
            break;
        case layout::KeyKind::Inert:
            key->setEnabled(false);
            key->setFocusPolicy(Qt::NoFocus);
            break;
        }
        if (design.kind != layout::KeyKind::Character) {
            key->setText(tr(design.caption));
            form::setSpoken(key, tr(design.caption), fixedKeyDescription(design.kind));
        }
    }
    describeCharacterKeys(true);
}

// The window's own kinds of control in the design table: the size arrows and the phrase display.
QWidget *TGlyphet::makeControl(const form::Control &design, QWidget *parent)
{
    if (qstrcmp(design.name, "SelectSizeSpinButton") == 0) {
        m_spin = new SpinButton(parent);
        return m_spin;
    }
    m_display = new PhraseDisplay(parent);
    m_display->setTabChangesFocus(true);
    m_display->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_display->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_display->setFrameStyle(QFrame::Box | QFrame::Plain);
    form::applyFont(m_display, design.font, QPalette::Text);
    QPalette p = m_display->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    m_display->setPalette(p);
    m_displayDesignText = QString::fromLatin1(design.caption);
    m_display->setPlainText(m_displayDesignText);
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
        {"Help", QT_TR_NOOP("Help"), &TGlyphet::helpChosen},
        {"About1", QT_TR_NOOP("About"), &TGlyphet::aboutChosen},
    };
    for (const auto &item : items) {
        QAction *action = bar->addAction(tr(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
}

// The checked case button is the panel's tab stop; Tab passes the other one by.
void TGlyphet::onCaseToggled()
{
    for (QRadioButton *radio : {m_upper, m_lower})
        radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TGlyphet::upperCase() const
{
    ensureBuilt();
    return m_upper->isChecked();
}

bool TGlyphet::rightToLeft() const
{
    ensureBuilt();
    return m_rightToLeft->isChecked();
}

void TGlyphet::setRightToLeft(bool on)
{
    if (!m_built) {
        m_untilBuilt.push_back([this, on] { setRightToLeft(on); });
        return;
    }
    m_rightToLeft->setChecked(on);
}

void TGlyphet::setLowerCase()
{
    if (!m_built) {
        m_untilBuilt.push_back([this] { setLowerCase(); });
        return;
    }
    m_lower->setChecked(true);
}

QPushButton *TGlyphet::key(int number) const
{
    ensureBuilt();
    return m_keys[number - 1];
}

PhraseDisplay *TGlyphet::display() const
{
    ensureBuilt();
    return m_display;
}

void TGlyphet::setPhrase(const QByteArray &phrase)
{
    ensureBuilt();
    m_phrase = phrase;
    const QString text = cp1252::toUnicode(m_phrase);
    if (displayText() != text)
        m_display->showText(text);
}

// The display's text as it holds it: toPlainText() would turn no-break spaces into spaces.
QString TGlyphet::displayText() const
{
    ensureBuilt();
    QString text = m_display->document()->toRawText();
    for (QChar &ch : text) {
        if (ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator)
            ch = QLatin1Char('\n');
    }
    return text;
}

void TGlyphet::showScreenFontSize()
{
    ensureBuilt();
    m_sizeBox->setText(QString::number(m_screenFontSize));
}

void TGlyphet::assignCaptions(bool upper)
{
    ensureBuilt();
    for (const CharacterKey &k : key_map::characterKeys())
        m_keys[k.number - 1]->setText(key_map::caption(upper ? k.upper : k.lower));
    describeCharacterKeys(upper);
}

// A character key is spoken as the character it inserts in the case shown, and as the one the
// keyboard font draws on it where that differs. Its tool tip is left to be written when asked
// for (eventFilter): most are never shown, and the names of their characters weigh a megabyte.
void TGlyphet::describeCharacterKeys(bool upper)
{
    for (const CharacterKey &k : key_map::characterKeys()) {
        const char byte = upper ? k.upper : k.lower;
        const key_description::Texts texts =
            key_description::spoken(byte, m_keyGlyphs ? m_keyGlyphs->text(byte) : QString());
        QPushButton *key = m_keys[k.number - 1];
        form::setSpoken(key, texts.name, texts.description);
        key->setToolTip(QString());
    }
}

bool TGlyphet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto at = std::find(m_keys.begin(), m_keys.end(), watched);
        const CharacterKey *k = at == m_keys.end() ? nullptr : key_map::find(int(at - m_keys.begin()) + 1);
        if (k && (*at)->toolTip().isEmpty()) {
            const char byte = upperCase() ? k->upper : k->lower;
            (*at)->setToolTip(key_description::toolTip(byte, m_keyGlyphs ? m_keyGlyphs->text(byte) : QString()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TGlyphet::UpperClick()
{
    assignCaptions(true);
}

void TGlyphet::LowerClick()
{
    assignCaptions(false);
}

void TGlyphet::RightMouseButtonClick(QObject *, Qt::MouseButton button)
{
    ensureBuilt();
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
    // Shown also when nothing was removed, so the display always ends equal to the phrase.
    setPhrase(phrase::removed(m_phrase, rightToLeft()));
}

void TGlyphet::ClrClick()
{
    setPhrase(QByteArray());
}

void TGlyphet::RightToLeftCheckBoxClick()
{
    ensureBuilt();
    QTextOption option = m_display->document()->defaultTextOption();
    option.setAlignment(rightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight); // the phrase is kept in display order
    m_display->document()->setDefaultTextOption(option);
    m_display->setInsertAtStart(rightToLeft());
}

void TGlyphet::insertTyped(char character)
{
    setPhrase(phrase::inserted(m_phrase, character, rightToLeft()));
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
    if (const auto byte = m_keyGlyphs ? m_keyGlyphs->byteFor(character) : std::nullopt)
        keyPress(*byte);
    else
        m_dialogs.messageBoxes.beep();
}

void TGlyphet::keyUp(int code)
{
    if (code == VK_SHIFT) {
        LowerClick();
        m_lower->setChecked(true);
    }
}

bool TGlyphet::isKey(const QWidget *control, bool charactersOnly) const
{
    for (int number = 1; number <= int(m_keys.size()); ++number) {
        if (m_keys[number - 1] == control)
            return key_map::find(number)
                || (!charactersOnly && (number == key_map::BackKey || number == key_map::SpaceKey));
    }
    return false;
}

// A press on a key that takes the mouse flips the case, and so does a release over a character key.
void TGlyphet::mouseDown(QWidget *control, Qt::MouseButton button)
{
    if (isKey(control, false))
        RightMouseButtonClick(control, button);
}

void TGlyphet::mouseUp(QWidget *control, Qt::MouseButton button)
{
    if (isKey(control, true))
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

void TGlyphet::describeExport(bool linked)
{
    if (!m_built)
        return; // described as the controls are built
    auto *button = findChild<QPushButton *>(QStringLiteral("SendPhrase"));
    const QString text = tr(linked ? layout::ExportLinkedText : layout::ExportUnlinkedText);
    button->setToolTip(text);
    button->setAccessibleDescription(text);
}

void TGlyphet::FormActivate()
{
    ensureBuilt();
    if (m_link)
        m_link->setServiceApplication(QStringLiteral("word"));
    m_display->clear();
    m_keyboardFont = m_options.exportFont();
    showScreenFontSize();
    UpdateKeyboard();
}

void TGlyphet::UpdateKeyboard()
{
    ensureBuilt();
    setWindowTitle(m_keyboardFont.name());
    FontValue displayFont(m_keyboardFont.name(), 0);
    displayFont.setSize(m_screenFontSize);
    m_keyboardFont.setSize(m_screenFontSize);

    QFont memoFont = displayFont.toQFont();
    // While the display still holds its design text, a caption, it is laid out as the captions
    // are: the shaper, half a megabyte of code, waits for the phrase. FormActivate empties the
    // display before it sets the font again.
    if (m_display->toPlainText() == m_displayDesignText)
        memoFont.setStyleStrategy(QFont::PreferNoShaping);
    m_display->setFont(memoFont);
    form::setTextColor(m_display, QPalette::Text, QColor::fromRgb(form::Maroon));

    const QFont keyFont = m_keyboardFont.toQFont();
    // A key draws one character: the glyph the font's character map gives it, which is the one
    // its glyph map describes, with no shaper in between.
    QFont captionFont = keyFont;
    captionFont.setStyleStrategy(QFont::PreferNoShaping);
    const QColor keyColor =
        m_keyboardFont.color().isValid() ? m_keyboardFont.color() : QApplication::palette().color(QPalette::WindowText);
    for (const CharacterKey &k : key_map::characterKeys()) {
        QPushButton *key = m_keys[k.number - 1];
        key->setFont(captionFont);
        if (key->palette().color(QPalette::ButtonText) != keyColor)
            form::setTextColor(key, QPalette::ButtonText, keyColor);
    }

    // A face seen before has its map; a new one gets it right after, off this call's time.
    m_keyFont = keyFont;
    const glyphs::GlyphMap *glyphs = m_glyphs.find(keyFont);
    useKeyGlyphs(glyphs);
    if (!glyphs && !m_glyphMapsQueued) {
        m_glyphMapsQueued = true;
        QTimer::singleShot(0, this, &TGlyphet::buildGlyphMaps);
    }
}

void TGlyphet::buildGlyphMaps()
{
    m_glyphMapsQueued = false;
    if (m_options.exportUnicode())
        m_glyphs.map(exportFace()); // else Export never needs it; when it does, it builds it
    useKeyGlyphs(&m_glyphs.map(m_keyFont));
}

// The keys are described anew only when the map they are described by changes.
void TGlyphet::useKeyGlyphs(const glyphs::GlyphMap *glyphs)
{
    if (glyphs == m_keyGlyphs)
        return;
    m_keyGlyphs = glyphs;
    describeCharacterKeys(upperCase());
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
    const bool unicode = m_options.exportUnicode();
    const QString exported = unicode ? drawnText(text, drawnCharacters(m_glyphs.map(exportFace()))) : text;
    const bool symbolFace = !unicode && font_faces::isSymbolFace(m_keyboardFont.name());
    exportPhrase(exported, m_keyboardFont.name(), symbolFace, m_options.exportBoxes(), m_options.exportFont().size(),
                 m_link);
    m_display->textCursor().removeSelectedText();
    m_display->clear();
    m_phrase.clear();
    showMinimized();
}

void TGlyphet::LinkClick()
{
    if (!m_link)
        return;
    m_link->setServiceApplication(QStringLiteral("word"));
    m_link->open();
}
