#pragma once

#include "common/print_units.h"

#include <cstdint>
#include <string>

namespace office {

// The printer font as the print operations leave it. An empty face is the
// printer's default face; size 0 its default height.
struct PrintFont {
    std::string face;
    int size = 0; // points
    std::uint8_t styles = 0; // FontSetting::Style bits
    std::int32_t colour = 0; // 0x00BBGGRR
};

// The height a line of text takes at a size in points, in print units: the
// face's ascent and descent with a little room (1.15 of the size), rounded up;
// the printer's default height (size 0 or less) is taken as 12 points. Lines
// stacked this far apart do not touch.
int lineUnits(int points);

// The largest size up to `points` whose lines fit into `units` (at least 1).
int sizeFitting(int points, int units);

// The page of one print job, addressed in print units (1/25 inch) from the
// top-left corner of the printable area. Layout code draws through these
// operations only; an implementation turns units into its device's pixels.
//
// Usual order: orientation and font style, beginJob (which measures the page),
// fonts, texts and frames, newPage, ..., endJob.
class PrintCanvas {
public:
    virtual ~PrintCanvas() = default;

    // Orientation of the pages to come: before beginJob, or before newPage for
    // the pages after it.
    virtual void setLandscape() = 0;
    virtual void setPortrait() = 0;

    // Starts the job and measures the page. The percentages enlarge the
    // resolutions the grid is computed from (the cash documents pass 0 and 0).
    void beginJob(int percentX = 0, int percentY = 0);
    // Ends the job: the pages go to the printer or the file.
    void endJob();
    bool jobStarted() const { return started_; }
    // Whether each job goes to the printer on its own sheets of paper. A PDF
    // file or a preview is one output: a printout of several copies puts them
    // there one after another on new pages instead of in jobs of their own.
    virtual bool separateJobs() const { return true; }

    // Reads the resolutions and the printable page and computes the grid.
    const PageMeasure &measurePage();
    const PageMeasure &page() const { return page_; }

    virtual void newPage() = 0;

    // The printer font's face and size in points; an empty face keeps the face.
    void setPrintFont(const std::string &face, int sizePoints);
    // On: the style becomes bold only; off: no style at all (italic and underline go too).
    void setBold(bool on);
    void setFontStyles(std::uint8_t styles);
    void setTextColour(std::int32_t colour);
    void setPenColour(std::int32_t colour);
    const PrintFont &font() const { return font_; }
    // Puts a font back as font() gave it, an empty face (the printer's own) included.
    void setFont(const PrintFont &font) { font_ = font; }
    std::int32_t penColour() const { return pen_; }

    // The text with its top-left corner at (x, y).
    virtual void printText(int x, int y, const std::string &text) = 0;
    // The same, kept within `width` units from x (a cell's or the page's right
    // edge): a text that would run past it is narrowed to fit, never cut.
    virtual void printTextWithin(int x, int y, int width, const std::string &text)
    {
        (void)width;
        printText(x, y, text);
    }
    // A number of a column: the text without its leading blanks set against
    // the right end of the room from x to x + width, so that the values of a
    // column end at one line whatever the face; one wider than the room fills
    // it, narrowed like printTextWithin.
    virtual void printTextRight(int x, int y, int width, const std::string &text)
    {
        printTextWithin(x, y, width, text);
    }
    // A rectangle drawn with the pen from (x, y) to (x + width, y + height).
    virtual void frame(int x, int y, int width, int height) = 0;
    // A picture file stretched into the box.
    virtual void picture(int x, int y, int width, int height, const std::string &imagePath) = 0;
    // The same into a box given in the device's own pixels, for a picture placed
    // finer than a unit: from (left, top) up to (right, bottom).
    virtual void pictureInPixels(int left, int top, int right, int bottom, const std::string &imagePath) = 0;
    // A rectangle filled with the pen colour, in the device's own pixels from
    // (left, top) up to (right, bottom): the modules of a printed code, which
    // must meet exactly, with no gap and no overlap between them.
    virtual void fillInPixels(int left, int top, int right, int bottom) = 0;

protected:
    virtual DeviceMetrics deviceMetrics() const = 0;
    virtual void startJob() = 0;
    virtual void finishJob() = 0;

private:
    PageMeasure page_;
    PrintFont font_;
    std::int32_t pen_ = 0;
    int percentX_ = 0;
    int percentY_ = 0;
    bool started_ = false;
};

} // namespace office
