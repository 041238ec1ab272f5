// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/character_search.h"

#include <QRegularExpression>

namespace {

std::optional<char32_t> hex(const QString &digits)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || value > 0x10FFFF)
        return std::nullopt;
    return char32_t(value);
}

bool isWordStart(const QString &name, qsizetype at)
{
    return at == 0 || name[at - 1] == u' ' || name[at - 1] == u'-';
}

} // namespace

namespace characters {

Query::Query(const QString &text)
{
    const QString query = text.normalized(QString::NormalizationForm_C).trimmed();
    if (query.isEmpty())
        return;
    m_empty = false;
    const QList<uint> ucs4 = query.toUcs4();
    if (ucs4.size() == 1) {
        m_character = query;
        return;
    }
    static const QRegularExpression codePoint(QStringLiteral("^[Uu]\\+([0-9A-Fa-f]{1,6})$"));
    static const QRegularExpression number(QStringLiteral("^0[Xx]([0-9A-Fa-f]{1,6})$"));
    static const QRegularExpression bareCode(QStringLiteral("^[0-9A-Fa-f]{4,6}$"));
    if (const QRegularExpressionMatch m = codePoint.match(query); m.hasMatch()) {
        m_code = hex(m.captured(1));
        return;
    }
    if (const QRegularExpressionMatch m = number.match(query); m.hasMatch()) {
        m_number = hex(m.captured(1));
        return;
    }
    // "face" is a word and a code point alike.
    if (bareCode.match(query).hasMatch())
        m_code = hex(query);
    static const QRegularExpression separators(QStringLiteral("[\\s\\-]+"));
    m_words = query.toUpper().split(separators, Qt::SkipEmptyParts);
}

bool Query::nameMatches(const QString &name) const
{
    if (m_words.isEmpty() || name.isEmpty())
        return false;
    for (const QString &word : m_words) {
        bool found = false;
        for (qsizetype at = name.indexOf(word); at >= 0 && !found; at = name.indexOf(word, at + 1))
            found = isWordStart(name, at);
        if (!found)
            return false;
    }
    return true;
}

bool Query::matches(const Entry &entry) const
{
    if (m_empty)
        return true;
    if (!m_character.isEmpty())
        return entry.text == m_character || (!entry.own.isNull() && m_character == entry.own);
    if (m_number)
        return entry.byte >= 0 ? char32_t(entry.byte) == *m_number : entry.code == *m_number;
    if (m_code && entry.code == *m_code)
        return true;
    return nameMatches(entry.name);
}

bool Query::namesExactly(const Entry &entry) const
{
    return !m_words.isEmpty() && m_words.join(u' ') == entry.name;
}

} // namespace characters
