#include "contacts/envelope_printout.h"

#include "common/print_units.h"
#include "common/printout.h"

namespace office {

PixelBox logoBox(int left, int top, int width, int height)
{
    // The left and top edges are rounded, the right and bottom ones cut.
    return {int(roundHalfEven(5LL * left, 2)), int(roundHalfEven(5LL * top, 2)),
            int(5LL * (left + width) / 2), int(5LL * (top + height) / 2)};
}

void printEnvelope(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath,
                   const EnvelopeSettings &settings, const EnvelopeAddress &address,
                   const std::optional<LogoPicture> &logo)
{
    const int spacing = envelopePosition(settings.spacing);
    const int senderX = envelopePosition(settings.senderLeft);
    const int senderY = envelopePosition(settings.senderTop);
    const std::size_t size = std::size_t(settings.size >= 1 && settings.size <= 4 ? settings.size : 1) - 1;
    const int addressX = envelopePosition(settings.left[size]);
    const int addressY = envelopePosition(settings.top[size]);

    if (settings.landscape)
        canvas.setLandscape();
    else
        canvas.setPortrait();
    startPrintout(canvas, fonts, fontPath);
    if (logo) {
        const PixelBox box = logoBox(envelopePosition(settings.logoLeft), envelopePosition(settings.logoTop),
                                     logo->width, logo->height);
        canvas.pictureInPixels(box.left, box.top, box.right, box.bottom, logo->path);
    }
    // Face and size only: the style stays as the font file gave it.
    canvas.setPrintFont(fonts.printFace, fonts.printSize);
    for (int k = 0; k < 4; ++k)
        canvas.printText(senderX, senderY + k * spacing + 1, settings.sender[std::size_t(k)]);
    canvas.printText(addressX, addressY, address.form);
    // The sender's top position is part of the distance between the form of
    // address and the first address line: profiles are laid out for it.
    for (int k = 1; k <= 4; ++k)
        canvas.printText(addressX + 5, addressY + senderY + k * spacing, address.lines[std::size_t(k - 1)]);
    canvas.endJob();
    canvas.setPortrait();
}

} // namespace office
