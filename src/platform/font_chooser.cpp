#include "platform/font_chooser.h"

namespace {

class NoChooser final : public FontChooser
{
public:
    bool choose(QWidget *, FontValue &) override { return false; }
};

FontChooser *current = nullptr;

} // namespace

FontChooser &FontChooser::instance()
{
    static NoChooser none;
    return current ? *current : none;
}

void FontChooser::setInstance(FontChooser *chooser)
{
    current = chooser;
}
