// SPDX-License-Identifier: GPL-3.0-or-later
#include "layouts/layouts_log.h"

namespace layouts {

Q_LOGGING_CATEGORY(lcLayouts, "glyphet.layouts", QtWarningMsg)

} // namespace layouts
