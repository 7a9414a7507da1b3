/*
 * Prepares and prints text printouts. startPrintout loads the stored fonts, makes the print face
 * and size usable, reports a refused size, then styles the canvas and begins the job. The heading
 * and body font helpers and printTextPages draw on that started job. boxLines and boxText convert
 * a box's text to and from its lines.
 */
#include "common/printout.h"

#include "common/dialogs.h"

namespace office {

std::string useReadablePrintFont(CurrentFonts &fonts)
{
    std::string notice;
    const int size = fonts.printSize;
    // The notice is built from the stored size before that size is replaced. A size of 0 is
    // replaced below but gives no notice. A stored 200 gives the notice and becomes 10.
    if (size != 0 && (size < kSmallestPrintSize || size > kLargestPrintSize))
        notice = "Czcionka wydruków ma zapisany rozmiar " + std::to_string(size) +
                 " pkt, którego drukarka nie może użyć (możliwe od " + std::to_string(kSmallestPrintSize) +
                 " do " + std::to_string(kLargestPrintSize) + " pkt).\rWydruk użyje czcionki " +
                 kDefaultPrintFace + " " + std::to_string(kDefaultPrintSize) +
                 " pkt. Czcionkę wydruków wybiera się przyciskiem „Czcionka druku” w oknie „Wydruk kopert”.";
    if (fonts.printFace.empty())
        fonts.printFace = kDefaultPrintFace;
    if (size < kSmallestPrintSize || size > kLargestPrintSize)
        fonts.printSize = kDefaultPrintSize;
    return notice;
}

CurrentFonts readablePrintFonts(const CurrentFonts &fonts)
{
    CurrentFonts used = fonts;
    useReadablePrintFont(used);
    return used;
}

std::string printFontPath(const std::string &directory)
{
    return directory.empty() ? fontFilePath(kPrintFontFile) : fontFilePath(directory, kPrintFontFile);
}

void startPrintout(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath, Dialogs *notices)
{
    CzytajFonty(fontPath, fonts);
    // The notice is shown before beginJob, so it appears before anything is printed; without a
    // Dialogs object it is dropped.
    if (const std::string notice = useReadablePrintFont(fonts); !notice.empty() && notices)
        notices->inform(notice, "Informacja");
    canvas.setFontStyles(fonts.font.styles);
    canvas.setTextColour(fonts.font.colour);
    canvas.beginJob();
}

void useHeadingFont(PrintCanvas &canvas, const CurrentFonts &fonts)
{
    canvas.setPrintFont(fonts.printFace, fonts.printSize + 5);
    canvas.setBold(true);
}

void useBodyFont(PrintCanvas &canvas, const CurrentFonts &fonts)
{
    canvas.setPrintFont(fonts.printFace, fonts.printSize);
    canvas.setBold(false);
}

void printTextPages(PrintCanvas &canvas, const CurrentFonts &fonts, const std::string &heading,
                    const std::vector<std::string> &lines)
{
    useHeadingFont(canvas, fonts);
    canvas.printText(10, 6, heading);
    useBodyFont(canvas, fonts);
    // Below the heading the first page's 51st line lands at 16 + 50 × 5 = 266; the lines on a
    // later page restart at y = 6.
    int y = 16;
    int onPage = 0;
    for (const auto &line : lines) {
        // A new page only for a line that needs it: a text that fills its last
        // page exactly ends there, without an empty page after it.
        if (onPage == kTextLinesPerPage) {
            canvas.newPage();
            y = 6;
            onPage = 0;
        }
        canvas.printText(10, y, line);
        y += 5;
        ++onPage;
    }
}

std::vector<std::string> boxLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each '\n' ends a line, and text after the last break becomes a final line. "a\n\nb" gives a,
    // an empty line and b; "\n" gives one empty line; "" gives none.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string boxText(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

} // namespace office
