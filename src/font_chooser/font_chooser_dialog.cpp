// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_chooser/font_chooser_dialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

namespace font_chooser {

namespace {

// Shows a font value in boxes, lists and a sample, and builds the chosen value from what those
// controls hold. The controls are all made and connected before the opening font is put into them.
// A change by the user runs a handler that brings the box and the list of that field into step and
// ends in refresh, which sets the OK button and redraws the sample from chosenFont. The selected
// rows are the dialog's state; the opening family and size text are kept beside them so that
// fields left alone come back as they were. Selections made by the code block the list's signals,
// which keeps the handlers from setting each other off.
struct BasicColor {
    const char *name;
    QRgb rgb;
};

// The names stay untranslated here and are looked up by tr in showFont; the context given must be
// the dialog's full class name, or tr would not find them.
constexpr BasicColor basicColors[] = {
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Maroon"), 0x800000},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Olive"), 0x808000},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Navy"), 0x000080},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Teal"), 0x008080},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Red"), 0xFF0000},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Yellow"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Blue"), 0x0000FF},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "Aqua"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("font_chooser::FontChooserDialog", "White"), 0xFFFFFF},
};

// Sizes typed into the box; the settings file keeps sizes as 16-bit numbers.
constexpr int MaxTypedSize = 32767;

// Ordinary letters: a symbol face shows here what it draws in place of them.
const char *const sampleText = "AaBbYyZz";

// Each row of the style list carries its two flags under these roles, so currentStyle does not
// have to read them out of a name that varies from family to family.
constexpr int BoldRole = Qt::UserRole;
constexpr int ItalicRole = Qt::UserRole + 1;

QIcon swatch(const QColor &color)
{
    // A new pixmap holds undefined pixels, hence the transparent fill. The outline adds a pixel to
    // the rectangle's size, so it covers columns 1 to 14 and rows 2 to 13 of the 16 by 16 icon and
    // sits centred.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.setBrush(color);
    painter.drawRect(1, 2, 13, 11);
    return QIcon(pixmap);
}

// Selects the first row the list shows with the text (compared without regard to case), or
// none, without telling the list's own handlers.
void selectText(QAbstractItemView *list, const QString &text)
{
    // Only the view is blocked; its selection model is a separate object and still tells the view
    // what to repaint.
    const QSignalBlocker blocker(list);
    QAbstractItemModel *rows = list->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row, 0);
        if (index.data().toString().compare(text, Qt::CaseInsensitive) == 0) {
            list->setCurrentIndex(index);
            list->scrollTo(index);
            return;
        }
    }
    // Both are needed: selectedRow reads the selection, while the current index is where keyboard
    // movement would start from.
    list->clearSelection();
    list->setCurrentIndex(QModelIndex());
}

QModelIndex selectedRow(const QAbstractItemView *list)
{
    // Reads the selection rather than the current index, which can stand on a row that is not
    // selected.
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QModelIndex() : rows.first();
}

} // namespace

FontChooserDialog::FontChooserDialog(const core::FontValue &font, QWidget *parent)
    : QDialog(parent)
    , m_font(font)
{
    // The order matters: showFont writes to controls that buildControls creates, and some of those
    // writes already fire refresh, which uses nearly all of them.
    buildControls();
    showFont(font);
}

void FontChooserDialog::buildControls()
{
    setWindowTitle(tr("Font"));
    setObjectName(QStringLiteral("fontChooser"));

    auto *familyLabel = new QLabel(tr("&Font:"));
    m_familyEdit = new QLineEdit;
    m_familyEdit->setObjectName(QStringLiteral("familyEdit"));
    // Typing in the box above narrows the list to the families holding the text.
    m_familyFilter = new QSortFilterProxyModel(this);
    // Neither setSourceModel nor setModel takes ownership, so both models are made children of the
    // dialog.
    m_familyFilter->setSourceModel(new QStringListModel(m_catalog.families(), this));
    m_familyFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_familyList = new FamilyList;
    m_familyList->setObjectName(QStringLiteral("familyList"));
    m_familyList->setUniformItemSizes(true);
    // Rows of a string list model are editable, so a double click would otherwise open an editor
    // on a family name.
    m_familyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_familyList->setModel(m_familyFilter);
    familyLabel->setBuddy(m_familyEdit);

    auto *styleLabel = new QLabel(tr("Font st&yle:"));
    m_styleEdit = new QLineEdit;
    m_styleEdit->setObjectName(QStringLiteral("styleEdit"));
    // This box only mirrors the style list, which is why the label's shortcut leads to the list
    // instead.
    m_styleEdit->setReadOnly(true);
    m_styleEdit->setFocusPolicy(Qt::NoFocus);
    m_styleList = new QListWidget;
    m_styleList->setObjectName(QStringLiteral("styleList"));
    styleLabel->setBuddy(m_styleList);

    auto *sizeLabel = new QLabel(tr("&Size:"));
    m_sizeEdit = new QLineEdit;
    m_sizeEdit->setObjectName(QStringLiteral("sizeEdit"));
    // Whole numbers only; the range is checked apart so that an opening size outside it can
    // still be edited a character at a time.
    m_sizeEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,5}")), m_sizeEdit));
    m_sizeList = new QListWidget;
    m_sizeList->setObjectName(QStringLiteral("sizeList"));
    sizeLabel->setBuddy(m_sizeEdit);

    const int listHeight = fontMetrics().height() * 8;
    for (QAbstractItemView *list : std::initializer_list<QAbstractItemView *>{m_familyList, m_styleList, m_sizeList})
        list->setMinimumHeight(listHeight);
    const int charWidth = fontMetrics().averageCharWidth();
    m_familyList->setMinimumWidth(charWidth * 34);
    m_styleList->setMinimumWidth(charWidth * 20);
    m_sizeList->setMinimumWidth(charWidth * 11);

    auto *lists = new QGridLayout;
    lists->addWidget(familyLabel, 0, 0);
    lists->addWidget(m_familyEdit, 1, 0);
    lists->addWidget(m_familyList, 2, 0);
    lists->addWidget(styleLabel, 0, 1);
    lists->addWidget(m_styleEdit, 1, 1);
    lists->addWidget(m_styleList, 2, 1);
    lists->addWidget(sizeLabel, 0, 2);
    lists->addWidget(m_sizeEdit, 1, 2);
    lists->addWidget(m_sizeList, 2, 2);
    lists->setColumnStretch(0, 4);
    lists->setColumnStretch(1, 2);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(2, 1);
    lists->setVerticalSpacing(4);

    m_strikeOutCheck = new QCheckBox(tr("Stri&keout"));
    m_strikeOutCheck->setObjectName(QStringLiteral("strikeOutCheck"));
    m_underlineCheck = new QCheckBox(tr("&Underline"));
    m_underlineCheck->setObjectName(QStringLiteral("underlineCheck"));
    m_colorCombo = new QComboBox;
    m_colorCombo->setObjectName(QStringLiteral("colorCombo"));
    auto *colorLabel = new QLabel(tr("&Colour:"));
    colorLabel->setBuddy(m_colorCombo);

    auto *effects = new QGroupBox(tr("Effects"));
    auto *effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(m_strikeOutCheck);
    effectsLayout->addWidget(m_underlineCheck);
    effectsLayout->addWidget(colorLabel);
    effectsLayout->addWidget(m_colorCombo);
    effectsLayout->addStretch();

    m_sample = new QLabel(QString::fromLatin1(sampleText));
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // A large size shows clipped rather than stretching the dialog.
    m_sample->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With its size hint ignored, the label gets its least size from here alone.
    m_sample->setMinimumSize(charWidth * 30, fontMetrics().height() * 5);

    auto *sample = new QGroupBox(tr("Sample"));
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(m_sample);

    auto *lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sample, 1);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    m_buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(lower);
    layout->addWidget(m_buttons);
    // The lists' own size hints would make the dialog needlessly wide; some room above the
    // minimum lets the lists show more rows.
    const QSize least = minimumSizeHint();
    // Multiplying before dividing keeps the quarter in whole-number arithmetic: a minimum width of
    // 410 opens at 512.
    resize(least.width() * 5 / 4, least.height() * 5 / 4);

    // The controls are created without a parent and join the dialog through its layout.
    // setTabOrder needs both widgets in the same window, so this has to follow the layout.
    setTabOrder(m_familyEdit, m_familyList);
    setTabOrder(m_familyList, m_styleList);
    setTabOrder(m_styleList, m_sizeEdit);
    setTabOrder(m_sizeEdit, m_sizeList);
    setTabOrder(m_sizeList, m_strikeOutCheck);
    setTabOrder(m_strikeOutCheck, m_underlineCheck);
    setTabOrder(m_underlineCheck, m_colorCombo);
    setTabOrder(m_colorCombo, m_buttons->button(QDialogButtonBox::Ok));
    setTabOrder(m_buttons->button(QDialogButtonBox::Ok), m_buttons->button(QDialogButtonBox::Cancel));

    // The arrow keys in a box move through the list under it, as in a combo box.
    m_familyEdit->installEventFilter(this);
    m_sizeEdit->installEventFilter(this);

    // textEdited is sent for the user's typing but not for setText, so the handlers can write to
    // the boxes without starting familyTyped or sizeTyped.
    connect(m_familyEdit, &QLineEdit::textEdited, this, &FontChooserDialog::familyTyped);
    // The list's own signal, which selectText blocks with the list's.
    connect(m_familyList, &FamilyList::picked, this, &FontChooserDialog::familyPicked);
    connect(m_styleList, &QListWidget::itemSelectionChanged, this, &FontChooserDialog::stylePicked);
    connect(m_sizeEdit, &QLineEdit::textEdited, this, &FontChooserDialog::sizeTyped);
    connect(m_sizeList, &QListWidget::itemSelectionChanged, this, &FontChooserDialog::sizePicked);
    connect(m_strikeOutCheck, &QCheckBox::toggled, this, &FontChooserDialog::refresh);
    connect(m_underlineCheck, &QCheckBox::toggled, this, &FontChooserDialog::refresh);
    connect(m_colorCombo, &QComboBox::currentIndexChanged, this, &FontChooserDialog::refresh);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void FontChooserDialog::showFont(const core::FontValue &font)
{
    m_openedFamily = m_catalog.find(font.name());
    // A font that is not installed keeps its own name in the box, where currentFamily recognises
    // it as the opening one.
    m_familyEdit->setText(m_openedFamily.isEmpty() ? font.name() : m_openedFamily);
    selectText(m_familyList, m_openedFamily);

    // The name stays empty because fillStyles compares the two flags only.
    fillStyles({QString(), font.bold(), font.italic()});
    m_openedSizeText = QString::number(font.size());
    // The box must hold the size before fillSizes runs, as that selects the row matching the box.
    m_sizeEdit->setText(m_openedSizeText);
    fillSizes();

    // Checking a box fires refresh at once, while the colour list is still empty and reads as no
    // colour; the refresh at the end of this method settles the result.
    m_strikeOutCheck->setChecked(font.strikeOut());
    m_underlineCheck->setChecked(font.underline());

    const QColor start = font.color();
    // Row 0 carries no data, which currentColor turns into an invalid colour, the value that
    // stands for Automatic.
    m_colorCombo->addItem(swatch(palette().color(QPalette::WindowText)), tr("Automatic"), QVariant());
    for (const BasicColor &c : basicColors)
        m_colorCombo->addItem(swatch(QColor(c.rgb)), tr(c.name), QColor(c.rgb));
    // Black is row 1 and White row 16. findData gives -1 for a colour that is not among them,
    // which then becomes row 17.
    int startRow = start.isValid() ? m_colorCombo->findData(start) : 0;
    if (startRow < 0) {
        // A colour from elsewhere stays on offer, so OK without a change keeps it.
        m_colorCombo->addItem(swatch(start), tr("Custom"), start);
        startRow = m_colorCombo->count() - 1;
    }
    m_colorCombo->setCurrentIndex(startRow);
    // The popup's check column would otherwise cut the longest name short.
    m_colorCombo->view()->setMinimumWidth(m_colorCombo->view()->sizeHintForColumn(0)
                                          + m_colorCombo->iconSize().width() * 2);

    m_familyEdit->selectAll();
    m_familyEdit->setFocus();
    refresh();
}

core::FontValue FontChooserDialog::chosenFont() const
{
    // Starting from the opening font carries over whatever the dialog has no control for. refresh
    // also calls this while a field is half typed; such a field keeps its opening value, so the
    // sample can still be drawn.
    core::FontValue font = m_font;
    const QString family = currentFamily();
    // A family left as it opened keeps its name as it was spelled.
    if (!family.isEmpty() && family.compare(m_openedFamily, Qt::CaseInsensitive) != 0)
        font.setName(family);
    // A size that was not edited is not written back, even when it lies outside the range that
    // typing allows.
    if (sizeAcceptable() && m_sizeEdit->text() != m_openedSizeText)
        font.setSize(m_sizeEdit->text().toInt());
    const FontStyle style = currentStyle();
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(m_underlineCheck->isChecked());
    font.setStrikeOut(m_strikeOutCheck->isChecked());
    font.setColor(currentColor());
    return font;
}

bool FontChooserDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_familyEdit || watched == m_sizeEdit)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            // The cast gives both branches one type, since neither list class derives from the
            // other.
            QAbstractItemView *list =
                watched == m_familyEdit ? static_cast<QAbstractItemView *>(m_familyList) : m_sizeList;
            // sendEvent returns once the list has handled the key, and by then the list's
            // selection handler has rewritten the box. Selecting the text afterwards lets the next
            // typed character replace it.
            QCoreApplication::sendEvent(list, event);
            static_cast<QLineEdit *>(watched)->selectAll();
            // Stops the line edit from handling the same key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FontChooserDialog::showEvent(QShowEvent *event)
{
    // The rows were selected during construction, before the lists had their final height, so they
    // are centred again once the dialog is being shown.
    QDialog::showEvent(event);
    for (QAbstractItemView *list : std::initializer_list<QAbstractItemView *>{m_familyList, m_styleList, m_sizeList}) {
        if (const QModelIndex row = selectedRow(list); row.isValid())
            list->scrollTo(row, QAbstractItemView::PositionAtCenter);
    }
}

void FontChooserDialog::familyTyped(const QString &text)
{
    const QString needle = text.trimmed();
    // While a row is selected currentFamily answers from the list, so this is the family that
    // stood before the keystroke, not the text just typed. It has to be read before the filter can
    // take that row away.
    const QString before = currentFamily();
    {
        // Filtering can drop the selected row and so change the selection; unblocked, that would
        // run familyPicked before the matching row has been chosen.
        const QSignalBlocker blocker(m_familyList);
        // Matches anywhere in the name, so "sans" keeps "DejaVu Sans"; an empty text keeps every
        // family.
        m_familyFilter->setFilterFixedString(needle);
    }
    // Only a complete name selects a row. With "dejavu" the list narrows, but find gives nothing
    // unless a family has just that name, and the selection is cleared.
    selectText(m_familyList, m_catalog.find(needle));
    // Styles and sizes are rebuilt only when another family has been reached. A half-typed name
    // leaves both lists standing, and refresh disables OK.
    if (currentFamily() != before && !currentFamily().isEmpty())
        familyPicked();
    else
        refresh();
}

// Runs on the list's signal, and by a direct call from familyTyped, whose own selection is made
// with signals blocked. Picking a row leaves the filter as it was typed.
void FontChooserDialog::familyPicked()
{
    if (const QModelIndex row = selectedRow(m_familyList); row.isValid()) {
        // Typing "dejavu sans" picks the family without rewriting what is being typed.
        const QString family = row.data().toString();
        if (m_familyEdit->text().trimmed().compare(family, Qt::CaseInsensitive) != 0)
            m_familyEdit->setText(family);
    }
    // Without a family there is nothing to list, so the styles and sizes of the last one stay.
    if (currentFamily().isEmpty()) {
        refresh();
        return;
    }
    // The style is copied out before fillStyles clears the list, so bold italic stays bold italic
    // in the new family under whatever name that has there.
    fillStyles(currentStyle());
    fillSizes();
    refresh();
}

void FontChooserDialog::fillStyles(const FontStyle &wanted)
{
    const QList<FontStyle> styles = m_catalog.styles(currentFamily());
    const QSignalBlocker blocker(m_styleList);
    m_styleList->clear();
    int pick = -1;
    for (const FontStyle &style : styles) {
        auto *item = new QListWidgetItem(style.name, m_styleList);
        item->setData(BoldRole, style.bold);
        item->setData(ItalicRole, style.italic);
        // Compares flags, not names, since one family may say "Oblique" where another says
        // "Italic".
        if (style.bold == wanted.bold && style.italic == wanted.italic)
            pick = m_styleList->row(item);
    }
    // Row 0, the regular style, is the fallback when no row matches.
    m_styleList->setCurrentRow(qMax(pick, 0));
    // With the list's signals blocked stylePicked does not run, so the box is set here.
    m_styleEdit->setText(m_styleList->currentItem() ? m_styleList->currentItem()->text() : QString());
}

void FontChooserDialog::fillSizes()
{
    const QList<int> sizes = m_catalog.sizes(currentFamily());
    {
        // Clearing a list with a selected row would otherwise run sizePicked in the middle of the
        // refill.
        const QSignalBlocker blocker(m_sizeList);
        m_sizeList->clear();
        for (int size : sizes)
            m_sizeList->addItem(QString::number(size));
    }
    // The size in the box outlasts a change of family: 13 stays there even when the list offers
    // only 12 and 14, and then no row is selected.
    selectText(m_sizeList, m_sizeEdit->text());
}

void FontChooserDialog::stylePicked()
{
    if (const QModelIndex row = selectedRow(m_styleList); row.isValid())
        m_styleEdit->setText(row.data().toString());
    refresh();
}

void FontChooserDialog::sizeTyped(const QString &text)
{
    // Rows are matched as text: "012" selects nothing, though it is accepted and read as 12. The
    // blocked signal keeps sizePicked from rewriting the box under the user's typing.
    selectText(m_sizeList, text);
    refresh();
}

void FontChooserDialog::sizePicked()
{
    if (const QModelIndex row = selectedRow(m_sizeList); row.isValid())
        m_sizeEdit->setText(row.data().toString());
    refresh();
}

void FontChooserDialog::refresh()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!currentFamily().isEmpty() && sizeAcceptable());

    const core::FontValue font = chosenFont();
    m_sample->setFont(font.toQFont());
    // Starting from the dialog's palette each time drops the colour of the previous choice when
    // the user returns to Automatic.
    QPalette samplePalette = palette();
    if (font.color().isValid())
        samplePalette.setColor(QPalette::WindowText, font.color());
    m_sample->setPalette(samplePalette);
}

QString FontChooserDialog::currentFamily() const
{
    if (const QModelIndex row = selectedRow(m_familyList); row.isValid())
        return row.data().toString();
    // This lets a font that is not installed be kept: opened on a missing "Foo", the dialog still
    // accepts "foo" and gives back "Foo", while "Fo" gives an empty name and OK is disabled.
    if (m_familyEdit->text().trimmed().compare(m_font.name(), Qt::CaseInsensitive) == 0)
        return m_font.name();
    return {};
}

FontStyle FontChooserDialog::currentStyle() const
{
    if (const QModelIndex row = selectedRow(m_styleList); row.isValid())
        return {row.data().toString(), row.data(BoldRole).toBool(), row.data(ItalicRole).toBool()};
    // Without a selected row the opening style stands.
    return {QString(), m_font.bold(), m_font.italic()};
}

bool FontChooserDialog::sizeAcceptable() const
{
    const QString text = m_sizeEdit->text();
    // An opening size of -12 is accepted as long as its text is unchanged, but -13 is not. The
    // validator also lets through an empty box, a lone "-" and 99999: the first two fail the
    // conversion, the last the range.
    if (text == m_openedSizeText)
        return true;
    bool ok = false;
    const int size = text.toInt(&ok);
    return ok && size >= 1 && size <= MaxTypedSize;
}

QColor FontChooserDialog::currentColor() const
{
    return m_colorCombo->currentData().value<QColor>();
}

} // namespace font_chooser
