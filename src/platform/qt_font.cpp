/*
 * Converts between the stored font and colour values of the font files and Qt's QFont and QColor;
 * both toQFont overloads take face, size and style bits from the setting, and the colour pair
 * unpacks and packs the 0x00BBGGRR value.
 */
#include "platform/qt_font.h"

#include "platform/qt_text.h"

#include <QGuiApplication>

namespace office {

QFont toQFont(const FontSetting &setting, const QFont &current, const QFont &defaults)
{
    QFont font = current;
    if (!setting.face.empty())
        font.setFamily(qs(setting.face));
    // A positive setting size wins; otherwise the default's point size, or its pixel size when it
    // has none.
    if (setting.size > 0)
        font.setPointSize(setting.size);
    else if (defaults.pointSizeF() > 0)
        font.setPointSizeF(defaults.pointSizeF());
    else
        font.setPixelSize(defaults.pixelSize());
    font.setBold(setting.styles & FontSetting::Bold);
    font.setItalic(setting.styles & FontSetting::Italic);
    font.setUnderline(setting.styles & FontSetting::Underline);
    font.setStrikeOut(setting.styles & FontSetting::StrikeOut);
    return font;
}

QFont toQFont(const FontSetting &setting)
{
    const QFont defaults = QGuiApplication::font();
    return toQFont(setting, defaults, defaults);
}

QColor toQColor(std::int32_t colour)
{
    if (colour < 0 || (colour & 0xFF000000))
        return Qt::black;
    // Worked example: 0x00336699 gives red 0x99, green 0x66, blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t fromQColor(const QColor &colour)
{
    // Alpha is not stored; the high byte stays zero.
    return std::int32_t(colour.red()) | (std::int32_t(colour.green()) << 8) |
           (std::int32_t(colour.blue()) << 16);
}

} // namespace office
