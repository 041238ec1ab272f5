// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/characters_window.h"

#include "characters/character_filter.h"
#include "characters/character_model.h"
#include "glyphs/face_characters.h"
#include "glyphs/key_description.h"
#include "glyphs/unicode_name.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using characters::CharacterModel;

namespace {

constexpr int Columns = 16; // a byte's row is its high hex digit, as in a code chart
constexpr int CellSize = CharacterModel::CellSize;
constexpr int VisibleRows = 9;

bool isChoosingKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

QString hexByte(int byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CharactersWindow::CharactersWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Characters"));
    setWindowTitle(tr("Characters"));
}

CharactersWindow::~CharactersWindow() = default;

void CharactersWindow::setKeyboardFont(const QFont &font, const glyphs::GlyphMap *map)
{
    m_font = font;
    m_map = map ? *map : glyphs::GlyphMap();
    m_stale = true;
    if (isVisible())
        refill();
}

void CharactersWindow::showBytes()
{
    m_bytes = true;
    m_stale = true;
    if (isVisible())
        refill();
}

void CharactersWindow::showCharacters()
{
    m_bytes = false;
    m_stale = true;
    if (isVisible())
        refill();
}

void CharactersWindow::setVisible(bool visible)
{
    if (visible) {
        if (!m_cells)
            build();
        if (m_stale)
            refill();
        m_search->setFocus(Qt::ActiveWindowFocusReason);
    }
    QWidget::setVisible(visible);
}

void CharactersWindow::build()
{
    m_cells = new CharacterModel(this);
    m_filter = new characters::CharacterFilter(m_cells, this);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("CharactersSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);

    m_block = new QComboBox(this);
    m_block->setObjectName(QStringLiteral("CharactersBlock"));
    m_block->setMaxVisibleItems(20);

    m_recentLabel = new QLabel(this);
    m_recentLabel->setObjectName(QStringLiteral("CharactersRecent"));

    m_grid = new QListView(this);
    m_grid->setObjectName(QStringLiteral("CharactersGrid"));
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setMovement(QListView::Static); // IconMode would make them free to drag
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setWrapping(true);
    m_grid->setUniformItemSizes(true);
    m_grid->setGridSize(QSize(CellSize, CellSize));
    m_grid->setSpacing(0);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setDragEnabled(false);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setModel(m_filter);
    m_grid->installEventFilter(this);
    const int frame = 2 * m_grid->frameWidth();
    m_grid->setFixedWidth(Columns * CellSize + frame + m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
    m_grid->setMinimumHeight(4 * CellSize + frame);

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("CharactersDetails"));
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_details->setMinimumHeight(2 * m_details->fontMetrics().lineSpacing());

    auto *top = new QHBoxLayout;
    top->addWidget(m_search, 3);
    top->addWidget(m_block, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_recentLabel);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_details);
    retranslate();

    connect(m_search, &QLineEdit::textChanged, this, &CharactersWindow::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, [this] { choose(firstMatch()); });
    connect(m_block, &QComboBox::currentIndexChanged, this, [this] {
        m_filter->setBlock(m_block->currentData().toInt());
        showRecentLabel();
    });
    connect(m_grid, &QListView::clicked, this, &CharactersWindow::choose);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { describe(current); });
    connect(m_filter, &QAbstractItemModel::modelReset, this, [this] { describe({}); });

    setFixedWidth(sizeHint().width());
    resize(width(), sizeHint().height() + (VisibleRows - 4) * CellSize);
}

void CharactersWindow::retranslate()
{
    setWindowTitle(tr("Characters"));
    if (!m_cells)
        return;
    m_search->setPlaceholderText(tr("Search"));
    m_search->setAccessibleName(tr("Search"));
    // The box's clear button, its one tool button, shows only an icon.
    for (QToolButton *clear : m_search->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        clear->setAccessibleName(tr("Clear the search"));
        clear->setToolTip(tr("Clear the search"));
    }
    m_block->setAccessibleName(tr("Unicode block"));
    m_grid->setAccessibleName(tr("Characters"));
    m_recentLabel->setText(tr("Recently used"));
    if (m_block->count() > 0)
        m_block->setItemText(0, tr("All blocks"));
}

void CharactersWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

void CharactersWindow::refill()
{
    m_stale = false;
    QFont face = m_font;
    face.setPixelSize(CharacterModel::CellPixels);
    if (m_bytes) {
        m_cells->showBytes(m_font, m_map);
    } else if (m_filledBytes || face != m_filledFont) {
        // The face's characters do not depend on the size the keys are drawn at.
        m_cells->showCharacters(m_font);
        m_filledFont = face;
    }
    m_filledBytes = m_bytes;
    fillBlocks();
    searchChanged();
}

void CharactersWindow::fillBlocks()
{
    const QSignalBlocker blocker(m_block);
    const int chosen = m_block->currentData().toInt();
    m_block->clear();
    m_block->setVisible(!m_bytes);
    if (m_bytes) {
        m_filter->setBlock(0);
        return;
    }
    m_block->addItem(tr("All blocks"), 0);
    for (const auto &[block, name] : m_cells->blocks())
        m_block->addItem(name, block);
    const int at = m_block->findData(chosen);
    m_block->setCurrentIndex(at < 0 ? 0 : at);
    m_filter->setBlock(m_block->currentData().toInt());
}

void CharactersWindow::showRecentLabel()
{
    m_recentLabel->setVisible(m_filter->showsRecentRow());
}

void CharactersWindow::searchChanged()
{
    m_filter->setQuery(m_search->text());
    showRecentLabel();
    // The first match is what Return adds: it is shown as the current cell.
    if (const QModelIndex first = firstMatch(); first.isValid()) {
        m_grid->setCurrentIndex(first);
        m_grid->scrollToTop();
    } else {
        describe(m_grid->currentIndex());
    }
}

QModelIndex CharactersWindow::firstMatch() const
{
    if (m_search->text().trimmed().isEmpty())
        return {};
    const characters::Query query(m_search->text());
    QModelIndex first;
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        if (index.data(CharacterModel::InertRole).toBool())
            continue;
        const int source = m_filter->mapToSource(index).row();
        if (!CharacterModel::isRecentRow(source) && query.namesExactly(m_cells->cell(source).entry))
            return index; // the character named in full comes before those that only start so
        if (!first.isValid())
            first = index;
    }
    return first;
}

void CharactersWindow::choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const int row = m_filter->mapToSource(index).row();
    const characters::Cell cell = m_cells->cell(row);
    if (cell.inert)
        return;
    m_cells->addRecent(row);
    showRecentLabel();
    if (cell.entry.byte >= 0)
        Q_EMIT byteChosen(char(cell.entry.byte));
    else
        Q_EMIT characterChosen(cell.entry.text);
}

void CharactersWindow::describe(const QModelIndex &index)
{
    const characters::Cell &cell = m_cells->cell(index.isValid() ? m_filter->mapToSource(index).row() : -1);
    const characters::Entry &e = cell.entry;
    if (cell.inert) {
        m_details->clear();
        return;
    }
    QStringList parts;
    if (!e.text.isEmpty()) {
        QStringList names;
        QStringList codes;
        for (const char32_t c : e.text.toUcs4()) {
            const QString name = glyphs::unicodeName(c);
            if (!name.isEmpty())
                names << key_description::sentenceCase(name);
            codes << glyphs::codePoint(c);
        }
        parts << e.text;
        if (!names.isEmpty())
            parts << names.join(QStringLiteral(", "));
        parts << codes.join(u' ');
    }
    if (e.byte >= 0)
        parts << (e.text.isEmpty() ? key_description::toolTip(char(e.byte), QString())
                                   : tr("byte 0x%1").arg(hexByte(e.byte)));
    else
        parts << glyphs::unicodeBlockName(cell.block);
    m_details->setText(parts.join(QStringLiteral("   ")));
}

void CharactersWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CharactersWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_grid && isChoosingKey(key) && key->modifiers() == Qt::NoModifier) {
        choose(m_grid->currentIndex());
        return true;
    }
    // Typing in the grid searches, as in the box.
    if (watched == m_grid && !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_search->setFocus(Qt::OtherFocusReason);
        m_search->insert(key->text());
        return true;
    }
    if (watched == m_search && key->key() == Qt::Key_Down && m_filter->rowCount() > 0) {
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(m_filter->index(0, 0));
        m_grid->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
