// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/character_model.h"

#include "glyphs/face_characters.h"
#include "glyphs/key_description.h"
#include "glyphs/unicode_name.h"
#include "text/cp1252.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace characters {

namespace {

// Builds the cells behind the grid, from the bytes of a font or from the characters of a face, and
// keeps a row of recent ones ahead of them. showBytes() and showCharacters() fill m_keys, where a
// cell has its search key as an offset and a length, then hand the cells to reset(), which ends
// with updateRecentRow(). Readers go by row through cell(), which answers with this blank where
// there is nothing. Recent bytes and recent characters are separate lists that outlast a change of
// font; m_bytes picks the one in use, so it is set before reset().
const Cell blank{0, 0, 0, 0, -1, true, false};

// A block a script has beside its main one: Latin Extended-A, IPA Extensions, Arrows-B is not.
bool isExtensionBlock(const QString &name)
{
    // "Latin-1 Supplement" counts as an extension too. The result is the lowest bit of a rank, so
    // it decides only between names of the same tier and length.
    return name.contains(QLatin1String("Extended")) || name.contains(QLatin1String("Extensions"))
        || name.contains(QLatin1String("Supplement"));
}

// Appends the names of `text` to the table as one search key; returns its length.
quint16 appendKey(QByteArray &keys, const QString &text)
{
    const qsizetype start = keys.size();
    QByteArray name;
    for (const char32_t c : text.toUcs4()) {
        name.clear();
        // A character without a name leaves no trace in the key, not even a space.
        if (glyphs::appendUnicodeName(c, name) == 0)
            continue;
        if (keys.size() > start)
            keys.append(' ');
        appendSearchKey(keys, name);
    }
    // A longer key is cut to what 16 bits hold; a bare cast would turn 65536 into 0. The next key
    // still starts at the true end of the table.
    return quint16(std::min<qsizetype>(keys.size() - start, 0xFFFF));
}

} // namespace

CharacterModel::CharacterModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CharacterModel::showBytes(const QFont &font, const glyphs::GlyphMap &map)
{
    // Drawn as the keys draw them: the glyph map describes the glyphs Qt draws unshaped.
    QFont drawn = font;
    drawn.setStyleStrategy(QFont::PreferNoShaping);
    const QFontMetricsF metrics(drawn);
    QList<Cell> cells;
    cells.reserve(256 - glyphs::GlyphMap::FirstByte);
    m_keys.clear();
    for (int b = glyphs::GlyphMap::FirstByte; b <= 0xFF; ++b) {
        const char byte = char(b);
        Cell cell;
        cell.byte = qint16(b);
        // Written in place, since entry() hands out views into these strings.
        QString &text = m_byteTexts[size_t(b - glyphs::GlyphMap::FirstByte)];
        text = map.text(byte);
        const QList<uint> ucs4 = text.toUcs4();
        // Several characters, or none, leave the code 0, so a search for a code point does not
        // find the cell by it.
        cell.code = ucs4.size() == 1 ? char32_t(ucs4[0]) : 0;
        // Taken before appendKey() makes the table longer: the offset is where this key will
        // begin.
        cell.keyAt = quint32(m_keys.size());
        cell.keyLength = appendKey(m_keys, text);
        // A byte that draws nothing adds nothing either: the space, the bytes Windows-1252 leaves
        // undefined, those a symbol face has no glyph for.
        const QChar own = text::cp1252::toUnicode(byte);
        cell.inert = own.category() == QChar::Other_Control || metrics.boundingRect(own).isEmpty();
        cells.append(cell);
    }
    m_bytes = true;
    m_blocks.clear();
    reset(drawn, std::move(cells));
}

// Appends the name to m_keys as a side effect, so a call for a cell that exists already would
// store its key twice.
Cell CharacterModel::characterCell(char32_t c, int block, bool extension)
{
    Cell cell;
    cell.code = c;
    cell.block = quint16(block);
    cell.extension = extension;
    cell.keyAt = quint32(m_keys.size());
    QByteArray name;
    glyphs::appendUnicodeName(c, name);
    appendSearchKey(m_keys, name);
    cell.keyLength = quint16(m_keys.size() - cell.keyAt);
    return cell;
}

void CharacterModel::showCharacters(const QFont &font)
{
    const QList<char32_t> codes = glyphs::faceCharacters(font);
    QList<Cell> cells;
    cells.reserve(codes.size());
    m_keys.clear();
    // A guess at the room the names need, to spare the table repeated growth; squeeze() gives back
    // what is left over.
    m_keys.reserve(codes.size() * 24);
    m_blocks.clear();
    bool extension = false;
    for (const char32_t c : codes) {
        const int block = glyphs::unicodeBlock(c);
        // The codes come in ascending order and a block is one unbroken range, so comparing with
        // the last block is enough to list each once.
        if (m_blocks.isEmpty() || m_blocks.last().first != block) {
            m_blocks.append({block, glyphs::unicodeBlockName(block)});
            extension = isExtensionBlock(m_blocks.last().second);
        }
        cells.append(characterCell(c, block, extension));
    }
    m_keys.squeeze();
    m_bytes = false;
    reset(font, std::move(cells));
}

void CharacterModel::reset(const QFont &font, QList<Cell> cells)
{
    // The recent cells are dropped along with the old ones because their offsets point into a
    // table of names that has been rebuilt. They are made again after endResetModel(), as
    // updateRecentRow() emits dataChanged, which has no place inside a reset.
    beginResetModel();
    m_font = font;
    m_cells = std::move(cells);
    m_recentRow.clear();
    endResetModel();
    updateRecentRow();
}

int CharacterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RecentSlots + int(m_cells.size());
}

const Cell &CharacterModel::cell(int row) const
{
    // Callers may pass -1 for "no cell" and get the blank. The reference returned otherwise lasts
    // until the cells or the recent row are replaced.
    if (row < 0 || row >= rowCount())
        return blank;
    if (isRecentRow(row))
        return row < m_recentRow.size() ? m_recentRow[row] : blank;
    return m_cells[row - RecentSlots];
}

int CharacterModel::recentCount() const
{
    return int(m_recentRow.size());
}

QString CharacterModel::text(const Cell &cell) const
{
    if (cell.byte >= 0)
        return m_byteTexts[size_t(cell.byte - glyphs::GlyphMap::FirstByte)];
    return cell.code ? QString::fromUcs4(&cell.code, 1) : QString();
}

QChar CharacterModel::own(const Cell &cell)
{
    return cell.byte >= 0 ? text::cp1252::toUnicode(char(cell.byte)) : QChar();
}

// The entry owns nothing: its text points into `buffer` or m_byteTexts and its key into m_keys, so
// it has to be used before any of them changes.
Entry CharacterModel::entry(const Cell &cell, std::array<char16_t, 2> &buffer) const
{
    Entry e;
    if (cell.byte >= 0) {
        e.text = m_byteTexts[size_t(cell.byte - glyphs::GlyphMap::FirstByte)];
        e.own = own(cell);
        e.byte = cell.byte;
    } else if (cell.code) {
        // U+1F600 becomes the pair D83D DE00; a character up to U+FFFF takes one unit of the
        // buffer.
        if (QChar::requiresSurrogates(cell.code)) {
            buffer = {QChar::highSurrogate(cell.code), QChar::lowSurrogate(cell.code)};
            e.text = QStringView(buffer.data(), 2);
        } else {
            buffer[0] = char16_t(cell.code);
            e.text = QStringView(buffer.data(), 1);
        }
    }
    e.key = std::string_view(m_keys.constData() + cell.keyAt, cell.keyLength);
    e.code = cell.code;
    e.extension = cell.extension;
    return e;
}

Qt::ItemFlags CharacterModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || cell(index.row()).inert)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant CharacterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Cell &c = cell(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // A byte is handed to Qt as the keys hand it: its own character, in the keyboard font.
        return c.byte >= 0 && !c.inert ? QString(own(c)) : text(c);
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        return c.inert ? QVariant() : toolTip(c);
    case Qt::AccessibleTextRole:
    case Qt::AccessibleDescriptionRole: {
        if (c.inert)
            return {};
        const QString drawn = text(c);
        const QString name = glyphs::unicodeName(c.code);
        const glyphs::key_description::Texts texts = c.byte >= 0
            ? glyphs::key_description::spoken(char(c.byte), drawn)
            : glyphs::key_description::Texts{
                name.isEmpty() ? drawn : drawn + QStringLiteral(", ") + glyphs::key_description::sentenceCase(name),
                QCoreApplication::translate("KeyDescription", "Inserts %1").arg(drawn)};
        return role == Qt::AccessibleTextRole ? texts.name : texts.description;
    }
    case Qt::BackgroundRole:
        if (isRecentRow(index.row()))
            return QGuiApplication::palette().alternateBase();
        return {};
    case RecentRole:
        return isRecentRow(index.row());
    case InertRole:
        return c.inert;
    default:
        return {};
    }
}

QString CharacterModel::toolTip(const Cell &cell) const
{
    if (cell.byte >= 0)
        return glyphs::key_description::toolTip(char(cell.byte), text(cell));
    // Trimming removes the line break left at the end when the block has no name.
    return QStringLiteral("%1 %2 %3\n%4")
        .arg(text(cell), glyphs::codePoint(cell.code), glyphs::unicodeName(cell.code),
             glyphs::unicodeBlockName(cell.block))
        .trimmed();
}

// `row` may lie in the recent row itself, and the character then moves to the front. The byte or
// code is copied out first, as updateRecentRow() replaces the row that `added` may refer to.
void CharacterModel::addRecent(int row)
{
    const Cell &added = cell(row);
    if (added.inert)
        return;
    constexpr qsizetype most = RecentSlots;
    if (m_bytes) {
        const char byte = char(added.byte);
        m_recentBytes.removeAll(byte);
        m_recentBytes.prepend(byte);
        // With 16 kept, a new one makes 17 and the oldest falls off. The minimum keeps a shorter
        // list from being padded with zeros.
        m_recentBytes.resize(std::min(m_recentBytes.size(), most));
    } else {
        const char32_t code = added.code;
        m_recentCharacters.removeAll(code);
        m_recentCharacters.prepend(code);
        m_recentCharacters.resize(std::min(m_recentCharacters.size(), most));
    }
    updateRecentRow();
}

void CharacterModel::updateRecentRow()
{
    QList<Cell> row;
    if (m_bytes) {
        // Through uchar, as a signed char would make 0xE5 the index -27 less the first byte. A
        // byte that draws nothing in the present font keeps its slot as an inert cell.
        for (const char byte : m_recentBytes)
            row.append(m_cells.value(uchar(byte) - glyphs::GlyphMap::FirstByte, blank));
    } else {
        for (const char32_t c : m_recentCharacters) {
            // The binary search relies on m_cells being in code point order, as showCharacters()
            // fills it.
            const auto at = std::lower_bound(m_cells.cbegin(), m_cells.cend(), c,
                                             [](const Cell &cell, char32_t code) { return cell.code < code; });
            if (at != m_cells.cend() && at->code == c) {
                row.append(*at);
                continue;
            }
            // A character of another face keeps its place; its name joins the table once.
            const auto kept = std::find_if(m_recentRow.cbegin(), m_recentRow.cend(),
                                           [c](const Cell &cell) { return cell.code == c; });
            row.append(kept != m_recentRow.cend() ? *kept : characterCell(c, glyphs::unicodeBlock(c), false));
        }
    }
    // Replaced last, since the loop above looks up kept cells in the old row. Keys appended
    // meanwhile do no harm, because cells hold offsets and not pointers.
    m_recentRow = std::move(row);
    // Covers the whole row, blank slots included; the filter also learns from this signal that the
    // first recent cell has come.
    Q_EMIT dataChanged(index(0), index(RecentSlots - 1));
}

} // namespace characters
