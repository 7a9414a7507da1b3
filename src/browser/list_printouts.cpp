/*
 * Prints list printouts onto a started print job: framed rows of cells, texts kept inside their
 * cells, and a RowPager that stacks rows and turns pages. A detailed printout follows a fixed
 * layout of cells, headings and record texts with optional closing lines. A definable printout
 * shows the running number, area 2 and the fields chosen in six drop-down lists. The run functions
 * open the print dialog, read the records only once it is accepted, start the printout and report
 * a file error.
 */
#include "browser/list_printouts.h"

#include "common/printout.h"

#include <algorithm>

namespace office {

RecordText fieldText(std::size_t offset, std::size_t capacity)
{
    // Offset and capacity are captured by value, so the returned function stays usable after this
    // call.
    return [offset, capacity](const Record &r) { return r.text(offset, capacity); };
}

std::string firstCharacters(const std::string &utf8, std::size_t count)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A byte whose top bits are not 10 starts a character. Example: "żółw" with count 2
        // reaches the lead byte of ł at i 4 with characters 2 and returns the first 4 bytes, "żó".
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (characters == count)
                return utf8.substr(0, i);
            ++characters;
        }
    }
    // Reached only when the text has no more than count characters.
    return utf8;
}

void frameRow(PrintCanvas &canvas, const std::vector<RowCell> &cells, int y, int height)
{
    for (const auto &cell : cells)
        canvas.frame(cell.x, y, cell.width, height);
}

void printInCell(PrintCanvas &canvas, const std::vector<RowCell> &cells, int x, int y, const std::string &text,
                 bool number)
{
    for (const auto &cell : cells)
        if (x >= cell.x && x < cell.x + cell.width) {
            // The first cell whose span holds x is used. Example: cell {60, 50} and x 61 give room
            // 60 + 50 - 61 - 1 = 48.
            const int room = std::max(1, cell.x + cell.width - x - 1);
            if (number)
                canvas.printTextRight(x, y, room, text);
            else
                canvas.printTextWithin(x, y, room, text);
            return;
        }
    canvas.printText(x, y, text);
}

int RowPager::startRow(PrintCanvas &canvas, const std::vector<RowCell> &cells)
{
    // The top moves by one row before paging is checked, so the first row lies one row height
    // below the header: header 15 and height 12 put it at 27.
    top_ += height_;
    if (++count_ > perPage_) {
        canvas.newPage();
        // The new page gets no header row. With 12 per page, the 13th record makes count 13 and
        // goes to y 5.
        top_ = 5;
        count_ = 0;
    }
    frameRow(canvas, cells, top_, height_);
    return top_;
}

namespace {

void titleFont(PrintCanvas &canvas, const CurrentFonts &fonts, int sizeDelta)
{
    // A nonzero delta gives the print face at the changed size in bold; zero gives the body font.
    if (sizeDelta != 0) {
        canvas.setPrintFont(fonts.printFace, fonts.printSize + sizeDelta);
        canvas.setBold(true);
    } else {
        useBodyFont(canvas, fonts);
    }
}

// The lines of a row stand 4 apart (a one-line row leaves 5): a print font
// taller than that is made smaller in the rows, so that no line runs into the
// next or over the row's frame.
constexpr int kRowLineUnits = 4;

void cellFont(PrintCanvas &canvas, const CurrentFonts &fonts, bool bold, int units = kRowLineUnits,
              const std::string &face = {}, int sizeDelta = 0)
{
    const int size = fonts.printSize + sizeDelta;
    // An empty face means the print face. A positive size goes through sizeFitting for the given
    // line units; a size of zero or less is passed on unchanged.
    canvas.setPrintFont(face.empty() ? fonts.printFace : face, size > 0 ? sizeFitting(size, units) : size);
    canvas.setBold(bold);
}

} // namespace

void printDetailedList(PrintCanvas &canvas, const CurrentFonts &fonts, const DetailedListLayout &layout,
                       const std::vector<Record> &records)
{
    titleFont(canvas, fonts, layout.titleSizeDelta);
    canvas.printText(11, 6, layout.title);
    frameRow(canvas, layout.cells, layout.headerY, layout.rowHeight);
    // Headings are bold, and the rows return to the regular font before any row is started.
    cellFont(canvas, fonts, true);
    for (const auto &h : layout.headings)
        printInCell(canvas, layout.cells, h.x, h.y, h.text);
    cellFont(canvas, fonts, false);

    RowPager pager(layout.headerY, layout.rowHeight, layout.rowsPerPage);
    int number = 0;
    for (const Record &record : records) {
        const int top = pager.startRow(canvas, layout.cells);
        printInCell(canvas, layout.cells, 11, top + layout.numberDy, std::to_string(++number));
        for (const auto &t : layout.texts) {
            const std::string text = t.text(record);
            const bool ownFont = !t.face.empty() || t.sizeDelta != 0;
            // A text with its own face or size changes the font for itself only. The regular row
            // font is set again after it, so the texts that follow keep it.
            if (ownFont)
                cellFont(canvas, fonts, false, kRowLineUnits, t.face, t.sizeDelta);
            // A cut of 0 keeps the whole text.
            printInCell(canvas, layout.cells, t.x, top + t.dy, t.cut ? firstCharacters(text, t.cut) : text, t.number);
            if (ownFont)
                cellFont(canvas, fonts, false);
        }
    }
    useBodyFont(canvas, fonts);
    // Each closing line below the one before it, however tall the print font.
    if (layout.closing) {
        int free = 0;
        for (const auto &[dy, text] : layout.closing(records)) {
            // free is the lowest y the next line may take. Example: last top 100, dys 14 and 18,
            // and 6 line units give y 114, then max(118, 120) = 120.
            const int y = std::max(pager.top() + dy, free);
            canvas.printText(11, y, text);
            free = y + lineUnits(canvas.font().size);
        }
    }
}

int definableEntryOf(const DefinableListLayout &layout, const std::string &text)
{
    // An empty text never matches, and the search starts at 1, so the empty entry 0 is never
    // returned. With duplicate captions the first one wins.
    if (text.empty())
        return -1;
    for (std::size_t i = 1; i < layout.entries.size(); ++i)
        if (layout.entries[i].caption == text)
            return int(i);
    return -1;
}

DefinableChoice definableChoice(const DefinableListLayout &layout, const std::array<std::string, 6> &texts)
{
    DefinableChoice choice{texts, {}};
    for (std::size_t i = 0; i < texts.size(); ++i)
        choice.entries[i] = definableEntryOf(layout, texts[i]);
    return choice;
}

void printDefinableList(PrintCanvas &canvas, const CurrentFonts &fonts, const DefinableListLayout &layout,
                        const DefinableChoice &choice, const std::string &title, bool oneLine,
                        const std::vector<Record> &records)
{
    // One-line rows are 6 high with 40 per page; three-line rows are 13 high with 18 per page.
    const int height = oneLine ? 6 : 13;
    const int perPage = oneLine ? 40 : 18;
    constexpr int kHeaderY = 21;
    // Five cells: LP at 10, area 2 at 20, the two field areas at 60 and 110, and Uwagi at 160.
    const std::vector<RowCell> cells = {{10, 10}, {20, 40}, {60, 50}, {110, 50}, {160, 20}};

    titleFont(canvas, fonts, layout.titleSizeDelta);
    canvas.printText(11, 6, layout.title);
    useBodyFont(canvas, fonts);
    canvas.printText(11, 14, title);

    auto chosen = [&](int pole) -> const DefinableListLayout::Entry * {
        // Pole 1..6 maps to index 0..5. An entry of -1, of 0 or out of range prints no field.
        const int entry = choice.entries[std::size_t(pole - 1)];
        if (entry <= 0 || entry >= int(layout.entries.size()))
            return nullptr;
        return &layout.entries[std::size_t(entry)];
    };
    // The poles shown, with their x and their line (0 top, 1 middle, 2 bottom).
    struct Place {
        int pole;
        int x;
        int line;
    };
    std::vector<Place> places;
    // A one-line list shows only poles 2 and 5, the middle lines of the two areas.
    if (oneLine)
        places = {{2, 61, 1}, {5, 111, 1}};
    else
        places = {{1, 61, 0}, {2, 61, 1}, {3, 61, 2}, {4, 111, 0}, {5, 111, 1}, {6, 111, 2}};

    frameRow(canvas, cells, kHeaderY, height);
    // One-line rows fit the font to the row height less 1, which is 5 units; three-line rows fit
    // it to 4.
    const int rowUnits = oneLine ? height - 1 : kRowLineUnits;
    cellFont(canvas, fonts, true, rowUnits);
    const int headY = oneLine ? 22 : 26;
    printInCell(canvas, cells, 11, headY, "LP");
    printInCell(canvas, cells, 21, headY, layout.area2Heading);
    // The header shows what the list shows, also a text typed into it; the rows
    // print a field only for one of the entries.
    for (const auto &p : places)
        if (const std::string &text = choice.texts[std::size_t(p.pole - 1)]; !text.empty())
            printInCell(canvas, cells, p.x, oneLine ? 22 : 22 + 4 * p.line, text);
    printInCell(canvas, cells, 161, headY, "Uwagi");
    cellFont(canvas, fonts, false, rowUnits);

    RowPager pager(kHeaderY, height, perPage);
    int number = 0;
    for (const Record &record : records) {
        const int top = pager.startRow(canvas, cells);
        // A one-line row puts every text at top + 1. A three-line row puts the number and area 2
        // at top + 5 and the pole lines at top + 1, 5 and 9.
        const int dy = oneLine ? 1 : 5;
        printInCell(canvas, cells, 11, top + dy, std::to_string(++number));
        printInCell(canvas, cells, 21, top + dy, layout.area2(record));
        for (const auto &p : places)
            if (const auto *entry = chosen(p.pole))
                printInCell(canvas, cells, p.x, top + (oneLine ? 1 : 1 + 4 * p.line),
                            firstCharacters(entry->text(record), 40));
    }
}

} // namespace office

#include "common/io_error.h"
#include "common/dialogs.h"

namespace office {

namespace {

// The print dialog, the body on the started job, the end; a file error ends it.
template <typename Body>
void runListPrintout(Dialogs &dialogs, const std::string &jobName, Body &&body)
{
    auto canvas = dialogs.beginPrint(jobName);
    // A cancelled dialog returns before the body runs, so no records are read.
    if (!canvas)
        return;
    try {
        // When the body throws an IoError, endJob is not called and the error is reported. Other
        // exceptions pass through.
        body(*canvas);
        canvas->endJob();
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
    }
}

} // namespace

void runDetailedPrintout(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                         const DetailedListLayout &layout,
                         const std::function<std::vector<Record>()> &records)
{
    runListPrintout(dialogs, layout.title, [&](PrintCanvas &canvas) {
        // Records are read only after the dialog is accepted, when the job has already started.
        const std::vector<Record> listed = records();
        // Landscape is set before startPrintout and portrait only after the rows.
        if (layout.landscape)
            canvas.setLandscape();
        startPrintout(canvas, fonts, fontPath, &dialogs);
        printDetailedList(canvas, fonts, layout, listed);
        if (layout.landscape)
            canvas.setPortrait();
    });
}

void runDefinablePrintout(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                          const DefinableListLayout &layout, const DefinableChoice &choice,
                          const std::string &title, bool oneLine,
                          const std::function<std::vector<Record>()> &records)
{
    runListPrintout(dialogs, layout.title, [&](PrintCanvas &canvas) {
        const std::vector<Record> listed = records();
        // The definable printout keeps the page orientation as it is.
        startPrintout(canvas, fonts, fontPath, &dialogs);
        printDefinableList(canvas, fonts, layout, choice, title, oneLine, listed);
    });
}

} // namespace office
