/*
 * Converts printer measurements into print units with a single rounding rule: every division goes
 * through roundHalfEven. measurePage enlarges each resolution first, then derives pixels per unit
 * and the page size in units from the enlarged values; the pixel sizes pass through unchanged.
 */
#include "common/print_units.h"

namespace office {

long long roundHalfEven(long long numerator, long long denominator)
{
    const bool negative = numerator < 0;
    const long long n = negative ? -numerator : numerator;
    long long quotient = n / denominator;
    // Comparing twice the remainder with the denominator finds the half without fractions. For
    // 25/10 the quotient is 2 and twice the remainder is 10, a tie kept at even 2; 35/10 ties at
    // odd 3 and rounds to 4. Negative numerators round by magnitude, so -25/10 gives -2.
    const long long twice = 2 * (n % denominator);
    if (twice > denominator || (twice == denominator && quotient % 2 == 1))
        ++quotient;
    return negative ? -quotient : quotient;
}

int pixelsPerUnit(int resolution)
{
    return int(roundHalfEven(resolution, kUnitsPerInch));
}

int pixelsToUnits(int pixels, int pixelsPerUnit)
{
    if (pixelsPerUnit <= 0)
        return 0;
    return int(roundHalfEven(pixels, pixelsPerUnit));
}

int fontHeight(int sizePoints, int resolution)
{
    return -int(roundHalfEven(static_cast<long long>(sizePoints) * resolution, 72));
}

int enlargedResolution(int resolution, int percent)
{
    return int(roundHalfEven(static_cast<long long>(resolution) * (100 + percent), 100));
}

PageMeasure measurePage(const DeviceMetrics &device, int percentX, int percentY)
{
    PageMeasure page;
    page.resolutionX = enlargedResolution(device.resolutionX, percentX);
    page.resolutionY = enlargedResolution(device.resolutionY, percentY);
    page.widthPixels = device.widthPixels;
    page.heightPixels = device.heightPixels;
    page.pixelsPerUnitX = pixelsPerUnit(page.resolutionX);
    page.pixelsPerUnitY = pixelsPerUnit(page.resolutionY);
    page.widthUnits = pixelsToUnits(page.widthPixels, page.pixelsPerUnitX);
    page.heightUnits = pixelsToUnits(page.heightPixels, page.pixelsPerUnitY);
    return page;
}

} // namespace office
