// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "about/about_box.h"
#include "app/first_frame.h"
#include "app/frame_probe.h"
#include "app/start_up.h"
#include "board/glyphet_window.h"
#include "characters/characters_window.h"
#include "exporting/export_failures.h"
#include "font_chooser/font_chooser.h"
#include "form/app_icon.h"
#include "form/form_style.h"
#include "platform/bus_name_wait.h"
#include "platform/dbus_conversation.h"
#include "platform/desktop_notifier.h"
#include "platform/help_request.h"
#include "platform/icon_text.h"
#include "platform/message_box.h"
#include "platform/process_launcher.h"
#include "platform/wayland_window_below.h"
#include "platform/x11_window_below.h"
#include "preferences/preferences_dialog.h"
#include "settings/ini_file.h"
#include "settings/options.h"
#include "text/link_contract.h"
#include "word_link/word_link.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QTimer>

namespace app {

namespace {

// The stand-in when there is one, else a real one, made from `args`, that `own` keeps.
template<typename Interface, typename Real, typename... Args>
Interface &chosen(Interface *standIn, std::unique_ptr<Interface> &own, Args &...args)
{
    if (standIn)
        return *standIn;
    own = std::make_unique<Real>(args...);
    return *own;
}

// The launcher of the link's programs: a program it started is up once it owns the name the link
// talks to.
std::unique_ptr<word_link::Launcher> linkLauncher()
{
    auto launcher = std::make_unique<platform::ProcessLauncher>();
    launcher->setReadiness(QDBusConnection::sessionBus(),
                           QLatin1String(text::link_contract::busNamePrefix)
                               + QLatin1String(word_link::WordLink::fixedServiceName),
                           platform::BusNameWait::defaultTimeoutMs);
    return launcher;
}

// Where the remote-desktop portal's consent is kept between runs, beside Glyphet's other state.
QString remoteDesktopTokenFile()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/glyphet/remote-desktop-token");
}

} // namespace

GlyphetApplication::GlyphetApplication(DialogStandIns standIns)
    : m_messageBoxes(chosen<platform::MessageBoxes, platform::QtMessageBoxes>(standIns.messageBoxes, m_ownMessageBoxes))
    , m_fontChooser(
          chosen<font_chooser::FontChooser, font_chooser::DialogFontChooser>(standIns.fontChooser, m_ownFontChooser))
    , m_helpViewer(chosen<platform::HelpViewer, platform::ProgramHelpViewer>(standIns.helpViewer, m_ownHelpViewer,
                                                                             m_messageBoxes))
    , m_settings(chosen<settings::IniFile, settings::IniFile>(standIns.settings, m_ownSettings))
    , m_launcher(linkLauncher())
    , m_notifierStandIn(standIns.notifier)
{
}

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
    // Over the style the toolkit chose (or the user did), before any window is made.
    if (!dynamic_cast<form::FormStyle *>(QApplication::style()))
        QApplication::setStyle(new form::FormStyle(QApplication::style()));
    QApplication::setWindowIcon(form::glyphetIcon());

    const platform::Dialogs dialogs{m_fontChooser, m_messageBoxes};
    auto *conversation = new platform::DbusConversation(QDBusConnection::sessionBus());
    auto *link = new word_link::WordLink(conversation, m_launcher.get());
    conversation->setParent(link);
    exporting::ExportOptions &options = *this;
    // The keyboard window's controls are built once the start-up dialog is on screen (or as soon
    // as anything reads or shows them): the options below wait in the window until then.
    m_x11Below = platform::X11WindowBelow::onThisDisplay();
    if (!m_x11Below)
        m_waylandBelow =
            platform::WaylandWindowBelow::onThisDisplay(QDBusConnection::sessionBus(), remoteDesktopTokenFile());
    m_glyphet = std::make_unique<board::TGlyphet>(dialogs, options, link, windowBelow(), nullptr,
                                                  board::TGlyphet::Controls::Deferred);
    // The label of the minimised application; the window's caption is the keyboard font's name.
    platform::setIconText(m_glyphet.get(), QApplication::applicationName());
    m_aboutBox = std::make_unique<about::TAboutBox>();
    m_preferences = std::make_unique<preferences::TPreferences>(dialogs, m_settings);
    m_frameProbe.reset(FrameProbe::fromEnvironment(nullptr));
    if (m_frameProbe) {
        m_frameProbe->watch(m_preferences.get(), "preferences");
        m_frameProbe->watch(m_glyphet.get(), "keyboard");
    }

    // A failed export is told over the desktop's notices (the window is minimised by then), or
    // in a warning box when the window is next shown.
    exporting::Notifier *notifier = m_notifierStandIn;
    if (!notifier) {
        m_ownNotifier =
            std::make_unique<platform::DesktopNotifier>(QDBusConnection::sessionBus(), m_messageBoxes, m_glyphet.get());
        notifier = m_ownNotifier.get();
    }
    m_exportFailures = std::make_unique<exporting::ExportFailures>(notifier);
    QObject::connect(link, &word_link::WordLink::commandSent, m_exportFailures.get(), &exporting::ExportFailures::sent);
    QObject::connect(link, &word_link::WordLink::commandFailed, m_exportFailures.get(),
                     &exporting::ExportFailures::add);
    QObject::connect(link, &word_link::WordLink::answerLate, m_exportFailures.get(),
                     &exporting::ExportFailures::tellLate);
    QObject::connect(link, &word_link::WordLink::allAnswered, m_exportFailures.get(),
                     &exporting::ExportFailures::allAnswered);
    if (m_x11Below)
        QObject::connect(m_x11Below.get(), &platform::X11WindowBelow::finished, m_exportFailures.get(),
                         &exporting::ExportFailures::tellPaste);
    if (m_waylandBelow)
        QObject::connect(m_waylandBelow.get(), &platform::WaylandWindowBelow::finished, m_exportFailures.get(),
                         &exporting::ExportFailures::tellPaste);

    board::TGlyphet *glyphet = m_glyphet.get();
    FirstFrame::watch(m_preferences.get(),
                      [glyphet] { QTimer::singleShot(0, glyphet, &board::TGlyphet::buildControls); });
    QObject::connect(m_preferences.get(), &preferences::TPreferences::keyboardFontChosen, glyphet,
                     [glyphet](const QString &name, int size) {
                         core::FontValue font = glyphet->keyboardFont();
                         font.setName(name);
                         font.setSize(size);
                         glyphet->setKeyboardFont(font);
                         glyphet->showScreenFontSize();
                     });
    QObject::connect(m_preferences.get(), &preferences::TPreferences::keyboardRedrawRequested, glyphet,
                     &board::TGlyphet::UpdateKeyboard);
    QObject::connect(m_preferences.get(), &preferences::TPreferences::keyboardRedrawRequested, glyphet,
                     &board::TGlyphet::describeExport);
    QObject::connect(glyphet, &board::TGlyphet::layoutChosen, glyphet, [this](const QString &id) {
        platform::runGuarded(m_messageBoxes, m_glyphet.get(),
                             [this, &id] { settings::options::write(m_settings, settings::options::LayoutName, id); });
    });
    QObject::connect(glyphet, &board::TGlyphet::layoutRefused, glyphet, [notifier](const QString &id) {
        // A notice of its own, apart from the exports' (which count up from 1).
        constexpr exporting::Notifier::Notice layoutNotice = ~exporting::Notifier::Notice(0);
        notifier->notify(
            layoutNotice,
            QCoreApplication::translate("GlyphetApplication", "The keyboard layout %1 cannot be used").arg(id),
            QCoreApplication::translate("GlyphetApplication",
                                        "It does not compile, or compiling it failed or took too long. "
                                        "The keys show the characters of the keyboard font itself."));
    });
    QObject::connect(glyphet, &board::TGlyphet::charactersChosen, glyphet, [this] { showCharacters(); });
    QObject::connect(glyphet, &board::TGlyphet::keysRedrawn, glyphet, [this] { followKeys(); });
    QObject::connect(glyphet, &board::TGlyphet::closeButtonClicked, glyphet, [this] { ClosebuttonClick(); });
    QObject::connect(glyphet, &board::TGlyphet::preferencesChosen, glyphet, [this] { showPreferences(); });
    QObject::connect(glyphet, &board::TGlyphet::aboutChosen, glyphet, [this] { m_aboutBox->showModal(); });
    QObject::connect(glyphet, &board::TGlyphet::helpChosen, glyphet,
                     [this] { platform::requestHelpContents(m_helpViewer, m_glyphet.get()); });

    const settings::options::StartUp stored = settings::options::readAtStartUp(m_settings);
    m_preferences->baseFont().setName(stored.baseFontName);
    m_preferences->baseFont().setSize(stored.baseFontSize);
    m_preferences->exportFont().setName(stored.exportFontName);
    m_preferences->exportFont().setSize(stored.exportFontSize);
    m_glyphet->setScreenFontSize(stored.screenFontSize);
    m_glyphet->setRightToLeft(stored.rightToLeft);
    m_preferences->setExportUnicode(stored.exportUnicode);
    m_preferences->setPasteBelow(stored.pasteBelow);
    m_preferences->setPasteBelowAllowed(windowBelow() && windowBelow()->canPaste());
    if (m_waylandBelow) {
        // A desktop that refuses the keys greys the option for the rest of the run, and says why.
        QObject::connect(m_waylandBelow.get(), &platform::WaylandWindowBelow::refused, m_preferences.get(),
                         [this](const QString &why) { m_preferences->setPasteBelowAllowed(false, why); });
    }
    m_glyphet->setLayout(stored.layoutName);
    m_glyphet->setLowerCase();
}

exporting::WindowBelow *GlyphetApplication::windowBelow() const
{
    if (m_x11Below)
        return m_x11Below.get();
    return m_waylandBelow.get();
}

void GlyphetApplication::showStartUpDialog()
{
    showPreferences();
}

void GlyphetApplication::showPreferences()
{
    m_preferences->exec();
    start_up::afterShowing(*m_preferences);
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
    return QApplication::exec();
}

void GlyphetApplication::ClosebuttonClick()
{
    platform::runGuarded(m_messageBoxes, m_glyphet.get(), [this] { exitSequence(); });
}

void GlyphetApplication::exitSequence()
{
    m_glyphet->link()->close();
    settings::options::writeOnExit(m_settings,
                                   {m_preferences->exportFont().name(), m_preferences->exportFont().size(),
                                    m_glyphet->screenFontSize(), m_glyphet->rightToLeft()});
    m_glyphet->close();
}

void GlyphetApplication::showCharacters()
{
    if (!m_characters) {
        m_characters = new characters::CharactersWindow(m_glyphet.get());
        board::TGlyphet *glyphet = m_glyphet.get();
        QObject::connect(m_characters, &characters::CharactersWindow::byteChosen, glyphet,
                         &board::TGlyphet::insertByte);
        QObject::connect(m_characters, &characters::CharactersWindow::characterChosen, glyphet,
                         &board::TGlyphet::insertCharacter);
        QObject::connect(m_characters, &characters::CharactersWindow::exportUnicodeChosen, glyphet, [this](bool on) {
            m_preferences->setExportUnicode(on);
            platform::runGuarded(m_messageBoxes, m_characters, [on] {
                settings::IniFile ini;
                settings::options::write(ini, settings::options::ExportUnicode, on);
            });
            m_characters->setExportUnicode(on);
            m_glyphet->describeExport();
        });
        followKeys();
    }
    m_characters->show();
    m_characters->raise();
    m_characters->activateWindow();
}

void GlyphetApplication::followKeys()
{
    if (!m_characters)
        return;
    m_characters->setKeyboardFont(m_glyphet->keyFont(), m_glyphet->keyGlyphs());
    m_characters->setExportUnicode(exportUnicode());
    if (m_glyphet->layoutName().isEmpty())
        m_characters->showBytes();
    else
        m_characters->showCharacters();
}

core::FontValue GlyphetApplication::exportFont() const
{
    return m_preferences->exportFont();
}

void GlyphetApplication::setExportFontName(const QString &name)
{
    m_preferences->exportFont().setName(name);
}

exporting::ExportBoxes GlyphetApplication::exportBoxes() const
{
    return {m_preferences->baseFontText(), m_preferences->baseFontSizeText(), m_preferences->exportFontSizeText()};
}

bool GlyphetApplication::exportUnicode() const
{
    return m_preferences->exportUnicode();
}

bool GlyphetApplication::pasteBelow() const
{
    return m_preferences->pasteBelow();
}

} // namespace app
