// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/design.h"

namespace board {

namespace design {

namespace {

using enum KeyKind;

constexpr Key keyTable[] = {
    {1, 1, 16, 42, Character, nullptr},
    {2, 1, 56, 42, Character, nullptr},
    {3, 1, 97, 41, Character, nullptr},
    {4, 1, 137, 41, Character, nullptr},
    {5, 1, 177, 41, Character, nullptr},
    {6, 1, 217, 41, Character, nullptr},
    {7, 1, 257, 41, Character, nullptr},
    {8, 1, 297, 41, Character, nullptr},
    {9, 1, 337, 40, Character, nullptr},
    {10, 1, 376, 39, Character, nullptr},
    {11, 1, 414, 41, Character, nullptr},
    {12, 1, 454, 41, Character, nullptr},
    {13, 1, 494, 41, Character, nullptr},
    {14, 1, 534, 59, Back, QT_TRANSLATE_NOOP("board::TGlyphet", "back")},

    {15, 2, 16, 57, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "tab")},
    {16, 2, 72, 41, Character, nullptr},
    {17, 2, 112, 41, Character, nullptr},
    {18, 2, 152, 41, Character, nullptr},
    {19, 2, 192, 41, Character, nullptr},
    {20, 2, 232, 41, Character, nullptr},
    {21, 2, 272, 41, Character, nullptr},
    {22, 2, 312, 41, Character, nullptr},
    {23, 2, 352, 41, Character, nullptr},
    {24, 2, 392, 41, Character, nullptr},
    {25, 2, 432, 41, Character, nullptr},
    {26, 2, 472, 41, Character, nullptr},
    {27, 2, 512, 41, Character, nullptr},
    {28, 2, 552, 41, Character, nullptr},

    {29, 3, 16, 73, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "caps")},
    {30, 3, 88, 41, Character, nullptr},
    {31, 3, 128, 41, Character, nullptr},
    {32, 3, 168, 41, Character, nullptr},
    {33, 3, 208, 41, Character, nullptr},
    {34, 3, 248, 41, Character, nullptr},
    {35, 3, 288, 41, Character, nullptr},
    {36, 3, 328, 41, Character, nullptr},
    {37, 3, 368, 41, Character, nullptr},
    {38, 3, 408, 41, Character, nullptr},
    {39, 3, 448, 41, Character, nullptr},
    {40, 3, 488, 41, Character, nullptr},
    {41, 3, 528, 65, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "enter")},

    {42, 4, 16, 97, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "shift")},
    {43, 4, 112, 41, Character, nullptr},
    {44, 4, 152, 41, Character, nullptr},
    {45, 4, 192, 41, Character, nullptr},
    {46, 4, 232, 41, Character, nullptr},
    {47, 4, 272, 41, Character, nullptr},
    {48, 4, 312, 41, Character, nullptr},
    {49, 4, 352, 41, Character, nullptr},
    {50, 4, 391, 42, Character, nullptr},
    {51, 4, 432, 41, Character, nullptr},
    {52, 4, 472, 41, Character, nullptr},
    {53, 4, 512, 81, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "shift")},

    {54, 5, 16, 65, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "cntrl")},
    {55, 5, 80, 73, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "alt")},
    {56, 5, 152, 305, Space, QT_TRANSLATE_NOOP("board::TGlyphet", "space")},
    {57, 5, 456, 73, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "alt")},
    {58, 5, 528, 65, Inert, QT_TRANSLATE_NOOP("board::TGlyphet", "cntrl")},
};

constexpr Key isoKeyDesign{59, 4, 72, 41, Character, nullptr};

constexpr Place isoPlaceTable[] = {
    {28, 3, 512, 41}, {29, 3, 16, 57},     {30, 3, 72, 41},  {31, 3, 112, 41}, {32, 3, 152, 41}, {33, 3, 192, 41},
    {34, 3, 232, 41}, {35, 3, 272, 41},    {36, 3, 312, 41}, {37, 3, 352, 41}, {38, 3, 392, 41}, {39, 3, 432, 41},
    {40, 3, 472, 41}, {41, 2, 552, 41, 2}, {42, 4, 16, 57},  {59, 4, 72, 41},
};

using form::Kind;

constexpr form::Font ExportFont{"System", 19, form::Purple};
constexpr form::Font CommandFont{"System", 19, form::Purple, true};
constexpr form::Font NameFont{"Arial", 32, form::Red, true};
constexpr form::Font CaseFont{"System", 8, form::Black, true};
constexpr form::Font DirectionFont{"System", 13, form::Black, true, true};
constexpr form::Font SizeFont{"System", 8, form::Black, true};
constexpr form::Font SizeBoxFont{"System", 12, form::Black, true};
constexpr form::Font PhraseFont{"System", 19, form::Maroon};
using form::NoFont;

// The spoken names and descriptions are for the controls that have no caption of their own or
// whose caption does not say what they do; the keys' are the window's. The command buttons'
// captions are fitted, as a translated one may be longer than the button.
constexpr form::Control controlTable[] = {
    {"SendPhrase", Kind::Button, nullptr, 254, 26, 85, 42, QT_TRANSLATE_NOOP("board::TGlyphet", "Export"), ExportFont,
     nullptr, ExportUnlinkedText, form::FittedAlike},
    {"Clr", Kind::Button, nullptr, 338, 26, 86, 42, QT_TRANSLATE_NOOP("board::TGlyphet", "Clear"), CommandFont, nullptr,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Empties the phrase"), form::FittedAlike},
    {"FontButton", Kind::Button, nullptr, 422, 26, 86, 42, QT_TRANSLATE_NOOP("board::TGlyphet", "Font"), CommandFont,
     nullptr, QT_TRANSLATE_NOOP("board::TGlyphet", "Chooses the font the keys and the phrase are shown in"),
     form::FittedAlike},
    {"Closebutton", Kind::Button, nullptr, 507, 26, 86, 42, QT_TRANSLATE_NOOP("board::TGlyphet", "Exit"), CommandFont,
     nullptr, QT_TRANSLATE_NOOP("board::TGlyphet", "Keeps the export font, the size and the direction, and quits"),
     form::FittedAlike},

    {"Panel1", Kind::Panel, nullptr, 16, 26, 191, 42, nullptr, NoFont},
    {"Image1", Kind::Picture, "Panel1", 10, 6, 32, 30, nullptr, NoFont, "Glyphet",
     QT_TRANSLATE_NOOP("board::TGlyphet", "The application's icon")},
    {"ProgramNameLabel", Kind::Label, "Panel1", 46, 2, 133, 37, "Glyphet", NameFont},

    {"BackgroundGreekPanel", Kind::Panel, nullptr, 48, 355, 234, 30, nullptr, NoFont},
    {"Bevel1", Kind::Bevel, "BackgroundGreekPanel", 116, -2, 6, 40, nullptr, NoFont},
    {"Upper", Kind::RadioButton, "BackgroundGreekPanel", 9, 6, 105, 17,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Upper Case"), CaseFont, nullptr,
     QT_TRANSLATE_NOOP("board::TGlyphet", "The keys show and insert their upper-case characters")},
    {"Lower", Kind::RadioButton, "BackgroundGreekPanel", 131, 6, 100, 17,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Lower Case"), CaseFont, nullptr,
     QT_TRANSLATE_NOOP("board::TGlyphet", "The keys show and insert their lower-case characters")},

    {"Panel2", Kind::Panel, nullptr, 325, 355, 234, 30, nullptr, NoFont},
    {"Bevel2", Kind::Bevel, "Panel2", 116, -9, 6, 40, nullptr, NoFont},
    {"RightToLeftCheckBox", Kind::CheckBox, "Panel2", 8, 5, 108, 20,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Right To Left"), DirectionFont, nullptr,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Adds and deletes characters at the start of the phrase")},
    {"SizeLabel", Kind::Label, "Panel2", 130, 6, 29, 16, QT_TRANSLATE_NOOP("board::TGlyphet", "Size"), SizeFont},
    {"SelectSizeEditBox", Kind::EditBox, "Panel2", 166, 3, 38, 23, "", SizeBoxFont,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Size"),
     QT_TRANSLATE_NOOP("board::TGlyphet",
                       "The size of the keys' font in points; Up and Down change it by one, Page Up and "
                       "Page Down by ten")},
    {"SelectSizeSpinButton", Kind::Custom, "Panel2", 205, 3, 21, 23, nullptr, NoFont,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Size arrows"),
     QT_TRANSLATE_NOOP("board::TGlyphet",
                       "The up arrow enlarges the keys' font by one point, the down arrow shrinks it")},

    {"OutputMemo1", Kind::Custom, nullptr, 21, 292, 568, 55, "OutputMemo1", PhraseFont,
     QT_TRANSLATE_NOOP("board::TGlyphet", "Phrase"),
     QT_TRANSLATE_NOOP("board::TGlyphet", "The phrase being composed, in the keyboard font")},
};

constexpr const char *tabTable[] = {
    "BitBtn1",
    "BitBtn2",
    "BitBtn3",
    "BitBtn4",
    "BitBtn5",
    "BitBtn6",
    "BitBtn7",
    "BitBtn8",
    "BitBtn9",
    "BitBtn10",
    "BitBtn11",
    "BitBtn12",
    "BitBtn13",
    "BitBtn14",
    "BitBtn16",
    "BitBtn17",
    "BitBtn18",
    "BitBtn19",
    "BitBtn20",
    "BitBtn21",
    "BitBtn22",
    "BitBtn23",
    "BitBtn24",
    "BitBtn25",
    "BitBtn26",
    "BitBtn27",
    "BitBtn28",
    "BitBtn30",
    "BitBtn31",
    "BitBtn32",
    "BitBtn33",
    "BitBtn34",
    "BitBtn35",
    "BitBtn36",
    "BitBtn37",
    "BitBtn38",
    "BitBtn39",
    "BitBtn40",
    "BitBtn43",
    "BitBtn44",
    "BitBtn45",
    "BitBtn46",
    "BitBtn47",
    "BitBtn48",
    "BitBtn49",
    "BitBtn50",
    "BitBtn51",
    "BitBtn52",
    "BitBtn56",
    "Upper",
    "Lower",
    "Clr",
    "RightToLeftCheckBox",
    "SelectSizeEditBox",
    "FontButton",
    "Closebutton",
    "SendPhrase",
    "OutputMemo1",
};

} // namespace

std::span<const Key> keys()
{
    return keyTable;
}

const Key &isoKey()
{
    return isoKeyDesign;
}

std::span<const Place> isoPlaces()
{
    return isoPlaceTable;
}

std::span<const form::Control> controls()
{
    return controlTable;
}

std::span<const char *const> tabOrder()
{
    return tabTable;
}

} // namespace design

} // namespace board
