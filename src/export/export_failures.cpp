// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/export_failures.h"

#include "export/notifier.h"
#include "text/link_contract.h"

#include <QCoreApplication>
#include <iterator>

namespace {

// Collects export failures for a short while and reports them in one notification. Each failure
// code is turned into a sentence through the table, and repeated sentences and reasons are
// dropped. The first failure starts the timer, whose timeout empties both lists into the message.
// The table holds untranslated text, so the language is the one in use when a failure is added.
struct Told {
    const char *failure;
    const char *text;
};

// Each kind of failure, as the user is told it.
constexpr Told told[] = {
    {link_contract::failureNoOffice,
     QT_TRANSLATE_NOOP("ExportFailures", "The word processor could not be reached or started.")},
    {link_contract::failureOtherSession,
     QT_TRANSLATE_NOOP("ExportFailures",
                       "The word processor that answered shows its windows in another session of yours, on "
                       "another display; nothing was sent to it.")},
    {link_contract::failureReadOnly, QT_TRANSLATE_NOOP("ExportFailures", "The document is open read-only.")},
    {link_contract::failureProtected,
     QT_TRANSLATE_NOOP("ExportFailures", "The text at the document's cursor is protected.")},
    {link_contract::failureRefused,
     QT_TRANSLATE_NOOP("ExportFailures", "The word processor did not accept a font or a size from the Preferences.")},
    {link_contract::failureNoClipboard,
     QT_TRANSLATE_NOOP("ExportFailures", "The word processor found no text on the clipboard.")},
};
constexpr const char *otherwise =
    QT_TRANSLATE_NOOP("ExportFailures", "The word processor could not carry the export out.");

} // namespace

ExportFailures::ExportFailures(Notifier *notifier, QObject *parent)
    : QObject(parent)
    , m_notifier(notifier)
{
    // Single shot, so the timer is inactive again after each report and the next failure can start
    // a new batch.
    m_gather.setSingleShot(true);
    m_gather.setInterval(GatherMs);
    connect(&m_gather, &QTimer::timeout, this, &ExportFailures::tell);
}

QString ExportFailures::describe(const QString &failure)
{
    for (const Told &t : told)
        if (failure == QLatin1String(t.failure))
            return QCoreApplication::translate("ExportFailures", t.text);
    // Codes the table does not hold share this one sentence, so several different ones in a batch
    // show it once; their reasons still tell them apart.
    return QCoreApplication::translate("ExportFailures", otherwise);
}

void ExportFailures::add(const QString &failure, const QString &reason)
{
    const QString text = describe(failure);
    if (!m_failures.contains(text))
        m_failures << text;
    if (!reason.isEmpty() && !m_reasons.contains(reason))
        m_reasons << reason;
    // A running timer is left alone: restarting it would let a steady stream of failures put the
    // report off without end.
    if (!m_gather.isActive())
        m_gather.start();
}

// Not a failure: it goes out at once and leaves the gathered lists and the timer as they are.
void ExportFailures::tellLate()
{
    m_notifier->notifyInPassing(
        QCoreApplication::translate("ExportFailures", "Export is on its way"),
        QCoreApplication::translate("ExportFailures",
                                    "The word processor is starting. The phrase will follow once it is ready."));
}

void ExportFailures::tell()
{
    // Both lists are emptied before notify() is called, so nothing told here is repeated in the
    // next batch.
    QStringList body = std::exchange(m_failures, {});
    body << QCoreApplication::translate("ExportFailures", "The phrase is on the clipboard: paste it by hand.");
    const QStringList reasons = std::exchange(m_reasons, {});
    QString text = body.join(u' ');
    // Reasons follow in a paragraph of their own, two of them as "(first; second)"; with none, the
    // brackets are left out.
    if (!reasons.isEmpty())
        text += QStringLiteral("\n\n")
            + QCoreApplication::translate("ExportFailures", "(%1)").arg(reasons.join(QStringLiteral("; ")));
    m_notifier->notify(QCoreApplication::translate("ExportFailures", "Export did not reach the document"), text);
}
