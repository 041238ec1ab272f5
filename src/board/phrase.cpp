// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/phrase.h"

namespace phrase {

QByteArray inserted(const QByteArray &phrase, char character, bool rightToLeft)
{
    QByteArray joined = rightToLeft ? character + phrase : phrase + character;
    joined.truncate(MaxLength);
    return joined;
}

QByteArray removed(const QByteArray &phrase, bool rightToLeft)
{
    // Without this check, left() below would be asked for -1 bytes.
    if (phrase.isEmpty())
        return phrase;
    // "abc" becomes "bc" with rightToLeft and "ab" without it.
    return rightToLeft ? phrase.mid(1) : phrase.left(phrase.size() - 1);
}

} // namespace phrase
