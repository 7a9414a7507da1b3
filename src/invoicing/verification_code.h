#pragma once

#include "common/print_canvas.h"
#include "invoicing/ksef.h"

#include <string>
#include <vector>

namespace office::invoice {

// KOD I on a printout: the QR code (ISO/IEC 18004, made by libqrencode) of
// the invoice's verification link, with the KSeF number or "OFFLINE" under it.

// The code's modules, row after row, true for dark; `width` modules a side,
// without the quiet zone. Empty for a text no QR code can hold.
struct QrModules {
    int width = 0;
    std::vector<bool> dark;
    bool at(int row, int column) const { return dark[std::size_t(row * width + column)]; }
};
QrModules qrModules(const std::string &text);

// The square of the code, quiet zone included, and the caption's line below it.
inline constexpr int kVerificationCodeSize = 30; // print units
inline constexpr int kVerificationCaptionRoom = 45;
inline constexpr int kVerificationBlockHeight = kVerificationCodeSize + 5;
inline constexpr int kVerificationCaptionPoints = 6;

// Draws the block with its top-left corner at (x, y) of the current page in
// print units; the font is left as it was.
void drawVerificationCode(PrintCanvas &canvas, int x, int y, const VerificationCode &code);

} // namespace office::invoice
