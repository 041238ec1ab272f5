#include "app/application.h"

#include "about/about_box.h"
#include "about/app_icon.h"
#include "about/help_command.h"
#include "app/first_frame.h"
#include "app/frame_probe.h"
#include "board/glyphet_window.h"
#include "export/word_link.h"
#include "platform/message_box.h"
#include "preferences/preferences_dialog.h"
#include "settings/ini_file.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

const QString BaseFont = QStringLiteral("BaseFont");
const QString ExportFont = QStringLiteral("ExportFont");
const QString ScreenFontSize = QStringLiteral("ScreenFontSize");
const QString RightToLeft = QStringLiteral("RightToLeft");
const QString Font = QStringLiteral("Font");
const QString Size = QStringLiteral("Size");
const QString Checked = QStringLiteral("Checked");

// Sizes are 16-bit: the low 16 bits of what the file holds.
qint16 low16(qint32 value)
{
    return static_cast<qint16>(static_cast<quint16>(value & 0xFFFF));
}

} // namespace

GlyphetApplication::GlyphetApplication() = default;

GlyphetApplication::~GlyphetApplication()
{
    // The dialogs go before the main window, which owns the link.
    m_preferences.reset();
    m_aboutBox.reset();
    m_glyphet.reset();
}

void GlyphetApplication::startUp()
{
    QApplication::setApplicationName(QStringLiteral("Glyphet1.1"));
    QApplication::setWindowIcon(glyphetIcon());

    m_preferences = std::make_unique<TPreferences>([this]() -> TGlyphet & { return glyphet(); });
    m_frameProbe.reset(FrameProbe::fromEnvironment(nullptr));
    if (m_frameProbe)
        m_frameProbe->watch(m_preferences.get(), "preferences");

    const IniFile ini;
    m_preferences->baseFont().setName(ini.readString(BaseFont, Font, QStringLiteral("System")));
    m_preferences->baseFont().setSize(low16(ini.readInteger(BaseFont, Size, 12)));
    m_preferences->exportFont().setName(ini.readString(ExportFont, Font, QStringLiteral("System")));
    m_preferences->exportFont().setSize(low16(ini.readInteger(ExportFont, Size, 12)));
    m_screenFontSize = low16(ini.readInteger(ScreenFontSize, Size, 12));
    m_rightToLeft = ini.readBool(RightToLeft, Checked, false);
}

TGlyphet &GlyphetApplication::glyphet()
{
    if (!m_glyphet)
        buildKeyboard();
    return *m_glyphet;
}

TAboutBox &GlyphetApplication::aboutBox()
{
    // Its style icon comes from a search of the icon themes: paid when About is first chosen.
    if (!m_aboutBox)
        m_aboutBox = std::make_unique<TAboutBox>();
    return *m_aboutBox;
}

void GlyphetApplication::buildKeyboard()
{
    m_glyphet = std::make_unique<TGlyphet>();
    if (m_frameProbe)
        m_frameProbe->watch(m_glyphet.get(), "keyboard");
    if (!m_glyphet->link())
        m_glyphet->setLink(new WordLink);

    BoardServices services;
    services.exit = [this] { ClosebuttonClick(); };
    services.showPreferences = [this] { m_preferences->exec(); };
    services.showAbout = [this] { aboutBox().showModal(); };
    services.showHelp = [this] { requestHelpContents(m_glyphet.get()); };
    services.exportTexts = [this] {
        return std::array<QString, 3>{m_preferences->baseFontText(), m_preferences->baseFontSizeText(),
                                      m_preferences->exportFontSizeText()};
    };
    services.exportFont = [this] { return m_preferences->exportFont(); };
    services.setExportFontName = [this](const QString &name) { m_preferences->exportFont().setName(name); };
    m_glyphet->setServices(std::move(services));

    m_glyphet->setScreenFontSize(m_screenFontSize);
    m_glyphet->setRightToLeft(m_rightToLeft);
    m_glyphet->setLowerCase();
}

void GlyphetApplication::showStartUpDialog()
{
    // The keyboard window is built while the dialog is on screen, not before its first frame.
    const QPointer<FirstFrame> build = FirstFrame::watch(m_preferences.get(), [this] {
        QTimer::singleShot(0, m_preferences.get(), [this] { glyphet(); });
    });
    m_preferences->exec();
    delete build.data();
}

void GlyphetApplication::openLink()
{
    glyphet().link()->open();
}

void GlyphetApplication::showKeyboard()
{
    glyphet().show();
    m_glyphet->activateWindow();
}

int GlyphetApplication::run()
{
    startUp();
    showStartUpDialog();
    openLink();
    showKeyboard();
    QApplication::exec();
    return 0;
}

void GlyphetApplication::ClosebuttonClick()
{
    runGuarded(&glyphet(), [this] { exitSequence(); });
}

void GlyphetApplication::exitSequence()
{
    m_glyphet->link()->close();
    IniFile ini;
    ini.writeString(ExportFont, Font, m_preferences->exportFont().name());
    ini.writeInteger(ExportFont, Size, m_preferences->exportFont().size());
    ini.writeInteger(ScreenFontSize, Size, m_glyphet->screenFontSize());
    ini.writeBool(RightToLeft, Checked, m_glyphet->rightToLeft());
    m_glyphet->close();
}
