// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/statement.h"

#include "text/cp1252.h"

namespace writer {

namespace {

// The opening quote is part of the match, so the name starts right after it; case and spacing must
// be exact.
const QString fontOpening = QStringLiteral("[Font \"");
const QString editPaste = QStringLiteral("[EditPaste]");

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0);
}

// ASCII digits only: QChar::isDigit would also take the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Digits, optionally a point and one or two more digits; nothing else, not even a sign.
bool readPoints(QStringView text, double *points)
{
    const qsizetype dot = text.indexOf(u'.');
    const QStringView whole = dot < 0 ? text : text.first(dot);
    const QStringView fraction = dot < 0 ? QStringView() : text.sliced(dot + 1);
    // Three whole digits are enough for 999. "10.5" passes; ".5", "12." and "1.234" do not, and in
    // "1.2.3" the second point fails the digit check below.
    if (whole.isEmpty() || whole.size() > 3 || (dot >= 0 && (fraction.isEmpty() || fraction.size() > 2)))
        return false;
    for (QChar c : whole)
        if (!isDigit(c))
            return false;
    for (QChar c : fraction)
        if (!isDigit(c))
            return false;
    bool ok = false;
    *points = text.toString().toDouble(&ok);
    return ok;
}

} // namespace

Statement Statement::refused(const QString &text, const QString &why, const char *failure)
{
    // The kind stays Refused, the member's default, so only the text and the reasons are filled
    // in.
    Statement s;
    s.m_text = text;
    s.m_error = why;
    s.m_failure = failure;
    return s;
}

Statement Statement::parse(const QByteArray &data)
{
    // Without a zero byte the whole data is the text.
    const qsizetype end = data.indexOf('\0');
    const QString text = text::cp1252::toUnicode(end < 0 ? data : data.first(end));

    if (text == editPaste) {
        Statement s;
        s.m_kind = Kind::EditPaste;
        s.m_text = text;
        return s;
    }
    if (!text.startsWith(fontOpening))
        return refused(text, QStringLiteral("not a statement the bridge carries out"));

    const qsizetype nameStart = fontOpening.size();
    // The first quote after the opening ends the name, so a name can never hold one.
    const qsizetype nameEnd = text.indexOf(u'"', nameStart);
    if (nameEnd < 0)
        return refused(text, QStringLiteral("the font name has no closing quote"));
    const QString name = text.sliced(nameStart, nameEnd - nameStart);
    // Trimmed for this test only: a name with blanks around it is kept as sent.
    if (name.trimmed().isEmpty())
        return refused(text, QStringLiteral("the font name is empty"));
    if (name.size() > maxNameBytes)
        return refused(text, QStringLiteral("the font name is longer than %1 bytes").arg(maxNameBytes));
    for (QChar c : name)
        if (isControl(c))
            return refused(text, QStringLiteral("the font name holds a control character"));

    // The length is tested first, so at() stays in range and sizeStart is at most the text's size.
    if (nameEnd + 1 >= text.size() || text.at(nameEnd + 1) != u',')
        return refused(text, QStringLiteral("a comma and a size must follow the font name"));
    const qsizetype sizeStart = nameEnd + 2;
    const qsizetype close = text.indexOf(u']', sizeStart);
    if (close < 0)
        return refused(text, QStringLiteral("the statement has no closing bracket"));
    // The first bracket must be the last character, so a second statement or a line end after it
    // is refused.
    if (close != text.size() - 1)
        return refused(text, QStringLiteral("text follows the statement"));

    double points = 0;
    // A view into text, without a copy. For [Font "A",] it is empty, which readPoints refuses.
    QStringView size = QStringView(text).sliced(sizeStart, close - sizeStart);
    while (size.startsWith(u' '))
        size = size.sliced(1);
    while (size.endsWith(u' '))
        size.chop(1);
    // In the user's words: the size is what the user typed in the Preferences.
    if (!readPoints(size, &points))
        return refused(text, QStringLiteral("\"%1\" is not a size in points").arg(size.left(32)));
    // The form alone does not keep the range: 0.99 and 999.5 get this far and are refused here.
    if (points < minPoints || points > maxPoints)
        return refused(text,
                       QStringLiteral("%1 points is not a size between %2 and %3")
                           .arg(size.left(32))
                           .arg(minPoints)
                           .arg(maxPoints));

    Statement s;
    s.m_kind = Kind::Font;
    s.m_text = text;
    s.m_fontName = name;
    s.m_points = points;
    return s;
}

} // namespace writer
