// SPDX-License-Identifier: GPL-3.0-or-later
// A private session bus for a test, and glyphet-peer processes on it.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// A dbus-daemon of the test's own, so tests need no session bus and never share one. Like the
// session bus of scripts/headless, it activates only the tests' own services, none of the machine's.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();
    // The bus configuration every test bus runs with (tests/bus/session.conf).
    static QString configFile();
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
    Peer(const QString &busAddress, const QStringList &arguments);
    ~Peer();

    // The glyphet-peer program of the build.
    static QString program();

    bool waitServing();
    QString log();
    QStringList lines();
    int count(const QString &what) { return int(log().count(what)); }
    void send(const QByteArray &line) { process.write(line + '\n'); }
    bool waitGone();

    QProcess process;

private:
    QString out, err;
};

// What a test of the whole application talks on: its own bus, made the session bus, and its
// own settings folder. Set up before the application first uses the session bus.
class PrivateSession
{
public:
    PrivateSession();
    // Empty when dbus-daemon could not start (package dbus-daemon).
    QString busAddress() const { return m_bus.address(); }

private:
    PrivateBus m_bus;
    QTemporaryDir m_config;
};
