#pragma once

#include "common/fonts.h"

#include <QColor>
#include <QFont>

namespace office {

// A stored font as a Qt font: an empty face keeps the face of `current`, size 0
// (or less) takes the height of `defaults`, the platform's default font.
QFont toQFont(const FontSetting &setting, const QFont &current, const QFont &defaults);
// The same with the application's default font for both.
QFont toQFont(const FontSetting &setting);

// A colour value as the font files store it, 0x00BBGGRR; system colour codes
// (high byte set) give black.
QColor toQColor(std::int32_t colour);
std::int32_t fromQColor(const QColor &colour);

} // namespace office
