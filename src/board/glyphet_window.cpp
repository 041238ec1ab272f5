// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/glyphet_window.h"

#include "board/case_controls.h"
#include "board/design.h"
#include "board/key_input.h"
#include "board/key_set.h"
#include "board/layout_menu.h"
#include "board/phrase_display.h"
#include "board/size_keys.h"
#include "board/spin_button.h"
#include "board/window_frame.h"
#include "exporting/drawn_text.h"
#include "exporting/export_options.h"
#include "exporting/export_phrase.h"
#include "exporting/window_below.h"
#include "font_chooser/font_chooser.h"
#include "form/app_icon.h"
#include "form/font_faces.h"
#include "form/form_builder.h"
#include "layouts/keymap.h"
#include "phrase/editing.h"
#include "platform/message_box.h"
#include "platform/window_placement.h"
#include "word_link/word_link.h"

#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

namespace board {

namespace {

exporting::DrawnCharacters drawnCharacters(const glyphs::GlyphMap &map)
{
    exporting::DrawnCharacters drawn;
    for (int byte = glyphs::GlyphMap::FirstByte; byte < int(drawn.size()); ++byte)
        drawn[byte] = map.text(char(byte));
    return drawn;
}

} // namespace

TGlyphet::TGlyphet(const platform::Dialogs &dialogs, exporting::ExportOptions &options, word_link::WordLink *link,
                   exporting::WindowBelow *below, QWidget *parent, Controls controls)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs)
    , m_options(options)
    , m_link(link)
    , m_below(below)
{
    if (m_link) {
        m_link->setParent(this);
        connect(m_link, &word_link::WordLink::connectedChanged, this, [this] { describeExport(); });
    }
    setObjectName(QStringLiteral("Glyphet"));
    setWindowTitle(QStringLiteral("Glyphet"));
    setWindowIcon(form::glyphetIcon());
    if (controls == Controls::Now)
        buildControls();
}

void TGlyphet::buildControls()
{
    if (m_built)
        return;
    m_built = true;
    m_client = buildClientArea(this);

    form::FormBuilder builder(m_client, "board::TGlyphet");
    m_keys = new KeySet(builder, this);
    connect(m_keys, &KeySet::characterClicked, this, [this](const CharacterKey &k) {
        if (m_phrase.keymap())
            m_input->pressLayoutKey(k, upperCase());
        else
            AddToPhrase(k.upper, k.lower);
    });
    connect(m_keys, &KeySet::backClicked, this, &TGlyphet::BitBtn14Click);
    connect(m_keys, &KeySet::spaceClicked, this, &TGlyphet::BitBtn56Click);
    builder.build(design::controls(),
                  [this](const form::Control &design, QWidget *parent) { return makeControl(design, parent); });
    connectControls(builder);
    m_menuBar = buildMainMenu(this,
                              {[this] { Q_EMIT preferencesChosen(); }, [this] { LinkClick(); },
                               [this] { Q_EMIT charactersChosen(); }, [this] { Q_EMIT helpChosen(); },
                               [this] { Q_EMIT aboutChosen(); }},
                              &m_layoutMenu);
    connect(m_layoutMenu, &LayoutMenu::chosen, this, &TGlyphet::chooseLayout);
    // Enter presses the focused key or button, as the space bar may not.
    for (QPushButton *button : m_client->findChildren<QPushButton *>())
        button->setAutoDefault(true);
    builder.setTabOrder(design::tabOrder());
    platform::centreOnFirstShowing(this);
    describeExport();
    nameLayout();

    // A fixed border: the window keeps the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_keys->key(1)->setFocus();

    m_input = std::make_unique<KeyInput>(
        m_phrase, *m_keys,
        KeyInput::Feedback{[this] { m_dialogs.messageBoxes.beep(); }, [this](const QString &why) { refuse(why); },
                           [this] { return m_layoutDescription.isEmpty() ? m_layoutId : m_layoutDescription; },
                           [this] { return m_keyboardFont.name(); }});
    m_keyPreview = new KeyPreview(this, m_input.get());
    m_mousePreview = new MousePreview(m_client, m_input.get());

    // What was set before the controls existed.
    if (m_pending.showSize)
        showScreenFontSize();
    if (m_pending.layout)
        applyLayout();
    else
        describeDirection(m_rightToLeft, false);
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
        return m_phrase.keymap() || !glyphs ? held : phrase::Phrase::charactersOf(held, glyphs);
    });
    connect(this, &TGlyphet::keysRedrawn, m_display, &PhraseDisplay::rereadText);
    connect(&m_phrase, &phrase::Phrase::changed, this, &TGlyphet::showPhrase);
    return m_display;
}

void TGlyphet::connectControls(const form::FormBuilder &builder)
{
    m_rightToLeft = builder.get<QCheckBox>("RightToLeftCheckBox");
    m_sizeBox = builder.get<QLineEdit>("SelectSizeEditBox");
    m_sizeBox->setContextMenuPolicy(Qt::NoContextMenu); // the menu would take a right release

    new CaseControls(m_phrase, builder.get<QRadioButton>("Upper"), builder.get<QRadioButton>("Lower"), m_rightToLeft,
                     {[this] { UpperClick(); }, [this] { LowerClick(); }, [this] { RightToLeftCheckBoxClick(); }},
                     this);
    connect(builder.get<QPushButton>("Clr"), &QPushButton::clicked, this, &TGlyphet::ClrClick);
    connect(builder.get<QPushButton>("FontButton"), &QPushButton::clicked, this, &TGlyphet::FontButtonClick);
    connect(builder.get<QPushButton>("SendPhrase"), &QPushButton::clicked, this, &TGlyphet::SendPhraseClick);
    connect(builder.get<QPushButton>("Closebutton"), &QPushButton::clicked, this, &TGlyphet::closeButtonClicked);
    connect(m_spin, &SpinButton::upClicked, this, &TGlyphet::SelectSizeSpinButtonUpClick);
    connect(m_spin, &SpinButton::downClicked, this, &TGlyphet::SelectSizeSpinButtonDownClick);
    connect(new SizeKeys(m_sizeBox), &SizeKeys::stepRequested, this, &TGlyphet::stepScreenFontSize);
}

void TGlyphet::chooseLayout(const QString &id, const QString &description)
{
    setLayout(id);
    m_layoutDescription = m_layoutId.isEmpty() ? QString() : description;
    nameLayout();
    Q_EMIT layoutChosen(m_layoutId);
}

void TGlyphet::setLayout(const QString &id)
{
    if (id != m_layoutId)
        m_layoutDescription.clear();
    m_layoutId = id;
    if (m_built)
        applyLayout();
    else
        m_pending.layout = true;
}

// The phrase goes over to the new kind of phrase as the characters a reader sees; what that
// cuts or changes is said.
void TGlyphet::applyLayout()
{
    const QString asked = m_layoutId;
    const phrase::Phrase::Switch change = m_phrase.useLayout(m_layoutId, m_keys->glyphs());
    m_layoutId = m_phrase.layoutId();
    if (!asked.isEmpty() && !m_phrase.keymap())
        Q_EMIT layoutRefused(asked);
    m_keys->setLayout(m_phrase.keymap());
    showPhraseFace();
    m_layoutMenu->setCurrent(m_layoutId);
    // A layout set without its description (the settings file's) is named as its symbols name it.
    if (m_phrase.keymap() && m_layoutDescription.isEmpty())
        m_layoutDescription = m_phrase.keymap()->name();
    nameLayout();
    describeDirection(m_rightToLeft, m_phrase.keymap());
    RightToLeftCheckBoxClick();
    showPhrase();
    if (change.cut)
        refuse(tr("The phrase was cut to its first %1 characters").arg(phrase::MaxLength));
    else if (change.changed)
        refuse(
            tr("%1 draws other characters at the bytes of some of the phrase's characters").arg(m_keyboardFont.name()));
    Q_EMIT keysRedrawn();
}

// The logo panel names the layout in use, to the eye and to a screen reader.
void TGlyphet::nameLayout()
{
    const QString name =
        m_layoutId.isEmpty() ? QCoreApplication::translate("board::TGlyphet", "Font's own") : m_layoutDescription;
    auto *logo = findChild<QWidget *>(QStringLiteral("Panel1"));
    logo->setToolTip(tr("Layout: %1").arg(name));
    logo->setAccessibleDescription(logo->toolTip());
}

// The display shows the phrase, and a dead key waiting shows on its key and, dimmed, where the
// next character goes.
void TGlyphet::showPhrase()
{
    if (displayText() != m_phrase.text()) // the text it holds already changes nothing
        m_display->showText(m_phrase.text());
    m_display->setPendingAccent(m_phrase.pendingAccent());
    m_keys->showWaiting(m_phrase.pendingKeysyms());
}

QPushButton *TGlyphet::key(int number) const
{
    return m_keys->key(number);
}

void TGlyphet::UpperClick()
{
    m_keys->showCase(true);
}

void TGlyphet::LowerClick()
{
    m_keys->showCase(false);
}

const glyphs::GlyphMap *TGlyphet::keyGlyphs() const
{
    return m_keys ? m_keys->glyphs() : nullptr;
}

void TGlyphet::showScreenFontSize()
{
    if (m_built)
        m_sizeBox->setText(QString::number(m_screenFontSize));
    else
        m_pending.showSize = true;
}

void TGlyphet::RightMouseButtonClick(QObject *, Qt::MouseButton button)
{
    m_input->flipCase(button);
}

void TGlyphet::BitBtn56Click()
{
    if (!m_phrase.space())
        m_dialogs.messageBoxes.beep();
}

void TGlyphet::RightToLeftCheckBoxClick()
{
    if (m_phrase.keymap())
        m_display->setReadingDirection(rightToLeft());
    else
        m_display->setRightToLeft(rightToLeft());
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
    const QString text = tr(
        design::exportText(exporting::exportAction(m_link && m_link->isConnected(), m_options.pasteBelow(), m_below)));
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
    core::FontValue displayFont(m_keyboardFont.name(), 0);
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
    showPhraseFace();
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
    showPhraseFace();
    Q_EMIT keysRedrawn();
}

// With a layout the display draws the phrase's characters as the keys do: at the bytes where the
// face keeps them, or in another face; the font's own bytes are drawn as they are.
void TGlyphet::showPhraseFace()
{
    m_display->setFaceRuns(m_phrase.keymap() ? glyphs::FaceRuns(m_display->font(), m_keys->glyphs())
                                             : glyphs::FaceRuns());
}

// The face the word processor is told to paste in: the keyboard font's typeface, regular.
QFont TGlyphet::exportFace() const
{
    return core::FontValue(m_keyboardFont.name(), 0).toQFont();
}

void TGlyphet::SelectSizeSpinButtonUpClick()
{
    stepScreenFontSize(1);
}

void TGlyphet::SelectSizeSpinButtonDownClick()
{
    stepScreenFontSize(-1);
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
    m_phrase.dropPending();
    m_display->selectAll();
    // With Unicode on, the text is the characters the glyphs are, no longer a symbol face's bytes.
    // With a layout the phrase is characters already. Characters go out composed.
    const bool layout = m_phrase.keymap();
    const bool unicode = m_options.exportUnicode() && !layout;
    const QString exported = unicode
        ? phrase::composed(exporting::drawnText(text, drawnCharacters(m_glyphs.map(exportFace()))))
        : layout ? phrase::composed(text)
                 : text;
    const bool symbolFace = !unicode && !layout && form::font_faces::isSymbolFace(m_keyboardFont.name());
    exporting::exportPhrase(exported, m_keyboardFont.name(), symbolFace, m_options.exportBoxes(),
                            m_options.exportFont().size(), m_link);
    m_display->textCursor().removeSelectedText();
    m_display->clear();
    m_phrase.clear();
    // The minimise waits on the window manager (Qt syncs with the X server, which the window
    // manager holds meanwhile): it comes after this turn of the event loop, so the clipboard's
    // first requests are served before it (bench_export_clipboard).
    QTimer::singleShot(0, this, [this, exported] {
        const auto minimise = [this, exported] {
            showMinimized();
            exporting::pasteIntoWindowBelow(m_link && m_link->isConnected(), m_options.pasteBelow(), m_below, exported);
        };
        QMetaObject::invokeMethod(this, minimise, Qt::QueuedConnection);
    });
}

void TGlyphet::LinkClick()
{
    if (!m_link)
        return;
    m_link->setServiceApplication(QStringLiteral("word"));
    m_link->open();
}

} // namespace board
