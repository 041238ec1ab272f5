#include "about/about_box.h"

#include "form/app_icon.h"
#include "platform/window_placement.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const QColor silver(0xC0, 0xC0, 0xC0);
const QColor maroon(0x80, 0x00, 0x00);

QFont pixelFont(const QString &family, int pixels, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel *makeLabel(QWidget *panel, const char *name, const QString &text, const QRect &bounds,
                  const QFont &font)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(bounds);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(342, 230);
    setSizeGripEnabled(false);
    setPalette(QPalette(silver));
    setAutoFillBackground(true);
    setFont(pixelFont(QStringLiteral("System"), 14));

    // Declared first, so it is first in the tab order; the panel and its labels take no focus.
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(133, 187, 71, 27);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(15, 16, 312, 155);
    // A two-pixel sunken panel: outer and inner bevel both lowered.
    Panel1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    Panel1->setFocusPolicy(Qt::NoFocus);
    Panel1->setAutoFillBackground(true);

    const QFont notice = pixelFont(QStringLiteral("System"), 13);
    NoticeLabel1 = makeLabel(Panel1, "NoticeLabel1", QStringLiteral("\u00A9 2026 the Glyphet developers"),
                             QRect(50, 90, 236, 16), notice);
    NoticeLabel2 = makeLabel(Panel1, "NoticeLabel2", QStringLiteral("Free software"),
                             QRect(96, 114, 123, 16), notice);
    Version = makeLabel(Panel1, "Version", QStringLiteral("Version 1.1"), QRect(121, 62, 73, 16), notice);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(52, 19, 35, 32);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);
    Image1->setPixmap(glyphetIconPixmap32());

    ProgramName = makeLabel(Panel1, "ProgramName", QStringLiteral("Glyphet"), QRect(94, 11, 166, 46),
                            pixelFont(QStringLiteral("Arial"), 40, true));
    QPalette palette = ProgramName->palette();
    palette.setColor(QPalette::WindowText, maroon);
    ProgramName->setPalette(palette);
}

void TAboutBox::showModal()
{
    exec();
}

void TAboutBox::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (!shownBefore) {
            // The style finds its OK picture by searching the icon themes: a cost for the first
            // showing, not for start-up.
            BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
            centreOnScreen(this);
        }
        else
            move(lastPosition);
        shownBefore = true;
        BitBtn1->setFocus();
    } else if (!visible && isVisible()) {
        lastPosition = pos();
    }
    QDialog::setVisible(visible);
}

void TAboutBox::reject()
{
    accept();
}

