// SPDX-License-Identifier: GPL-3.0-or-later
// Links that leave the help book: which ones the viewer hands to the desktop, and in what form.
#pragma once

#include <QUrl>

namespace help {

namespace outside_link {

// The address to open for a link that leaves the book, or an empty URL when the link is not to
// be followed. Web pages (http:, https:) go as they are. A mail link (mailto:) keeps its
// addresses, subject and text and loses every other field: mail programs take fields such as
// "attach" that put the user's files into the message. Links of other kinds (file:, programs,
// anything else) are not followed.
QUrl toOpen(const QUrl &link);

} // namespace outside_link

} // namespace help
