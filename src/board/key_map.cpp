// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_map.h"

#include "text/cp1252.h"

#include <algorithm>

namespace {

constexpr std::array<CharacterKey, 47> keys = {{
    {1, '~', '`'},  {2, '!', '1'},  {3, '@', '2'},  {4, '#', '3'},   {5, '$', '4'},      {6, '%', '5'},  {7, '^', '6'},
    {8, '&', '7'},  {9, '*', '8'},  {10, '(', '9'}, {11, ')', '0'},  {12, '_', '-'},     {13, '+', '='}, {16, 'Q', 'q'},
    {17, 'W', 'w'}, {18, 'E', 'e'}, {19, 'R', 'r'}, {20, 'T', 't'},  {21, 'Y', 'y'},     {22, 'U', 'u'}, {23, 'I', 'i'},
    {24, 'O', 'o'}, {25, 'P', 'p'}, {26, '{', '['}, {27, '}', ']'},  {28, '\xA6', '\\'}, // the broken bar, not '|'
    {30, 'A', 'a'}, {31, 'S', 's'}, {32, 'D', 'd'}, {33, 'F', 'f'},  {34, 'G', 'g'},     {35, 'H', 'h'}, {36, 'J', 'j'},
    {37, 'K', 'k'}, {38, 'L', 'l'}, {39, ':', ';'}, {40, '"', '\''}, {43, 'Z', 'z'},     {44, 'X', 'x'}, {45, 'C', 'c'},
    {46, 'V', 'v'}, {47, 'B', 'b'}, {48, 'N', 'n'}, {49, 'M', 'm'},  {50, '<', ','},     {51, '>', '.'}, {52, '?', '/'},
}};

} // namespace

namespace key_map {

const std::array<CharacterKey, 47> &characterKeys()
{
    return keys;
}

const CharacterKey *find(int number)
{
    const auto it =
        std::find_if(keys.begin(), keys.end(), [number](const CharacterKey &k) { return k.number == number; });
    return it == keys.end() ? nullptr : &*it;
}

QString caption(char character)
{
    const QChar ch = cp1252::toUnicode(character);
    const QString shown = ch == QLatin1Char('&') ? QStringLiteral("&&") : QString(ch);
    return QLatin1String("  ") + shown + QLatin1String("  ");
}

} // namespace key_map
