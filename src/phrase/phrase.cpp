// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/phrase.h"

#include "glyphs/glyph_map.h"
#include "layouts/composer.h"
#include "layouts/keymap.h"
#include "phrase/editing.h"
#include "text/cp1252.h"

namespace phrase {

namespace {

// The Windows-1252 byte of a code point, or nothing where that code page has none.
std::optional<char> byteOf(char32_t c)
{
    // Tested before the cast to 16 bits, which would cut U+10041 down to U+0041 and pass it off as
    // "A".
    return QChar::requiresSurrogates(c) ? std::nullopt : text::cp1252::fromUnicode(QChar(char16_t(c)));
}

QString characterOf(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

} // namespace

Phrase::Phrase(QObject *parent)
    : QObject(parent)
{
}

// Defined here because the header only declares Keymap and Composer, and deleting them through
// unique_ptr needs their full types.
Phrase::~Phrase() = default;

QString Phrase::layoutId() const
{
    // Also empty after an id that compiled to an empty keymap, since useLayout leaves m_keymap
    // null then.
    return m_keymap ? m_keymap->id() : QString();
}

// The table a layout composes with (layouts::Composer::localeFor), each compiled once a run.
layouts::Composer *Phrase::composerFor(const layouts::Keymap &keymap)
{
    const auto known = m_layoutComposers.find(keymap.id());
    if (known != m_layoutComposers.end())
        return known->second;
    // Layouts that settle on the same locale share one composer, and with it the state of a dead
    // key waiting. The map owns it; the pointer stays good because entries are never erased.
    const auto compiled = [this](const QByteArray &locale, bool fallBack) {
        std::unique_ptr<layouts::Composer> &composer = m_composers[locale];
        if (!composer)
            composer = std::make_unique<layouts::Composer>(locale, fallBack);
        return composer.get();
    };
    layouts::Composer *chosen = nullptr;
    const QList<quint32> keysyms = keymap.keysyms();
    // The first candidate whose table composes with the layout's keysyms wins, so the order of the
    // list decides.
    for (const QByteArray &locale : layouts::Composer::candidateLocales(keymap.layoutName())) {
        if (layouts::Composer *composer = compiled(locale, false); composer->composesWith(keysyms)) {
            chosen = composer;
            break;
        }
    }
    if (!chosen)
        chosen = compiled("en_US.UTF-8", true);
    m_layoutComposers.emplace(keymap.id(), chosen);
    return chosen;
}

Phrase::Switch Phrase::useLayout(const QString &id, const glyphs::GlyphMap *face)
{
    // Read before m_keymap is cleared: the text is converted only when the kind of phrase changes,
    // not from one layout to another.
    const bool hadLayout = m_keymap;
    m_keymap = nullptr;
    if (!id.isEmpty()) {
        // An id that compiles to an empty keymap keeps its entry too, so asking for it again
        // compiles nothing.
        std::unique_ptr<layouts::Keymap> &compiled = m_keymaps[id];
        if (!compiled)
            compiled = std::make_unique<layouts::Keymap>(layouts::Keymap::compile(id));
        if (!compiled->isEmpty())
            m_keymap = compiled.get();
    }
    // Composers outlive the switch, so a dead key left waiting would still be there when its
    // layout came back.
    if (m_composer)
        m_composer->reset();
    m_composer = m_keymap ? composerFor(*m_keymap) : nullptr;

    Switch result;
    QString text;
    if (m_keymap && !hadLayout) {
        text = charactersOf(m_text, face); // the bytes become the characters the face draws
    } else if (!m_keymap && hadLayout) {
        // The characters become the bytes the face draws them at; one the face draws at no byte
        // stays itself, which at a Windows-1252 byte the face draws as that byte's glyph.
        for (const char32_t c : m_text.toUcs4()) {
            // Where the face draws α at byte 0x61, α is stored as "a", and charactersOf later
            // turns that back into α.
            if (const auto byte = face ? face->byteFor(c) : std::nullopt) {
                text += text::cp1252::toUnicode(*byte);
                continue;
            }
            // With the same face and no byte for the letter "a" itself, a typed "a" stays "a" but
            // is now drawn as α: that sets `changed`.
            if (const auto byte = byteOf(c); byte && face && face->text(*byte) != characterOf(c))
                result.changed = true;
            text += characterOf(c);
        }
    } else {
        text = m_text;
    }
    // Measured before cutting. Converting can lengthen a phrase where the face's text for a byte
    // has several characters: 200 bytes of two each make 400, cut to 255.
    result.cut = length(text) > MaxLength;
    m_text = cut(text);

    // Right To Left follows the layout; a tick set by hand is the user's.
    const bool rightToLeftLayout = m_keymap && m_keymap->rightToLeft();
    if (rightToLeftLayout && m_rightToLeftStored)
        m_rightToLeftByLayout = true; // stored as this layout ticked it
    // A stored tick is matched against one switch only; after that it counts as the user's unless
    // the line above gave it to the layout.
    m_rightToLeftStored = false;
    if (rightToLeftLayout && !m_rightToLeft) {
        m_rightToLeft = true;
        m_rightToLeftByLayout = true;
        Q_EMIT directionChanged();
    } else if (!rightToLeftLayout && m_rightToLeftByLayout) {
        m_rightToLeft = false;
        m_rightToLeftByLayout = false;
        Q_EMIT directionChanged();
    }
    Q_EMIT changed();
    return result;
}

QString Phrase::charactersOf(const QString &fontsOwn, const glyphs::GlyphMap *face)
{
    QString text;
    for (const char32_t c : fontsOwn.toUcs4()) {
        const auto byte = byteOf(c);
        const QString drawn = byte && face ? face->text(*byte) : QString();
        text += drawn.isEmpty() ? characterOf(c) : drawn;
    }
    return text;
}

QByteArray Phrase::bytes() const
{
    QByteArray out;
    // One byte for each code point, so positions hold: "€" gives 0x80, α gives "?".
    for (const char32_t c : m_text.toUcs4())
        out += byteOf(c).value_or('?');
    return out;
}

void Phrase::setPhraseText(const QString &text)
{
    // Does not cut: callers pass text already within 255 characters.
    m_text = text;
    Q_EMIT changed(); // also when nothing changed: the display ends equal to the phrase
}

void Phrase::setText(const QString &text)
{
    setPhraseText(cut(text));
}

void Phrase::setBytes(const QByteArray &bytes)
{
    setPhraseText(cut(text::cp1252::toUnicode(bytes)));
}

void Phrase::setUpperCase(bool upper)
{
    if (upper == m_upper)
        return;
    m_upper = upper;
    Q_EMIT caseChanged();
}

void Phrase::setRightToLeft(bool on, Tick tick)
{
    // Both flags are set before the early return: ticking by hand what a layout had already ticked
    // changes nothing visible, yet makes the tick the user's.
    m_rightToLeftByLayout = false;
    m_rightToLeftStored = tick == Tick::Stored;
    if (on == m_rightToLeft)
        return;
    m_rightToLeft = on;
    Q_EMIT directionChanged();
}

void Phrase::insert(const QString &text)
{
    setPhraseText(inserted(m_text, text, insertsAtStart()));
}

void Phrase::addKey(char upper, char lower)
{
    insert(text::cp1252::toUnicode(m_upper ? upper : lower));
}

bool Phrase::press(const layouts::Symbol &symbol)
{
    if (!symbol.keysym || !m_composer)
        return false;
    // A dead key types alone the accent it shows, where the table gives it no spacing form.
    const bool spacing = symbol.dead && symbol.shown != QStringLiteral("\u25CC");
    const layouts::Composer::Step step = m_composer->feed(symbol.keysym, spacing ? symbol.shown : symbol.text);
    // Runs for an empty text too, as its changed signal is what tells the display that a dead key
    // now waits.
    insert(step.text);
    return step.outcome != layouts::Composer::Outcome::Failed;
}

bool Phrase::space()
{
    if (!m_keymap) {
        insert(QStringLiteral(" "));
        return true;
    }
    // Sent through the composer like any key, so a dead key waiting takes the space as its next
    // key.
    layouts::Symbol space;
    space.keysym = layouts::SpaceKeysym;
    space.text = QStringLiteral(" ");
    return press(space);
}

bool Phrase::type(char byte)
{
    // Tested first, so the byte is dropped whatever it is, and one pending Backspace removes once.
    if (m_backspacePending) {
        back();
        m_backspacePending = false;
        return true;
    }
    if (m_keymap && byte == ' ')
        return space();
    if (m_keymap && byte == '\b') {
        back(); // Ctrl+H, as Backspace: a phrase of characters holds no control character for it
        return true;
    }
    insertByte(byte);
    return true;
}

bool Phrase::typeCharacter(char32_t character, const glyphs::GlyphMap *face)
{
    if (m_keymap) {
        insertCharacter(characterOf(character), face);
        return true;
    }
    const auto byte = face ? face->byteFor(character) : std::nullopt;
    // Through type, so a pending Backspace acts here as well; the result is then still true.
    if (byte)
        type(*byte);
    return byte.has_value();
}

void Phrase::insertByte(char byte)
{
    insertCharacter(text::cp1252::toUnicode(byte), nullptr);
}

void Phrase::insertCharacter(const QString &character, const glyphs::GlyphMap *face)
{
    if (m_keymap) {
        // A dead key waiting keeps its accent, before the character.
        const QString accent = pendingAccent();
        // Resetting empties the pending text, so the accent is read first. With "´" waiting, "x"
        // goes in as "´x" in a single insert.
        m_composer->reset();
        insert(accent + character);
        return;
    }
    const QList<uint> codePoints = character.toUcs4();
    // Only a single code point can have a byte; a letter followed by a combining mark goes in
    // whole.
    const auto byte = codePoints.size() == 1 && face ? face->byteFor(codePoints[0]) : std::nullopt;
    insert(byte ? QString(text::cp1252::toUnicode(*byte)) : character);
}

void Phrase::back()
{
    if (m_composer && m_composer->pending()) {
        m_composer->reset(); // the accent waiting is what goes
        Q_EMIT changed();
        return;
    }
    // A layout's phrase is in reading order, so its end is the place whatever the direction. The
    // font's own is in display order: right to left, a, b, c are held as "cba", and Back leaves
    // "ba".
    setPhraseText(m_keymap ? removedLast(m_text) : removedCharacter(m_text, m_rightToLeft));
}

void Phrase::clear()
{
    // Before the signal, so that whoever redraws on it no longer finds the accent.
    if (m_composer)
        m_composer->reset();
    setPhraseText(QString());
}

QList<quint32> Phrase::pendingKeysyms() const
{
    return m_composer ? m_composer->pendingKeysyms() : QList<quint32>();
}

QString Phrase::pendingAccent() const
{
    return m_composer ? m_composer->pendingText() : QString();
}

void Phrase::dropPending()
{
    // Signals only if something was waiting; the phrase's text is untouched.
    if (m_composer && m_composer->pending()) {
        m_composer->reset();
        Q_EMIT changed();
    }
}

} // namespace phrase
