// SPDX-License-Identifier: GPL-3.0-or-later
// The logging category of the word-processor link and what carries it (the bus conversation, the
// launcher): QT_LOGGING_RULES="glyphet.link.debug=true" shows it all (docs/desktop.md).
#pragma once

#include <QLoggingCategory>

namespace word_link {

Q_DECLARE_LOGGING_CATEGORY(lcLink)

} // namespace word_link
