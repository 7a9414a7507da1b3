#include "contacts/envelope_printout.h"

#include "common/print_units.h"
#include "common/printout.h"

#include <algorithm>

namespace office {

PixelBox logoBox(int left, int top, int width, int height)
{
    // The left and top edges are rounded, the right and bottom ones cut.
    return {int(roundHalfEven(5LL * left, 2)), int(roundHalfEven(5LL * top, 2)),
            int(5LL * (left + width) / 2), int(5LL * (top + height) / 2)};
}

AddressPlacement placeAddress(int x, int y, int senderTop, int spacing, int lineHeight, int pageWidth,
                              int pageHeight)
{
    AddressPlacement placed{x, y, false};
    const int right = x + 5 + kAddressLineRoom;
    if (right > pageWidth) {
        placed.x = std::max(0, pageWidth - 5 - kAddressLineRoom);
        placed.moved = true;
    }
    // The lowest line: the form of address, or the last address line below it.
    const long long below = std::max(0LL, (long long)senderTop + 4LL * spacing) + lineHeight;
    if (below > pageHeight)
        placed.fits = false;
    else if (y + below > pageHeight) {
        placed.y = int(pageHeight - below);
        placed.moved = true;
    }
    return placed;
}

AddressPlacement printEnvelope(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath,
                               const EnvelopeSettings &settings, const EnvelopeAddress &address,
                               const std::optional<LogoPicture> &logo, Dialogs *notices)
{
    const int spacing = envelopePosition(settings.spacing);
    const int senderX = envelopePosition(settings.senderLeft);
    const int senderY = envelopePosition(settings.senderTop);
    const std::size_t size = std::size_t(settings.size >= 1 && settings.size <= 4 ? settings.size : 1) - 1;

    if (settings.landscape)
        canvas.setLandscape();
    else
        canvas.setPortrait();
    startPrintout(canvas, fonts, fontPath, notices);
    if (logo) {
        const PixelBox box = logoBox(envelopePosition(settings.logoLeft), envelopePosition(settings.logoTop),
                                     logo->width, logo->height);
        canvas.pictureInPixels(box.left, box.top, box.right, box.bottom, logo->path);
    }
    // Face and size only: the style stays as the font file gave it.
    canvas.setPrintFont(fonts.printFace, fonts.printSize);
    for (int k = 0; k < 4; ++k)
        canvas.printText(senderX, senderY + k * spacing + 1, settings.sender[std::size_t(k)]);
    // A line of the face's height, in units: points × 25 / 72 and room below the letters.
    const int lineHeight = (fonts.printSize * 25 * 115 + 72 * 100 - 1) / (72 * 100);
    // The page's last unit is rounded up from the sheet's edge: it is left out.
    const int pageWidth = canvas.page().widthUnits - 1;
    const int pageHeight = canvas.page().heightUnits - 1;
    const AddressPlacement placed =
        placeAddress(envelopePosition(settings.left[size]), envelopePosition(settings.top[size]), senderY, spacing,
                     lineHeight, pageWidth, pageHeight);
    canvas.printTextWithin(placed.x, placed.y, std::max(1, pageWidth - placed.x), address.form);
    // The sender's top position is part of the distance between the form of
    // address and the first address line: profiles are laid out for it.
    for (int k = 1; k <= 4; ++k)
        canvas.printTextWithin(placed.x + 5, placed.y + senderY + k * spacing, std::max(1, pageWidth - placed.x - 5),
                               address.lines[std::size_t(k - 1)]);
    canvas.endJob();
    canvas.setPortrait();
    return placed;
}

std::string movedAddressNotice(int size, const AddressPlacement &asked, const AddressPlacement &printed)
{
    if (!printed.fits)
        return "Adres odbiorcy nie zmieścił się na stronie: położenie nadawcy od góry i odstęp między wierszami "
               "odsuwają wiersze adresu poza kartkę.\rZmniejsz je w „Parametry koperty” i wydrukuj kopertę ponownie.";
    return "Adres odbiorcy w położeniu rozmiaru " + std::to_string(size) + " (od lewej " +
           std::to_string(asked.x) + ", od góry " + std::to_string(asked.y) +
           ") nie mieścił się na stronie, więc wydrukowano go od lewej " + std::to_string(printed.x) +
           ", od góry " + std::to_string(printed.y) +
           ".\rZmień położenie w „Parametry koperty” albo zaznacz „drukuj poziomo”, jeśli koperta leży poziomo.";
}

} // namespace office
