// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_launcher.h"

#include "platform/bus_name_wait.h"
#include "text/config.h"
#include "word_link/link_log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace platform {

// Turns a command line into a detached process: start() splits it with splitWords(), resolves the
// first word with findProgram(), adjusts the environment and launches it. If setReadiness() was
// called before, start() then blocks until the bus name is taken, the process has ended or the
// time is up, and reports Started whichever it was. This constructor supplies the default folders,
// which are searched ahead of PATH.
ProcessLauncher::ProcessLauncher()
    : ProcessLauncher(QStringList{
        QCoreApplication::applicationDirPath(),
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" GLYPHET_HELPERS_FROM_BINDIR))})
{
}

ProcessLauncher::ProcessLauncher(const QStringList &firstDirectories)
    : m_firstDirectories(firstDirectories)
{
}

// Walks the text once, with the quote state deciding what each character means. For example, a"b
// c"d '' gives two words: "ab cd" and an empty one.
std::optional<QStringList> ProcessLauncher::splitWords(const QString &commandLine)
{
    enum class Quote { None, Single, Double };
    QStringList words;
    QString word;
    // Kept apart from word.isEmpty(), because an empty pair of quotes begins a word that has no
    // characters and must still be returned.
    bool inWord = false;
    Quote quote = Quote::None;

    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine.at(i);
        switch (quote) {
        case Quote::Single:
            if (c == u'\'')
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == u'"') {
                // Closing a quote does not end the word; only an unquoted blank or the end of the
                // text does.
                quote = Quote::None;
            } else if (c == u'\\' && i + 1 < commandLine.size()
                       && QStringView(u"$`\"\\\n").contains(commandLine.at(i + 1))) {
                // Steps onto the escaped character so that it is not read again as a closing
                // quote. Before any other character the backslash is kept by the branch below, so
                // "\d" stays as two characters.
                ++i;
                // A backslash and newline together join two lines, so neither is added.
                if (commandLine.at(i) != u'\n')
                    word += commandLine.at(i);
            } else {
                word += c;
            }
            break;
        case Quote::None:
            if (c == u' ' || c == u'\t' || c == u'\n') {
                // The exchange hands the finished word over and leaves an empty one for the next.
                // Runs of blanks add nothing, since inWord is already false.
                if (inWord)
                    words.append(std::exchange(word, QString()));
                inWord = false;
                break;
            }
            inWord = true;
            if (c == u'\\') {
                // The increment consumes the backslash; reaching the end here means it had nothing
                // to escape.
                if (++i == commandLine.size())
                    return std::nullopt;
                if (commandLine.at(i) != u'\n')
                    word += commandLine.at(i);
            } else if (c == u'\'') {
                quote = Quote::Single;
            } else if (c == u'"') {
                quote = Quote::Double;
            } else {
                word += c;
            }
            break;
        }
    }
    if (quote != Quote::None)
        return std::nullopt;
    // The last word has no blank after it to close it.
    if (inWord)
        words.append(word);
    return words;
}

QString ProcessLauncher::findProgram(const QString &program) const
{
    if (program.isEmpty())
        return {};
    // A name with a slash is taken as a path, relative to the current directory if not absolute,
    // and is never searched for. isFile() is needed as well because directories commonly have the
    // executable bit too.
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    const QString first = QStandardPaths::findExecutable(program, m_firstDirectories);
    return first.isEmpty() ? QStandardPaths::findExecutable(program) : first;
}

word_link::Launcher::Result ProcessLauncher::start(const QString &commandLine)
{
    const std::optional<QStringList> words = splitWords(commandLine);
    if (!words || words->isEmpty()) {
        qCWarning(word_link::lcLink) << "nothing to start in the command line" << commandLine;
        // A blank line splits into no words and is NotFound; one that cannot be split, such as an
        // unfinished quote, is Failed.
        return words ? Result::NotFound : Result::Failed;
    }
    const QString program = findProgram(words->first());
    if (program.isEmpty()) {
        qCWarning(word_link::lcLink) << "no program" << words->first()
                                     << "beside glyphet, in its helpers' folder or on PATH";
        return Result::NotFound;
    }

    QProcess process;
    process.setProgram(program);
    process.setArguments(words->mid(1));
    // X11 and Wayland give no way to ask for another program's window to open minimised; what
    // can be asked is that it not take the focus. A startup id with a zero time stamp is how
    // startup-notification aware toolkits are told so, and without an activation token a
    // Wayland compositor does not activate the new window.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_ACTIVATION_TOKEN"));
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
                       QStringLiteral("glyphet-%1_TIME0").arg(QCoreApplication::applicationPid()));
    process.setProcessEnvironment(environment);
    // The detached program gets an empty input instead of sharing the terminal of this one.
    process.setStandardInputFile(QProcess::nullDevice());

    // Watched before the start, so a name taken at once is seen.
    std::optional<BusNameWait> ready;
    // Without setReadiness() this stays empty, and start() returns as soon as the process is
    // launched.
    if (m_readyBus)
        ready.emplace(*m_readyBus, m_readyName);
    qint64 pid = 0;
    // The process id is kept for the wait below, which uses it to notice a program that ends
    // early.
    if (!process.startDetached(&pid)) {
        qCWarning(word_link::lcLink) << "could not start" << program << ":" << process.errorString();
        return Result::Failed;
    }
    // The one more connect follows whatever ended the wait; what did is worth a line when the
    // program is not up.
    if (ready) {
        // The outcomes differ only in what is logged: the process did start, so none of them turns
        // the result into a failure.
        switch (ready->wait(pid, m_readyTimeoutMs)) {
        case BusNameWait::Outcome::Owned:
            break;
        case BusNameWait::Outcome::Left:
            qCWarning(word_link::lcLink) << program << "ended without taking" << m_readyName;
            break;
        case BusNameWait::Outcome::TimedOut:
            qCWarning(word_link::lcLink) << program << "did not take" << m_readyName << "within" << m_readyTimeoutMs
                                         << "ms";
            break;
        case BusNameWait::Outcome::NoBus:
            qCWarning(word_link::lcLink) << "no session bus to see" << program << "take" << m_readyName;
            break;
        }
    }
    return Result::Started;
}

void ProcessLauncher::setReadiness(const QDBusConnection &bus, const QString &busName, int timeoutMs)
{
    // Kept for every later start(), whichever program it launches.
    m_readyBus = bus;
    m_readyName = busName;
    m_readyTimeoutMs = timeoutMs;
}

} // namespace platform
