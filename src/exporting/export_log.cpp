// SPDX-License-Identifier: GPL-3.0-or-later
#include "exporting/export_log.h"

namespace exporting {

// Debug and info messages stay off unless logging rules enable them.
Q_LOGGING_CATEGORY(lcPaste, "glyphet.paste", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNotices, "glyphet.notices", QtWarningMsg)

} // namespace exporting
