// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into a program (LD_PRELOAD), ends it at once at its first window's map request, so
// that `perf stat -r N` times starts to the first window back to back (docs/performance.md).
#include <unistd.h>
#include <xcb/xcb.h>

extern "C" {

xcb_void_cookie_t xcb_map_window(xcb_connection_t *, xcb_window_t)
{
    _exit(0);
}

xcb_void_cookie_t xcb_map_window_checked(xcb_connection_t *, xcb_window_t)
{
    _exit(0);
}
}
