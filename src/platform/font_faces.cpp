#include "platform/font_faces.h"

#include <QFont>

namespace {

struct Substitute {
    const char *design;
    const char *installed; // from the Debian package named beside it
};

constexpr Substitute substitutes[] = {
    {"System", "DejaVu Sans"},    // fonts-dejavu-core: a plain sans face
    {"Arial", "Liberation Sans"}, // fonts-liberation2: metric-compatible with Arial
};

} // namespace

namespace font_faces {

void installSubstitutes()
{
    for (const auto &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.design), QString::fromLatin1(s.installed));
}

QString standIn(const QString &designFace)
{
    for (const auto &s : substitutes) {
        if (designFace.compare(QLatin1String(s.design), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(s.installed);
    }
    return designFace;
}

} // namespace font_faces
