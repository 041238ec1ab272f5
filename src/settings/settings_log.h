// SPDX-License-Identifier: GPL-3.0-or-later
// The logging category of the settings file (glyphet.settings).
#pragma once

#include <QLoggingCategory>

namespace settings {

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

} // namespace settings
