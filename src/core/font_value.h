// SPDX-License-Identifier: GPL-3.0-or-later
// A font as the program keeps it: typeface name, character height, pitch, style and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace core {

class FontValue
{
public:
    enum class Pitch { Default, Variable, Fixed };
    static constexpr int MaxNameLength = 31;

    FontValue() = default;
    FontValue(const QString &name, int height, QColor color = {});

    QString name() const { return m_name; }
    // Keeps the first 31 characters, one fewer rather than half of a surrogate pair; an empty name
    // leaves the name as it was.
    void setName(const QString &name);

    // Character height in pixels.
    int height() const { return m_height; }
    void setHeight(int pixels) { m_height = pixels; }

    // Size in points at the given pixels per inch: height * 72 / dpi, rounded.
    int size(int dpi) const;
    // Sets the height to size * dpi / 72, rounded.
    void setSize(int points, int dpi);
    int size() const { return size(screenDpi()); }
    void setSize(int points) { setSize(points, screenDpi()); }

    Pitch pitch() const { return m_pitch; }
    void setPitch(Pitch pitch) { m_pitch = pitch; }

    bool bold() const { return m_bold; }
    void setBold(bool on) { m_bold = on; }
    bool italic() const { return m_italic; }
    void setItalic(bool on) { m_italic = on; }
    bool underline() const { return m_underline; }
    void setUnderline(bool on) { m_underline = on; }
    bool strikeOut() const { return m_strikeOut; }
    void setStrikeOut(bool on) { m_strikeOut = on; }

    // An invalid colour stands for the system's window-text colour.
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    // The QFont that draws this value; the colour is not part of it.
    QFont toQFont() const;

    bool operator==(const FontValue &other) const = default;

    // The screen's logical pixels per inch (96 when there is no screen).
    static int screenDpi();

private:
    QString m_name = QStringLiteral("System");
    int m_height = 16;
    Pitch m_pitch = Pitch::Default;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeOut = false;
    QColor m_color;
};

// Rounds a / b to the nearest whole number, halves away from zero.
int roundedDiv(long long a, long long b);

} // namespace core
