// SPDX-License-Identifier: GPL-3.0-or-later
// The X clipboard's text, asked for without waiting: the answer comes through the event loop.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
struct xcb_connection_t;

namespace writer {

// A connection of its own to the X display (DISPLAY), made at the first read. A read asks the
// clipboard's owner for its text and returns at once; `done` runs later with the text (empty
// when there is no owner or no text), or never when the owner does not answer: the caller sets
// the deadline. A new read gives up the one before it.
class XClipboard : public QObject
{
    Q_OBJECT

public:
    explicit XClipboard(QObject *parent = nullptr);
    ~XClipboard() override;

    void read(std::function<void(const QString &text)> done);

    // Text beyond this is not waited for; the phrase is at most 255 bytes.
    static constexpr qsizetype MaxBytes = 1 << 20;

private:
    bool connectDisplay();
    void readEvents();
    void request(quint32 target);
    void takeProperty(bool incremental);
    void finish(const QString &text);
    void dropWindow();

    xcb_connection_t *m_connection = nullptr;
    QSocketNotifier *m_notifier = nullptr;
    quint32 m_root = 0;
    quint32 m_clipboard = 0, m_utf8 = 0, m_string = 0, m_incr = 0, m_property = 0;
    // The request in flight: its own window, so that a late answer to one given up is not taken
    // for the answer to this one.
    quint32 m_window = 0;
    quint32 m_target = 0;
    bool m_incremental = false;
    QByteArray m_data;
    std::function<void(const QString &)> m_done;
};

} // namespace writer
