// SPDX-License-Identifier: GPL-3.0-or-later
// What the Characters window's search box matches: a cell by the words of its Unicode name, its
// code point, its byte or the character itself. No widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace characters {

// What one cell of the grid stands for.
struct Entry {
    QString text;      // the characters drawn: the glyph map's for a byte, else the character
    QString name;      // the Unicode names of `text`, upper case ("N-ARY SUMMATION"); may be empty
    char32_t code = 0; // the code point when `text` is one character, else 0
    int byte = -1;     // the byte 0x20 to 0xFF; -1 for a cell of a character
    QChar own;         // the byte's own Windows-1252 character; null for a character's cell
};

// One search text, read once per keystroke. Its forms:
//   words        each a prefix of a word of the name, in any case: "summation", "greek alp"
//   "U+2211"     a code point; four to six hex digits alone ("2211") also match as one
//   "0xE5"       a byte (a code point in a cell of a character)
//   "∑"          one character: the cell that draws it, or the byte that is it
class Query
{
public:
    explicit Query(const QString &text);

    bool isEmpty() const { return m_empty; }
    bool matches(const Entry &entry) const;
    // The words are the entry's whole name ("greek small letter alpha" for α, not for ά): such
    // a match comes before the others.
    bool namesExactly(const Entry &entry) const;

private:
    bool nameMatches(const QString &name) const;

    bool m_empty = true;
    QStringList m_words; // upper case
    std::optional<char32_t> m_code;
    std::optional<char32_t> m_number; // after "0x"
    QString m_character;
};

} // namespace characters
