/*
 * Puts one phrase on the clipboard in two formats first, then queues the link's three commands, so
 * the paste finds the phrase already there.
 */
#include "export/export_phrase.h"

#include "export/clipboard_html.h"
#include "export/commands.h"
#include "export/word_link.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void exportPhrase(const QString &text, const QString &keyboardFontName, const ExportBoxes &boxes,
                  double fallbackPoints, WordLink *link)
{
    // The link's paste takes the text alone; the HTML is for a paste by hand.
    auto *mime = new QMimeData;
    mime->setText(text);
    mime->setHtml(clipboard_html::phrase(keyboardFontName, clipboard_html::pointSize(boxes.exportSize, fallbackPoints),
                                         text));
    // The clipboard takes ownership of mime, so it must not be deleted or touched after this call.
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);

    if (link) {
        // Order matters: the paste takes the font set just before it, and the base font comes
        // last.
        link->execute(exportFontCommand(keyboardFontName, boxes.exportSize), false);
        link->execute(pasteCommand(), false);
        link->execute(baseFontCommand(boxes.baseFont, boxes.baseSize), false);
    }
}
