// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/key_map.h"

#include "text/cp1252.h"

#include <algorithm>

namespace board {

namespace {

// Ties each character key's number to its two Windows-1252 bytes, its caption and its place on a
// keyboard. The tables are filled once and stay constant, so the references and pointers handed
// out remain valid while the program runs. Numbers, not table indexes, identify a key, since they
// have gaps: 13 is followed by 16.
constexpr std::array<CharacterKey, 47> keys = {{
    {1, '~', '`'},  {2, '!', '1'},  {3, '@', '2'},  {4, '#', '3'},   {5, '$', '4'},      {6, '%', '5'},  {7, '^', '6'},
    {8, '&', '7'},  {9, '*', '8'},  {10, '(', '9'}, {11, ')', '0'},  {12, '_', '-'},     {13, '+', '='}, {16, 'Q', 'q'},
    {17, 'W', 'w'}, {18, 'E', 'e'}, {19, 'R', 'r'}, {20, 'T', 't'},  {21, 'Y', 'y'},     {22, 'U', 'u'}, {23, 'I', 'i'},
    {24, 'O', 'o'}, {25, 'P', 'p'}, {26, '{', '['}, {27, '}', ']'},  {28, '\xA6', '\\'}, // the broken bar, not '|'
    {30, 'A', 'a'}, {31, 'S', 's'}, {32, 'D', 'd'}, {33, 'F', 'f'},  {34, 'G', 'g'},     {35, 'H', 'h'}, {36, 'J', 'j'},
    {37, 'K', 'k'}, {38, 'L', 'l'}, {39, ':', ';'}, {40, '"', '\''}, {43, 'Z', 'z'},     {44, 'X', 'x'}, {45, 'C', 'c'},
    {46, 'V', 'v'}, {47, 'B', 'b'}, {48, 'N', 'n'}, {49, 'M', 'm'},  {50, '<', ','},     {51, '>', '.'}, {52, '?', '/'},
}};

const std::array<CharacterKey, 48> withIsoKey = [] {
    std::array<CharacterKey, 48> all{};
    std::copy(keys.begin(), keys.end(), all.begin());
    // The extra key stays last, where KeySet takes it with back(). Its zero bytes mean that it has
    // no characters of its own; only a layout gives it some.
    all.back() = {key_map::IsoKey, 0, 0};
    return all;
}();

} // namespace

namespace key_map {

const std::array<CharacterKey, 47> &characterKeys()
{
    return keys;
}

const std::array<CharacterKey, 48> &layoutKeys()
{
    return withIsoKey;
}

const CharacterKey *find(int number)
{
    const auto it = std::find_if(withIsoKey.begin(), withIsoKey.end(),
                                 [number](const CharacterKey &k) { return k.number == number; });
    return it == withIsoKey.end() ? nullptr : &*it;
}

QString caption(char character)
{
    // Bytes go through Windows-1252 first, so key 28's 0xA6 is captioned with the broken bar.
    return caption(QString(text::cp1252::toUnicode(character)));
}

QString caption(const QString &characters)
{
    QString shown = characters;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QLatin1String("  ") + shown + QLatin1String("  ");
}

QByteArray position(int number)
{
    const auto numbered = [](const char *row, int n) {
        return QByteArray(row) + QByteArray::number(n).rightJustified(2, '0');
    };
    if (number == 1)
        return "TLDE";
    // Key 1 has to be handled before this test, or it would come out as "AE00". Key 13 gives 13 -
    // 1 = 12, so "AE12".
    if (number <= 13)
        return numbered("AE", number - 1);
    if (number >= 16 && number <= 27)
        return numbered("AD", number - 15);
    if (number == 28)
        return "BKSL";
    if (number == IsoKey)
        return "LSGT";
    if (number >= 30 && number <= 40)
        return numbered("AC", number - 29);
    if (number >= 43 && number <= 52)
        return numbered("AB", number - 42);
    // Numbers between the rows, such as 14, 29 or 41, have no character place and give an empty
    // array.
    return {};
}

} // namespace key_map

} // namespace board
