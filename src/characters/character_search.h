// SPDX-License-Identifier: GPL-3.0-or-later
// What the Characters window's search box matches, and in which order: a cell by the words of its
// Unicode name, its code point, its byte or the characters themselves. No widgets.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>

namespace characters {

// What one cell of the grid stands for, as the search reads it: views into the model's tables.
struct Entry {
    QStringView text;       // the characters the cell stands for: the glyph map's for a byte
    std::string_view key;   // their Unicode names, upper case, hyphens as spaces: "LESS THAN SIGN"
    char32_t code = 0;      // the code point when `text` is one character, else 0
    int byte = -1;          // the byte 0x20 to 0xFF; -1 for a cell of a character
    QChar own;              // the byte's own Windows-1252 character; null for a character's cell
    bool extension = false; // in an extension or supplement block, after a script's main ones
};

// The key a name is searched by: upper case, each hyphen a space, so that "less-than sign" and
// "less than sign" name U+003C alike.
void appendSearchKey(QByteArray &keys, QByteArrayView name);

// One search text, read once per keystroke. Its forms:
//   words        each the start of a word of the name, in any case: "summation", "greek alp"
//   "U+2211"     a code point; four to six hex digits alone ("2211") also match as one
//   "0xE5"       a byte (a code point in a cell of a character)
//   "∑", "abcd"  the characters of a cell, as typed or after NFC; one character also finds the
//                byte that is it
// A match's rank orders the grid: the cell that is what was typed (named exactly, its code
// point, byte or characters), then names that begin with the words, then names that hold them;
// within each, shorter names first, then a script's main blocks before their extensions.
class Query
{
public:
    explicit Query(const QString &text);

    bool isEmpty() const { return m_empty; }
    // Lower ranks come first; none when the entry does not match.
    std::optional<quint32> rank(const Entry &entry) const;
    bool matches(const Entry &entry) const { return rank(entry).has_value(); }

private:
    bool holdsWords(std::string_view key) const;

    bool m_empty = true;
    QString m_typed;              // trimmed, as typed
    QString m_composed;           // after NFC
    QByteArray m_joined;          // the words as typed, upper case, one space apart
    QList<QByteArray> m_words;    // distinct, none the start of another: what a name must hold
    bool m_wordsCanMatch = false; // names are ASCII: other words never match
    size_t m_shortestKey = 0;     // of a name that holds every word
    std::optional<char32_t> m_code;
    std::optional<char32_t> m_number; // after "0x"
};

} // namespace characters
