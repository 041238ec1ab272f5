// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_set.h"

#include "board/design.h"
#include "form/design.h"
#include "form/font_faces.h"
#include "form/form_builder.h"
#include "form/form_style.h"
#include "glyphs/face_characters.h"
#include "glyphs/glyph_map.h"
#include "glyphs/key_description.h"
#include "glyphs/unicode_name.h"
#include "layouts/keymap.h"
#include "text/cp1252.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

namespace board {

namespace {

form::Font keyFont(design::KeyKind kind)
{
    switch (kind) {
    case design::KeyKind::Character:
        return design::CharacterKeyFont;
    case design::KeyKind::Space:
        return design::SpaceKeyFont;
    case design::KeyKind::Back:
    case design::KeyKind::Inert:
        break;
    }
    return design::SmallKeyFont;
}

// What a screen reader says a key without a character does; character keys are described by
// the characters they insert.
const char *fixedKeyDescription(design::KeyKind kind)
{
    switch (kind) {
    case design::KeyKind::Back:
        return QT_TRANSLATE_NOOP("board::TGlyphet", "Deletes one character of the phrase");
    case design::KeyKind::Space:
        return QT_TRANSLATE_NOOP("board::TGlyphet", "Inserts a space");
    case design::KeyKind::Inert:
        return QT_TRANSLATE_NOOP("board::TGlyphet", "Does nothing");
    case design::KeyKind::Character:
        break;
    }
    return nullptr;
}

// The design's 58 keys, row by row, and the key left of Z.
const std::vector<design::Key> &keyDesigns()
{
    static const std::vector<design::Key> all = [] {
        std::vector<design::Key> designs(design::keys().begin(), design::keys().end());
        designs.push_back(design::isoKey());
        return designs;
    }();
    return all;
}

// The keys as controls of the design: BitBtn1 to BitBtn59.
std::vector<form::Control> keyControls()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const design::Key &design : keyDesigns())
            all.push_back("BitBtn" + std::to_string(design.number));
        return all;
    }();
    std::vector<form::Control> controls;
    for (size_t i = 0; i < keyDesigns().size(); ++i) {
        const design::Key &design = keyDesigns()[i];
        controls.push_back({names[i].c_str(), form::Kind::Button, nullptr, design.left, design::rowTop(design.row),
                            design.width, design::KeyHeight, design.caption, keyFont(design.kind), nullptr,
                            fixedKeyDescription(design.kind)});
    }
    return controls;
}

// The caps key and the right Alt key with a layout that has them.
constexpr char AltGrCaption[] = QT_TRANSLATE_NOOP("board::TGlyphet", "alt gr");
constexpr char AltGrDescription[] =
    QT_TRANSLATE_NOOP("board::TGlyphet", "AltGr: the keys show and insert their third level, with Shift their fourth");
constexpr char CapsLockDescription[] =
    QT_TRANSLATE_NOOP("board::TGlyphet", "Caps Lock: capitals where the layout gives them");

} // namespace

KeySet::KeySet(form::FormBuilder &builder, QObject *parent)
    : QObject(parent)
{
    builder.build(keyControls());
    for (const design::Key &design : keyDesigns()) {
        QPushButton *key = builder.get<QPushButton>(("BitBtn" + std::to_string(design.number)).c_str());
        m_keys[design.number - 1] = key;
        switch (design.kind) {
        case design::KeyKind::Character: {
            const CharacterKey *chars = key_map::find(design.number);
            // The design shows upper case, but for key 28, whose upper case is the broken bar 0xA6:
            // it shows a plain bar. Start-up switches to lower case before the window shows.
            key->setText(design.number == 28 ? QStringLiteral("  |  ") : key_map::caption(chars->upper));
            connect(key, &QPushButton::clicked, this, [this, chars] { Q_EMIT characterClicked(*chars); });
            key->installEventFilter(this);
            break;
        }
        case design::KeyKind::Back:
            connect(key, &QPushButton::clicked, this, &KeySet::backClicked);
            break;
        case design::KeyKind::Space:
            connect(key, &QPushButton::clicked, this, &KeySet::spaceClicked);
            break;
        case design::KeyKind::Inert:
            key->setEnabled(false);
            key->setFocusPolicy(Qt::NoFocus);
            break;
        }
    }
    m_keys[key_map::IsoKey - 1]->hide();
    // Live only with a layout that has them; inert otherwise, as designed.
    connect(key(key_map::CapsKey), &QPushButton::clicked, this, [this] {
        m_levels.toggleCapsLock();
        showLevels();
    });
    connect(key(key_map::RightAltKey), &QPushButton::clicked, this, [this] {
        m_levels.toggleAltGr();
        showLevels();
    });
    describeCharacterKeys();
}

KeySet::Press KeySet::keyTyping(quint32 nativeScanCode, const QString &text, bool shift) const
{
    if (!m_layout)
        return {};
    if (const CharacterKey *key = keyAt(m_layout->positionOf(nativeScanCode)))
        return {key, shift};
    if (text.size() == 1) {
        for (const CharacterKey &k : key_map::characterKeys()) { // where a US keyboard has it
            const QChar lower = text::cp1252::toUnicode(k.lower);
            const QChar upper = text::cp1252::toUnicode(k.upper);
            if (text[0] == lower || text[0] == upper)
                return {&k, text[0] == upper && upper != lower};
        }
    }
    return {};
}

bool KeySet::layoutTypes(const QString &text) const
{
    if (!m_layout)
        return false;
    const int levels = m_levels.hasAltGr() ? 4 : 2;
    for (const CharacterKey &k : key_map::layoutKeys()) {
        if (k.number == key_map::IsoKey && !m_iso)
            continue;
        for (int level = 1; level <= levels; ++level) {
            const layouts::Level at{level % 2 == 0, level > 2, m_levels.capsLock()};
            if (m_layout->symbol(key_map::position(k.number), at).text == text)
                return true;
        }
    }
    return false;
}

bool KeySet::isKey(const QWidget *control, bool charactersOnly) const
{
    const auto at = std::find(m_keys.begin(), m_keys.end(), control);
    if (at == m_keys.end())
        return false;
    const int number = int(at - m_keys.begin()) + 1;
    return key_map::find(number) || (!charactersOnly && (number == key_map::BackKey || number == key_map::SpaceKey));
}

void KeySet::showCase(bool upper)
{
    m_upper = upper;
    drawCaptions();
    describeCharacterKeys();
    holdWaitingKeys();
}

QString KeySet::layoutCaption(const CharacterKey &key) const
{
    return form::onDottedCircle(layoutSymbol(key, m_upper).shown);
}

void KeySet::drawCaptions()
{
    for (const CharacterKey &k : key_map::layoutKeys())
        drawCaption(k);
}

void KeySet::drawCaption(const CharacterKey &k)
{
    QPushButton *key = this->key(k.number);
    if (!m_layout) {
        key->setText(key_map::caption(m_upper ? k.upper : k.lower));
        if (m_fontSet && key->font() != m_font)
            key->setFont(m_font);
        if (m_fontSet && key->palette().color(QPalette::ButtonText) != m_color)
            form::setTextColor(key, QPalette::ButtonText, m_color);
        return;
    }
    const QString characters = layoutSymbol(k, m_upper).shown;
    const QString shown = layoutCaption(k);
    const bool inFace = m_faceRuns.drawsAll(shown);
    if (inFace || !m_fontSet || glyphs::someFaceHas(characters)) {
        key->setText(key_map::caption(inFace ? m_faceRuns.drawnText(shown) : shown));
    } else {
        // What no installed face draws shows its code points, as a character chart's empty
        // cell does, rather than empty boxes.
        QStringList codes;
        for (const char32_t c : characters.toUcs4())
            codes << glyphs::codePoint(c).mid(2);
        const QString caption = key_map::caption(codes.join(u' '));
        key->setText(caption);
        const QFont fitted = form::font_faces::fitted(m_standIn, caption, key->contentsRect().width());
        if (key->font() != fitted)
            key->setFont(fitted);
        if (key->palette().color(QPalette::ButtonText) != QColor::fromRgb(form::Grey))
            form::setTextColor(key, QPalette::ButtonText, QColor::fromRgb(form::Grey));
        return;
    }
    if (!m_fontSet)
        return;
    QFont font = inFace ? m_font : m_standIn;
    // A mark on its circle is shaped: where the window style does not centre it, the shaper
    // places it.
    if (shown != characters)
        font.setStyleStrategy(QFont::PreferDefault);
    if (key->font() != font)
        key->setFont(font);
    const QColor color = inFace ? m_color : QColor::fromRgb(form::Grey);
    if (key->palette().color(QPalette::ButtonText) != color)
        form::setTextColor(key, QPalette::ButtonText, color);
}

bool KeySet::drawnByStandIn(const CharacterKey &key) const
{
    return m_layout && !m_faceRuns.drawsAll(layoutCaption(key));
}

void KeySet::setLayout(const layouts::Keymap *keymap)
{
    m_layout = keymap;
    m_levels.setKeymap(keymap);
    placeKeys(keymap && keymap->defines("LSGT"));
    QPushButton *caps = key(key_map::CapsKey);
    QPushButton *rightAlt = key(key_map::RightAltKey);
    caps->setEnabled(m_levels.hasCapsLock());
    caps->setCheckable(m_levels.hasCapsLock());
    rightAlt->setEnabled(m_levels.hasAltGr());
    rightAlt->setCheckable(m_levels.hasAltGr());
    const design::Key &altDesign = design::keys()[key_map::RightAltKey - 1];
    const char *altCaption = m_levels.hasAltGr() ? AltGrCaption : altDesign.caption;
    rightAlt->setText(QCoreApplication::translate("board::TGlyphet", altCaption));
    form::setSpoken(
        rightAlt, rightAlt->text(),
        QCoreApplication::translate("board::TGlyphet",
                                    m_levels.hasAltGr() ? AltGrDescription : fixedKeyDescription(altDesign.kind)));
    form::setSpoken(caps, caps->text(),
                    QCoreApplication::translate("board::TGlyphet",
                                                m_levels.hasCapsLock() ? CapsLockDescription
                                                                       : fixedKeyDescription(altDesign.kind)));
    updateFaceRuns();
    showLevels();
}

void KeySet::showLevels()
{
    key(key_map::CapsKey)->setChecked(m_levels.capsLock());
    key(key_map::RightAltKey)->setChecked(m_levels.altGr());
    showCase(m_upper);
    Q_EMIT levelsChanged();
}

void KeySet::toggleCapsLock()
{
    if (!m_levels.hasCapsLock())
        return;
    m_levels.toggleCapsLock();
    showLevels();
}

void KeySet::holdAltGr(bool held)
{
    if (!m_levels.hasAltGr() || held == m_levels.altGrHeld())
        return;
    m_levels.holdAltGr(held);
    showLevels();
}

// An ISO keyboard's places with the key left of Z, or the design's; the key goes into the tab
// order after the backslash key, which stands beside Enter.
void KeySet::placeKeys(bool iso)
{
    if (iso == m_iso)
        return;
    m_iso = iso;
    for (const design::Key &design : keyDesigns())
        key(design.number)->setGeometry(design.left, design::rowTop(design.row), design.width, design::KeyHeight);
    if (iso) {
        for (const design::Place &place : design::isoPlaces()) {
            const int height = design::KeyHeight + (place.rows - 1) * (design::rowTop(2) - design::rowTop(1));
            key(place.number)->setGeometry(place.left, design::rowTop(place.row), place.width, height);
        }
        QWidget::setTabOrder(key(40), key(28));
        QWidget::setTabOrder(key(28), key(key_map::IsoKey));
    } else {
        QWidget::setTabOrder(key(27), key(28));
    }
    key(key_map::IsoKey)->setVisible(iso);
}

// Only a layout's characters need a face's runs: the font's own bytes are drawn as they are.
void KeySet::updateFaceRuns()
{
    m_faceRuns = m_layout && m_fontSet ? glyphs::FaceRuns(m_font, m_glyphs) : glyphs::FaceRuns();
}

void KeySet::showWaiting(const QList<quint32> &keysyms)
{
    m_waiting = keysyms;
    holdWaitingKeys();
}

// Only the keys held down here are let up: a key the mouse holds stays as it is.
void KeySet::holdWaitingKeys()
{
    if (m_waiting.isEmpty() && m_heldDown.isEmpty())
        return;
    for (const CharacterKey &k : key_map::characterKeys()) {
        const bool waiting = m_layout && m_waiting.contains(layoutSymbol(k, m_upper).keysym);
        if (waiting == m_heldDown.contains(k.number))
            continue;
        key(k.number)->setDown(waiting);
        if (waiting)
            m_heldDown.append(k.number);
        else
            m_heldDown.removeOne(k.number);
    }
}

layouts::Symbol KeySet::layoutSymbol(const CharacterKey &key, bool upper) const
{
    return m_layout ? m_layout->symbol(key_map::position(key.number), m_levels.level(upper)) : layouts::Symbol{};
}

const CharacterKey *KeySet::keyAt(const QByteArray &position) const
{
    for (const CharacterKey &k : key_map::layoutKeys()) {
        if (key_map::position(k.number) == position)
            return k.number == key_map::IsoKey && !m_iso ? nullptr : &k;
    }
    return nullptr;
}

void KeySet::setGlyphs(const glyphs::GlyphMap *glyphs)
{
    if (glyphs == m_glyphs)
        return;
    m_glyphs = glyphs;
    if (m_layout) {
        updateFaceRuns();
        drawCaptions();
    }
    describeCharacterKeys();
}

void KeySet::setCharacterFont(const QFont &font, const QColor &color)
{
    // A key draws one character: the glyph the font's character map gives it, which is the one
    // its glyph map describes, with no shaper in between.
    m_font = font;
    m_font.setStyleStrategy(QFont::PreferNoShaping);
    m_color = color.isValid() ? color : QApplication::palette().color(QPalette::WindowText);
    m_standIn = form::font_faces::characterStandIn(m_font);
    m_fontSet = true;
    // The map is the last face's until the caller hands in this one's.
    updateFaceRuns();
    drawCaptions();
}

// A character key is spoken as the character it inserts in the case shown, and as the one the
// keyboard font draws on it where that differs. Its tool tip is left to be written when asked
// for (eventFilter): most are never shown, and the names of their characters are many pages.
void KeySet::describeCharacterKeys()
{
    if (m_layout && m_iso)
        describeLayoutKey(key_map::layoutKeys().back());
    for (const CharacterKey &k : key_map::characterKeys()) {
        if (m_layout) {
            describeLayoutKey(k);
            continue;
        }
        const char byte = m_upper ? k.upper : k.lower;
        const glyphs::key_description::Texts texts =
            glyphs::key_description::spoken(byte, m_glyphs ? m_glyphs->text(byte) : QString());
        QPushButton *key = this->key(k.number);
        form::setSpoken(key, texts.name, texts.description);
        key->setToolTip(QString());
    }
}

// With a layout, a key is spoken as its characters with their Unicode names ("ς, Greek small
// letter final sigma"), or as the accent of a dead key ("dead key: tonos").
void KeySet::describeLayoutKey(const CharacterKey &k)
{
    const layouts::Symbol symbol = layoutSymbol(k, m_upper);
    QPushButton *key = this->key(k.number);
    key->setToolTip(QString());
    if (symbol.dead) {
        form::setSpoken(key,
                        QCoreApplication::translate("KeyDescription", "dead key: %1").arg(m_layout->accentName(symbol)),
                        QCoreApplication::translate("KeyDescription", "Accent: composes with the next key"));
        return;
    }
    QStringList names{symbol.shown};
    for (const char32_t c : symbol.shown.toUcs4()) {
        const QString name = glyphs::unicodeName(c);
        if (!name.isEmpty())
            names << glyphs::key_description::sentenceCase(name);
    }
    form::setSpoken(key, symbol.shown.isEmpty() ? QString() : names.join(QStringLiteral(", ")),
                    symbol.shown.isEmpty()
                        ? QString()
                        : QCoreApplication::translate("KeyDescription", "Inserts %1").arg(symbol.text));
}

bool KeySet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto at = std::find(m_keys.begin(), m_keys.end(), watched);
        const CharacterKey *k = at == m_keys.end() ? nullptr : key_map::find(int(at - m_keys.begin()) + 1);
        if (k && (*at)->toolTip().isEmpty()) {
            const char byte = m_upper ? k->upper : k->lower;
            (*at)->setToolTip(
                m_layout ? layoutToolTip(*k)
                         : glyphs::key_description::toolTip(byte, m_glyphs ? m_glyphs->text(byte) : QString()));
        }
    }
    return QObject::eventFilter(watched, event);
}

// Each character with its code point and name, as a character key's tool tip has them, and
// whether the keyboard font has it or Qt draws it from another face.
QString KeySet::layoutToolTip(const CharacterKey &key) const
{
    const layouts::Symbol symbol = layoutSymbol(key, m_upper);
    if (symbol.shown.isEmpty())
        return QCoreApplication::translate("KeyDescription", "Types nothing in this layout");
    QStringList lines;
    for (const char32_t c : symbol.shown.toUcs4()) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUcs4(&c, 1), glyphs::codePoint(c), glyphs::unicodeName(c))
                     .trimmed();
    }
    if (symbol.dead)
        lines << QCoreApplication::translate("KeyDescription", "dead key: %1").arg(m_layout->accentName(symbol))
              << QCoreApplication::translate("KeyDescription", "An accent: it composes with the next key");
    if (drawnByStandIn(key)) {
        lines << (glyphs::someFaceHas(symbol.shown)
                      ? QCoreApplication::translate("KeyDescription", "Not in %1: drawn from another face")
                            .arg(QFontInfo(m_font).family())
                      : QCoreApplication::translate("KeyDescription",
                                                    "No installed face draws it: its code point is shown"));
    }
    return lines.join(u'\n');
}

} // namespace board
