#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"

#include <string>
#include <vector>

namespace office {

// The print font file: FONT/font_kwedo_2007.dat under `directory`, or under the
// process's current directory when `directory` is empty.
std::string printFontPath(const std::string &directory = {});

// The start every printout shares, after the print dialog: the print font is
// read into the current values, the printer font takes their style and colour,
// the job starts and the page is measured. Throws IoError when the font file
// cannot be read (the job is not started then).
void startPrintout(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath);

// Headings: the print face at the base size + 5, bold.
void useHeadingFont(PrintCanvas &canvas, const CurrentFonts &fonts);
// Body text: the print face at the base size, not bold.
void useBodyFont(PrintCanvas &canvas, const CurrentFonts &fonts);

// Lines of a text printout: 51 a page.
constexpr int kTextLinesPerPage = 51;

// A text box on paper: the heading at (10, 6), the lines at x = 10 from y = 16
// in steps of 5; a page holds 51 lines, and on the pages after the first
// (which have no heading) the lines begin at y = 6. The job must be started.
void printTextPages(PrintCanvas &canvas, const CurrentFonts &fonts, const std::string &heading,
                    const std::vector<std::string> &lines);

// The lines of a multi-line box from its text ("\n" between lines): an empty
// box has no line, and the empty line after a final line break does not count.
std::vector<std::string> boxLines(const std::string &text);
// The text of a box that shows these lines, each ended by "\n" (boxLines gives them back).
std::string boxText(const std::vector<std::string> &lines);

} // namespace office
