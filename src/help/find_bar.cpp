// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/find_bar.h"

#include "form/clear_button.h"
#include "help/folded_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>

#include <algorithm>

namespace help {

namespace {

// The buttons show only an icon, so the same text serves as the tooltip and as the name a screen
// reader speaks. The object name is a fixed identifier and is not translated.
QToolButton *makeButton(QWidget *parent, const QIcon &icon, const QString &text, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(icon);
    button->setToolTip(text);
    button->setAccessibleName(text);
    button->setAutoRaise(true);
    return button;
}

} // namespace

FindBar::FindBar(QTextBrowser *view, QWidget *parent)
    : QWidget(parent)
    , view(view)
    , findText(new QLineEdit(this))
    , notFound(new QLabel(tr("Not found"), this))
{
    setObjectName(QStringLiteral("findBar"));
    auto *label = new QLabel(tr("&Find:"), this);
    // The label's "&F" mnemonic moves the focus to its buddy, the find box.
    label->setBuddy(findText);
    findText->setObjectName(QStringLiteral("findText"));
    findText->setClearButtonEnabled(true);
    form::nameClearButton(findText, tr("Clear the text to find"));
    // The filter sees the box's key presses before the box does, which lets eventFilter() take
    // Enter and Escape.
    findText->installEventFilter(this);
    notFound->setObjectName(QStringLiteral("notFound"));
    notFound->hide();
    QToolButton *previous = makeButton(this, style()->standardIcon(QStyle::SP_ArrowUp), tr("Previous"), "findPrevious");
    QToolButton *next = makeButton(this, style()->standardIcon(QStyle::SP_ArrowDown), tr("Next"), "findNext");
    QToolButton *done =
        makeButton(this, style()->standardIcon(QStyle::SP_TitleBarCloseButton), tr("Close the find bar"), "findClose");

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->addWidget(label);
    row->addWidget(findText, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(notFound);
    row->addStretch();
    row->addWidget(done);

    // textEdited comes only from the user's edits, not from setText(). Searching from the
    // selection's start keeps a match in place: with "he" selected at 10, typing "l" searches from
    // 10 again and can give "hel" there.
    connect(findText, &QLineEdit::textEdited, this, [this] { find(false, true); });
    connect(previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(done, &QToolButton::clicked, this, &FindBar::close);
    // Hidden explicitly, so that showing the parent does not show the bar; open() does that.
    hide();
}

void FindBar::open()
{
    show();
    findText->setFocus(Qt::ShortcutFocusReason);
    findText->selectAll();
}

// Hides QWidget::close(), which is not virtual: only calls made through a FindBar come here.
void FindBar::close()
{
    hide();
    // The last result is cleared too, so that the bar does not open again with an old one.
    notFound->hide();
    findText->setAccessibleDescription(QString());
    view->setFocus(Qt::OtherFocusReason);
}

QString FindBar::text() const
{
    return findText->text();
}

bool FindBar::findNext()
{
    return find(false, false);
}

bool FindBar::findPrevious()
{
    return find(true, false);
}

// Enter finds the next place, Shift+Enter the previous one, and Escape closes the bar.
bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != findText || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is consumed whether or not the text is found, so the line edit does not also act
        // on it.
        find(key->modifiers() & Qt::ShiftModifier, false);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

// Static, so that a caller without a bar's text can use it on any view. When nothing is found the
// view's cursor and selection stay as they were.
bool FindBar::select(QTextBrowser *view, const QString &wanted, qsizetype from, bool backwards)
{
    // Places in the raw text are document positions, so they can be given to the cursor unchanged.
    const folded_text::Place place = folded_text::find(view->document()->toRawText(), wanted, from, backwards);
    if (!place.found())
        return false;
    QTextCursor cursor(view->document());
    cursor.setPosition(int(place.start));
    cursor.setPosition(int(place.start + place.length), QTextCursor::KeepAnchor);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    return true;
}

// As the text is typed the match grows where it stands; Next and Previous move past it. At the
// end of the topic the search goes on from its other end.
bool FindBar::find(bool backwards, bool fromSelectionStart)
{
    const QString wanted = findText->text();
    const QTextCursor cursor = view->textCursor();
    bool found = false;
    if (!wanted.isEmpty()) {
        // Next starts from the end of the selection and so passes the match shown. Previous starts
        // from its beginning, since a backward search takes only places that start before that
        // point.
        const qsizetype from = backwards || fromSelectionStart ? cursor.selectionStart() : cursor.selectionEnd();
        // The second search runs only when the first finds nothing: forwards it starts at 0,
        // backwards at characterCount(), which lies past the last character. A text that stands
        // only once is thus found again at the same place.
        found = select(view, wanted, from, backwards)
            || select(view, wanted, backwards ? view->document()->characterCount() : 0, backwards);
    }
    if (!found) {
        // Without this an earlier match would stay selected as if it answered the new text. The
        // cursor keeps its position, and the next search goes on from there.
        QTextCursor none = cursor;
        none.clearSelection();
        view->setTextCursor(none);
    }
    notFound->setVisible(!found && !wanted.isEmpty());
    describeResult(found);
    return found;
}

// A screen reader speaks the find box's description as it changes: which place of how many, or
// that there is none.
void FindBar::describeResult(bool found)
{
    const QString wanted = findText->text();
    QString result;
    if (!found && !wanted.isEmpty()) {
        result = notFound->text();
    } else if (found) {
        const QList<folded_text::Place> places = folded_text::findAll(view->document()->toRawText(), wanted);
        const qsizetype start = view->textCursor().selectionStart();
        // The places up to the one shown; one found inside another counts as that one.
        const auto upTo = std::count_if(places.begin(), places.end(),
                                        [start](const folded_text::Place &place) { return place.start <= start; });
        // With places at 3, 10 and 20 and the selection at 10, two places start at or before it,
        // giving "2 of 3".
        result = tr("%1 of %2").arg(std::max<qsizetype>(upTo, 1)).arg(places.size());
    }
    if (findText->accessibleDescription() != result)
        findText->setAccessibleDescription(result); // each setting is spoken
}

} // namespace help
