// The office side of the bridge: reaches a running Writer over UNO and carries statements out.
#pragma once

#include "writer/office_connection.h"
#include "writer/statement.h"

#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>

#include <QObject>
#include <QString>
#include <atomic>

struct WriterOfficeOptions
{
    QString pipe;         // the UNO pipe to reach the office on
    QString profile;      // the office's user profile folder; empty: the user's own
    QString soffice;      // the program that starts the office
    bool startOffice = true; // start an office when none answers on the pipe
    int timeoutSeconds = 60;
};

// Lives on a thread of its own: every UNO call blocks until the office answers, and the office may
// take a minute to start. Statements are carried out in the order they arrive.
class WriterOffice : public QObject
{
    Q_OBJECT

public:
    explicit WriterOffice(WriterOfficeOptions options, QObject *parent = nullptr);
    ~WriterOffice() override;

public Q_SLOTS:
    // Reaches the office, starting it if need be; emits attached() or lost().
    void attach();
    // Carries the statement out and emits finished() with an empty error on success; clipboard
    // is the text that [EditPaste] pastes.
    void run(quint64 id, const Statement &statement, const QString &clipboard);

Q_SIGNALS:
    void attached();
    void lost(const QString &reason);
    void finished(quint64 id, const QString &error);

private:
    bool ensureAttached(QString *error);
    void startOffice();
    void connectionLost();
    void forget();
    void setFont(const Statement &statement);
    void paste(const QString &clipboard);
    css::uno::Reference<css::text::XTextDocument> document();

    WriterOfficeOptions m_options;
    OfficeConnection m_connection;
    // Bumped on every connection, so a late notice from an old one is ignored.
    std::atomic<int> m_generation{0};
    // Set by attach(), cleared when the office goes away: statements already on their way then
    // fail instead of starting an office that no conversation asked for.
    bool m_wanted = false;
    // Where the last Font statement set the font, and which font, so that the paste that follows
    // there takes it.
    css::uno::Reference<css::text::XTextCursor> m_fontCursor;
    QString m_fontName;
    double m_fontPoints = 0;
};
