#include "writer/writer_office.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include <QDeadlineTimer>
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

void setCharFont(const Reference<text::XTextRange> &range, const QString &name, double points)
{
    const Reference<beans::XPropertySet> props(range, UNO_QUERY_THROW);
    props->setPropertyValue("CharFontName", uno::Any(toOUString(name)));
    props->setPropertyValue("CharHeight", uno::Any(float(points)));
}

} // namespace

WriterOffice::WriterOffice(WriterOfficeOptions options, QObject *parent)
    : QObject(parent), m_options(std::move(options))
{
}

WriterOffice::~WriterOffice()
{
    ++m_generation;
    forget();
    m_connection.close();
}

void WriterOffice::attach()
{
    m_wanted = true;
    QString error;
    if (ensureAttached(&error))
        Q_EMIT attached();
    else
        Q_EMIT lost(error);
}

void WriterOffice::run(quint64 id, const Statement &statement, const QString &clipboard)
{
    QString error;
    if (statement.isRefused()) {
        Q_EMIT finished(id, statement.error());
        return;
    }
    if (!m_wanted) {
        Q_EMIT finished(id, QStringLiteral("the office went away; connect again to reach one"));
        return;
    }
    if (!ensureAttached(&error)) {
        Q_EMIT lost(error);
        Q_EMIT finished(id, error);
        return;
    }
    try {
        if (statement.kind() == Statement::Kind::Font)
            setFont(statement);
        else
            paste(clipboard);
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
    Q_EMIT finished(id, error);
}

bool WriterOffice::ensureAttached(QString *error)
{
    if (m_connection.isOpen())
        return true;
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
    if (m_connection.open(m_options.pipe, lost, error))
        return true;
    if (m_options.startOffice)
        startOffice();
    // A fresh profile and a slow machine can keep the office from answering for most of a minute.
    QDeadlineTimer deadline(std::chrono::seconds(m_options.timeoutSeconds));
    while (!deadline.hasExpired()) {
        QThread::msleep(250);
        if (m_connection.open(m_options.pipe, lost, error))
            return true;
    }
    m_wanted = false;
    *error = QStringLiteral("no office answered on the pipe \"%1\" within %2 s")
                 .arg(m_options.pipe)
                 .arg(m_options.timeoutSeconds);
    return false;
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
    if (QProcess::startDetached(m_options.soffice, args, QString(), &pid))
        std::fprintf(stderr, "glyphet-writer: started %s (pid %lld)\n", qUtf8Printable(m_options.soffice), pid);
    else
        std::fprintf(stderr, "glyphet-writer: cannot start %s\n", qUtf8Printable(m_options.soffice));
}

void WriterOffice::connectionLost()
{
    ++m_generation;
    forget();
    m_connection.close();
    m_wanted = false;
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
    return Reference<text::XTextDocument>(
        desktop->loadComponentFromURL("private:factory/swriter", "_blank", 0, {}), UNO_QUERY_THROW);
}

void WriterOffice::setFont(const Statement &statement)
{
    // A collapsed model cursor sets the font at the insertion point only; the dispatcher and the
    // view cursor would reformat the whole word the caret stands in.
    const Reference<text::XTextViewCursor> view = viewCursor(document());
    const Reference<text::XTextCursor> cursor = view->getText()->createTextCursorByRange(view->getStart());
    setCharFont(cursor.get(), statement.fontName(), statement.points());
    m_fontCursor = cursor;
    m_fontName = statement.fontName();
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
    text->insertString(inserted.get(), pasted, true);
    // The inserted text spans the cursor now.
    if (takesFont)
        setCharFont(inserted.get(), m_fontName, m_fontPoints);
    view->gotoRange(inserted->getEnd(), false);
    forget();
}
