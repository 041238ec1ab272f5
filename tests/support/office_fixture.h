// SPDX-License-Identifier: GPL-3.0-or-later
// A real Writer for end-to-end tests: its own profile and pipe, a document to work in, read back over UNO.
#pragma once

#include "text/config.h"
#include "writer/office_connection.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/datatransfer/clipboard/SystemClipboard.hpp>
#include <com/sun/star/datatransfer/clipboard/XSystemClipboard.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <atomic>
#include <functional>
#include <signal.h>
#include <thread>

// A stretch of text in one font and size.
struct TextRun {
    QString text;
    QString font;
    double size;
};

// Runs as one line, so that a failed comparison shows the whole document.
inline QString describe(const QList<TextRun> &runs)
{
    QStringList parts;
    for (const TextRun &r : runs)
        parts << QStringLiteral("\"%1\" %2 %3").arg(r.text, r.font).arg(r.size);
    return parts.join(QStringLiteral(" | "));
}

// The fonts the Writer tests export with, and what a new document is written in before any
// command reaches it.
inline const QString exportFont = QStringLiteral("Standard Symbols PS");
constexpr double exportSize = 20;
inline const QString baseFont = QStringLiteral("DejaVu Sans");
constexpr double baseSize = 11;
inline const QString documentFont = QStringLiteral("Liberation Serif");
constexpr double documentSize = 12;

// Glyphet's settings file with those base and export fonts.
inline QByteArray exportFontsSettings()
{
    return QStringLiteral("[BaseFont]\nFont=%1\nSize=%2\n\n[ExportFont]\nFont=%3\nSize=%4\n")
        .arg(baseFont)
        .arg(baseSize)
        .arg(exportFont)
        .arg(exportSize)
        .toUtf8();
}

class OfficeFixture
{
public:
    static QString program() { return QStringLiteral(GLYPHET_OFFICE_PROGRAM_DIR "/soffice"); }
    static bool installed() { return QFile::exists(program()); }

    OfficeFixture()
    {
        writer::OfficeConnection::prepareEnvironment();
        m_pipe = QStringLiteral("glyphet-test-") + uniqueSuffix();
    }
    ~OfficeFixture()
    {
        closeDocument();
        stop();
    }
    OfficeFixture(const OfficeFixture &) = delete;
    OfficeFixture &operator=(const OfficeFixture &) = delete;

    // The process ID and a random part: unique among parallel tests and runs.
    static QString uniqueSuffix()
    {
        return QStringLiteral("%1_%2")
            .arg(QCoreApplication::applicationPid())
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    }

    QString pipe() const { return m_pipe; }
    QString profile() const { return m_dir.filePath(QStringLiteral("profile")); }
    bool isValid() const { return m_dir.isValid(); }
    bool isRunning() const { return m_office.state() != QProcess::NotRunning; }
    QString errorString() const { return m_office.errorString(); }
    const writer::OfficeConnection &connection() const { return m_connection; }

    // On the X display given, else on this process's.
    void start(const QString &display = {})
    {
        m_office.setProgram(program());
        m_office.setArguments({"--norestore", "--nologo", "--nodefault", "--nolockcheck", "--minimized",
                               "-env:UserInstallation=" + QUrl::fromLocalFile(profile()).toString(),
                               "--accept=" + writer::OfficeConnection::acceptArgument(m_pipe)});
        // The office's temporary files go with the profile, so none stay behind in /tmp.
        QDir(m_dir.path()).mkpath(QStringLiteral("tmp"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), m_dir.filePath(QStringLiteral("tmp")));
        m_display = display;
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        m_office.setProcessEnvironment(environment);
        m_office.setProcessChannelMode(QProcess::ForwardedChannels);
        m_office.start();
        m_office.waitForStarted();
        m_startedHere = true;
    }

    // Waits for the office to answer on the pipe, for as long as it takes (a fresh profile on a
    // saturated machine takes long) while the office this fixture started runs, or while one that
    // another program starts may still come: CTest's time-out is the last guard.
    bool open()
    {
        QString error;
        while (m_connection.open(m_pipe, {}, &error, m_display) != writer::OfficeConnection::Opened::Yes
               && !(m_startedHere && !isRunning()))
            QTest::qWait(250);
        if (!m_connection.isOpen()) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        // The wrapper started the office as its child; it is running now, so note its PID.
        m_officePids = childrenOf(m_office.processId());
        return true;
    }

    void stop()
    {
        if (m_office.state() == QProcess::NotRunning) {
            stopAttached();
            return;
        }
        // The wrapper's child is the office itself: ask it to end, then make sure by PID.
        if (m_connection.isOpen()) {
            try {
                css::frame::Desktop::create(m_connection.context())->terminate();
            } catch (const css::uno::Exception &) {
                // It went away while it was asked.
            }
        }
        m_connection.close();
        if (!m_office.waitForFinished(20000)) {
            for (qint64 pid : std::as_const(m_officePids))
                if (isOffice(pid))
                    ::kill(pid_t(pid), SIGKILL);
            m_office.kill();
            m_office.waitForFinished(5000);
        }
        // The office may outlive the wrapper for a moment.
        for (qint64 pid : std::as_const(m_officePids)) {
            QDeadlineTimer deadline(10000);
            while (isOffice(pid) && !deadline.hasExpired())
                QTest::qWait(100);
            if (isOffice(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
        m_officePids.clear();
    }

    // A new Writer document holding content in the document font, the caret after `caret` characters.
    css::uno::Reference<css::text::XTextDocument> newDocument(const QString &content, int caret)
    {
        using namespace css;
        closeDocument();
        const uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
        m_doc.set(desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}), uno::UNO_QUERY_THROW);
        const uno::Reference<css::text::XText> text = m_doc->getText();
        text->setString(writer::toOUString(content));
        const uno::Reference<beans::XPropertySet> all(text->createTextCursorByRange(text.get()), uno::UNO_QUERY_THROW);
        // In each of Writer's kinds of script, so that a face missing for one of them shows.
        for (const char *script : {"", "Asian", "Complex"}) {
            all->setPropertyValue(writer::toOUString(QStringLiteral("CharFontName") + QLatin1String(script)),
                                  uno::Any(writer::toOUString(documentFont)));
            all->setPropertyValue(writer::toOUString(QStringLiteral("CharHeight") + QLatin1String(script)),
                                  uno::Any(float(documentSize)));
        }

        const uno::Reference<css::text::XTextViewCursor> view = viewCursor();
        view->gotoStart(false);
        view->goRight(sal_Int16(caret), false);
        return m_doc;
    }

    // The same, saved and opened again read-only, as File > Open with "Open as read-only" does.
    css::uno::Reference<css::text::XTextDocument> readOnlyDocument(const QString &content, int caret)
    {
        using namespace css;
        newDocument(content, caret);
        const rtl::OUString url =
            writer::toOUString(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("read-only.odt"))).toString());
        uno::Reference<frame::XStorable>(m_doc, uno::UNO_QUERY_THROW)->storeToURL(url, {});
        closeDocument();
        const uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
        uno::Sequence<beans::PropertyValue> args(1);
        args.getArray()[0].Name = "ReadOnly";
        args.getArray()[0].Value <<= true;
        m_doc.set(desktop->loadComponentFromURL(url, "_blank", 0, args), uno::UNO_QUERY_THROW);
        const uno::Reference<css::text::XTextViewCursor> view = viewCursor();
        view->gotoStart(false);
        view->goRight(sal_Int16(caret), false);
        return m_doc;
    }

    // Takes the Writer document the office shows (one a bridge made, say) as the one to read back.
    bool adoptDocument()
    {
        using namespace css;
        closeDocument();
        const uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
        const uno::Reference<container::XEnumeration> components = desktop->getComponents()->createEnumeration();
        while (!m_doc.is() && components->hasMoreElements())
            m_doc.set(components->nextElement(), uno::UNO_QUERY);
        return m_doc.is();
    }

    void closeDocument()
    {
        if (!m_doc.is())
            return;
        try {
            css::uno::Reference<css::util::XCloseable>(m_doc, css::uno::UNO_QUERY_THROW)->close(true);
        } catch (const css::uno::Exception &) {
        }
        m_doc.clear();
    }

    // The document's text as runs of one font and size, empty portions left out: each character in
    // the font and size of its kind of script.
    QList<TextRun> runs() const
    {
        QList<TextRun> result;
        for (const Portion &p : portions()) {
            if (!result.isEmpty() && result.last().font == p.font && result.last().size == p.size)
                result.last().text += p.text;
            else
                result << TextRun{p.text, p.font, p.size};
        }
        return result;
    }

    QString text() const { return writer::toQString(m_doc->getText()->getString()); }

    // The document's text as runs of one language ("text" [language]), in one line.
    QString languages() const
    {
        QStringList runs;
        QString last;
        for (const Portion &p : portions()) {
            if (!runs.isEmpty() && p.language == last) {
                runs.last().insert(runs.last().lastIndexOf(QStringLiteral("\" [")), p.text);
            } else {
                runs << QStringLiteral("\"%1\" [%2]").arg(p.text, p.language);
                last = p.language;
            }
        }
        return runs.join(QStringLiteral(" | "));
    }

    // Types on the keyboard into the document's window, as a person would (XTEST events through
    // xdotool): unlike text inserted over UNO, this goes through AutoCorrect. Waits until the
    // document has as many more characters.
    bool typeKeys(const QString &keys)
    {
        using namespace css;
        const uno::Reference<frame::XTitle> frame(m_doc->getCurrentController()->getFrame(), uno::UNO_QUERY_THROW);
        const QString title = writer::toQString(frame->getTitle());
        QProcess search;
        search.start(QStringLiteral("xdotool"), {"search", "--name", "^" + QRegularExpression::escape(title) + "$"});
        if (!search.waitForFinished(10000))
            return false;
        const QByteArray window = search.readAllStandardOutput().split('\n').value(0).trimmed();
        if (window.isEmpty()) {
            qWarning("no window named \"%s\"", qPrintable(title));
            return false;
        }
        const qsizetype before = writer::toQString(m_doc->getText()->getString()).size();
        if (QProcess::execute(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::fromLatin1(window)}) != 0
            || QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "20", keys}) != 0)
            return false;
        return QTest::qWaitFor(
            [&] { return writer::toQString(m_doc->getText()->getString()).size() >= before + keys.size(); }, 20000);
    }

    // Inserts text at the caret as typing would.
    void typeAtCaret(const QString &typed)
    {
        const css::uno::Reference<css::text::XTextViewCursor> view = viewCursor();
        view->getText()->insertString(view.get(), writer::toOUString(typed), false);
    }

    // Runs one of the office's own commands (".uno:Paste") in the document's window, as its menu
    // would. False when the call failed.
    bool dispatch(const QString &command)
    {
        return whileServing([&] {
            using namespace css;
            const uno::Reference<frame::XDispatchProvider> frame(m_doc->getCurrentController()->getFrame(),
                                                                 uno::UNO_QUERY_THROW);
            frame::DispatchHelper::create(m_connection.context())
                ->executeDispatch(frame, writer::toOUString(command), "", 0, {});
        });
    }

    // The media types the office sees on the X clipboard. It learns of a new owner a moment after
    // the change, and a paste meanwhile asks the new owner for a type of the old.
    QStringList clipboardTypes()
    {
        QStringList types;
        whileServing([&] {
            using namespace css;
            const uno::Reference<datatransfer::XTransferable> contents =
                datatransfer::clipboard::SystemClipboard::create(m_connection.context())->getContents();
            if (contents.is())
                for (const datatransfer::DataFlavor &flavor : contents->getTransferDataFlavors())
                    types << writer::toQString(flavor.MimeType);
        });
        return types;
    }

    // Calls the office on a thread of its own while this one's event loop runs, so that a
    // clipboard this process owns is served meanwhile. False when the call failed.
    bool whileServing(const std::function<void()> &call)
    {
        std::atomic<bool> done = false;
        bool ok = false;
        std::thread caller([&] {
            try {
                call();
                ok = true;
            } catch (const css::uno::Exception &e) {
                qWarning("%s", qPrintable(writer::toQString(e.Message)));
            }
            done = true;
        });
        // Until the office answers: the test's time-out bounds a call that never comes back.
        while (!done)
            QTest::qWait(20);
        caller.join();
        return ok;
    }

    // The PIDs of a process's children, from /proc; the office's wrapper starts it from a thread.
    static QList<qint64> childrenOf(qint64 pid)
    {
        QList<qint64> pids;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile file(tasks.filePath(task + "/children"));
            if (file.open(QIODevice::ReadOnly))
                for (const QByteArray &field : file.readAll().split(' '))
                    if (!field.trimmed().isEmpty())
                        pids << field.trimmed().toLongLong();
        }
        return pids;
    }

    // An office another program started on this pipe (open() reached it): asked to end over
    // UNO, then stopped by the PIDs of the office processes listening on the pipe.
    void stopAttached()
    {
        if (!m_connection.isOpen())
            return;
        const QList<qint64> pids = officesOnPipe();
        try {
            css::frame::Desktop::create(m_connection.context())->terminate();
        } catch (const css::uno::Exception &) {
        }
        m_connection.close();
        for (qint64 pid : pids) {
            QDeadlineTimer deadline(20000);
            while (isOffice(pid) && !deadline.hasExpired())
                QTest::qWait(100);
            if (isOffice(pid))
                ::kill(pid_t(pid), SIGKILL);
        }
    }

    QList<qint64> officesOnPipe() const
    {
        QList<qint64> pids;
        const QByteArray accept = "pipe,name=" + m_pipe.toUtf8() + ';';
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            QFile file(QStringLiteral("/proc/%1/cmdline").arg(entry));
            if (isPid && file.open(QIODevice::ReadOnly)) {
                const QByteArray commandLine = file.readAll();
                if (commandLine.contains("soffice.bin") && commandLine.contains(accept))
                    pids << pid;
            }
        }
        return pids;
    }

    // Still the office, not a process that took its PID over.
    static bool isOffice(qint64 pid)
    {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("soffice.bin");
    }

private:
    // A stretch of text with one set of character attributes, as the document holds it.
    struct Portion {
        QString text;
        QString font;
        double size;
        QString language;
    };

    // Writer keeps a font, a size and a language for each of three kinds of script; a character
    // shows in those of its kind. Weak characters (spaces, digits, punctuation) go with the script
    // before them, or after them at the start.
    enum class Script { Weak, Western, Asian, Complex };
    static Script scriptOf(QChar c)
    {
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
            return Script::Weak;
        case QChar::Script_Hebrew:
        case QChar::Script_Arabic:
        case QChar::Script_Syriac:
        case QChar::Script_Thaana:
        case QChar::Script_Devanagari:
        case QChar::Script_Bengali:
        case QChar::Script_Tamil:
        case QChar::Script_Thai:
        case QChar::Script_Lao:
        case QChar::Script_Khmer:
            return Script::Complex;
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
            return Script::Asian;
        default:
            return Script::Western;
        }
    }

    // The text split where its kind of script changes.
    static QList<std::pair<QString, Script>> scriptRuns(const QString &text)
    {
        QList<std::pair<QString, Script>> runs;
        for (const QChar c : text) {
            const Script script = scriptOf(c);
            if (!runs.isEmpty()
                && (script == Script::Weak || script == runs.last().second || runs.last().second == Script::Weak)) {
                runs.last().first += c;
                if (runs.last().second == Script::Weak)
                    runs.last().second = script;
            } else {
                runs.append({QString(c), script});
            }
        }
        return runs;
    }

    QList<Portion> portions() const
    {
        using namespace css;
        QList<Portion> result;
        const uno::Reference<container::XEnumeration> paragraphs =
            uno::Reference<container::XEnumerationAccess>(m_doc->getText(), uno::UNO_QUERY_THROW)->createEnumeration();
        while (paragraphs->hasMoreElements()) {
            const uno::Reference<container::XEnumeration> portions =
                uno::Reference<container::XEnumerationAccess>(paragraphs->nextElement(), uno::UNO_QUERY_THROW)
                    ->createEnumeration();
            while (portions->hasMoreElements()) {
                const uno::Reference<css::text::XTextRange> portion(portions->nextElement(), uno::UNO_QUERY_THROW);
                const uno::Reference<beans::XPropertySet> props(portion, uno::UNO_QUERY_THROW);
                for (const auto &[text, script] : scriptRuns(writer::toQString(portion->getString()))) {
                    const char *suffix = script == Script::Complex ? "Complex" : script == Script::Asian ? "Asian" : "";
                    const auto property = [&](const char *name) {
                        return props->getPropertyValue(writer::toOUString(QLatin1String(name) + QLatin1String(suffix)));
                    };
                    rtl::OUString font;
                    float size = 0;
                    lang::Locale locale;
                    property("CharFontName") >>= font;
                    property("CharHeight") >>= size;
                    property("CharLocale") >>= locale;
                    result << Portion{text, writer::toQString(font), size, writer::toQString(locale.Language)};
                }
            }
        }
        return result;
    }

    css::uno::Reference<css::text::XTextViewCursor> viewCursor() const
    {
        using namespace css;
        return uno::Reference<css::text::XTextViewCursorSupplier>(m_doc->getCurrentController(), uno::UNO_QUERY_THROW)
            ->getViewCursor();
    }

    QTemporaryDir m_dir;
    QString m_pipe;
    QProcess m_office;
    bool m_startedHere = false;
    QString m_display;
    QList<qint64> m_officePids;
    writer::OfficeConnection m_connection;
    css::uno::Reference<css::text::XTextDocument> m_doc;
};
