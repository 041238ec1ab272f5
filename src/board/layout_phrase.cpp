// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/layout_phrase.h"

#include "board/phrase.h"
#include "glyphs/glyph_map.h"
#include "layouts/composer.h"
#include "layouts/keymap.h"
#include "text/cp1252.h"

// Turns key presses into a phrase: press feeds a symbol to the composer, and the text that comes
// out is appended to m_text. An accent still waiting lives in the composer, not in m_text, so
// removeLast, clear and use must deal with both. The two static functions convert between
// characters and a font's bytes and touch no state.
LayoutPhrase::LayoutPhrase() = default;
// Defined here, where Keymap and Composer are complete types, as the unique_ptr members need to
// delete them.
LayoutPhrase::~LayoutPhrase() = default;

void LayoutPhrase::use(const QString &id)
{
    m_keymap = nullptr;
    if (!id.isEmpty()) {
        std::unique_ptr<layouts::Keymap> &compiled = m_keymaps[id];
        if (!compiled)
            compiled = std::make_unique<layouts::Keymap>(layouts::Keymap::compile(id));
        // An empty keymap stays in the cache, so an unknown id is not compiled again.
        if (!compiled->isEmpty())
            m_keymap = compiled.get();
    }
    if (m_keymap && !m_composer)
        m_composer = std::make_unique<layouts::Composer>();
    if (m_composer)
        m_composer->reset();
}

void LayoutPhrase::setText(const QString &text)
{
    m_text = text;
}

bool LayoutPhrase::press(const layouts::Symbol &symbol)
{
    if (!symbol.keysym || !m_composer)
        return false;
    const layouts::Composer::Step step = m_composer->feed(symbol.keysym, symbol.text);
    insert(step.text);
    return step.outcome != layouts::Composer::Outcome::Failed;
}

bool LayoutPhrase::space()
{
    layouts::Symbol space;
    space.keysym = layouts::SpaceKeysym;
    space.text = QStringLiteral(" ");
    return press(space);
}

void LayoutPhrase::insert(const QString &text)
{
    if (!text.isEmpty())
        m_text = phrase::appended(m_text, text);
}

void LayoutPhrase::removeLast()
{
    if (m_composer && m_composer->pending()) {
        m_composer->reset(); // the accent waiting is what goes
        return;
    }
    m_text = phrase::removedLast(m_text);
}

void LayoutPhrase::clear()
{
    if (m_composer)
        m_composer->reset();
    m_text.clear();
}

QString LayoutPhrase::charactersOf(const QByteArray &bytes, const glyphs::GlyphMap *map)
{
    return map ? map->toUnicode(bytes) : cp1252::toUnicode(bytes);
}

QByteArray LayoutPhrase::bytesOf(const QString &text, const glyphs::GlyphMap *map, bool *lost)
{
    QByteArray bytes;
    *lost = false;
    for (const char32_t c : text.toUcs4()) {
        auto byte = map ? map->byteFor(c) : std::nullopt;
        // Characters beyond U+FFFF skip the fallback, as the cast to 16 bits would turn U+10041
        // into U+0041, "A".
        if (!byte && !QChar::requiresSurrogates(c))
            byte = cp1252::fromUnicode(QChar(char16_t(c)));
        if (byte)
            bytes = phrase::inserted(bytes, *byte, false);
        else
            *lost = true;
    }
    return bytes;
}
