#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "contacts/envelope_settings.h"

#include <array>
#include <optional>
#include <string>

namespace office {

class Dialogs;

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

// Where the addressee block is printed: at the chosen size's position, or,
// where the block would run past the page's edge there, at the nearest
// position that keeps it on the page (`moved`).
struct AddressPlacement {
    int x = 0;
    int y = 0;
    bool moved = false;
    // False when no position keeps the block on the page (a sender's top or a
    // spacing so large that the lines fall below the page wherever it starts).
    bool fits = true;
    bool operator==(const AddressPlacement &) const = default;
};

// The room the address block needs at least: its lines, 5 units right of the
// form of address, get kAddressLineRoom units (about 28 characters of a
// 10-point face; a line longer than the room left to the page's edge is
// narrowed to it); below the last line's top the block takes one line of
// `lineHeight` units. Sizes whose block has that room stay where they are.
inline constexpr int kAddressLineRoom = 50;
AddressPlacement placeAddress(int x, int y, int senderTop, int spacing, int lineHeight, int pageWidth,
                              int pageHeight);

// "Drukuj kopertę" on a canvas whose job has not begun: the print font read
// from `fontPath`, the page portrait or landscape, the logo when one is given,
// the sender block at (l_n, g_n + 1) line by line, the form of address at the
// chosen size's position and the four address lines 5 units to the right of
// it and g_n + k × spacing below it, kept on the page (placeAddress). The
// canvas is set back to portrait. The notice of an unusable print font size
// goes to `notices`. Returns where the addressee went. Throws IoError (the font file).
AddressPlacement printEnvelope(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath,
                               const EnvelopeSettings &settings, const EnvelopeAddress &address,
                               const std::optional<LogoPicture> &logo, Dialogs *notices = nullptr);

// The notice after a printout whose addressee did not fit where the size puts
// it: moved onto the page, or not on the page at all.
std::string movedAddressNotice(int size, const AddressPlacement &asked, const AddressPlacement &printed);

} // namespace office
