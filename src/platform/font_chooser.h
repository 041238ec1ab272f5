// The modal font chooser, behind an interface that tests replace.
#pragma once

#include "board/font_value.h"

class QWidget;

class FontChooser
{
public:
    virtual ~FontChooser() = default;
    // Opens modally on `font`; OK replaces its typeface name, character height, style and
    // colour (its pitch stays) and returns true; Cancel or closing changes nothing.
    virtual bool choose(QWidget *parent, FontValue &font) = 0;

    static FontChooser &instance();
    static void setInstance(FontChooser *chooser);
};
