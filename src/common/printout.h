#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"

#include <string>
#include <vector>

namespace office {

class Dialogs;

// The face and size a printout falls back to where no print font was chosen
// yet (a fresh installation: no face, size 0) or the stored size is none a
// printer can use (a damaged font file).
inline constexpr const char *kDefaultPrintFace = "Arial";
inline constexpr int kDefaultPrintSize = 10;
// The sizes a printout takes from the font file; anything else falls back.
inline constexpr int kSmallestPrintSize = 4;
inline constexpr int kLargestPrintSize = 144;

// The print face and base size made readable: an empty face becomes the
// default face, a size of 0 or outside the usable sizes the default size.
// Returns the notice for a stored size that was refused (empty otherwise: a
// size of 0 only means that none was chosen yet).
std::string useReadablePrintFont(CurrentFonts &fonts);
// The same on a copy, for layouts that draw with fonts given to them.
CurrentFonts readablePrintFonts(const CurrentFonts &fonts);

// The print font file: FONT/font_kwedo_2007.dat under `directory`, or under the
// process's current directory when `directory` is empty.
std::string printFontPath(const std::string &directory = {});

// The start every printout shares, after the print dialog: the print font is
// read into the current values, the printer font takes their style and colour,
// the job starts and the page is measured. Throws IoError when the font file
// cannot be read (the job is not started then). The print face and size are
// made readable (useReadablePrintFont); the notice of a refused size goes to
// `notices` when given, before the job starts.
void startPrintout(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath,
                   Dialogs *notices = nullptr);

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
