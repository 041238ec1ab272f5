// SPDX-License-Identifier: GPL-3.0-or-later
// The logging categories of what Export does besides the link: the paste into the window below
// (glyphet.paste) and the notices that tell how an export went (glyphet.notices).
#pragma once

#include <QLoggingCategory>

namespace exporting {

Q_DECLARE_LOGGING_CATEGORY(lcPaste)
Q_DECLARE_LOGGING_CATEGORY(lcNotices)

} // namespace exporting
