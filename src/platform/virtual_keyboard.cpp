// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/virtual_keyboard.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <list>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

namespace platform {

namespace {

// Presses paste chords through a virtual keyboard on a private Wayland connection. onThisDisplay()
// connects and lets announced() bind the globals, prepare() creates the keyboard with its keymap,
// and send() needs that keyboard to exist. The window callbacks fill the list in Globals, from
// which activeAppId() reads. Events are dispatched only within the roundtrips made here, so the
// callbacks run on the calling thread and the list is as recent as the last roundtrip.
Q_LOGGING_CATEGORY(paste, "glyphet.paste")

constexpr char KeyboardRefused[] =
    QT_TRANSLATE_NOOP("WindowBelow", "The compositor refused Glyphet's virtual keyboard");
constexpr unsigned KeymapFormatXkbV1 = 1; // wl_keyboard.keymap_format.xkb_v1
constexpr unsigned Released = 0, Pressed = 1;

// An application window as the compositor lists it; its events come in batches ended by `done`.
struct Toplevel {
    // Null once the window has closed; such an entry stays in the list until the next window is
    // announced.
    zwlr_foreign_toplevel_handle_v1 *handle = nullptr;
    // Events write the pending values and batchDone() copies them over, so a reader never sees
    // half of a batch.
    QByteArray appId, pendingAppId;
    bool activated = false, pendingActivated = false;
};

struct Globals {
    wl_seat *seat = nullptr;
    zwp_virtual_keyboard_manager_v1 *manager = nullptr;
    zwlr_foreign_toplevel_manager_v1 *toplevelManager = nullptr;
    // A list, because each listener holds the address of its Toplevel; a vector would move the
    // elements as it grows.
    std::list<Toplevel> toplevels;
};

// Does nothing, but has to exist: libwayland aborts when an event arrives for a null listener
// entry.
void titled(void *, zwlr_foreign_toplevel_handle_v1 *, const char *)
{
}

void appIdGiven(void *data, zwlr_foreign_toplevel_handle_v1 *, const char *appId)
{
    // Assigning to a QByteArray copies the text, which libwayland keeps only for the length of the
    // callback.
    static_cast<Toplevel *>(data)->pendingAppId = appId;
}

void outputEntered(void *, zwlr_foreign_toplevel_handle_v1 *, wl_output *)
{
}

void stateGiven(void *data, zwlr_foreign_toplevel_handle_v1 *, wl_array *states)
{
    auto *toplevel = static_cast<Toplevel *>(data);
    // Each event carries the full set of states, so the flag starts from false; a window that
    // loses the focus is told so by the value's absence. An array of 8 bytes holds two states.
    toplevel->pendingActivated = false;
    const auto *state = static_cast<const uint32_t *>(states->data);
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
        toplevel->pendingActivated =
            toplevel->pendingActivated || state[i] == ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;
}

void batchDone(void *data, zwlr_foreign_toplevel_handle_v1 *)
{
    auto *toplevel = static_cast<Toplevel *>(data);
    toplevel->appId = toplevel->pendingAppId;
    toplevel->activated = toplevel->pendingActivated;
}

void toplevelClosed(void *data, zwlr_foreign_toplevel_handle_v1 *handle)
{
    // The null handle keeps the destructor of Connection from destroying the same object twice,
    // and makes activeAppId() skip the entry.
    static_cast<Toplevel *>(data)->handle = nullptr;
    zwlr_foreign_toplevel_handle_v1_destroy(handle);
}

void parentGiven(void *, zwlr_foreign_toplevel_handle_v1 *, zwlr_foreign_toplevel_handle_v1 *)
{
}

// The order is that of the protocol's events, not free to change; entering and leaving an output
// share one empty handler.
const zwlr_foreign_toplevel_handle_v1_listener toplevelListener{titled,     appIdGiven, outputEntered,  outputEntered,
                                                                stateGiven, batchDone,  toplevelClosed, parentGiven};

void toplevelListed(void *data, zwlr_foreign_toplevel_manager_v1 *, zwlr_foreign_toplevel_handle_v1 *handle)
{
    auto *globals = static_cast<Globals *>(data);
    // Closed windows are dropped as new ones come, so the list stays as long as the desktop's.
    globals->toplevels.remove_if([](const Toplevel &toplevel) { return !toplevel.handle; });
    // The entry is created first and filled in place, as its final address is what the listener is
    // given.
    Toplevel &toplevel = globals->toplevels.emplace_back();
    toplevel.handle = handle;
    zwlr_foreign_toplevel_handle_v1_add_listener(handle, &toplevelListener, &toplevel);
}

void listFinished(void *data, zwlr_foreign_toplevel_manager_v1 *manager)
{
    // Cleared so that activeAppId() answers empty from now on and the destructor does not touch
    // the destroyed manager.
    static_cast<Globals *>(data)->toplevelManager = nullptr;
    zwlr_foreign_toplevel_manager_v1_destroy(manager);
}

const zwlr_foreign_toplevel_manager_v1_listener toplevelManagerListener{toplevelListed, listFinished};

void announced(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *globals = static_cast<Globals *>(data);
    // The first seat announced is kept, and the virtual keyboard is later created on it.
    if (!globals->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        globals->seat = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwp_virtual_keyboard_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    else if (!globals->toplevelManager
             && std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0) {
        // Binding above the announced version is a protocol error, and the listener table covers
        // events up to version 3: an offer of 2 binds 2, one of 4 binds 3.
        globals->toplevelManager = static_cast<zwlr_foreign_toplevel_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, std::min(version, 3u)));
        zwlr_foreign_toplevel_manager_v1_add_listener(globals->toplevelManager, &toplevelManagerListener, globals);
    }
}

void withdrawn(void *, wl_registry *, uint32_t)
{
}

const wl_registry_listener registryListener{announced, withdrawn};

} // namespace

// Owns every Wayland object of the connection. Members may still be null, since onThisDisplay()
// discards a partly built one when something is lacking.
struct VirtualKeyboard::Connection {
    wl_display *display = nullptr;
    wl_registry *registry = nullptr;
    Globals globals;
    zwp_virtual_keyboard_v1 *keyboard = nullptr;
    uint32_t controlMask = 0, shiftMask = 0;
    QElapsedTimer clock;

    ~Connection()
    {
        if (keyboard)
            zwp_virtual_keyboard_v1_destroy(keyboard);
        // The objects made from the managers, the seat and the registry go before them, and the
        // display goes last because every proxy belongs to it.
        for (const Toplevel &toplevel : globals.toplevels) {
            if (toplevel.handle)
                zwlr_foreign_toplevel_handle_v1_destroy(toplevel.handle);
        }
        if (globals.toplevelManager) {
            zwlr_foreign_toplevel_manager_v1_stop(globals.toplevelManager);
            zwlr_foreign_toplevel_manager_v1_destroy(globals.toplevelManager);
        }
        if (globals.manager)
            zwp_virtual_keyboard_manager_v1_destroy(globals.manager);
        if (globals.seat)
            wl_seat_destroy(globals.seat);
        if (registry)
            wl_registry_destroy(registry);
        if (display)
            wl_display_disconnect(display);
    }
};

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::onThisDisplay()
{
    // Checked first because wl_display_connect(nullptr) falls back to a default socket name when
    // the variable is unset.
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    auto connection = std::make_unique<Connection>();
    connection->display = wl_display_connect(nullptr);
    if (!connection->display)
        return nullptr;
    connection->registry = wl_display_get_registry(connection->display);
    // The address of globals is given to the listener; it stays valid because the Connection is on
    // the heap and only its unique_ptr is moved.
    wl_registry_add_listener(connection->registry, &registryListener, &connection->globals);
    // One roundtrip is enough, as the registry announces the existing globals before the
    // compositor answers the sync. The window list is optional and is not asked for here.
    if (wl_display_roundtrip(connection->display) < 0 || !connection->globals.seat || !connection->globals.manager)
        return nullptr;
    return std::unique_ptr<VirtualKeyboard>(new VirtualKeyboard(std::move(connection)));
}

VirtualKeyboard::VirtualKeyboard(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
    // Key events carry milliseconds since this moment, cut to 32 bits, so they wrap after about
    // 49.7 days.
    m_connection->clock.start();
}

VirtualKeyboard::~VirtualKeyboard() = default;

void VirtualKeyboard::prepare(std::function<void(bool ready, const QString &why)> done)
{
    // The callback runs before prepare() returns, and a keyboard that exists is not given a second
    // keymap.
    if (m_connection->keyboard || uploadKeymap())
        done(true, {});
    else
        done(false, QCoreApplication::translate("WindowBelow", KeyboardRefused));
}

// A US keymap, which has every key a paste chord needs, in a sealed memory file.
bool VirtualKeyboard::uploadKeymap()
{
    Connection &c = *m_connection;
    // From the system's xkb data alone: a user's own "us" in ~/.config/xkb could break it.
    xkb_context *context =
        xkb_context_new(xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    // Without the system folder the context is of no use; from here each step passes a null on,
    // and the missing text is what reports the failure.
    if (context && !xkb_context_include_path_append(context, "/usr/share/X11/xkb")) {
        xkb_context_unref(context);
        context = nullptr;
    }
    const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap *keymap = context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
    char *text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
    if (keymap) {
        // Turns an index into the bit that the modifiers request expects: index 2 gives 1 << 2,
        // which is 4. send() reads these masks.
        c.controlMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_CTRL);
        c.shiftMask = 1u << xkb_keymap_mod_get_index(keymap, XKB_MOD_NAME_SHIFT);
    }
    // Both may be null here, which xkbcommon accepts. The text is a separate allocation and
    // outlives them.
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    if (!text) {
        qCWarning(paste) << "no keymap for the virtual keyboard";
        return false;
    }
    // The terminating null is counted, so the compositor can read the mapping as a C string.
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("glyphet-keymap", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    // A short write counts as a failure, since a truncated keymap would not parse.
    const bool written = fd >= 0 && write(fd, text, size) == ssize_t(size);
    std::free(text);
    if (!written) {
        if (fd >= 0)
            close(fd);
        qCWarning(paste) << "the virtual keyboard's keymap could not be written";
        return false;
    }
    // Sealed only after the write, which F_SEAL_WRITE would block. From here neither size nor
    // contents can change under the compositor's mapping, and F_SEAL_SEAL fixes the set of seals.
    fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
    c.keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(c.globals.manager, c.globals.seat);
    zwp_virtual_keyboard_v1_keymap(c.keyboard, KeymapFormatXkbV1, fd, uint32_t(size));
    // libwayland duplicates the descriptor when it queues the request, so this copy can be closed
    // before anything is sent.
    close(fd);
    // Requests have no replies of their own; waiting for the compositor to work through them is
    // what brings a protocol error to light.
    if (wl_display_roundtrip(c.display) < 0) {
        qCWarning(paste) << "the compositor refused the virtual keyboard:" << wl_display_get_error(c.display);
        return false;
    }
    return true;
}

bool VirtualKeyboard::send(Chord chord)
{
    Connection &c = *m_connection;
    if (!c.keyboard)
        return false;
    const auto time = [&c] { return uint32_t(c.clock.elapsed()); };
    // Keys that are not modifiers give 0 and leave the held state unchanged.
    const auto mask = [&c](const ChordKey &key) {
        return key.modifier == ChordKey::Control ? c.controlMask : key.modifier == ChordKey::Shift ? c.shiftMask : 0u;
    };
    // The protocol does not work out modifiers from the keys, so the state is sent after each one.
    // With Control as 4 and Shift as 1, the chord Control, Shift, V sends 4, 5, 5 going down and
    // 5, 4, 0 coming up.
    uint32_t held = 0;
    const std::vector<ChordKey> keys = keysOf(chord);
    for (const ChordKey &key : keys) {
        // The code is the kernel's evdev one; the keycodes in an XKB keymap are 8 higher, so 29
        // here is 37 there.
        zwp_virtual_keyboard_v1_key(c.keyboard, time(), key.evdev, Pressed);
        held |= mask(key);
        zwp_virtual_keyboard_v1_modifiers(c.keyboard, held, 0, 0, 0);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        zwp_virtual_keyboard_v1_key(c.keyboard, time(), key->evdev, Released);
        held &= ~mask(*key);
        zwp_virtual_keyboard_v1_modifiers(c.keyboard, held, 0, 0, 0);
    }
    // Sends the queued events and waits until the compositor has handled them, so true means that
    // it raised no error, not that a window pasted.
    if (wl_display_roundtrip(c.display) < 0) {
        qCWarning(paste) << "the compositor refused the paste keys:" << wl_display_get_error(c.display);
        return false;
    }
    return true;
}

QByteArray VirtualKeyboard::activeAppId()
{
    Connection &c = *m_connection;
    // The roundtrip takes in the window events that have arrived since the last call, without
    // which the list would be out of date.
    if (!c.globals.toplevelManager || wl_display_roundtrip(c.display) < 0)
        return {};
    for (const Toplevel &toplevel : c.globals.toplevels) {
        // The first activated window in the list wins; with none activated the answer is empty.
        if (toplevel.handle && toplevel.activated)
            return toplevel.appId;
    }
    return {};
}

} // namespace platform
