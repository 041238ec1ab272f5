// SPDX-License-Identifier: GPL-3.0-or-later
#include "writer/x_clipboard.h"

#include <QSocketNotifier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace writer {

namespace {

// Blocks for one round trip to the X server. An atom that doesn't exist yet is created, and a
// failed request gives XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

XClipboard::XClipboard(QObject *parent)
    : QObject(parent)
{
}

XClipboard::~XClipboard()
{
    delete m_notifier;
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool XClipboard::connectDisplay()
{
    if (m_connection && !xcb_connection_has_error(m_connection))
        return true;
    // The notifier goes before xcb_disconnect closes the descriptor it watches.
    delete m_notifier;
    m_notifier = nullptr;
    if (m_connection)
        xcb_disconnect(m_connection);
    m_window = 0;
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect reports failure through the connection's error state, not a null pointer, so the
    // failed object is kept until the next call or the destructor disconnects it.
    if (xcb_connection_has_error(m_connection))
        return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    // Steps to the display's default screen: for ":0.1" screenNumber is 1, so the iterator moves
    // once.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    m_clipboard = internAtom(m_connection, "CLIPBOARD");
    m_utf8 = internAtom(m_connection, "UTF8_STRING");
    m_string = XCB_ATOM_STRING;
    m_incr = internAtom(m_connection, "INCR");
    m_property = internAtom(m_connection, "GLYPHET_WRITER_CLIPBOARD");
    m_notifier = new QSocketNotifier(xcb_get_file_descriptor(m_connection), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &XClipboard::readEvents);
    return !xcb_connection_has_error(m_connection);
}

// Asks for UTF-8 text and returns; readEvents() later collects the answer and finish() hands it to
// done. A read still under way is abandoned without its callback being called. With no display,
// done gets an empty string before this returns.
void XClipboard::read(std::function<void(const QString &)> done)
{
    dropWindow();
    m_done = std::move(done);
    if (!connectDisplay()) {
        std::fputs("glyphet-writer: cannot reach the X display for the clipboard\n", stderr);
        return finish(QString());
    }
    m_window = xcb_generate_id(m_connection);
    // Property changes announce the pieces of an incremental answer; the selection notice itself
    // needs no mask.
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    request(m_utf8);
    // The answer may already sit in the connection's queue, where the notifier never sees it.
    QMetaObject::invokeMethod(this, &XClipboard::readEvents, Qt::QueuedConnection);
}

// Owners that know no UTF8_STRING offer STRING (Latin-1), which every owner must.
void XClipboard::request(quint32 target)
{
    // Starts clean each time, since readEvents() calls this again for STRING after UTF8_STRING is
    // refused.
    m_target = target;
    m_incremental = false;
    m_data.clear();
    // CurrentTime: the owner has no older timestamp of this client's to refuse the request by.
    xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
}

void XClipboard::readEvents()
{
    if (!m_connection)
        return;
    while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
        // The top bit marks an event sent by another client, as selection notices are: 159 becomes
        // 31, XCB_SELECTION_NOTIFY.
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_NOTIFY) {
            const auto *notify = reinterpret_cast<xcb_selection_notify_event_t *>(event);
            // Answers to an earlier read name a window already dropped and are skipped.
            if (m_window != 0 && notify->requestor == m_window) {
                if (notify->property != XCB_ATOM_NONE)
                    takeProperty(false);
                else if (m_target == m_utf8)
                    request(m_string);
                else
                    finish(QString()); // no owner, or no text
            }
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto *notify = reinterpret_cast<xcb_property_notify_event_t *>(event);
            // The property's first value is announced before the selection notice, while
            // m_incremental is still false, so it isn't taken for a piece. Deletions are ignored
            // too.
            if (m_incremental && m_window != 0 && notify->window == m_window && notify->atom == m_property
                && notify->state == XCB_PROPERTY_NEW_VALUE)
                takeProperty(true);
        }
        std::free(event);
    }
    // A null event means either an empty queue or a broken connection. A closed socket stays
    // readable, so the notifier would keep firing.
    if (xcb_connection_has_error(m_connection)) {
        m_notifier->setEnabled(false);
        if (m_window != 0)
            finish(QString());
    }
}

// Reads and deletes the answer; deleting it also asks an owner that sends in pieces for the next.
void XClipboard::takeProperty(bool incremental)
{
    // The length counts 32-bit units, hence MaxBytes / 4. The server deletes the property only
    // when this reads it to its end.
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, MaxBytes / 4), nullptr);
    if (!reply)
        return finish(QString());
    const int length = xcb_get_property_value_length(reply);
    const bool whole = reply->bytes_after == 0;
    if (!incremental && reply->type == m_incr) {
        // The owner sends in pieces, each announced by a new value of the property.
        m_incremental = true;
    } else if (!whole || m_data.size() + length > MaxBytes) {
        // Text over the limit is given up as empty, never cut short.
        finish(QString());
    } else if (incremental && length > 0) {
        // Pieces stay raw bytes until the end, because one may stop inside a multi-byte UTF-8
        // character.
        m_data.append(static_cast<const char *>(xcb_get_property_value(reply)), length);
    } else {
        // Reached by an answer that came whole, or by the empty piece that ends an incremental one
        // and adds nothing.
        m_data.append(static_cast<const char *>(xcb_get_property_value(reply)), length);
        finish(m_target == m_utf8 ? QString::fromUtf8(m_data) : QString::fromLatin1(m_data));
    }
    std::free(reply);
}

void XClipboard::finish(const QString &text)
{
    dropWindow();
    m_data.clear();
    // Emptying m_done first lets the callback start a new read() and keeps it from being called
    // twice.
    if (auto done = std::exchange(m_done, {}))
        done(text);
}

void XClipboard::dropWindow()
{
    if (m_window != 0 && m_connection && !xcb_connection_has_error(m_connection)) {
        xcb_destroy_window(m_connection, m_window);
        xcb_flush(m_connection);
    }
    // Zero tells readEvents() that no read is waiting, even when a broken connection left no
    // window to destroy.
    m_window = 0;
    m_incremental = false;
}

} // namespace writer
