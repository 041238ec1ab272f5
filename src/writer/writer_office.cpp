// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/writer_office.h"

#include "writer/office_log.h"
#include "writer/office_pipe.h"
#include "writer/report.h"

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextSection.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

namespace writer {

// The office's text module is spelt css::text: the programs' own namespace text has its name.
using namespace css;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

// A statement the document does not let the bridge carry out, with the link's kind of failure.
struct Refusal {
    const char *failure;
    QString reason;
};

Reference<css::text::XTextViewCursor> viewCursor(const Reference<css::text::XTextDocument> &doc)
{
    const Reference<frame::XController> controller = doc->getCurrentController();
    return Reference<css::text::XTextViewCursorSupplier>(controller, UNO_QUERY_THROW)->getViewCursor();
}

// A text document with a view of its own: a Writer document (a chart or a form has none).
bool isWriter(const Reference<uno::XInterface> &component)
{
    const Reference<lang::XServiceInfo> info(component, UNO_QUERY);
    if (!info.is() || !info->supportsService("com.sun.star.text.TextDocument"))
        return false;
    const Reference<frame::XModel> model(component, UNO_QUERY);
    return model.is() && Reference<css::text::XTextViewCursorSupplier>(model->getCurrentController(), UNO_QUERY).is();
}

// False too when a is gone, as a cursor in a document the user closed is.
bool sameStart(const Reference<css::text::XTextRange> &a, const Reference<css::text::XTextRange> &b)
{
    try {
        if (a->getText() != b->getText())
            return false;
        const Reference<css::text::XTextRangeCompare> compare(a->getText(), UNO_QUERY);
        return compare.is() && compare->compareRegionStarts(a, b) == 0;
    } catch (const uno::RuntimeException &) {
        return false;
    }
}

const QString systemFont = QStringLiteral("System");

// The faces of the document's default paragraph style, which every other style starts from.
Faces defaultFaces(const Reference<css::text::XTextDocument> &doc)
{
    const Reference<container::XNameAccess> families =
        Reference<style::XStyleFamiliesSupplier>(doc, UNO_QUERY_THROW)->getStyleFamilies();
    const Reference<container::XNameAccess> paragraphStyles(families->getByName("ParagraphStyles"), UNO_QUERY_THROW);
    const Reference<beans::XPropertySet> standard(paragraphStyles->getByName("Standard"), UNO_QUERY_THROW);
    const auto face = [&standard](const char *property) {
        rtl::OUString name;
        standard->getPropertyValue(rtl::OUString::createFromAscii(property)) >>= name;
        return toQString(name);
    };
    return {face("CharFontName"), face("CharFontNameAsian"), face("CharFontNameComplex")};
}

// Writer keeps a face, a size and a language for each of three kinds of script (Western, Asian,
// complex as Hebrew or Arabic), and shows each character in those of its kind: a phrase is set in
// all three, so that every character of it is in the face asked for. One call for all: in the
// order of their names, as a multiple set wants them.
void setCharFont(const Reference<css::text::XTextRange> &range, const Faces &faces, double points)
{
    uno::Sequence<rtl::OUString> names(6);
    uno::Sequence<uno::Any> values(6);
    const char *const properties[] = {"CharFontName", "CharFontNameAsian", "CharFontNameComplex",
                                      "CharHeight",   "CharHeightAsian",   "CharHeightComplex"};
    const QString *const face[] = {&faces.western, &faces.asian, &faces.complex};
    for (int i = 0; i < 6; ++i) {
        names.getArray()[i] = rtl::OUString::createFromAscii(properties[i]);
        values.getArray()[i] = i < 3 ? uno::Any(toOUString(*face[i])) : uno::Any(float(points));
    }
    Reference<beans::XMultiPropertySet>(range, UNO_QUERY_THROW)->setPropertyValues(names, values);
}

// The language of each kind of script, in that order.
const uno::Sequence<rtl::OUString> &localeProperties()
{
    static const uno::Sequence<rtl::OUString> names = [] {
        uno::Sequence<rtl::OUString> n(3);
        n.getArray()[0] = "CharLocale";
        n.getArray()[1] = "CharLocaleAsian";
        n.getArray()[2] = "CharLocaleComplex";
        return n;
    }();
    return names;
}

bool isProtected(const uno::Any &holder, const rtl::OUString &property)
{
    const Reference<beans::XPropertySet> props(holder, UNO_QUERY);
    bool value = false;
    return props.is() && (props->getPropertyValue(property) >>= value) && value;
}

// What the user cannot type into, the bridge does not change either: a document opened read-only
// (Writer takes text inserted over UNO all the same), or a caret or selection in protected text.
void checkWritable(const Reference<css::text::XTextDocument> &doc, const Reference<css::text::XTextViewCursor> &view)
{
    const Reference<frame::XStorable> storable(doc, UNO_QUERY);
    if (storable.is() && storable->isReadonly())
        throw Refusal{::text::link_contract::failureReadOnly, QStringLiteral("the document is open read-only")};
    const Reference<css::text::XText> text = view->getText();
    for (const Reference<css::text::XTextRange> &end : {view->getStart(), view->getEnd()}) {
        const Reference<beans::XPropertySet> at(text->createTextCursorByRange(end), UNO_QUERY_THROW);
        Reference<css::text::XTextSection> section(at->getPropertyValue("TextSection"), UNO_QUERY);
        for (; section.is(); section = section->getParentSection())
            if (isProtected(uno::Any(section), "IsProtected"))
                throw Refusal{::text::link_contract::failureProtected,
                              QStringLiteral("the caret is in a protected section")};
        if (isProtected(at->getPropertyValue("Cell"), "IsProtected"))
            throw Refusal{::text::link_contract::failureProtected,
                          QStringLiteral("the caret is in a protected table cell")};
        if (isProtected(at->getPropertyValue("TextFrame"), "ContentProtected"))
            throw Refusal{::text::link_contract::failureProtected, QStringLiteral("the caret is in a protected frame")};
    }
}

// An undo step's title quotes the phrase, cut short.
QString quoted(const QString &text)
{
    constexpr qsizetype longest = 24;
    return u'\u201c' + (text.size() > longest ? text.left(longest - 1) + u'\u2026' : text) + u'\u201d';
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
    , m_quiet(this)
{
    m_attempt.setInterval(RetryMs);
    connect(&m_attempt, &QTimer::timeout, this, &WriterOffice::tryPipe);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(QuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &WriterOffice::quiet);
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
    --m_announced;
    m_quiet.stop();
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
    m_quiet.stop();
    closeUndo();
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
    m_startEnded = QDeadlineTimer(QDeadlineTimer::Forever);
    if (!m_connection.isOpen()) {
        QString error;
        OfficeConnection::Opened opened = openPipe(&error);
        if (opened == OfficeConnection::Opened::Refused && renewPipe(&error))
            opened = openPipe(&error);
        switch (opened) {
        case OfficeConnection::Opened::Refused:
            return attachFailed(::text::link_contract::failureNoOffice, error);
        case OfficeConnection::Opened::OtherSession:
            return attachFailed(::text::link_contract::failureOtherSession, error);
        case OfficeConnection::Opened::NoOffice:
            if (m_options.startOffice && !startOffice(&error))
                return attachFailed(::text::link_contract::failureNoOffice, error);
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
            return attachFailed(::text::link_contract::failureNoOffice, error);
        if (m_options.startOffice && !startOffice(&error))
            return attachFailed(::text::link_contract::failureNoOffice, error);
        return;
    case OfficeConnection::Opened::OtherSession:
        return attachFailed(::text::link_contract::failureOtherSession, error);
    case OfficeConnection::Opened::NoOffice:
        // An office that could not start ends; one that handed its arguments to a running office
        // ends too, and that office listens by then.
        if (m_startedPid > 0 && !startedHere()) {
            if (m_startEnded.isForever())
                m_startEnded.setRemainingTime(StartEndedGraceMs);
            else if (m_startEnded.hasExpired())
                return attachFailed(
                    ::text::link_contract::failureNoOffice,
                    QStringLiteral("%1 ended without answering on the pipe (its output: %2)")
                        .arg(m_options.soffice, m_logKept ? m_options.officeLog : QStringLiteral("none kept")));
        }
        if (m_deadline.hasExpired())
            attachFailed(::text::link_contract::failureNoOffice,
                         QStringLiteral("no office answered on the pipe \"%1\" within %2 s")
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
    // One at a time, so that those behind count as on their way.
    while (!m_pending.isEmpty())
        execute(m_pending.takeFirst());
    if (m_released && m_connection.isOpen())
        closeIfUnused();
}

void WriterOffice::attachFailed(const char *failure, const QString &error)
{
    m_attempt.stop();
    for (const Pending &pending : std::exchange(m_pending, {})) {
        const Statement &statement = pending.statement;
        if (statement.isRefused())
            Q_EMIT finished(pending.id, QLatin1String(statement.failure()), statement.error());
        else
            Q_EMIT finished(pending.id, QLatin1String(failure), error);
    }
    Q_EMIT lost(QLatin1String(failure), error);
}

void WriterOffice::execute(const Pending &pending)
{
    const Statement &statement = pending.statement;
    const bool afterPaste = std::exchange(m_justPasted, false);
    // With nothing more on its way, the export's undo step ends at once: a context left open
    // would take in what the user does next, and Writer was seen to crash closing a document
    // with one open. A noted font waits for the quiet. Before the answer, so that the client finds
    // the step closed.
    const auto finish = [this, &pending](const QString &failure, const QString &error) {
        if (m_announced.load() <= 0 && m_pending.isEmpty()) {
            closeUndo();
            m_quiet.start();
        }
        Q_EMIT finished(pending.id, failure, error);
    };
    if (statement.isRefused()) {
        finish(QLatin1String(statement.failure()), statement.error());
        return;
    }
    if (!m_connection.isOpen()) {
        finish(QLatin1String(::text::link_contract::failureNoOffice),
               QStringLiteral("the office went away; connect again to reach one"));
        return;
    }
    QString error;
    const char *failure = ::text::link_contract::failureFailed;
    try {
        if (statement.kind() == Statement::Kind::Font)
            setFont(statement, afterPaste);
        else
            paste(pending.clipboard);
    } catch (const lang::DisposedException &e) {
        // A document closed under the statement is disposed too; only a dead bridge means the
        // office went away.
        if (m_connection.isAlive()) {
            error = QStringLiteral("the document went away: %1").arg(toQString(e.Message));
        } else {
            error = QStringLiteral("the office went away: %1").arg(toQString(e.Message));
            failure = ::text::link_contract::failureNoOffice;
            connectionLost();
        }
    } catch (const Refusal &refusal) {
        failure = refusal.failure;
        error = refusal.reason;
    } catch (const uno::Exception &e) {
        error = toQString(e.Message);
        if (error.isEmpty())
            error = QStringLiteral("the office refused the statement");
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    finish(error.isEmpty() ? QString() : QLatin1String(failure), error);
}

bool WriterOffice::startOffice(QString *error)
{
    // With the user's own profile a running office takes these arguments over from the new
    // process, which ends at once: that office then accepts on the pipe too.
    QStringList args{"--norestore", "--nologo", "--nodefault", "--minimized"};
    // The lock check guards the user's own profile; a private one is the bridge's alone.
    if (!m_options.profile.isEmpty())
        args << "--nolockcheck"
             << "-env:UserInstallation=" + QUrl::fromLocalFile(m_options.profile).toString(QUrl::FullyEncoded);
    args << "--accept=" + OfficeConnection::acceptArgument(m_options.pipe);
    // The office's own messages go to its log, not to the terminal of the program that started
    // the bridge: through the log's keeper, which keeps the log small. The office is handed the
    // keeper's pipe by its name in /proc, which QProcess opens for it.
    QProcess office;
    office.setProgram(m_options.soffice);
    office.setArguments(args);
    office.setStandardInputFile(QProcess::nullDevice());
    const int keeper = m_options.officeLog.isEmpty() ? -1 : office_log::startKeeper(m_options.officeLog);
    m_logKept = keeper >= 0;
    const QString log = m_logKept ? QStringLiteral("/proc/self/fd/%1").arg(keeper) : QProcess::nullDevice();
    office.setStandardOutputFile(log, QIODevice::Append);
    office.setStandardErrorFile(log, QIODevice::Append);
    qint64 pid = 0;
    const bool started = office.startDetached(&pid);
    if (keeper >= 0)
        ::close(keeper);
    if (!started) {
        *error = QStringLiteral("cannot start %1: %2").arg(m_options.soffice, office.errorString());
        return false;
    }
    m_startedPid = pid;
    m_startedAt = processStart(pid);
    std::fprintf(stderr, "glyphet-writer: started %s (pid %lld)\n", qUtf8Printable(m_options.soffice), pid);
    return true;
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
    Q_EMIT lost(QString(), QStringLiteral("the office went away"));
}

void WriterOffice::forget()
{
    m_fontCursor.clear();
    m_fontDocument.clear();
    m_faces = {};
    m_fontPoints = 0;
    m_fontSet = false;
    // With the office gone there is nothing to leave.
    m_undo.clear();
    m_undoDocument.clear();
}

Reference<css::text::XTextDocument> WriterOffice::document()
{
    const Reference<frame::XDesktop2> desktop = frame::Desktop::create(m_connection.context());
    const Reference<lang::XComponent> current = desktop->getCurrentComponent();
    if (isWriter(current))
        return Reference<css::text::XTextDocument>(current, UNO_QUERY_THROW);
    const Reference<container::XEnumeration> all = desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<uno::XInterface> component(all->nextElement(), UNO_QUERY);
        if (isWriter(component))
            return Reference<css::text::XTextDocument>(component, UNO_QUERY_THROW);
    }
    return Reference<css::text::XTextDocument>(
        desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}), UNO_QUERY_THROW);
}

void WriterOffice::setFont(const Statement &statement, bool afterPaste)
{
    const Reference<css::text::XTextDocument> doc = document();
    const Reference<css::text::XTextViewCursor> view = viewCursor(doc);
    // A Font ends the paste's undo step, whatever becomes of it.
    const auto endStep = qScopeGuard([this] { closeUndo(); });
    checkWritable(doc, view);
    // Glyphet's default base font "System" is no face the office has: it stands for the
    // document's own default face.
    const QString &named = statement.fontName();
    const Faces faces = named == systemFont ? defaultFaces(doc) : Faces{named, named, named};
    // A collapsed model cursor sets the font at the insertion point only; the dispatcher and the
    // view cursor would reformat the whole word the caret stands in.
    const Reference<css::text::XTextCursor> cursor = view->getText()->createTextCursorByRange(view->getStart());
    if (!afterPaste) {
        // A font noted earlier that no paste took is set where it was meant for.
        closeUndo();
        applyNotedFont();
    }
    m_fontCursor = cursor;
    m_fontDocument = doc;
    m_faces = faces;
    m_fontPoints = statement.points();
    m_fontSet = false;
    if (afterPaste) {
        // In the paste's undo step; one of its own when that has ended already.
        if (!(m_undo.is() && m_undoDocument == doc)) {
            closeUndo();
            openUndo(doc, QStringLiteral("Font from Glyphet: %1, %2 pt").arg(faces.western).arg(statement.points()));
        }
        setCharFont(cursor.get(), faces, statement.points());
        m_fontSet = true;
    }
}

void WriterOffice::paste(const QString &clipboard)
{
    const Reference<css::text::XTextDocument> doc = document();
    const Reference<css::text::XTextViewCursor> view = viewCursor(doc);
    checkWritable(doc, view);
    if (clipboard.isEmpty())
        throw Refusal{::text::link_contract::failureNoClipboard, QStringLiteral("the clipboard holds no text")};
    const rtl::OUString pasted = toOUString(clipboard);

    const Reference<css::text::XText> text = view->getText();
    // Unformatted: the plain string goes in, replacing a selection as a paste does.
    const Reference<css::text::XTextCursor> inserted = text->createTextCursorByRange(view.get());
    // The text takes the font that the last Font statement noted for this insertion point; a
    // font noted elsewhere is set there first, and the text keeps what the text around it has.
    const bool takesFont = m_fontCursor.is() && sameStart(m_fontCursor.get(), inserted.get());
    closeUndo();
    if (!takesFont)
        applyNotedFont();
    const Reference<beans::XMultiPropertySet> insertedProps(inserted, UNO_QUERY_THROW);
    const uno::Sequence<uno::Any> languages = insertedProps->getPropertyValues(localeProperties());
    // One undo step for the export: the paste, its font and language, and the Font after it.
    openUndo(doc, QStringLiteral("Export from Glyphet: %1").arg(quoted(clipboard)));
    try {
        text->insertString(inserted.get(), pasted, true);
        // The inserted text spans the cursor now. A phrase in a symbol face is no text in the
        // paragraph's language: marked as none, AutoCorrect and the spelling check leave it alone.
        if (takesFont)
            setCharFont(inserted.get(), m_faces, m_fontPoints);
        uno::Sequence<uno::Any> none(3);
        for (sal_Int32 i = 0; i < none.getLength(); ++i)
            none.getArray()[i] <<= lang::Locale("zxx", "", "");
        insertedProps->setPropertyValues(localeProperties(), none);
        // What is typed after it is in the languages it had before.
        Reference<beans::XMultiPropertySet>(text->createTextCursorByRange(inserted->getEnd()), UNO_QUERY_THROW)
            ->setPropertyValues(localeProperties(), languages);
        view->gotoRange(inserted->getEnd(), false);
    } catch (...) {
        closeUndo();
        throw;
    }
    m_fontCursor.clear();
    m_fontSet = false;
    m_justPasted = true;
}

// The noted font, set at its insertion point as a step of its own.
void WriterOffice::applyNotedFont()
{
    if (!m_fontCursor.is() || m_fontSet)
        return;
    m_fontSet = true;
    try {
        openUndo(m_fontDocument, QStringLiteral("Font from Glyphet: %1, %2 pt").arg(m_faces.western).arg(m_fontPoints));
        setCharFont(m_fontCursor.get(), m_faces, m_fontPoints);
    } catch (const uno::Exception &e) {
        // Its document was closed meanwhile: nobody types there any more.
        report(QStringLiteral("the font %1 was not set: %2").arg(m_faces.western, toQString(e.Message)));
    }
    closeUndo();
}

void WriterOffice::openUndo(const Reference<css::text::XTextDocument> &doc, const QString &title)
{
    const Reference<document::XUndoManager> undo =
        Reference<document::XUndoManagerSupplier>(doc, UNO_QUERY_THROW)->getUndoManager();
    undo->enterUndoContext(toOUString(title));
    m_undo = undo;
    m_undoDocument = doc;
}

// An undo context left open would take the user's own typing into the export's step.
void WriterOffice::closeUndo()
{
    if (!m_undo.is())
        return;
    const Reference<document::XUndoManager> undo = std::exchange(m_undo, {});
    m_undoDocument.clear();
    try {
        undo->leaveUndoContext();
    } catch (const uno::Exception &) {
        // The document is gone, and its undo stack with it.
    }
}

// Nothing more is on its way: the export is over.
void WriterOffice::quiet()
{
    closeUndo();
    applyNotedFont();
}

} // namespace writer
