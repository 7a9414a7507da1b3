#pragma once

#include "common/fonts.h"

#include <QColor>
#include <QFont>

namespace office {

// A stored font as a Qt font: an empty face keeps the base face, size 0 keeps the
// base height.
QFont toQFont(const FontSetting &setting, const QFont &base = QFont());
FontSetting fromQFont(const QFont &font);

// A Windows colour value 0x00BBGGRR; system colour codes (high byte set) give black.
QColor toQColor(std::int32_t colour);

} // namespace office
