// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bus_peer.h"

#include <QFile>
#include <QTest>

namespace {

// A session bus that activates no service of the machine's: a notification server installed
// there would otherwise start on the test's bus and answer in place of the test's own.
constexpr char busConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <keep_umask/>
  <listen>unix:tmpdir=/tmp</listen>
  <servicedir>%1</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateBus::PrivateBus()
{
    QFile config(m_folder.filePath(QStringLiteral("session.conf")));
    if (!m_folder.isValid() || !config.open(QIODevice::WriteOnly)
        || config.write(QString::fromLatin1(busConfig).arg(m_folder.path()).toUtf8()) < 0)
        return;
    config.close();
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {"--config-file=" + config.fileName(), "--nofork", "--print-address=1"});
    if (!m_daemon.waitForStarted())
        return;
    if (!QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, 10000))
        return;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    m_daemon.kill();
    m_daemon.waitForFinished();
}

Peer::Peer(const QString &busAddress, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
}

QString Peer::program()
{
    return QStringLiteral(GLYPHET_PEER);
}

Peer::~Peer()
{
    process.kill();
    process.waitForFinished();
}

bool Peer::waitServing()
{
    return QTest::qWaitFor([this] { return log().contains(QLatin1String("serving")); }, 10000);
}

QString Peer::log()
{
    err += QString::fromUtf8(process.readAllStandardError());
    return err;
}

QStringList Peer::lines()
{
    out += QString::fromUtf8(process.readAllStandardOutput());
    return out.split(u'\n', Qt::SkipEmptyParts);
}

bool Peer::waitGone()
{
    return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, 10000);
}

PrivateSession::PrivateSession()
{
    if (m_bus.address().isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}
