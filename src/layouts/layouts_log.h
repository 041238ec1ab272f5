// SPDX-License-Identifier: GPL-3.0-or-later
// The logging category of the keyboard layouts (glyphet.layouts).
#pragma once

#include <QLoggingCategory>

namespace layouts {

Q_DECLARE_LOGGING_CATEGORY(lcLayouts)

} // namespace layouts
