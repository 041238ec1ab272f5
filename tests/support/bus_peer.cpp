// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/bus_peer.h"

#include <QTest>

PrivateBus::PrivateBus()
{
    // --nofork keeps the daemon this object's own child, so the destructor's kill reaches it;
    // --print-address=1 writes the address to the standard output read below.
    m_daemon.start(QStringLiteral("dbus-daemon"), {"--config-file=" + configFile(), "--nofork", "--print-address=1"});
    if (!m_daemon.waitForStarted())
        return;
    if (!QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, 10000))
        return;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
}

QString PrivateBus::configFile()
{
    return QStringLiteral(GLYPHET_TEST_BUS_CONFIG);
}

PrivateBus::~PrivateBus()
{
    m_daemon.kill();
    m_daemon.waitForFinished();
}

Peer::Peer(const QString &busAddress, const QStringList &arguments)
{
    // The bus address is changed in a copy, for the child only; the test's own environment stays
    // as it is.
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
    // Reading drains the process's buffer, so the text is gathered in err and each call returns
    // everything since the start.
    err += QString::fromUtf8(process.readAllStandardError());
    return err;
}

QStringList Peer::lines()
{
    out += QString::fromUtf8(process.readAllStandardOutput());
    // The last entry may be an unfinished line if the process is still writing.
    return out.split(u'\n', Qt::SkipEmptyParts);
}

bool Peer::waitGone()
{
    return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, 10000);
}

PrivateSession::PrivateSession()
{
    // Without a bus the environment is left untouched.
    if (m_bus.address().isEmpty())
        return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
}
