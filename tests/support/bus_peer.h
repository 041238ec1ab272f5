// A private session bus for a test, and glyphet-peer processes on it.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// A dbus-daemon of the test's own, so tests need no session bus and never share one.
class PrivateBus
{
public:
    PrivateBus()
    {
        m_daemon.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
        if (!m_daemon.waitForStarted())
            return;
        if (!QTest::qWaitFor([this] { return m_daemon.canReadLine(); }, 10000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    // Empty when dbus-daemon could not start (package dbus-daemon).
    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// One glyphet-peer on a bus, with its output collected.
class Peer
{
public:
    Peer(const QString &busAddress, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(GLYPHET_PEER), arguments);
    }
    ~Peer()
    {
        process.kill();
        process.waitForFinished();
    }

    bool waitServing()
    {
        return QTest::qWaitFor([this] { return log().contains(QLatin1String("serving")); }, 10000);
    }
    QString log()
    {
        err += QString::fromUtf8(process.readAllStandardError());
        return err;
    }
    QStringList lines()
    {
        out += QString::fromUtf8(process.readAllStandardOutput());
        return out.split(u'\n', Qt::SkipEmptyParts);
    }
    int count(const QString &what) { return int(log().count(what)); }
    void send(const QByteArray &line) { process.write(line + '\n'); }
    bool waitGone()
    {
        return QTest::qWaitFor([this] { return process.state() == QProcess::NotRunning; }, 10000);
    }

    QProcess process;

private:
    QString out, err;
};

// What a test of the whole application talks on: its own bus, made the session bus, and its
// own settings folder. Set up before the application first uses the session bus.
class PrivateSession
{
public:
    PrivateSession()
    {
        if (m_bus.address().isEmpty())
            return;
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    // Empty when dbus-daemon could not start (package dbus-daemon).
    QString busAddress() const { return m_bus.address(); }

private:
    PrivateBus m_bus;
    QTemporaryDir m_config;
};
