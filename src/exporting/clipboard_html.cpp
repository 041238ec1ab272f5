// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/clipboard_html.h"

#include <cmath>

namespace exporting {

namespace clipboard_html {

namespace {

constexpr double LargestSize = 1638;

// A CSS string in single quotes. Readers disagree on CSS escapes (Qt's reads "\\C" as a form
// feed), so the characters that would need one are left out: the quote, the backslash and the
// control characters, none of which a real family name holds. All else stays, ";" included,
// as it cannot end a quoted string.
QString cssString(const QString &value)
{
    QString out = QStringLiteral("'");
    for (const QChar c : value) {
        if (c != u'\'' && c != u'\\' && c.category() != QChar::Other_Control)
            out += c;
    }
    return out + u'\'';
}

} // namespace

double pointSize(const QString &exportSizeText, double fallbackPoints)
{
    bool ok = false;
    const double size = exportSizeText.trimmed().toDouble(&ok);
    if (ok && std::isfinite(size) && size > 0 && size <= LargestSize)
        return size;
    return fallbackPoints > 0 && fallbackPoints <= LargestSize ? fallbackPoints : 0;
}

QString phrase(const QString &family, double pointSize, const QString &text)
{
    QString style = QStringLiteral("font-family:") + cssString(family);
    if (pointSize > 0)
        style += QStringLiteral(";font-size:%1pt").arg(pointSize);
    style += QStringLiteral(";white-space:pre-wrap");

    QString body = text.toHtmlEscaped();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\n', QStringLiteral("<br>"));
    // In no language (zxx), which Writer takes for every kind of script: AutoCorrect and the
    // spelling check leave the phrase as it is.
    return QStringLiteral("<meta charset=\"utf-8\"><span lang=\"zxx\" style=\"%1\">%2</span>")
        .arg(style.toHtmlEscaped(), body);
}

} // namespace clipboard_html

} // namespace exporting
