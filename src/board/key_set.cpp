// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_set.h"

#include "board/layout.h"
#include "form/form_builder.h"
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
#include <QRawFont>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

namespace {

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
// the characters they insert.
const char *fixedKeyDescription(layout::KeyKind kind)
{
    switch (kind) {
    case layout::KeyKind::Back:
        return QT_TRANSLATE_NOOP("TGlyphet", "Deletes one character of the phrase");
    case layout::KeyKind::Space:
        return QT_TRANSLATE_NOOP("TGlyphet", "Inserts a space");
    case layout::KeyKind::Inert:
        return QT_TRANSLATE_NOOP("TGlyphet", "Does nothing");
    case layout::KeyKind::Character:
        break;
    }
    return nullptr;
}

// The keys as controls of the design: BitBtn1 to BitBtn58, row by row.
std::vector<form::Control> keyControls()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const layout::Key &design : layout::keys())
            all.push_back("BitBtn" + std::to_string(design.number));
        return all;
    }();
    std::vector<form::Control> controls;
    for (size_t i = 0; i < layout::keys().size(); ++i) {
        const layout::Key &design = layout::keys()[i];
        controls.push_back({names[i].c_str(), form::Kind::Button, nullptr, design.left, layout::rowTop(design.row),
                            design.width, layout::KeyHeight, design.caption, keyFont(design.kind), nullptr,
                            fixedKeyDescription(design.kind)});
    }
    return controls;
}

} // namespace

KeySet::KeySet(form::FormBuilder &builder, QObject *parent)
    : QObject(parent)
{
    builder.build(keyControls());
    for (const layout::Key &design : layout::keys()) {
        QPushButton *key = builder.get<QPushButton>(("BitBtn" + std::to_string(design.number)).c_str());
        m_keys[design.number - 1] = key;
        switch (design.kind) {
        case layout::KeyKind::Character: {
            const CharacterKey *chars = key_map::find(design.number);
            // The design shows upper case, but for key 28, whose upper case is the broken bar 0xA6:
            // it shows a plain bar. Start-up switches to lower case before the window shows.
            key->setText(design.number == 28 ? QStringLiteral("  |  ") : key_map::caption(chars->upper));
            connect(key, &QPushButton::clicked, this, [this, chars] { Q_EMIT characterClicked(*chars); });
            key->installEventFilter(this);
            break;
        }
        case layout::KeyKind::Back:
            connect(key, &QPushButton::clicked, this, &KeySet::backClicked);
            break;
        case layout::KeyKind::Space:
            connect(key, &QPushButton::clicked, this, &KeySet::spaceClicked);
            break;
        case layout::KeyKind::Inert:
            key->setEnabled(false);
            key->setFocusPolicy(Qt::NoFocus);
            break;
        }
    }
    describeCharacterKeys();
}

KeySet::Press KeySet::keyTyping(quint32 nativeScanCode, const QString &text, bool shift) const
{
    if (!m_layout)
        return {};
    if (const CharacterKey *key = keyAt(m_layout->positionOf(nativeScanCode)))
        return {key, shift};
    if (text.size() == 1) {
        for (const CharacterKey &k : key_map::characterKeys()) {
            const QChar lower = cp1252::toUnicode(k.lower);
            const QChar upper = cp1252::toUnicode(k.upper);
            if (text[0] == lower || text[0] == upper)
                return {&k, text[0] == upper && upper != lower};
        }
    }
    return {};
}

bool KeySet::layoutTypes(const QString &text) const
{
    for (const CharacterKey &k : key_map::characterKeys()) {
        for (bool upper : {false, true}) {
            if (layoutSymbol(k, upper).text == text)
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
    for (const CharacterKey &k : key_map::characterKeys()) {
        key(k.number)->setText(m_layout ? key_map::caption(layoutSymbol(k, upper).shown)
                                        : key_map::caption(upper ? k.upper : k.lower));
    }
    describeCharacterKeys();
    holdWaitingKeys();
}

void KeySet::setLayout(const layouts::Keymap *keymap)
{
    m_layout = keymap;
    showCase(m_upper);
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
    return m_layout ? m_layout->symbol(key_map::position(key.number), upper) : layouts::Symbol{};
}

const CharacterKey *KeySet::keyAt(const QByteArray &position) const
{
    for (const CharacterKey &k : key_map::characterKeys()) {
        if (key_map::position(k.number) == position)
            return &k;
    }
    return nullptr;
}

void KeySet::setGlyphs(const glyphs::GlyphMap *glyphs)
{
    if (glyphs == m_glyphs)
        return;
    m_glyphs = glyphs;
    describeCharacterKeys();
}

void KeySet::setCharacterFont(const QFont &font, const QColor &color)
{
    // A key draws one character: the glyph the font's character map gives it, which is the one
    // its glyph map describes, with no shaper in between.
    QFont caption = font;
    caption.setStyleStrategy(QFont::PreferNoShaping);
    const QColor drawn = color.isValid() ? color : QApplication::palette().color(QPalette::WindowText);

    for (const CharacterKey &k : key_map::characterKeys()) {
        QPushButton *key = this->key(k.number);
        key->setFont(caption);
        if (key->palette().color(QPalette::ButtonText) != drawn)
            form::setTextColor(key, QPalette::ButtonText, drawn);
    }
}

// A character key is spoken as the character it inserts in the case shown, and as the one the
// keyboard font draws on it where that differs. Its tool tip is left to be written when asked
// for (eventFilter): most are never shown, and the names of their characters are many pages.
void KeySet::describeCharacterKeys()
{
    for (const CharacterKey &k : key_map::characterKeys()) {
        if (m_layout) {
            const layouts::Symbol symbol = layoutSymbol(k, m_upper);
            QPushButton *key = this->key(k.number);
            const QString description = symbol.dead
                ? QCoreApplication::translate("KeyDescription", "Accent: composes with the next key")
                : QCoreApplication::translate("KeyDescription", "Inserts %1").arg(symbol.text);
            form::setSpoken(key, symbol.shown, symbol.shown.isEmpty() ? QString() : description);
            key->setToolTip(QString());
            continue;
        }
        const char byte = m_upper ? k.upper : k.lower;
        const key_description::Texts texts = key_description::spoken(byte, m_glyphs ? m_glyphs->text(byte) : QString());
        QPushButton *key = this->key(k.number);
        form::setSpoken(key, texts.name, texts.description);
        key->setToolTip(QString());
    }
}

bool KeySet::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto at = std::find(m_keys.begin(), m_keys.end(), watched);
        const CharacterKey *k = at == m_keys.end() ? nullptr : key_map::find(int(at - m_keys.begin()) + 1);
        if (k && (*at)->toolTip().isEmpty()) {
            const char byte = m_upper ? k->upper : k->lower;
            (*at)->setToolTip(m_layout ? layoutToolTip(*k)
                                       : key_description::toolTip(byte, m_glyphs ? m_glyphs->text(byte) : QString()));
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
    const QRawFont raw = QRawFont::fromFont(this->key(key.number)->font());
    bool inFont = true;
    for (const char32_t c : symbol.shown.toUcs4()) {
        lines << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromUcs4(&c, 1), glyphs::codePoint(c), glyphs::unicodeName(c))
                     .trimmed();
        inFont = inFont && raw.supportsCharacter(c);
    }
    if (symbol.dead)
        lines << QCoreApplication::translate("KeyDescription", "An accent: it composes with the next key");
    if (!inFont)
        lines << QCoreApplication::translate("KeyDescription", "Not in %1: drawn from another face")
                     .arg(QFontInfo(this->key(key.number)->font()).family());
    return lines.join(u'\n');
}
