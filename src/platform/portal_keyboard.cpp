// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/portal_keyboard.h"

#include "text/bounded_file.h"
#include "text/private_file.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QLoggingCategory>

namespace platform {

namespace {

// Gets leave to press keys from the desktop portal over D-Bus, then sends chords through the
// session it was given. prepare() queues its callback and sends the first of three requests; each
// Response signal reaches onResponse(), which sends the next, so CreateSession, SelectDevices and
// Start run in that order with m_step telling them apart. finish() ends the exchange either way
// and answers the queued callbacks. send() works only between a successful Start and the session's
// closing, after which prepare() begins again at the first step.
Q_LOGGING_CATEGORY(paste, "glyphet.paste")

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Interface = QStringLiteral("org.freedesktop.portal.RemoteDesktop");
const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString SessionInterface = QStringLiteral("org.freedesktop.portal.Session");

constexpr uint KeyboardDevice = 1;
constexpr uint PersistUntilRevoked = 2;
constexpr uint UserCancelled = 1;
constexpr int OfferedWaitMs = 500;
constexpr qint64 MaxTokenBytes = 4096;

// Only marked for extraction here; inWords() looks the text up when it is needed, so the context
// "WindowBelow" must be the same in both places.
constexpr char NotAllowed[] =
    QT_TRANSLATE_NOOP("WindowBelow", "Pasting into another application's window was not allowed");
constexpr char PortalRefused[] =
    QT_TRANSLATE_NOOP("WindowBelow", "The desktop's portal did not allow Glyphet to press keys");

QString inWords(const char *text)
{
    return QCoreApplication::translate("WindowBelow", text);
}

// Read and written by the rule of every file the programs write (text/private_file.h): no link
// another account could have planted is followed, nor a FIFO waited on.
QString readToken(const QString &file)
{
    const std::optional<QString> target = file.isEmpty() ? std::nullopt : text::private_file::target(file);
    if (!target)
        return {};
    const text::bounded_file::Contents contents = text::bounded_file::read(*target, MaxTokenBytes, false);
    // A missing or unreadable file gives an empty string, which onResponse() takes as having no
    // token to offer.
    if (contents.status != text::bounded_file::Contents::Status::Read)
        return {};
    return QString::fromUtf8(contents.bytes).trimmed();
}

void writeToken(const QString &file, const QString &token)
{
    // A portal that returns no token leaves the file as it was, rather than emptying it.
    if (file.isEmpty() || token.isEmpty())
        return;
    // A failed write is only logged: this run's session is already granted, and just the later
    // runs go without the token.
    if (!text::private_file::replace(file, token.toUtf8()))
        qCWarning(paste) << "the portal's restore token is not kept in" << file << ":" << qt_error_string(errno);
}

} // namespace

bool PortalKeyboard::offered(const QDBusConnection &bus)
{
    QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << Interface << QStringLiteral("AvailableDeviceTypes");
    // Blocks the caller for at most half a second; a timeout comes back as an error message and so
    // counts as not offered.
    const QDBusMessage reply = bus.call(get, QDBus::Block, OfferedWaitMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    // Properties.Get wraps its value in a variant, hence the two steps of unwrapping. The value is
    // a bit mask: 3 & 1 is 1, so keyboards are offered, while 6 & 1 is 0.
    return reply.arguments().first().value<QDBusVariant>().variant().toUInt() & KeyboardDevice;
}

PortalKeyboard::PortalKeyboard(const QDBusConnection &bus, const QString &tokenFile, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_tokenFile(tokenFile)
{
}

// The callback runs before this returns when a session is already started; otherwise finish()
// usually calls it later, from the event loop.
void PortalKeyboard::prepare(std::function<void(bool ready, const QString &why)> done)
{
    if (m_started) {
        done(true, {});
        return;
    }
    // Queued before the step is looked at, so a call made while a sequence is running joins it
    // instead of opening a second session.
    m_waiting.push_back(std::move(done));
    if (m_step != Step::None)
        return;
    const QString token = nextToken();
    // The token passed last must equal the one in handle_token, since request() derives the
    // watched path from it. The session's own token only adds a prefix: glyphet_1234_1 becomes
    // glyphetglyphet_1234_1.
    request(Step::CreateSession, QStringLiteral("CreateSession"),
            {QVariantMap{{QStringLiteral("handle_token"), token},
                         {QStringLiteral("session_handle_token"), QStringLiteral("glyphet%1").arg(token)}}},
            token);
}

QString PortalKeyboard::nextToken()
{
    // The counter keeps tokens distinct within the process, as in glyphet_1234_1 and then
    // glyphet_1234_2. A token becomes part of an object path, where only letters, digits and
    // underscores are allowed.
    return QStringLiteral("glyphet_%1_%2").arg(QCoreApplication::applicationPid()).arg(++m_tokens);
}

// Where the portal puts the request object for `token`: it is watched before the call, so a
// response that comes before the call's reply is not missed.
QString PortalKeyboard::requestPath(const QString &token) const
{
    // The unique name :1.42 loses its colon and has its dot replaced, giving 1_42 and a path
    // ending in /request/1_42/glyphet_1234_1.
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return QStringLiteral("%1/request/%2/%3").arg(Path, sender, token);
}

void PortalKeyboard::request(Step step, const QString &method, const QVariantList &arguments, const QString &token)
{
    m_step = step;
    // Just the newest request is listened to; the path of the previous one is dropped before it is
    // overwritten.
    if (!m_requestPath.isEmpty())
        m_bus.disconnect(QString(), m_requestPath, RequestInterface, QStringLiteral("Response"), this,
                         SLOT(onResponse(uint, QVariantMap)));
    m_requestPath = requestPath(token);
    m_bus.connect(QString(), m_requestPath, RequestInterface, QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, method);
    call.setArguments(arguments);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    // The reply matters only when it is an error, as the outcome of an accepted call comes through
    // the Response signal. The step is compared so that an error arriving after the sequence has
    // moved on does not end it.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, step](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        if (call->isError() && m_step == step) {
            qCWarning(paste) << "the portal refused" << call->error().name() << call->error().message();
            finish(false, inWords(PortalRefused));
        }
    });
}

void PortalKeyboard::onResponse(uint response, const QVariantMap &results)
{
    if (response != 0) {
        qCWarning(paste) << "the portal's request ended with" << response;
        finish(false, response == UserCancelled ? inWords(NotAllowed) : inWords(PortalRefused));
        return;
    }
    switch (m_step) {
    case Step::CreateSession: {
        m_session = results.value(QStringLiteral("session_handle")).toString();
        // Watched as soon as the handle is known, so that a session ended from the portal's side
        // stops send().
        m_bus.connect(Service, m_session, SessionInterface, QStringLiteral("Closed"), this, SLOT(onSessionClosed()));
        const QString token = nextToken();
        QVariantMap options{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("types"), KeyboardDevice},
                            {QStringLiteral("persist_mode"), PersistUntilRevoked}};
        const QString restore = readToken(m_tokenFile);
        // The option is left out when there is no token, rather than sent empty.
        if (!restore.isEmpty())
            options.insert(QStringLiteral("restore_token"), restore);
        request(Step::SelectDevices, QStringLiteral("SelectDevices"),
                {QVariant::fromValue(QDBusObjectPath(m_session)), options}, token);
        break;
    }
    case Step::SelectDevices: {
        const QString token = nextToken();
        request(Step::Start, QStringLiteral("Start"),
                {QVariant::fromValue(QDBusObjectPath(m_session)), QString(),
                 QVariantMap{{QStringLiteral("handle_token"), token}}},
                token);
        break;
    }
    case Step::Start:
        // A response of 0 does not by itself mean the keyboard was granted. A missing "devices"
        // entry reads as 0 and is refused too.
        if (!(results.value(QStringLiteral("devices")).toUInt() & KeyboardDevice)) {
            finish(false, inWords(NotAllowed));
            return;
        }
        writeToken(m_tokenFile, results.value(QStringLiteral("restore_token")).toString());
        // Set before finish(), so a callback may call send() at once.
        m_started = true;
        finish(true, {});
        break;
    case Step::None:
        break;
    }
}

void PortalKeyboard::onSessionClosed()
{
    m_started = false;
    m_session.clear();
}

void PortalKeyboard::finish(bool ready, const QString &why)
{
    // Reset before the callbacks run, so that one of them can call prepare() and start a new
    // sequence.
    m_step = Step::None;
    if (!ready)
        m_session.clear();
    // The callbacks are moved out first because one that calls prepare() may append to m_waiting,
    // which would invalidate a loop over it.
    auto waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto &done : waiting)
        done(ready, why);
}

bool PortalKeyboard::send(Chord chord)
{
    if (!m_started)
        return false;
    const auto key = [this](int keysym, uint state) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("NotifyKeyboardKeysym"));
        call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariantMap() << keysym << state;
        // True means the message was queued on the bus; no reply is waited for, so it does not
        // tell whether the key was pressed.
        return m_bus.send(call);
    };
    const std::vector<ChordKey> keys = keysOf(chord);
    bool sent = true;
    // key() stands left of &&, so it is called even after a failure and the releases below are
    // still attempted. A chord listed as Control, V goes out as Control down, V down, V up,
    // Control up.
    for (const ChordKey &down : keys)
        sent = key(down.keysym, 1) && sent;
    for (auto up = keys.rbegin(); up != keys.rend(); ++up)
        sent = key(up->keysym, 0) && sent;
    return sent;
}

} // namespace platform
