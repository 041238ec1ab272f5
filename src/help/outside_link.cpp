// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/outside_link.h"

#include <QUrlQuery>

namespace help {

namespace outside_link {

namespace {

// The fields of a mail link that only fill in the message.
bool isMessageField(const QString &key)
{
    static const QStringList fields{QStringLiteral("to"), QStringLiteral("cc"), QStringLiteral("bcc"),
                                    QStringLiteral("subject"), QStringLiteral("body")};
    // Field names are compared in lower case, so "Subject" and "BCC" pass as well.
    return fields.contains(key.toLower());
}

} // namespace

QUrl toOpen(const QUrl &link)
{
    const QString scheme = link.scheme().toLower();
    // A web link without a host, such as "https:page", fails here and ends as the empty URL below.
    if ((scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !link.host().isEmpty())
        return link;
    if (scheme != QLatin1String("mailto"))
        return {};

    QUrlQuery kept;
    const QUrlQuery given(link);
    // Names are compared after decoding, so "%61ttach" is seen as "attach" and dropped.
    for (const auto &[key, value] : given.queryItems(QUrl::FullyDecoded)) {
        if (isMessageField(key))
            kept.addQueryItem(key, value);
    }
    // Built up from nothing, so that only the scheme, path and kept fields of the link get
    // through.
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    mail.setPath(link.path(QUrl::FullyDecoded), QUrl::DecodedMode);
    if (!kept.isEmpty())
        mail.setQuery(kept);
    return mail;
}

} // namespace outside_link

} // namespace help
