#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "contacts/envelope_settings.h"

#include <array>
#include <optional>
#include <string>

namespace office {

// The addressee of an envelope: the form of address (o1, "Pan", "Pani") and
// four lines (o2..o5).
struct EnvelopeAddress {
    std::string form;
    std::array<std::string, 4> lines;
};

// A logo picture that loaded, with its own size in pixels.
struct LogoPicture {
    std::string path;
    int width = 0;
    int height = 0;
};

// Logo positions count in steps of 2.5 printer pixels.
struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const PixelBox &) const = default;
};
PixelBox logoBox(int left, int top, int width, int height);

// "Drukuj kopertę" on a canvas whose job has not begun: the print font read
// from `fontPath`, the page portrait or landscape, the logo when one is given,
// the sender block at (l_n, g_n + 1) line by line, the form of address at the
// chosen size's position and the four address lines 5 units to the right of
// it and g_n + k × spacing below it. The canvas is set back to portrait.
// Throws IoError (the font file).
void printEnvelope(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath,
                   const EnvelopeSettings &settings, const EnvelopeAddress &address,
                   const std::optional<LogoPicture> &logo);

} // namespace office
