#include "platform/qt_font.h"

#include "platform/qt_text.h"

namespace office {

QFont toQFont(const FontSetting &setting, const QFont &base)
{
    QFont font = base;
    if (!setting.face.empty())
        font.setFamily(qs(setting.face));
    if (setting.size > 0)
        font.setPointSize(setting.size);
    font.setBold(setting.styles & FontSetting::Bold);
    font.setItalic(setting.styles & FontSetting::Italic);
    font.setUnderline(setting.styles & FontSetting::Underline);
    font.setStrikeOut(setting.styles & FontSetting::StrikeOut);
    return font;
}

FontSetting fromQFont(const QFont &font)
{
    FontSetting s;
    s.face = us(font.family());
    s.size = font.pointSize() > 0 ? font.pointSize() : 0;
    s.styles = (font.bold() ? FontSetting::Bold : 0) | (font.italic() ? FontSetting::Italic : 0) |
               (font.underline() ? FontSetting::Underline : 0) |
               (font.strikeOut() ? FontSetting::StrikeOut : 0);
    return s;
}

QColor toQColor(std::int32_t colour)
{
    if (colour < 0 || (colour & 0xFF000000))
        return Qt::black;
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace office
