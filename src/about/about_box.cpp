// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_box.h"

#include "form/form_builder.h"
#include "platform/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace about {

namespace {

using form::Kind;

constexpr form::Font NoticeFont{"System", 13};
constexpr form::Font NameFont{"Arial", 40, form::Maroon, true};

// The OK button first, so it is first in the tab order; the panel and its labels take no focus.
constexpr form::Control controls[] = {
    {"BitBtn1", Kind::Button, nullptr, 133, 187, 71, 27, QT_TRANSLATE_NOOP("about::TAboutBox", "OK")},
    {"Panel1", Kind::Panel, nullptr, 15, 16, 312, 155},
    {"NoticeLabel1", Kind::Label, "Panel1", 50, 90, 236, 16,
     QT_TRANSLATE_NOOP("about::TAboutBox", "Copyright the Glyphet developers"), NoticeFont, nullptr, nullptr,
     form::Centred},
    {"NoticeLabel2", Kind::Label, "Panel1", 96, 114, 123, 16,
     QT_TRANSLATE_NOOP("about::TAboutBox", "GNU GPL 3 or later"), NoticeFont, nullptr, nullptr, form::Centred},
    {"Version", Kind::Label, "Panel1", 121, 62, 73, 16, QT_TRANSLATE_NOOP("about::TAboutBox", "Version 1.1"),
     NoticeFont, nullptr, nullptr, form::Centred},
    {"Image1", Kind::Picture, "Panel1", 52, 19, 35, 32},
    {"ProgramName", Kind::Label, "Panel1", 94, 11, 166, 46, "Glyphet", NameFont, nullptr, nullptr, form::Centred},
};

} // namespace

// Builds the dialog from the table above and then adds what the table does not hold: the default
// button, its connection and the placement.
TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About"));
    // By the table's figures the panel spans 15 to 327, which leaves the same margin of 15 on the
    // right of a width of 342.
    setFixedSize(342, 230);
    setSizeGripEnabled(false);
    setPalette(QPalette(QColor::fromRgb(form::Silver)));
    setAutoFillBackground(true);
    setFont(form::designFont({"System", 14}));

    // The context has to match the one in the table's QT_TRANSLATE_NOOP marks, or the translations
    // would not be found.
    form::FormBuilder builder(this, "about::TAboutBox");
    builder.build(controls);
    // The button exists only once build() has run, and it is looked up by its name in the table.
    BitBtn1 = builder.get<QPushButton>("BitBtn1");
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    platform::centreOnFirstShowing(this);
}

void TAboutBox::showModal()
{
    exec();
}

// Both exec() and show() come through here. The extra work is done only when a hidden dialog is
// about to appear, and focus returns to OK each time.
void TAboutBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The style finds its OK picture by searching the icon themes: a cost for the first
        // showing, not for start-up.
        if (BitBtn1->icon().isNull())
            BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
        BitBtn1->setFocus();
    }
    QDialog::setVisible(visible);
}

// QDialog sends Escape and the window's close button here. Passing them on to accept() gives every
// way of closing the same result as OK.
void TAboutBox::reject()
{
    accept();
}

} // namespace about
