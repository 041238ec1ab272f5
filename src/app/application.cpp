#include "app/application.h"

#include "about/about_box.h"
#include "about/app_icon.h"
#include "about/help_command.h"
#include "app/frame_probe.h"
#include "board/glyphet_window.h"
#include "export/word_link.h"
#include "platform/icon_text.h"
#include "platform/message_box.h"
#include "preferences/preferences_dialog.h"
#include "settings/ini_file.h"
#include "settings/option_keys.h"

#include <QApplication>

using namespace option_keys;

namespace {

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

    m_glyphet = std::make_unique<TGlyphet>();
    // The label of the minimised application; the window's caption is the keyboard font's name.
    setIconText(m_glyphet.get(), QApplication::applicationName());
    m_aboutBox = std::make_unique<TAboutBox>();
    m_preferences = std::make_unique<TPreferences>(m_glyphet.get());
    m_frameProbe.reset(FrameProbe::fromEnvironment(nullptr));
    if (m_frameProbe) {
        m_frameProbe->watch(m_preferences.get(), "preferences");
        m_frameProbe->watch(m_glyphet.get(), "keyboard");
    }
    m_glyphet->setLink(new WordLink);

    BoardServices services;
    services.exit = [this] { ClosebuttonClick(); };
    services.showPreferences = [this] { m_preferences->exec(); };
    services.showAbout = [this] { m_aboutBox->showModal(); };
    services.showHelp = [this] { requestHelpContents(m_glyphet.get()); };
    services.exportTexts = [this] {
        return std::array<QString, 3>{m_preferences->baseFontText(), m_preferences->baseFontSizeText(),
                                      m_preferences->exportFontSizeText()};
    };
    services.exportFont = [this] { return m_preferences->exportFont(); };
    services.setExportFontName = [this](const QString &name) { m_preferences->exportFont().setName(name); };
    m_glyphet->setServices(std::move(services));

    const IniFile ini;
    m_preferences->baseFont().setName(ini.readString(BaseFont, Font, QStringLiteral("System")));
    m_preferences->baseFont().setSize(low16(ini.readInteger(BaseFont, Size, 12)));
    m_preferences->exportFont().setName(ini.readString(ExportFont, Font, QStringLiteral("System")));
    m_preferences->exportFont().setSize(low16(ini.readInteger(ExportFont, Size, 12)));
    m_glyphet->setScreenFontSize(low16(ini.readInteger(ScreenFontSize, Size, 12)));
    m_glyphet->setRightToLeft(ini.readBool(RightToLeft, Checked, false));
    m_glyphet->setLowerCase();
}

void GlyphetApplication::showStartUpDialog()
{
    m_preferences->exec();
}

void GlyphetApplication::openLink()
{
    m_glyphet->link()->open();
}

void GlyphetApplication::showKeyboard()
{
    m_glyphet->show();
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
    runGuarded(m_glyphet.get(), [this] { exitSequence(); });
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
