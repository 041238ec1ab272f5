// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/writer_office.h"

#include "writer/office_pipe.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <QUrl>
#include <cstdio>

using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

Reference<text::XTextViewCursor> viewCursor(const Reference<text::XTextDocument> &doc)
{
    const Reference<frame::XController> controller = doc->getCurrentController();
    return Reference<text::XTextViewCursorSupplier>(controller, UNO_QUERY_THROW)->getViewCursor();
}

// A text document with a view of its own: a Writer document (a chart or a form has none).
bool isWriter(const Reference<uno::XInterface> &component)
{
    const Reference<lang::XServiceInfo> info(component, UNO_QUERY);
    if (!info.is() || !info->supportsService("com.sun.star.text.TextDocument"))
        return false;
    const Reference<frame::XModel> model(component, UNO_QUERY);
    return model.is() && Reference<text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY).is();
}

// False too when a is gone, as a cursor in a document the user closed is.
bool sameStart(const Reference<text::XTextRange> &a, const Reference<text::XTextRange> &b)
{
    try {
        if (a->getText() != b->getText())
            return false;
        const Reference<text::XTextRangeCompare> compare(a->getText(), UNO_QUERY);
        return compare.is() && compare->compareRegionStarts(a, b) == 0;
    } catch (const uno::RuntimeException &) {
        return false;
    }
}

const QString systemFont = QStringLiteral("System");

// The font of the document's default paragraph style, which every other style starts from.
QString defaultFace(const Reference<text::XTextDocument> &doc)
{
    const Reference<container::XNameAccess> families =
        Reference<style::XStyleFamiliesSupplier>(doc, UNO_QUERY_THROW)->getStyleFamilies();
    const Reference<container::XNameAccess> paragraphStyles(families->getByName("ParagraphStyles"), UNO_QUERY_THROW);
    const Reference<beans::XPropertySet> standard(paragraphStyles->getByName("Standard"), UNO_QUERY_THROW);
    rtl::OUString name;
    standard->getPropertyValue("CharFontName") >>= name;
    return toQString(name);
}

void setCharFont(const Reference<text::XTextRange> &range, const QString &name, double points)
{
    const Reference<beans::XPropertySet> props(range, UNO_QUERY_THROW);
    props->setPropertyValue("CharFontName", uno::Any(toOUString(name)));
    props->setPropertyValue("CharHeight", uno::Any(float(points)));
}

// When the process began, in clock ticks after boot; 0 when it is gone.
quint64 processStart(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.readAll();
    // After the name in parentheses: the state, then the start time as the 20th field.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20 || fields.at(0) == "Z")
        return 0;
    return fields.at(19).toULongLong();
}

} // namespace

WriterOffice::WriterOffice(WriterOfficeOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_attempt(this)
{
    m_attempt.setInterval(RetryMs);
    connect(&m_attempt, &QTimer::timeout, this, &WriterOffice::tryPipe);
}

WriterOffice::~WriterOffice()
{
    ++m_generation;
    forget();
    m_connection.close();
}

void WriterOffice::attach()
{
    m_released = false;
    beginAttempt();
}

void WriterOffice::prepare()
{
    beginAttempt();
}

void WriterOffice::run(quint64 id, const Statement &statement, const QString &clipboard)
{
    const Pending pending{id, statement, clipboard};
    // Behind statements that wait for the office, so that the answers keep their order.
    if (m_attempt.isActive() || !m_pending.isEmpty())
        m_pending << pending;
    else
        execute(pending);
}

void WriterOffice::release()
{
    m_released = true;
    // An attempt that is running closes what it reaches, if it is unused.
    if (m_connection.isOpen())
        closeIfUnused();
}

void WriterOffice::shutDown()
{
    m_attempt.stop();
    release();
    ++m_generation;
    forget();
    m_connection.close();
    thread()->quit();
}

void WriterOffice::beginAttempt()
{
    if (m_attempt.isActive())
        return;
    m_renewed = false;
    if (!m_connection.isOpen()) {
        QString error;
        OfficeConnection::Opened opened = openPipe(&error);
        if (opened == OfficeConnection::Opened::Refused && renewPipe(&error))
            opened = openPipe(&error);
        switch (opened) {
        case OfficeConnection::Opened::Refused:
            return attachFailed(error);
        case OfficeConnection::Opened::NoOffice:
            if (m_options.startOffice)
                startOffice();
            // A fresh profile and a slow machine can keep the office from answering for most of a minute.
            m_deadline.setRemainingTime(std::chrono::seconds(m_options.timeoutSeconds));
            m_attempt.start();
            return;
        case OfficeConnection::Opened::Yes:
            break;
        }
    }
    attachDone();
}

// One more try of the running attempt.
void WriterOffice::tryPipe()
{
    QString error;
    switch (openPipe(&error)) {
    case OfficeConnection::Opened::Refused:
        if (!renewPipe(&error))
            return attachFailed(error);
        if (m_options.startOffice)
            startOffice();
        return;
    case OfficeConnection::Opened::NoOffice:
        if (m_deadline.hasExpired())
            attachFailed(QStringLiteral("no office answered on the pipe \"%1\" within %2 s")
                             .arg(m_options.pipe)
                             .arg(m_options.timeoutSeconds));
        return;
    case OfficeConnection::Opened::Yes:
        break;
    }
    m_attempt.stop();
    attachDone();
}

OfficeConnection::Opened WriterOffice::openPipe(QString *error)
{
    const int generation = ++m_generation;
    const auto lost = [this, generation] {
        QMetaObject::invokeMethod(
            this,
            [this, generation] {
                if (generation == m_generation)
                    connectionLost();
            },
            Qt::QueuedConnection);
    };
    return m_connection.open(m_options.pipe, lost, error);
}

// The session's pipe name shows in the arguments of the office started on it, so another account
// can plant a socket at its path once that office has quit: the attempt goes on under a new name,
// once, rather than refusing for the rest of the session.
bool WriterOffice::renewPipe(QString *error)
{
    if (!m_options.sessionPipe || m_renewed)
        return false;
    m_renewed = true;
    QString why;
    const QString renewed = office_pipe::renewSessionName(m_options.pipe, &why);
    if (renewed.isEmpty() || renewed == m_options.pipe) {
        if (!why.isEmpty())
            *error += QStringLiteral("; ") + why;
        return false;
    }
    std::fprintf(stderr, "glyphet-writer: %s; taking a new pipe name\n", qUtf8Printable(*error));
    m_options.pipe = renewed;
    return true;
}

void WriterOffice::attachDone()
{
    Q_EMIT attached();
    for (const Pending &pending : std::exchange(m_pending, {}))
        execute(pending);
    if (m_released && m_connection.isOpen())
        closeIfUnused();
}

void WriterOffice::attachFailed(const QString &error)
{
    m_attempt.stop();
    for (const Pending &pending : std::exchange(m_pending, {}))
        Q_EMIT finished(pending.id, pending.statement.isRefused() ? pending.statement.error() : error);
    Q_EMIT lost(error);
}

void WriterOffice::execute(const Pending &pending)
{
    const Statement &statement = pending.statement;
    QString error;
    if (statement.isRefused()) {
        Q_EMIT finished(pending.id, statement.error());
        return;
    }
    if (!m_connection.isOpen()) {
        Q_EMIT finished(pending.id, QStringLiteral("the office went away; connect again to reach one"));
        return;
    }
    try {
        if (statement.kind() == Statement::Kind::Font)
            setFont(statement);
        else
            paste(pending.clipboard);
    } catch (const lang::DisposedException &e) {
        // A document closed under the statement is disposed too; only a dead bridge means the
        // office went away.
        if (m_connection.isAlive()) {
            error = QStringLiteral("the document went away: %1").arg(toQString(e.Message));
        } else {
            error = QStringLiteral("the office went away: %1").arg(toQString(e.Message));
            connectionLost();
        }
    } catch (const uno::Exception &e) {
        error = toQString(e.Message);
        if (error.isEmpty())
            error = QStringLiteral("the office refused the statement");
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    Q_EMIT finished(pending.id, error);
}

void WriterOffice::startOffice()
{
    // With the user's own profile a running office takes these arguments over from the new
    // process, which ends at once: that office then accepts on the pipe too.
    QStringList args{"--norestore", "--nologo", "--nodefault", "--minimized"};
    // The lock check guards the user's own profile; a private one is the bridge's alone.
    if (!m_options.profile.isEmpty())
        args << "--nolockcheck"
             << "-env:UserInstallation=" + QUrl::fromLocalFile(m_options.profile).toString(QUrl::FullyEncoded);
    args << "--accept=" + OfficeConnection::acceptArgument(m_options.pipe);
    qint64 pid = 0;
    if (QProcess::startDetached(m_options.soffice, args, QString(), &pid)) {
        m_startedPid = pid;
        m_startedAt = processStart(pid);
        std::fprintf(stderr, "glyphet-writer: started %s (pid %lld)\n", qUtf8Printable(m_options.soffice), pid);
    } else {
        std::fprintf(stderr, "glyphet-writer: cannot start %s\n", qUtf8Printable(m_options.soffice));
    }
}

// The process this bridge started lives on while the office it became runs; when a running
// office took its arguments over instead, it has ended long since.
bool WriterOffice::startedHere() const
{
    return m_startedPid > 0 && m_startedAt != 0 && processStart(m_startedPid) == m_startedAt;
}

// Whether the user may have seen or changed anything in the office: a window of it shows, or a
// document in it is changed.
bool WriterOffice::inUse()
{
    const Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
    const Reference<container::XIndexAccess> frames(desktop->getFrames(), UNO_QUERY_THROW);
    for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
        const Reference<frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
        const Reference<awt::XWindow2> window(frame.is() ? frame->getContainerWindow() : nullptr, UNO_QUERY);
        if (window.is() && window->isVisible())
            return true;
    }
    const Reference<container::XEnumeration> all = desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<util::XModifiable> document(all->nextElement(), UNO_QUERY);
        if (document.is() && document->isModified())
            return true;
    }
    return false;
}

void WriterOffice::closeIfUnused()
{
    if (!startedHere())
        return;
    try {
        if (inUse())
            return;
        std::fputs("glyphet-writer: closing the office it started, which nobody used\n", stderr);
        frame::Desktop::create(m_connection.context())->terminate();
    } catch (const uno::Exception &) {
        // It went away meanwhile; its connection reports that.
    }
}

void WriterOffice::connectionLost()
{
    ++m_generation;
    forget();
    m_connection.close();
    Q_EMIT lost(QStringLiteral("the office went away"));
}

void WriterOffice::forget()
{
    m_fontCursor.clear();
    m_fontName.clear();
    m_fontPoints = 0;
}

Reference<text::XTextDocument> WriterOffice::document()
{
    const Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
    const Reference<lang::XComponent> current = desktop->getCurrentComponent();
    if (isWriter(current))
        return Reference<text::XTextDocument>(current, UNO_QUERY_THROW);
    const Reference<container::XEnumeration> all = desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<uno::XInterface> component(all->nextElement(), UNO_QUERY);
        if (isWriter(component))
            return Reference<text::XTextDocument>(component, UNO_QUERY_THROW);
    }
    return Reference<text::XTextDocument>(desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}),
                                          UNO_QUERY_THROW);
}

void WriterOffice::setFont(const Statement &statement)
{
    const Reference<text::XTextDocument> doc = document();
    // Glyphet's default base font "System" is no face the office has: it stands for the
    // document's own default face.
    const QString name = statement.fontName() == systemFont ? defaultFace(doc) : statement.fontName();
    // A collapsed model cursor sets the font at the insertion point only; the dispatcher and the
    // view cursor would reformat the whole word the caret stands in.
    const Reference<text::XTextViewCursor> view = viewCursor(doc);
    const Reference<text::XTextCursor> cursor = view->getText()->createTextCursorByRange(view->getStart());
    setCharFont(cursor.get(), name, statement.points());
    m_fontCursor = cursor;
    m_fontName = name;
    m_fontPoints = statement.points();
}

void WriterOffice::paste(const QString &clipboard)
{
    if (clipboard.isEmpty())
        throw uno::RuntimeException("the clipboard holds no text");
    const rtl::OUString pasted = toOUString(clipboard);

    const Reference<text::XTextViewCursor> view = viewCursor(document());
    const Reference<text::XText> text = view->getText();
    // Unformatted: the plain string goes in, replacing a selection as a paste does.
    const Reference<text::XTextCursor> inserted = text->createTextCursorByRange(view.get());
    // The text takes the font that the last Font statement set at this insertion point; without
    // one it keeps what the text around it has.
    const bool takesFont = m_fontCursor.is() && sameStart(m_fontCursor.get(), inserted.get());
    const uno::Any language = Reference<beans::XPropertySet>(inserted, UNO_QUERY_THROW)->getPropertyValue("CharLocale");
    text->insertString(inserted.get(), pasted, true);
    // The inserted text spans the cursor now. A phrase in a symbol face is no text in the
    // paragraph's language: marked as none, AutoCorrect and the spelling check leave it alone.
    if (takesFont)
        setCharFont(inserted.get(), m_fontName, m_fontPoints);
    Reference<beans::XPropertySet>(inserted, UNO_QUERY_THROW)
        ->setPropertyValue("CharLocale", uno::Any(lang::Locale("zxx", "", "")));
    // What is typed after it is in the language it had before.
    Reference<beans::XPropertySet>(text->createTextCursorByRange(inserted->getEnd()), UNO_QUERY_THROW)
        ->setPropertyValue("CharLocale", language);
    view->gotoRange(inserted->getEnd(), false);
    forget();
}
