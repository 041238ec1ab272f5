// SPDX-License-Identifier: GPL-3.0-or-later
// Untrusted bytes as one line that is safe to print on a terminal.
#pragma once

#include <QByteArray>

namespace text {

namespace printable {

// The bytes up to the first zero (every byte when raw), with backslash written as \\ and every
// byte outside printable ASCII as \xhh, so no control sequence reaches the terminal.
QByteArray escape(const QByteArray &data, bool raw = false);

} // namespace printable

} // namespace text
