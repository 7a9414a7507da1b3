#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "invoicing/printed_document.h"

#include <algorithm>
#include <functional>
#include <string>

// The page a document is drawn on, shared by the document's layout
// (invoice_printout.cpp) and its item table (printout_items.cpp).
namespace office::invoice::printout {

inline constexpr const char *kItemFace = "Courier New";

// The room kept between a text and the frame line at its side.
inline constexpr int kMargin = 1;

// The page of a document being drawn. Positions are those of one long page;
// `shift` moves everything after a page break up to the top of the new page.
class Sheet {
public:
    Sheet(PrintCanvas &canvas, const CurrentFonts &fonts, const PrintChoices &choices, const PrintedDocument &doc)
        : canvas_(canvas), fonts_(fonts), choices_(choices), doc_(doc)
    {
        const PageMeasure &page = canvas.page();
        right_ = page.pixelsPerUnitX > 0 ? page.widthPixels / page.pixelsPerUnitX : page.widthUnits;
        bottom_ = page.pixelsPerUnitY > 0 ? page.heightPixels / page.pixelsPerUnitY : page.heightUnits;
    }

    const CurrentFonts &fonts() const { return fonts_; }
    const PrintChoices &choices() const { return choices_; }
    int fontSize() const { return canvas_.font().size; }
    const PrintedDocument &doc() const { return doc_; }
    const InvoiceCard &card() const { return doc_.card; }

    void bold(int delta) { setSize(delta), canvas_.setBold(true); }
    void fileStyle(int delta) { setSize(delta), canvas_.setFontStyles(fonts_.font.styles); }
    void regular(int delta) { setSize(delta), canvas_.setBold(false); }
    void fileStyle() { canvas_.setFontStyles(fonts_.font.styles); }
    void setBold() { canvas_.setBold(true); }
    // The print face at the base size + delta, the style as it is.
    void setSize(int delta) { canvas_.setPrintFont(fonts_.printFace, fonts_.printSize + delta); }
    // The print face at the base size + delta, smaller where the lines of that
    // size would not fit into `units`: the room a frame leaves them.
    void fitSize(int delta, int units)
    {
        canvas_.setPrintFont(fonts_.printFace, sizeFitting(fonts_.printSize + delta, units));
    }
    // The rows' face, three points below the base size, within a row of 5.
    void itemFont() { canvas_.setPrintFont(kItemFace, sizeFitting(fonts_.printSize - 3, 5 - kMargin)); }
    // The distance of lines stacked at the base size + delta: the layout's own,
    // or a face's line where that is taller.
    int step(int delta, int layoutStep) const { return std::max(layoutStep, lineUnits(fonts_.printSize + delta)); }

    // A text kept within `right` (0: the page's right edge).
    void text(int x, int y, const std::string &text, int right = 0)
    {
        const int edge = right > 0 ? std::min(right, right_) : right_;
        canvas_.printTextWithin(x, y + shift_, std::max(1, edge - x), text);
    }
    // A number ending at `right`, its leading blanks dropped.
    void number(int x, int y, const std::string &text, int right)
    {
        canvas_.printTextRight(x, y + shift_, std::max(1, std::min(right, right_) - x), text);
    }
    void frame(int x, int y, int width, int height) { canvas_.frame(x, y + shift_, width, height); }

    // Whether what ends at `to` stays above the bottom of the page.
    bool fits(int to) const { return to + shift_ <= bottom_; }
    // A line of text at y in the current font: where it ends.
    int lineEnd(int y) const { return y + lineUnits(canvas_.font().size); }
    // What begins at `from` goes to a new page, under the heading again.
    void breakBefore(int from)
    {
        const PrintFont kept = canvas_.font();
        canvas_.newPage();
        shift_ = 0;
        const int top = heading_ ? heading_(*this) : 5;
        canvas_.setPrintFont(kept.face, kept.size);
        canvas_.setFontStyles(kept.styles);
        shift_ = top - from;
    }
    // Keeps what lies from `from` to `to` on one page.
    void keep(int from, int to)
    {
        if (!fits(to))
            breakBefore(from);
    }
    // What `draw` puts from `y` to y + height kept on one page: it gets the
    // canvas and where y lies on the page now.
    void place(int y, int height, const std::function<void(PrintCanvas &, int)> &draw)
    {
        keep(y, y + height);
        draw(canvas_, y + shift_);
    }
    // Draws the heading of the pages after the first at the top and gives the
    // y where the page goes on.
    void setHeading(std::function<int(Sheet &)> heading) { heading_ = std::move(heading); }

private:
    PrintCanvas &canvas_;
    const CurrentFonts &fonts_;
    const PrintChoices &choices_;
    const PrintedDocument &doc_;
    std::function<int(Sheet &)> heading_;
    int right_ = 0;
    int bottom_ = 0;
    int shift_ = 0;
};

} // namespace office::invoice::printout
