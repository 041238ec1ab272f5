// SPDX-License-Identifier: GPL-3.0-or-later
// What the user is told when an export did not land (the link's failures, gathered and told once),
// or is slow to.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class Notifier;

// One export sends three commands, and a document that refuses one may refuse all three: what
// fails within GatherMs of the first failure is told as one notice, each kind of failure once,
// with the reminder that the phrase is on the clipboard.
class ExportFailures : public QObject
{
    Q_OBJECT

public:
    static constexpr int GatherMs = 300;

    // The notifier must outlive this.
    explicit ExportFailures(Notifier *notifier, QObject *parent = nullptr);

    // What the user is told for a failure of the kind (one of the link's,
    // link_contract::failure<Kind>; another is told as a general failure).
    static QString describe(const QString &failure);

public Q_SLOTS:
    // A command failed: failure is its kind, reason the service's own words.
    void add(const QString &failure, const QString &reason);
    // The word processor has not answered yet: it is starting, and the phrase will follow.
    void tellLate();

private:
    void tell();

    Notifier *m_notifier;
    QTimer m_gather;
    QStringList m_failures;
    QStringList m_reasons;
};
