#include "common/printout.h"

namespace office {

std::string printFontPath(const std::string &directory)
{
    return directory.empty() ? fontFilePath(kPrintFontFile) : fontFilePath(directory, kPrintFontFile);
}

void startPrintout(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath)
{
    CzytajFonty(fontPath, fonts);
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
