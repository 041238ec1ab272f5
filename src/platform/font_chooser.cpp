#include "platform/font_chooser.h"

#include "platform/font_chooser_dialog.h"

namespace {

class DialogFontChooser final : public FontChooser
{
public:
    bool choose(QWidget *parent, FontValue &font) override
    {
        FontChooserDialog dialog(font, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        font = dialog.chosenFont();
        return true;
    }
};

FontChooser *current = nullptr;

} // namespace

FontChooser &FontChooser::instance()
{
    static DialogFontChooser real;
    return current ? *current : real;
}

void FontChooser::setInstance(FontChooser *chooser)
{
    current = chooser;
}
