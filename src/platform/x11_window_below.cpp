// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11_window_below.h"

#include "exporting/export_log.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <vector>

// After Qt's headers: Xlib's macros (None, Bool, Status) would break them.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dlfcn.h>

namespace platform {

namespace {

constexpr int PollMs = 5;

// The terminals of Debian's desktops, by the class part of WM_CLASS or their Wayland app id, in
// lower case.
constexpr std::array terminals{
    "gnome-terminal",
    "gnome-terminal-server",
    "org.gnome.console",
    "kgx",
    "konsole",
    "xfce4-terminal",
    "lxterminal",
    "mate-terminal",
    "qterminal",
    "terminator",
    "tilix",
    "terminology",
    "sakura",
    "guake",
    "tilda",
    "urxvt",
    "rxvt",
    "kitty",
    "alacritty",
    "st-256color",
    "stterm",
    "foot",
    "yakuake",
    "cool-retro-term",
    "deepin-terminal",
    "x-terminal-emulator",
    "eterm",
    "aterm",
    "mlterm",
    "kterm",
    "org.gnome.terminal",
    "org.kde.konsole",
    "com.gexperts.tilix",
    "footclient",
    "org.wezfurlong.wezterm",
};

// The top level holding `window`: the first window up from it with WM_CLASS, or 0.
Window clientOf(Display *display, Window window)
{
    const Atom wmClass = XA_WM_CLASS;
    for (int depth = 0; depth < 32 && window; ++depth) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char *data = nullptr;
        const bool found = XGetWindowProperty(display, window, wmClass, 0, 0, False, AnyPropertyType, &type, &format,
                                              &items, &after, &data)
                == Success
            && type != 0;
        if (data)
            XFree(data);
        if (found) {
            // A window that takes the keyboard is on screen; a window manager's stand-in for
            // no focus is not.
            XWindowAttributes attributes{};
            const bool shown = XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable
                && !attributes.override_redirect;
            return shown ? window : 0;
        }
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return 0;
        window = parent;
    }
    return 0;
}

// The application's window that has the keyboard, or 0 (none, the root, the pointer's).
Window focusedClient(Display *display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    if (focus == None || focus == PointerRoot || focus == DefaultRootWindow(display))
        return 0;
    return clientOf(display, focus);
}

QByteArray wmClassOf(Display *display, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return {};
    QByteArray both = QByteArray(hint.res_name ? hint.res_name : "") + '\0' + (hint.res_class ? hint.res_class : "");
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return both;
}

bool isOwnWindow(Window window)
{
    const auto windows = QGuiApplication::allWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [window](const QWindow *own) { return own->handle() && own->winId() == window; });
}

// The current keymap, read afresh: the user may have switched layouts since the last paste.
class Keymap
{
public:
    explicit Keymap(Display *display)
    {
        XDisplayKeycodes(display, &m_first, &m_last);
        m_symbols = XGetKeyboardMapping(display, KeyCode(m_first), m_last - m_first + 1, &m_perCode);
    }
    ~Keymap()
    {
        if (m_symbols)
            XFree(m_symbols);
    }
    Keymap(const Keymap &) = delete;
    Keymap &operator=(const Keymap &) = delete;

    // The first keycode that gives one of `symbols`, tried in order; 0 for none.
    KeyCode code(std::initializer_list<KeySym> symbols) const
    {
        for (KeySym wanted : symbols) {
            for (int level = 0; m_symbols && level < m_perCode; ++level) {
                for (int code = m_first; code <= m_last; ++code) {
                    if (m_symbols[(code - m_first) * m_perCode + level] == wanted)
                        return KeyCode(code);
                }
            }
        }
        return 0;
    }
    KeySym symbol(KeyCode code) const
    {
        return m_symbols && code >= m_first && code <= m_last ? m_symbols[(code - m_first) * m_perCode] : NoSymbol;
    }

private:
    int m_first = 0, m_last = 0, m_perCode = 0;
    KeySym *m_symbols = nullptr;
};

bool isLock(KeySym symbol)
{
    return symbol == XK_Caps_Lock || symbol == XK_Shift_Lock || symbol == XK_Num_Lock || symbol == XK_Scroll_Lock;
}

// The modifier keys held down now, locks aside: a press of a lock key would toggle it.
std::vector<KeyCode> heldModifiers(Display *display, const Keymap &keymap)
{
    std::vector<KeyCode> held;
    char down[32] = {};
    XQueryKeymap(display, down);
    XModifierKeymap *modifiers = XGetModifierMapping(display);
    if (!modifiers)
        return held;
    for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
        const KeyCode code = modifiers->modifiermap[i];
        if (i / modifiers->max_keypermod == LockMapIndex || !code || !(down[code / 8] & (1 << (code % 8)))
            || isLock(keymap.symbol(code)) || std::find(held.begin(), held.end(), code) != held.end())
            continue;
        held.push_back(code);
    }
    XFreeModifiermap(modifiers);
    return held;
}

// libXtst, opened at the first paste: start-up maps neither it nor libXext for an option that
// is off at first (app/start_up.h has the figure).
struct XTest {
    decltype(&XTestQueryExtension) query = nullptr;
    decltype(&XTestFakeKeyEvent) fakeKey = nullptr;
};

const XTest &xtest()
{
    static const XTest opened = [] {
        XTest x;
        if (void *library = dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL)) {
            x.query = reinterpret_cast<decltype(x.query)>(dlsym(library, "XTestQueryExtension"));
            x.fakeKey = reinterpret_cast<decltype(x.fakeKey)>(dlsym(library, "XTestFakeKeyEvent"));
            if (!x.query || !x.fakeKey)
                x = {};
        }
        return x;
    }();
    return opened;
}

} // namespace

std::unique_ptr<X11WindowBelow> X11WindowBelow::onThisDisplay()
{
    // The offscreen platform answers for X11 too, with no display.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return nullptr;
    // Qt's own connection, when Qt has Xlib over it: the paste key then reaches the server after
    // the clipboard's new owner, in the one stream of requests.
    if (Display *display = x11->display())
        return std::unique_ptr<X11WindowBelow>(new X11WindowBelow(display, false));
    Display *display = XOpenDisplay(nullptr);
    return display ? std::unique_ptr<X11WindowBelow>(new X11WindowBelow(display, true)) : nullptr;
}

X11WindowBelow::X11WindowBelow(_XDisplay *display, bool ownDisplay)
    : m_display(display)
    , m_ownDisplay(ownDisplay)
{
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &X11WindowBelow::poll);
}

X11WindowBelow::~X11WindowBelow()
{
    if (m_ownDisplay)
        XCloseDisplay(m_display);
}

X11WindowBelow::PasteKey X11WindowBelow::pasteKeyFor(const QByteArray &wmClass)
{
    const QList<QByteArray> parts = wmClass.toLower().split('\0');
    const QByteArray instance = parts.value(0), windowClass = parts.value(1);
    if (windowClass == "xterm" || windowClass == "uxterm")
        return PasteKey::ShiftInsert;
    const bool terminal = std::any_of(terminals.begin(), terminals.end(),
                                      [&](const char *name) { return windowClass == name || instance == name; });
    return terminal ? PasteKey::ControlShiftV : PasteKey::ControlV;
}

bool X11WindowBelow::canPaste() const
{
    if (!m_serverAsked) {
        m_serverAsked = true;
        // Xlib's own request: no need of libXtst to learn whether the server has the extension.
        int opcode = 0, event = 0, error = 0;
        m_serverHasXTest = XQueryExtension(m_display, "XTEST", &opcode, &event, &error);
        if (!m_serverHasXTest)
            qCWarning(exporting::lcPaste) << "the X server has no XTest: Export cannot paste into the window below";
    }
    return m_serverHasXTest;
}

void X11WindowBelow::paste(const QString &text)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!canPaste() || !xtest().query || !xtest().query(m_display, &event, &error, &major, &minor))
        return finish(Outcome::NoXTest, {});
    m_text = text;
    m_waited.start();
    m_poll.start();
    poll();
}

void X11WindowBelow::finish(exporting::PasteOutcome outcome, const QByteArray &wmClass)
{
    m_poll.stop();
    m_text.clear();
    if (outcome != Outcome::Pasted)
        qCWarning(exporting::lcPaste) << "nothing was pasted into the window below:" << int(outcome)
                                      << QString::fromLatin1(wmClass).replace(QChar(0), u'/');
    Q_EMIT finished(outcome, wmClass);
}

void X11WindowBelow::poll()
{
    const Window focus = focusedClient(m_display);
    if (focus && !isOwnWindow(focus)) {
        const QByteArray wmClass = wmClassOf(m_display, focus);
        const PasteKey key = pasteKeyFor(wmClass);
        // A terminal runs what precedes a line break, and takes other controls as keys.
        if (key != PasteKey::ControlV && !exporting::safeForTerminal(m_text))
            return finish(Outcome::UnsafeForTerminal, wmClass);
        return finish(send(key) ? Outcome::Pasted : Outcome::KeyRefused, wmClass);
    }
    if (m_waited.elapsed() >= FocusWaitMs)
        finish(focus ? Outcome::OwnWindowFocused : Outcome::NoWindowFocused, {});
}

bool X11WindowBelow::send(PasteKey key)
{
    const Keymap keymap(m_display);
    const KeyCode control = keymap.code({XK_Control_L, XK_Control_R});
    const KeyCode shift = keymap.code({XK_Shift_L, XK_Shift_R});
    // X keycodes are evdev codes + 8: KEY_V (47) and KEY_INSERT (110) where the keymap has none.
    const KeyCode v = keymap.code({XK_v, XK_V}) ? keymap.code({XK_v, XK_V}) : KeyCode(47 + 8);
    const KeyCode insert =
        keymap.code({XK_Insert, XK_KP_Insert}) ? keymap.code({XK_Insert, XK_KP_Insert}) : KeyCode(110 + 8);

    std::vector<KeyCode> chord;
    if (key != PasteKey::ShiftInsert && control)
        chord.push_back(control);
    if (key != PasteKey::ControlV && shift)
        chord.push_back(shift);
    chord.push_back(key == PasteKey::ShiftInsert ? insert : v);

    const std::vector<KeyCode> held = heldModifiers(m_display, keymap);
    bool sent = true;
    const auto press = [this, &sent](KeyCode code, bool down) {
        if (!xtest().fakeKey(m_display, code, down, CurrentTime)) {
            qCWarning(exporting::lcPaste)
                << "the X server refused a key event: keycode" << code << (down ? "down" : "up");
            sent = false;
        }
    };
    for (KeyCode code : held)
        press(code, false);
    for (KeyCode code : chord)
        press(code, true);
    // Every key pressed is released, whatever was refused, so none stays down.
    for (auto code = chord.rbegin(); code != chord.rend(); ++code)
        press(*code, false);
    for (KeyCode code : held)
        press(code, true);
    XFlush(m_display);
    return sent;
}

} // namespace platform
