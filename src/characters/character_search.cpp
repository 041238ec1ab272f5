// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/character_search.h"

#include <QRegularExpression>
#include <algorithm>

namespace characters {

namespace {

std::optional<char32_t> hex(const QString &digits)
{
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    if (!ok || value > 0x10FFFF)
        return std::nullopt;
    return char32_t(value);
}

bool isWordStart(std::string_view key, size_t at)
{
    return at == 0 || key[at - 1] == ' ';
}

// The longest Unicode name is 88 characters; a cell of several characters joins a few.
constexpr int LongestKey = 1024;

enum Tier : quint32 { Identity = 0, Begins = 1, Holds = 2 };

quint32 ranked(Tier tier, const Entry &entry)
{
    const quint32 length = quint32(std::min<size_t>(entry.key.size(), LongestKey));
    return (quint32(tier) << 12) | (length << 1) | (entry.extension ? 1 : 0);
}

} // namespace

void appendSearchKey(QByteArray &keys, QByteArrayView name)
{
    for (const char c : name)
        keys.append(c == '-' ? ' ' : (c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c));
}

Query::Query(const QString &text)
{
    m_typed = text.trimmed();
    if (m_typed.isEmpty())
        return;
    m_empty = false;
    m_composed = m_typed.normalized(QString::NormalizationForm_C);
    static const QRegularExpression codePoint(QStringLiteral("^[Uu]\\+([0-9A-Fa-f]{1,6})$"));
    static const QRegularExpression number(QStringLiteral("^0[Xx]([0-9A-Fa-f]{1,6})$"));
    static const QRegularExpression bareCode(QStringLiteral("^[0-9A-Fa-f]{4,6}$"));
    if (const QRegularExpressionMatch m = codePoint.match(m_composed); m.hasMatch()) {
        m_code = hex(m.captured(1));
        return;
    }
    if (const QRegularExpressionMatch m = number.match(m_composed); m.hasMatch()) {
        m_number = hex(m.captured(1));
        return;
    }
    // "face" is a word and a code point alike.
    if (bareCode.match(m_composed).hasMatch())
        m_code = hex(m_composed);

    static const QRegularExpression separators(QStringLiteral("[\\s\\-]+"));
    const QStringList typedWords = m_composed.split(separators, Qt::SkipEmptyParts);
    if (typedWords.isEmpty())
        return;
    const QString joined = typedWords.join(u' ');
    for (const QChar c : joined) {
        if (c.unicode() > 0x7F)
            return; // names are ASCII
    }
    m_wordsCanMatch = true;
    appendSearchKey(m_joined, joined.toLatin1());
    // A name holds "le" where it holds "letter": only the words no other one starts with count,
    // each once. Each of those starts a word of its own in a name that holds them all. In
    // sorted order a word that starts another starts the one after it.
    QList<QByteArray> words;
    words.reserve(typedWords.size());
    for (const QString &word : typedWords) {
        QByteArray key;
        appendSearchKey(key, word.toLatin1());
        words.append(key);
    }
    std::sort(words.begin(), words.end());
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i + 1 < words.size() && words[i + 1].startsWith(words[i]))
            continue;
        m_words.append(words[i]);
        m_shortestKey += size_t(words[i].size()) + (m_words.size() > 1 ? 1 : 0);
    }
    // The longest first: the rarest, as a rule, so that most names are passed over soonest.
    std::stable_sort(m_words.begin(), m_words.end(),
                     [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
}

bool Query::holdsWords(std::string_view key) const
{
    for (const QByteArray &word : m_words) {
        const std::string_view w(word.constData(), size_t(word.size()));
        bool found = false;
        for (size_t at = key.find(w); at != std::string_view::npos && !found; at = key.find(w, at + 1))
            found = isWordStart(key, at);
        if (!found)
            return false;
    }
    return true;
}

std::optional<quint32> Query::rank(const Entry &entry) const
{
    if (m_empty)
        return 0;
    if (m_number) {
        const bool same = entry.byte >= 0 ? char32_t(entry.byte) == *m_number : entry.code == *m_number;
        return same ? std::optional(ranked(Identity, entry)) : std::nullopt;
    }
    if (m_code && entry.code == *m_code)
        return ranked(Identity, entry);
    if (!entry.text.isEmpty() && (entry.text == m_typed || entry.text == m_composed))
        return ranked(Identity, entry);
    if (!entry.own.isNull() && m_composed.size() == 1 && (m_typed == entry.own || m_composed == entry.own))
        return ranked(Begins, entry);
    if (!m_wordsCanMatch || entry.key.empty())
        return std::nullopt;
    const std::string_view joined(m_joined.constData(), size_t(m_joined.size()));
    if (entry.key.size() < m_shortestKey)
        return std::nullopt;
    if (entry.key == joined)
        return ranked(Identity, entry);
    if (entry.key.substr(0, joined.size()) == joined)
        return ranked(Begins, entry);
    if (holdsWords(entry.key))
        return ranked(Holds, entry);
    return std::nullopt;
}

} // namespace characters
