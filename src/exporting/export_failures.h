// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told when an export did not land, or landed only in part (the link's
// failures, gathered and told once), or is slow to.
#pragma once

#include "exporting/notifier.h"
#include "exporting/window_below.h"

#include <QByteArrayList>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace exporting {

// One export sends three commands, and a document that refuses one may refuse all three: what
// fails within GatherMs of the first failure is told as one notice, each kind of failure once.
// The notices of one export are one: the failure replaces the late notice, and a late notice
// is taken down when every command has been answered without one.
class ExportFailures : public QObject
{
    Q_OBJECT

public:
    static constexpr int GatherMs = 300;

    // The notifier must outlive this.
    explicit ExportFailures(Notifier *notifier, QObject *parent = nullptr);

    // What the user is told for a failure of the kind (one of the link's,
    // link_contract::failure<Kind>, or WordLink::failureClosed; another is told as a general
    // failure).
    static QString describe(const QString &failure);

public Q_SLOTS:
    // A command went to the word processor: which font command a failure names is told by
    // where it stood, before the paste or after it.
    void sent(const QByteArray &command);
    // A command failed (command empty: the conversation did): failure is its kind, reason the
    // service's own words, told only for a command it refused.
    void add(const QByteArray &command, const QString &failure, const QString &reason);
    // The word processor has not answered for a while; started: Glyphet started it.
    void tellLate(bool started);
    // Every command sent has been answered.
    void allAnswered();
    // A paste into the window below ended: all but a paste is told.
    void tellPaste(PasteOutcome outcome);

private:
    struct Failure {
        QByteArray command;
        QString failure;
        QString reason;
    };
    void tell();
    void landed();
    QString fontSentence(const Failure &failed) const;
    void nextNotice();

    Notifier *m_notifier;
    QTimer m_gather;
    QTimer m_landing;
    QList<Failure> m_failures;
    // The last commands sent, oldest first.
    QByteArrayList m_sent;
    Notifier::Notice m_notice = 1;
    // The current notice shows that the word processor is slow.
    bool m_lateShown = false;
};

} // namespace exporting
