// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_log.h"

namespace settings {

Q_LOGGING_CATEGORY(lcSettings, "glyphet.settings", QtWarningMsg)

} // namespace settings
