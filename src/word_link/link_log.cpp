// SPDX-License-Identifier: GPL-3.0-or-later
#include "word_link/link_log.h"

namespace word_link {

Q_LOGGING_CATEGORY(lcLink, "glyphet.link", QtWarningMsg)

} // namespace word_link
