// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/export_phrase.h"

#include "exporting/clipboard_html.h"
#include "exporting/clipboard_rtf.h"
#include "exporting/commands.h"
#include "word_link/word_link.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace exporting {

void exportPhrase(const QString &text, const QString &keyboardFontName, bool symbolFace, const ExportBoxes &boxes,
                  double fallbackPoints, word_link::WordLink *link)
{
    // The link's paste takes the text alone; the RTF and the HTML are for a paste by hand (word
    // processors keep the font of the RTF, mail programs take the HTML).
    auto *mime = new QMimeData;
    mime->setText(text);
    const double points = clipboard_html::pointSize(boxes.exportSize, fallbackPoints);
    mime->setData(QStringLiteral("text/rtf"), clipboard_rtf::phrase(keyboardFontName, symbolFace, points, text));
    mime->setHtml(clipboard_html::phrase(keyboardFontName, points, text));
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);

    if (link) {
        link->execute(exportFontCommand(keyboardFontName, boxes.exportSize));
        link->execute(pasteCommand());
        link->execute(baseFontCommand(boxes.baseFont, boxes.baseSize));
    }
}

} // namespace exporting
