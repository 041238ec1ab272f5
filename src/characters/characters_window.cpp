// SPDX-License-Identifier: GPL-3.0-or-later
#include "characters/characters_window.h"

#include "characters/cell_delegate.h"
#include "characters/character_filter.h"
#include "characters/character_model.h"
#include "characters/window_place.h"
#include "glyphs/face_characters.h"
#include "glyphs/key_description.h"
#include "glyphs/unicode_name.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace characters {

namespace {

// Shows the grid of characters with its search box, block list and details, and reports a chosen
// cell through byteChosen() or characterChosen(). The widgets are made by build() when the window
// is first shown; until then m_cells is null and the setters just record the font, the map and the
// mode. Such a change marks the contents stale, and refill() loads them at once if the window is
// visible, else at the next show. From there searchChanged() filters the cells and makes the first
// usable one current, and describe() explains it below the grid.
constexpr int Columns = 16; // a byte's row is its high hex digit, as in a code chart
constexpr int SmallestCell = 32;
constexpr double CellPerKeyPixel = 1.6; // a cell's side for each pixel of the keys' glyphs
constexpr int VisibleRows = 9;
constexpr int WrapRoom = 2;
constexpr int LongestQuery = 1000;

bool isChoosingKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
}

// Tells faces apart by family, style name, weight and slant. The size is left out, so that
// refill() does not load a face again when just the size of the keys has changed.
QString faceKey(const QFontInfo &face)
{
    return QStringLiteral("%1/%2/%3/%4").arg(face.family(), face.styleName()).arg(face.weight()).arg(face.italic());
}

// Two digits in upper case: 229 gives "E5", 5 gives "05".
QString hexByte(int byte)
{
    return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CharactersWindow::CharactersWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Characters"));
    setWindowTitle(tr("Characters"));
    setModal(false);
    setSizeGripEnabled(false);
}

CharactersWindow::~CharactersWindow()
{
    // A window destroyed while open gets no call of hideEvent() from the base destructor, since
    // this class's part is gone by then, so its place is saved here. The frame's corner goes with
    // the size inside the frame, the pair that move() and resize() take.
    if (isVisible())
        window_place::save(QRect(frameGeometry().topLeft(), size()));
}

void CharactersWindow::setKeyboardFont(const QFont &font, const glyphs::GlyphMap *map)
{
    m_font = font;
    // The map is copied, so the caller's may go away. m_hasMap keeps "no map" apart from an empty
    // one: without a map, refill() shows bytes if they were asked for.
    m_map = map ? *map : glyphs::GlyphMap();
    m_hasMap = map != nullptr;
    m_stale = true;
    if (isVisible())
        refill();
}

// This is a wish: refill() shows characters all the same when there is a map and it is not
// font-encoded.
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

void CharactersWindow::setExportUnicode(bool on)
{
    m_exportUnicode = on;
    if (m_cells && isVisible())
        describe(m_grid->currentIndex());
}

void CharactersWindow::setVisible(bool visible)
{
    if (visible) {
        // The order matters: refill() needs the widgets, and place() needs the size that build()
        // gives the window. All three come before the window is mapped, so that it does not appear
        // empty or jump.
        if (!m_cells)
            build();
        if (m_stale)
            refill();
        if (!m_placed)
            place();
    }
    QDialog::setVisible(visible);
    if (visible) {
        m_search->setFocus(Qt::ActiveWindowFocusReason);
        m_selectQuery = true;
        selectQuery();
    }
}

// Typing again replaces the last search: selected when the window shows, and once more after the
// window system has activated it (the focus it moves on the way drops a selection).
void CharactersWindow::selectQuery()
{
    // The flag stays set until the window is active, so a first call that comes too early is
    // followed by another from changeEvent().
    if (!m_selectQuery)
        return;
    m_search->selectAll();
    if (isActiveWindow())
        m_selectQuery = false;
}

void CharactersWindow::hideEvent(QHideEvent *event)
{
    // A window that was never placed has no position worth keeping.
    if (m_placed)
        window_place::save(QRect(frameGeometry().topLeft(), size()));
    QDialog::hideEvent(event);
}

// Where the user left it, if that is still on a screen; else beside the parent's window.
void CharactersWindow::place()
{
    // Set before anything can fail, so that placing is tried once and a later show leaves the
    // window where the user moved it.
    m_placed = true;
    QWidget *keyboard = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = keyboard ? keyboard->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is not known before the window is mapped: the parent's is the best guess.
    const QMargins frame = keyboard ? QMargins(keyboard->geometry().left() - keyboard->frameGeometry().left(),
                                               keyboard->geometry().top() - keyboard->frameGeometry().top(),
                                               keyboard->frameGeometry().right() - keyboard->geometry().right(),
                                               keyboard->frameGeometry().bottom() - keyboard->geometry().bottom())
                                    : QMargins();
    if (const std::optional<QRect> saved = window_place::saved()) {
        // The saved size may be too small for the present font, whose cells set the minimum.
        const QSize size = saved->size().expandedTo(minimumSizeHint());
        // The saved size leaves the frame out, so the frame is added before asking whether the
        // whole window fits.
        if (window_place::fits(QRect(saved->topLeft(), size.grownBy(frame)), area)) {
            resize(size);
            move(saved->topLeft());
            return;
        }
    }
    const QSize framed = size().grownBy(frame);
    if (keyboard && keyboard->isVisible()) {
        const QRect at =
            window_place::beside(keyboard->frameGeometry(), framed, minimumSizeHint().grownBy(frame), area);
        // beside() works with outer sizes, while resize() takes the inner one. With margins of 4,
        // 30, 4 and 4 an inner 600 by 500 goes in as 608 by 534, and the margins come off again
        // here.
        resize(at.size().shrunkBy(frame));
        move(at.topLeft());
    } else {
        // With no parent window in sight, the middle of the screen's free area.
        move(area.center() - QPoint(framed.width() / 2, framed.height() / 2));
    }
}

void CharactersWindow::build()
{
    // From here on the checks for m_cells elsewhere let calls through, so the widgets they use
    // must all exist before build() calls retranslate().
    m_cells = new CharacterModel(this);
    m_filter = new CharacterFilter(m_cells, this);
    m_delegate = new CellDelegate(this);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("CharactersSearch"));
    m_search->setClearButtonEnabled(true);
    // Far more than any name holds; a longer paste would cost the box more to lay out than the
    // search costs (a hundred milliseconds for 32,000 characters of words).
    m_search->setMaxLength(LongestQuery);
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
    m_grid->setSpacing(0);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setDragEnabled(false);
    // Shown at all times, so that the width left for the cells does not change with the number of
    // matches; sizeCells() counts the bar in.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setItemDelegate(m_delegate);
    // Comes before the connection to selectionModel() below, because setting a model gives the
    // view a new selection model.
    m_grid->setModel(m_filter);
    m_grid->installEventFilter(this);
    // The viewport's resizing is what makes sizeCells() fit the columns again.
    m_grid->viewport()->installEventFilter(this);

    // Lies over the empty grid as a child of its viewport, outside any layout; sizeCells() keeps
    // it as large as the viewport.
    m_noMatch = new QLabel(m_grid->viewport());
    m_noMatch->setObjectName(QStringLiteral("CharactersNoMatch"));
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setWordWrap(true);
    // The message repeats what was typed, which must not be read as markup.
    m_noMatch->setTextFormat(Qt::PlainText);
    m_noMatch->hide();

    m_details = new QLabel(this);
    m_details->setObjectName(QStringLiteral("CharactersDetails"));
    m_details->setWordWrap(true);
    m_details->setTextFormat(Qt::PlainText);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for two lines from the start, so that the grid does not shift when a longer name wraps.
    m_details->setMinimumHeight(2 * m_details->fontMetrics().lineSpacing());

    m_export = new QLabel(this);
    m_export->setObjectName(QStringLiteral("CharactersExport"));
    m_export->setWordWrap(true);
    m_export->setTextFormat(Qt::RichText);
    m_export->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_export->hide();

    m_copy = new QPushButton(this);
    m_copy->setObjectName(QStringLiteral("CharactersCopy"));
    // A push button in a dialog would otherwise become the default one and be pressed by Return.
    m_copy->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(m_search, 3);
    top->addWidget(m_block, 2);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_details, 1);
    bottom->addWidget(m_copy, 0, Qt::AlignTop);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_recentLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    layout->addWidget(m_export);
    retranslate();

    connect(m_search, &QLineEdit::textChanged, this, &CharactersWindow::searchChanged);
    // Return in an empty box adds nothing, although a cell is current then too.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (m_filter->isSearching())
            choose(firstCell());
    });
    // The filter's reset takes the current cell away, so searchChanged() runs again to choose one
    // among the new rows.
    connect(m_block, &QComboBox::currentIndexChanged, this, [this] {
        m_filter->setBlock(m_block->currentData().toInt());
        showRecentLabel();
        searchChanged();
    });
    connect(m_grid, &QListView::clicked, this, &CharactersWindow::choose);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_grid->scrollTo(current);
        describe(current);
    });
    connect(m_copy, &QPushButton::clicked, this, &CharactersWindow::copy);
    // Asks for the change and no more: m_exportUnicode keeps its value until setExportUnicode() is
    // called.
    connect(m_export, &QLabel::linkActivated, this, [this] { Q_EMIT exportUnicodeChosen(!m_exportUnicode); });

    // Sets the cell size and the grid's minimum, on which the size below depends: five cells are
    // added to the height of the size hint.
    sizeCells();
    resize(sizeHint().width(), sizeHint().height() + (VisibleRows - 4) * m_delegate->cellSize());
}

void CharactersWindow::retranslate()
{
    setWindowTitle(tr("Characters"));
    // A language change may come before the window was ever shown; build() puts in the texts then.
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
    m_copy->setText(tr("Copy"));
    m_copy->setToolTip(tr("Puts the current character on the clipboard, in the keyboard font"));
    // Entry 0 is "All blocks" whenever the list is filled. Changing its text alone keeps the
    // chosen block.
    if (m_block->count() > 0)
        m_block->setItemText(0, tr("All blocks"));
    // The details and the export line hold translated words too.
    describe(m_grid->currentIndex());
}

void CharactersWindow::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_selectQuery)
        QTimer::singleShot(0, this, &CharactersWindow::selectQuery);
    QDialog::changeEvent(event);
}

// Cells at least as large as the keys draw their glyphs, and growing with the window: the grid
// keeps its sixteen columns.
void CharactersWindow::sizeCells()
{
    const int keyPixels = QFontInfo(m_font).pixelSize();
    // Keys of 30 pixels give cells of 48; keys of 16 give 25.6, rounded to 26, and so the smallest
    // cell of 32.
    m_cellMinimum = std::max(SmallestCell, int(std::lround(keyPixels * CellPerKeyPixel)));
    // The list wraps a row that reaches its last pixel: a little room beyond the sixteen cells.
    const int chrome = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width() + WrapRoom;
    m_grid->setMinimumWidth(Columns * m_cellMinimum + chrome);
    m_grid->setMinimumHeight(3 * m_cellMinimum + 2 * m_grid->frameWidth());
    // Whole pixels, rounded down so that sixteen cells never exceed the width: a viewport of 600
    // gives 598 / 16 = 37, and the 8 pixels beyond the cells stay empty.
    const int cell = std::max(m_cellMinimum, (m_grid->viewport()->width() - WrapRoom) / Columns);
    m_noMatch->setGeometry(m_grid->viewport()->rect());
    // Resizing by a few pixels often leaves the cell as it was, and a new layout of a large face
    // is then spared.
    if (cell == m_delegate->cellSize() && m_grid->gridSize() == QSize(cell, cell))
        return;
    // The delegate goes first, as the layout asks it for the size of an item.
    m_delegate->setCellSize(cell);
    m_grid->setGridSize(QSize(cell, cell));
    // The uniform item size is measured once per layout.
    m_grid->doItemsLayout();
}

void CharactersWindow::refill()
{
    m_stale = false;
    // A font-encoded face's bytes; a Unicode face draws its characters in its own layout too.
    const bool bytes = m_bytes && (!m_hasMap || m_map.isFontEncoded());
    if (bytes) {
        m_cells->showBytes(m_font, m_map);
    } else if (const QFontInfo face(m_font); m_filledBytes || m_filledFace != faceKey(face)) {
        // The face's characters do not depend on the size the keys are drawn at.
        m_cells->showCharacters(m_font);
        // Remembered together with m_filledBytes, which forces a new fill when bytes were shown in
        // between, even for the same face.
        m_filledFace = faceKey(face);
    }
    m_filledBytes = bytes;
    // searchChanged() comes last because it picks the current cell, which has to be among the rows
    // of the block that fillBlocks() settles.
    sizeCells();
    fillBlocks();
    searchChanged();
}

void CharactersWindow::fillBlocks()
{
    // Clearing and filling the box would emit currentIndexChanged and start a search for every
    // step. With the signals blocked, the filter is told of the block by hand at the end.
    const QSignalBlocker blocker(m_block);
    const int chosen = m_block->currentData().toInt();
    m_block->clear();
    m_block->setVisible(!m_cells->showsBytes());
    if (m_cells->showsBytes()) {
        // Byte cells have block 0, so a block left over from another face would hide them all.
        m_filter->setBlock(0);
        return;
    }
    m_block->addItem(tr("All blocks"), 0);
    for (const auto &[block, name] : m_cells->blocks())
        m_block->addItem(name, block);
    // The block is looked up by number, as its position differs between faces. One the new face
    // lacks gives -1 and falls back to all blocks.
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
    // Setting the query resets the filter, and the grid loses its current cell with it.
    m_filter->setQuery(m_search->text());
    showRecentLabel();
    const bool none = m_filter->isSearching() && m_filter->rowCount() == 0;
    m_noMatch->setText(none ? noMatchText() : QString());
    m_noMatch->setVisible(none);
    m_grid->setAccessibleDescription(none ? noMatchText() : QString());
    // The current cell is always one shown: the first match is what Return adds.
    const QModelIndex first = firstCell();
    m_grid->setCurrentIndex(first);
    if (first.isValid())
        m_grid->scrollToTop();
    // Called directly as well, since currentChanged is not emitted when there was no current cell
    // before and no match gives one now.
    describe(first);
}

QString CharactersWindow::noMatchText() const
{
    // Both values go in with one arg() call, so a typed "%2" stays as it is instead of being
    // filled in.
    return tr("No character of %1 matches \"%2\"").arg(m_font.family(), m_search->text().trimmed());
}

QModelIndex CharactersWindow::firstCell() const
{
    // Inert cells are passed over: the blanks after the recent characters, and bytes such as the
    // space. While the recent row is shown, its newest usable cell is therefore the first.
    for (int row = 0; row < m_filter->rowCount(); ++row) {
        const QModelIndex index = m_filter->index(row, 0);
        if (!m_cells->cell(m_filter->sourceRow(row)).inert)
            return index;
    }
    return {};
}

void CharactersWindow::choose(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The row in the cells' model is what survives: addRecent() can make the filter reset, after
    // which `index` no longer tells which cell was meant.
    const int row = m_filter->sourceRow(index.row());
    // A copy, since addRecent() replaces the recent row that a reference could point into.
    const Cell cell = m_cells->cell(row);
    if (cell.inert)
        return;
    const QString text = m_cells->text(cell);
    m_cells->addRecent(row);
    showRecentLabel();
    // The recent row may have come: the cell stays the current one.
    if (m_grid->currentIndex() != index || !index.isValid()) {
        // The first character ever added brings the recent row: the cell at source row 49 was
        // shown at 33 and is now at 49. One chosen from the recent row has moved to slot 0.
        const int shown = m_filter->rowOf(CharacterModel::isRecentRow(row) ? 0 : row);
        if (shown >= 0)
            m_grid->setCurrentIndex(m_filter->index(shown));
    }
    if (cell.byte >= 0)
        Q_EMIT byteChosen(char(cell.byte));
    else
        Q_EMIT characterChosen(text);
}

void CharactersWindow::copy()
{
    const QModelIndex current = m_grid->currentIndex();
    // Without a current cell, -1 leads to the blank cell, which is inert.
    const Cell &cell = m_cells->cell(current.isValid() ? m_filter->sourceRow(current.row()) : -1);
    if (cell.inert)
        return;
    // The character the cell means, as text, and in the keyboard font for those who paste rich text.
    QString text = m_cells->text(cell);
    // A byte the map says nothing about still has its own Windows-1252 character.
    if (text.isEmpty())
        text = CharacterModel::own(cell);
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(QStringLiteral("<span style=\"font-family: '%1'\">%2</span>")
                      .arg(m_font.family().toHtmlEscaped(), text.toHtmlEscaped()));
    // The clipboard takes ownership of the data.
    QGuiApplication::clipboard()->setMimeData(data);
}

void CharactersWindow::describe(const QModelIndex &index)
{
    if (!m_cells)
        return;
    const int row = index.isValid() ? m_filter->sourceRow(index.row()) : -1;
    const Cell &cell = m_cells->cell(row);
    m_copy->setEnabled(!cell.inert);
    // -1 hides the export line for a cell that adds nothing.
    describeExport(cell.inert ? -1 : row);
    if (cell.inert) {
        const bool none = m_filter->isSearching() && m_filter->rowCount() == 0;
        m_details->setText(none ? noMatchText() : QString());
        return;
    }
    const QString text = m_cells->text(cell);
    QStringList parts;
    if (!text.isEmpty()) {
        QStringList names;
        QStringList codes;
        // Goes by code points, so a surrogate pair counts as one character. An unnamed one is left
        // out of the names but still listed by its code.
        for (const char32_t c : text.toUcs4()) {
            const QString name = glyphs::unicodeName(c);
            if (!name.isEmpty())
                names << glyphs::key_description::sentenceCase(name);
            codes << glyphs::codePoint(c);
        }
        // The parts run from the characters themselves through names and code points to the byte
        // or the block. A byte without text has just the tool tip to show.
        parts << text;
        if (!names.isEmpty())
            parts << names.join(QStringLiteral(", "));
        parts << codes.join(u' ');
    }
    if (cell.byte >= 0)
        parts << (text.isEmpty() ? glyphs::key_description::toolTip(char(cell.byte), QString())
                                 : tr("byte 0x%1").arg(hexByte(cell.byte)));
    else
        parts << glyphs::unicodeBlockName(cell.block);
    m_details->setText(parts.join(QStringLiteral("   ")));
}

// A byte of a font-encoded face is sent as the byte, which means another character everywhere
// but in this face, unless Export Unicode characters is on: the line says which, and turns it.
void CharactersWindow::describeExport(int sourceRow)
{
    const Cell &cell = m_cells->cell(sourceRow);
    const QString drawn = m_cells->text(cell);
    const QString own = CharacterModel::own(cell);
    // The line is for a byte that draws something other than its Windows-1252 character. Where
    // both are the same, the setting makes no difference to what is sent.
    if (cell.inert || cell.byte < 0 || drawn.isEmpty() || drawn == own) {
        m_export->hide();
        return;
    }
    const QString sends = m_exportUnicode
        ? tr("Export sends %1; with Export Unicode characters off, %2, which this face draws as %1").arg(drawn, own)
        : tr("Export sends %1, which this face draws as %2; with Export Unicode characters on, %2").arg(own, drawn);
    const QString link =
        m_exportUnicode ? tr("Turn Export Unicode characters off") : tr("Turn Export Unicode characters on");
    // The label reads rich text, so a drawn "<" has to be escaped. The link's target is not looked
    // at: any activation turns the setting.
    m_export->setText(QStringLiteral("%1. <a href=\"#export-unicode\">%2</a>").arg(sends.toHtmlEscaped(), link));
    m_export->setAccessibleName(sends);
    m_export->show();
}

void CharactersWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    // Return belongs to the search box and the grid, never to a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepted without effect, as QDialog would press the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CharactersWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The grid is checked first because the search box is being watched before the grid is made.
    // The event is not used up here, so the view still sees its own resizing.
    if (m_grid && watched == m_grid->viewport() && event->type() == QEvent::Resize)
        sizeCells();
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (watched == m_grid && isChoosingKey(key) && key->modifiers() == Qt::NoModifier) {
        // Taken from the view even when the cell is inert and nothing is chosen.
        choose(m_grid->currentIndex());
        return true;
    }
    // Typing in the grid searches, as in the box.
    if (watched == m_grid && !key->text().isEmpty() && key->text().at(0).isPrint() && key->key() != Qt::Key_Space
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Shift is allowed, so capitals work, while Ctrl and Alt leave shortcuts to the grid. The
        // insertion replaces any selected text, and textChanged then runs the search.
        m_search->setFocus(Qt::OtherFocusReason);
        m_search->insert(key->text());
        return true;
    }
    if (watched == m_search && key->key() == Qt::Key_Down && m_filter->rowCount() > 0) {
        // The arrow leads from the box into the grid, where a cell has to be current for the keys
        // to act on.
        if (!m_grid->currentIndex().isValid())
            m_grid->setCurrentIndex(firstCell());
        m_grid->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace characters
