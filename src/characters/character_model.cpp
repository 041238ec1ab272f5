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

namespace {

const characters::Cell blank{{}, 0, true};

QString namesOf(const QString &text)
{
    QStringList names;
    for (const char32_t c : text.toUcs4()) {
        const QString name = glyphs::unicodeName(c);
        if (!name.isEmpty())
            names << name;
    }
    return names.join(u' ');
}

characters::Cell byteCell(char byte, const glyphs::GlyphMap &map, const QFontMetricsF &drawn)
{
    characters::Cell cell;
    characters::Entry &e = cell.entry;
    e.byte = uchar(byte);
    e.own = cp1252::toUnicode(byte);
    e.text = map.text(byte);
    e.name = namesOf(e.text);
    const QList<uint> ucs4 = e.text.toUcs4();
    e.code = ucs4.size() == 1 ? char32_t(ucs4[0]) : 0;
    // A byte that draws nothing adds nothing either: the space, the bytes Windows-1252 leaves
    // undefined, those a symbol face has no glyph for.
    cell.inert = e.own.category() == QChar::Other_Control || drawn.boundingRect(e.own).isEmpty();
    return cell;
}

characters::Cell characterCell(char32_t c)
{
    characters::Cell cell;
    cell.entry.text = QString::fromUcs4(&c, 1);
    cell.entry.name = glyphs::unicodeName(c);
    cell.entry.code = c;
    cell.block = glyphs::unicodeBlock(c);
    return cell;
}

} // namespace

namespace characters {

CharacterModel::CharacterModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void CharacterModel::showBytes(const QFont &font, const glyphs::GlyphMap &map)
{
    // Drawn as the keys draw them: the glyph map describes the glyphs Qt draws unshaped.
    QFont drawn = font;
    drawn.setStyleStrategy(QFont::PreferNoShaping);
    drawn.setPixelSize(CellPixels);
    const QFontMetricsF metrics(drawn);
    QList<Cell> cells;
    cells.reserve(256 - glyphs::GlyphMap::FirstByte);
    for (int b = glyphs::GlyphMap::FirstByte; b <= 0xFF; ++b)
        cells.append(byteCell(char(b), map, metrics));
    m_bytes = true;
    m_blocks.clear();
    reset(drawn, std::move(cells));
}

void CharacterModel::showCharacters(const QFont &font)
{
    const QList<char32_t> codes = glyphs::faceCharacters(font);
    QList<Cell> cells;
    cells.reserve(codes.size());
    m_blocks.clear();
    for (const char32_t c : codes) {
        cells.append(characterCell(c));
        if (m_blocks.isEmpty() || m_blocks.last().first != cells.last().block)
            m_blocks.append({cells.last().block, glyphs::unicodeBlockName(cells.last().block)});
    }
    m_bytes = false;
    reset(font, std::move(cells));
}

void CharacterModel::reset(const QFont &font, QList<Cell> cells)
{
    beginResetModel();
    m_font = font;
    m_font.setPixelSize(CellPixels);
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
    const Entry &e = c.entry;
    switch (role) {
    case Qt::DisplayRole:
        // A byte is handed to Qt as the keys hand it: its own character, in the keyboard font.
        return e.byte >= 0 && !c.inert ? QString(e.own) : e.text;
    case Qt::FontRole:
        return m_font;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::SizeHintRole:
        return QSize(CellSize, CellSize);
    case Qt::ToolTipRole:
        return c.inert ? QVariant() : toolTip(c);
    case Qt::AccessibleTextRole:
    case Qt::AccessibleDescriptionRole: {
        if (c.inert)
            return {};
        const key_description::Texts texts = e.byte >= 0
            ? key_description::spoken(char(e.byte), e.text)
            : key_description::Texts{
                e.name.isEmpty() ? e.text : e.text + QStringLiteral(", ") + key_description::sentenceCase(e.name),
                QCoreApplication::translate("KeyDescription", "Inserts %1").arg(e.text)};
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
    const Entry &e = cell.entry;
    if (e.byte >= 0)
        return key_description::toolTip(char(e.byte), e.text);
    return QStringLiteral("%1 %2 %3\n%4")
        .arg(e.text, glyphs::codePoint(e.code), e.name, glyphs::unicodeBlockName(cell.block))
        .trimmed();
}

void CharacterModel::addRecent(int row)
{
    const Cell &added = cell(row);
    if (added.inert)
        return;
    constexpr qsizetype most = RecentSlots;
    if (m_bytes) {
        const char byte = char(added.entry.byte);
        m_recentBytes.removeAll(byte);
        m_recentBytes.prepend(byte);
        m_recentBytes.resize(std::min(m_recentBytes.size(), most));
    } else {
        const QString text = added.entry.text;
        m_recentCharacters.removeAll(text);
        m_recentCharacters.prepend(text);
        m_recentCharacters.resize(std::min(m_recentCharacters.size(), most));
    }
    updateRecentRow();
}

void CharacterModel::updateRecentRow()
{
    QList<Cell> row;
    if (m_bytes) {
        for (const char byte : m_recentBytes)
            row.append(m_cells.value(uchar(byte) - glyphs::GlyphMap::FirstByte, blank));
    } else {
        for (const QString &text : m_recentCharacters) {
            const char32_t c = text.toUcs4().value(0);
            const auto at = std::lower_bound(m_cells.cbegin(), m_cells.cend(), c,
                                             [](const Cell &cell, char32_t code) { return cell.entry.code < code; });
            row.append(at != m_cells.cend() && at->entry.code == c ? *at : characterCell(c));
        }
    }
    m_recentRow = std::move(row);
    Q_EMIT dataChanged(index(0), index(RecentSlots - 1));
}

} // namespace characters
