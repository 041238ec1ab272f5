// SPDX-License-Identifier: GPL-3.0-or-later
// The office side of the bridge: reaches a running Writer over UNO and carries statements out.
#pragma once

#include "writer/office_connection.h"
#include "writer/statement.h"

#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <atomic>

namespace writer {

// A font statement's face for each of Writer's three kinds of script.
struct Faces {
    QString western;
    QString asian;
    QString complex;
};

struct WriterOfficeOptions {
    QString pipe;             // the UNO pipe to reach the office on
    bool sessionPipe = false; // pipe is this session's own name, renewed when its socket is refused
    QString profile;          // the office's user profile folder; empty: the user's own
    QString soffice;          // the program that starts the office
    QString officeLog;        // where the office's output goes (office_log.h); empty: nowhere
    bool startOffice = true;  // start an office when none answers on the pipe
    int timeoutSeconds = 60;
};

// Lives on a thread of its own: every UNO call blocks until the office answers. Reaching the
// office is one attempt at a time, which everyone who asks meanwhile shares; statements that
// arrive during it wait, and all are carried out in the order they arrived.
//
// One export is one undo step: a Font statement is only noted, and is set where it applies when
// the paste that follows takes it, or when nothing follows; a paste opens an undo context that
// the Font statement after it closes, or the end of the paste when no statement is on its way.
class WriterOffice : public QObject
{
    Q_OBJECT

public:
    explicit WriterOffice(WriterOfficeOptions options, QObject *parent = nullptr);
    ~WriterOffice() override;

    // How often an attempt tries the pipe again.
    static constexpr int RetryMs = 250;
    // How long after the office the bridge started has ended the attempt waits for an office to
    // answer (a running office that took its arguments over starts listening meanwhile).
    static constexpr int StartEndedGraceMs = 3000;
    // How long after the last statement a noted font that no paste took is set.
    static constexpr int QuietMs = 100;

    // A statement is on its way to run(): safe from any thread.
    void announce() { ++m_announced; }

public Q_SLOTS:
    // Reaches the office for a conversation, starting it if need be: emits attached(), or lost()
    // when the attempt fails. A call while an attempt runs joins it.
    void attach();
    // The same before any conversation asks: the office takes seconds to start.
    void prepare();
    // Carries the statement out and emits finished() with an empty error on success; clipboard
    // is the text that [EditPaste] pastes. A refused statement finishes with its error.
    void run(quint64 id, const Statement &statement, const QString &clipboard);
    // No conversation is open any more: an office that this bridge started is closed when it
    // shows no window and holds no changed document.
    void release();
    // The bridge is ending: release(), then let go of the office and end this thread.
    void shutDown();

Q_SIGNALS:
    void attached();
    // The office went away (failure empty), or could not be reached (failure is one of the
    // link's kinds, link_contract::failure<Kind>).
    void lost(const QString &failure, const QString &reason);
    // failure and error are empty when the statement was carried out.
    void finished(quint64 id, const QString &failure, const QString &error);

private:
    struct Pending {
        quint64 id;
        Statement statement;
        QString clipboard;
    };

    void beginAttempt();
    void tryPipe();
    OfficeConnection::Opened openPipe(QString *error);
    bool renewPipe(QString *error);
    void attachDone();
    void attachFailed(const char *failure, const QString &error);
    void execute(const Pending &pending);
    bool startOffice(QString *error);
    bool startedHere() const;
    bool inUse();
    void closeIfUnused();
    void connectionLost();
    void forget();
    void setFont(const Statement &statement, bool afterPaste);
    void paste(const QString &clipboard);
    void applyNotedFont();
    void openUndo(const css::uno::Reference<css::text::XTextDocument> &doc, const QString &title);
    void closeUndo();
    void quiet();
    css::uno::Reference<css::text::XTextDocument> document();

    WriterOfficeOptions m_options;
    OfficeConnection m_connection;
    // Bumped on every connection, so a late notice from an old one is ignored.
    std::atomic<int> m_generation{0};
    QTimer m_attempt;
    QDeadlineTimer m_deadline;
    // Set when the office process this bridge started was first seen gone during the attempt.
    QDeadlineTimer m_startEnded;
    QTimer m_quiet;
    std::atomic<int> m_announced{0};
    QList<Pending> m_pending;
    // The running attempt has replaced a refused session pipe name.
    bool m_renewed = false;
    // release() came and no conversation has asked for the office since.
    bool m_released = false;
    // The office this bridge started: its process and when that began, so that another
    // process that takes the number over later is not taken for it.
    qint64 m_startedPid = 0;
    quint64 m_startedAt = 0;
    // The office this bridge started writes into its log.
    bool m_logKept = false;
    // Where the last Font statement applies, and which font, so that the paste that follows
    // there takes it; m_fontSet once it is set there in the document.
    css::uno::Reference<css::text::XTextCursor> m_fontCursor;
    css::uno::Reference<css::text::XTextDocument> m_fontDocument;
    Faces m_faces;
    double m_fontPoints = 0;
    bool m_fontSet = false;
    // The last statement carried out was a paste: a Font now is set at once, after the phrase.
    bool m_justPasted = false;
    // The undo context a paste opened, which the Font statement after it closes.
    css::uno::Reference<css::document::XUndoManager> m_undo;
    css::uno::Reference<css::text::XTextDocument> m_undoDocument;
};

} // namespace writer
