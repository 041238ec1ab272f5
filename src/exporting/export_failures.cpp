// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/export_failures.h"

#include "exporting/commands.h"
#include "text/cp1252.h"
#include "text/link_contract.h"
#include "word_link/word_link.h"

#include <QCoreApplication>
#include <algorithm>

namespace exporting {

namespace {

// Pairs a failure kind with its untranslated English sentence. The table is constant, so the
// sentence is only marked for translation here and goes through tr() in describe().
struct Told {
    const char *failure;
    const char *text;
};

// Each kind of failure, as the user is told it.
constexpr Told told[] = {
    {text::link_contract::failureNoOffice,
     QT_TRANSLATE_NOOP("exporting::ExportFailures", "The word processor could not be reached or started.")},
    {text::link_contract::failureOtherSession,
     QT_TRANSLATE_NOOP("exporting::ExportFailures",
                       "The word processor that answered shows its windows in another session of yours, on "
                       "another display; nothing was sent to it.")},
    {text::link_contract::failureReadOnly,
     QT_TRANSLATE_NOOP("exporting::ExportFailures", "The document is open read-only.")},
    {text::link_contract::failureProtected,
     QT_TRANSLATE_NOOP("exporting::ExportFailures", "The text at the document's cursor is protected.")},
    {text::link_contract::failureRefused,
     QT_TRANSLATE_NOOP("exporting::ExportFailures",
                       "The word processor did not accept a font or a size from the Preferences.")},
    {text::link_contract::failureNoClipboard,
     QT_TRANSLATE_NOOP("exporting::ExportFailures", "The word processor found no text on the clipboard.")},
    {word_link::WordLink::failureClosed,
     QT_TRANSLATE_NOOP("exporting::ExportFailures", "The word processor has closed.")},
};
constexpr const char *otherwise =
    QT_TRANSLATE_NOOP("exporting::ExportFailures", "The word processor could not carry the export out.");

// How many of the last commands sent are kept: a few exports' worth.
constexpr qsizetype KeptCommands = 9;
// A reason from the service is its own text: told at most this long.
constexpr qsizetype MaxReason = 200;

// The typeface a font command names: what stands between its quotes.
QString fontName(const QByteArray &command)
{
    // The opening is 7 bytes long: in [Font "Arial",12] the closing quote is found at 12, and the
    // 5 bytes from 7 give Arial. A command that does not start this way, such as the paste, gives
    // an empty name.
    const QByteArray opening = QByteArrayLiteral("[Font \"");
    if (!command.startsWith(opening))
        return {};
    // A long name can push the closing quote past the 255 bytes a command is cut to; the search
    // then gives -1 and the name is all that remains.
    const qsizetype end = command.indexOf("\",", opening.size());
    return text::cp1252::toUnicode(command.mid(opening.size(), end < 0 ? -1 : end - opening.size()));
}

} // namespace

ExportFailures::ExportFailures(Notifier *notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{
    m_gather.setSingleShot(true);
    m_gather.setInterval(GatherMs);
    connect(&m_gather, &QTimer::timeout, this, &ExportFailures::tell);
    // A failure follows its command's answer: the late notice waits that long before it goes.
    m_landing.setSingleShot(true);
    m_landing.setInterval(GatherMs);
    connect(&m_landing, &QTimer::timeout, this, &ExportFailures::landed);
}

QString ExportFailures::describe(const QString &failure)
{
    // Kinds are compared as exact text, and one that is not in the table falls through to the
    // general sentence.
    for (const Told &t : told)
        if (failure == QLatin1String(t.failure))
            return tr(t.text);
    return tr(otherwise);
}

void ExportFailures::sent(const QByteArray &command)
{
    // The newest command goes last, and fontSentence() relies on that order to see what came
    // before a command.
    m_sent << command;
    if (m_sent.size() > KeptCommands)
        m_sent.removeFirst();
}

void ExportFailures::add(const QByteArray &command, const QString &failure, const QString &reason)
{
    m_failures.append({command, failure, reason.left(MaxReason)});
    // The timer is not restarted by later failures, so the wait counts from the first one and a
    // run of failures cannot put the notice off.
    if (!m_gather.isActive())
        m_gather.start();
}

void ExportFailures::tellLate(bool started)
{
    // The division is between whole numbers, so a part of a second is dropped from the time shown.
    const QString body = started
        ? tr("The word processor is starting. The phrase will follow once it is ready.")
        : tr("The word processor has not answered for %1 s. The phrase will follow once it does.")
              .arg(word_link::WordLink::LateAnswerMs / 1000);
    // Uses the current number without moving on, so that a failure told later replaces this notice
    // and landed() can withdraw it.
    m_notifier->notifyInPassing(m_notice, tr("Export is on its way"), body);
    m_lateShown = true;
}

void ExportFailures::allAnswered()
{
    // Without a late notice on show there is nothing to take down.
    if (m_lateShown)
        m_landing.start();
}

void ExportFailures::landed()
{
    // Things may have changed during the wait. If tell() has run, the flag is already cleared; if
    // failures are still being gathered, tell() will replace the late notice under the same
    // number, so it must stay up until then.
    if (!m_lateShown || m_gather.isActive() || !m_failures.isEmpty())
        return;
    m_notifier->withdraw(m_notice);
    nextNotice();
}

// Each outcome but Pasted picks a reason, which is followed by the reminder about the clipboard.
// Pasted returns early and leaves the notice number as it was.
void ExportFailures::tellPaste(PasteOutcome outcome)
{
    QString why;
    switch (outcome) {
    case PasteOutcome::Pasted:
        return;
    case PasteOutcome::NoWindowFocused:
        why = tr("No other window took the focus after Glyphet was minimised.");
        break;
    case PasteOutcome::OwnWindowFocused:
        why = tr("Glyphet's own window kept the focus.");
        break;
    case PasteOutcome::NoXTest:
        why = tr("This display takes no key from Glyphet (the X server has no XTest).");
        break;
    case PasteOutcome::NotAllowed:
        why = tr("This desktop did not allow Glyphet to press the paste key.");
        break;
    case PasteOutcome::KeyRefused:
        why = tr("The display refused the paste key.");
        break;
    case PasteOutcome::UnsafeForTerminal:
        why = tr("The window below is a terminal, and the phrase holds a line break or another control "
                 "character, which a terminal could run as a command.");
        break;
    }
    m_notifier->notify(m_notice, tr("Export did not paste into the window below"),
                       why + u' ' + tr("The phrase is on the clipboard: paste it by hand."));
    nextNotice();
}

void ExportFailures::nextNotice()
{
    // Moving to a new number leaves the notice just told in place when the next one comes. The
    // flag belongs to the old number, so it is cleared along with it.
    ++m_notice;
    m_lateShown = false;
}

// "Switching to X ..." or "Switching back to X ...", by where the command stood.
QString ExportFailures::fontSentence(const Failure &failed) const
{
    // Searches from the newest command. After font A, paste, font B, the command for B stands at 2
    // with the paste before it, so it is a switch back; A at 0 is not. Testing for at > 0 covers
    // both a command no longer kept (-1) and one with nothing before it.
    const qsizetype at = m_sent.lastIndexOf(failed.command);
    const bool back = at > 0 && m_sent.at(at - 1) == pasteCommand();
    const QString name = fontName(failed.command);
    if (failed.failure == QLatin1String(text::link_contract::failureRefused)) {
        const QString sentence = back ? tr("Switching back to %1 was refused") : tr("Switching to %1 was refused");
        // The service's reason is worked in only for a refusal; without one the sentence just gets
        // its full stop.
        return (failed.reason.isEmpty() ? sentence.arg(name) + u'.'
                                        : tr("%1: %2.").arg(sentence.arg(name), failed.reason));
    }
    const QString sentence = back ? tr("Switching back to %1 did not happen.") : tr("Switching to %1 did not happen.");
    return sentence.arg(name) + u' ' + describe(failed.failure);
}

void ExportFailures::tell()
{
    // Emptying the list before anything is told lets the next failure start a fresh gathering, and
    // lets landed() see that none is waiting.
    const QList<Failure> failures = std::exchange(m_failures, {});
    // The phrase missed the document when the paste failed, or the conversation did.
    const bool missed = std::any_of(failures.begin(), failures.end(), [](const Failure &f) {
        // An empty command stands for the conversation itself. If neither it nor the paste is
        // among the failures, only font commands failed, which the other branch depends on.
        return f.command.isEmpty() || f.command == pasteCommand();
    });

    QStringList body;
    QString summary;
    if (missed) {
        summary = tr("Export did not reach the document");
        bool closed = false;
        for (const Failure &f : failures) {
            closed = closed || f.failure == QLatin1String(word_link::WordLink::failureClosed);
            const QString text = describe(f.failure);
            // Three commands failing for the same reason give one sentence, not three.
            if (!body.contains(text))
                body << text;
        }
        // The size is read before this sentence is added, so 1 together with closed means that
        // closing was the only kind of failure. Any other kind beside it brings back the advice to
        // paste by hand.
        body << (closed && body.size() == 1 ? tr("The phrase is on the clipboard.")
                                            : tr("The phrase is on the clipboard: paste it by hand."));
    } else {
        summary = tr("Export pasted the phrase, not all of its fonts");
        body << tr("The phrase was pasted.");
        for (const Failure &f : failures) {
            // Unlike the branch above, this names the font, so two fonts failing for the same
            // reason are both told.
            const QString text = fontSentence(f);
            if (!body.contains(text))
                body << text;
        }
    }
    m_notifier->notify(m_notice, summary, body.join(u' '));
    nextNotice();
}

} // namespace exporting
