#pragma once

namespace office {

// Printouts are laid out in print units of one twenty-fifth of an inch, counted
// from the top-left corner of the printable area.
constexpr int kUnitsPerInch = 25;

// What the printer reports: resolutions in dots per inch and the printable area in pixels.
struct DeviceMetrics {
    int resolutionX = 0;
    int resolutionY = 0;
    int widthPixels = 0;
    int heightPixels = 0;
};

// The print state of a printout once the page has been measured.
struct PageMeasure {
    int resolutionX = 0;
    int resolutionY = 0;
    int widthPixels = 0;
    int heightPixels = 0;
    int pixelsPerUnitX = 0;
    int pixelsPerUnitY = 0;
    int widthUnits = 0;
    int heightUnits = 0;
};

// numerator / denominator rounded to the nearest whole number, halves to the
// even neighbour (the rounding of the printouts). denominator > 0.
long long roundHalfEven(long long numerator, long long denominator);

// Resolution / 25, rounded (600 dpi: 24, 300 dpi: 12, 150 dpi: 6).
int pixelsPerUnit(int resolution);

// A length in pixels as whole units, rounded; 0 when the unit is unknown (0).
int pixelsToUnits(int pixels, int pixelsPerUnit);

// The printer font height for a size in points: -round(size * resolution / 72),
// the character height in pixels (negative, as the printer font takes it).
int fontHeight(int sizePoints, int resolution);

// A resolution enlarged by a percentage, rounded: resolution * (1 + percent / 100).
int enlargedResolution(int resolution, int percent);

// Measures the page: pixels per unit from both resolutions (enlarged by the
// percentages first), the page size in units.
PageMeasure measurePage(const DeviceMetrics &device, int percentX = 0, int percentY = 0);

} // namespace office
