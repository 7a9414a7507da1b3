/*
 * Computes line heights from point sizes and holds the page, font, pen and job state shared by
 * every print canvas. It calls the device hooks to measure the page, start the job and finish it.
 */
#include "common/print_canvas.h"

#include "common/fonts.h"

namespace office {

int lineUnits(int points)
{
    if (points <= 0)
        points = 12;
    // Multiplying points by 25/72 gives units of 1/25 inch, and 115/100 adds the room; adding the
    // divisor less one rounds up, so 12 points give 34500/7200, about 4.79, which becomes 5.
    return (points * 25 * 115 + 72 * 100 - 1) / (72 * 100);
}

int sizeFitting(int points, int units)
{
    // Steps down one point at a time and stops at 1 even if that does not fit; 12 points into 4
    // units gives 10.
    while (points > 1 && lineUnits(points) > units)
        --points;
    return points;
}

void PrintCanvas::beginJob(int percentX, int percentY)
{
    percentX_ = percentX;
    percentY_ = percentY;
    // The page is measured before startJob, and started_ is set only after startJob returns, so a
    // failed start leaves endJob nothing to finish.
    measurePage();
    startJob();
    started_ = true;
}

void PrintCanvas::endJob()
{
    if (!started_)
        return;
    // Cleared before finishJob, so a second endJob does nothing even if finishing throws.
    started_ = false;
    finishJob();
}

const PageMeasure &PrintCanvas::measurePage()
{
    // Qualified to reach the free function, which the member of the same name would otherwise
    // hide.
    page_ = office::measurePage(deviceMetrics(), percentX_, percentY_);
    return page_;
}

void PrintCanvas::setPrintFont(const std::string &face, int sizePoints)
{
    if (!face.empty())
        font_.face = face;
    font_.size = sizePoints;
}

void PrintCanvas::setBold(bool on)
{
    font_.styles = on ? FontSetting::Bold : 0;
}

void PrintCanvas::setFontStyles(std::uint8_t styles)
{
    // Only the low four bits are kept as style bits.
    font_.styles = styles & 0x0F;
}

void PrintCanvas::setTextColour(std::int32_t colour)
{
    font_.colour = colour;
}

void PrintCanvas::setPenColour(std::int32_t colour)
{
    pen_ = colour;
}

} // namespace office
