#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "common/record.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace office {

// A record's text for a printout (UTF-8).
using RecordText = std::function<std::string(const Record &)>;

// The text of a field, whole.
RecordText fieldText(std::size_t offset, std::size_t capacity);

// A frame per cell of a row: (x, y) to (x + width, y + height).
struct RowCell {
    int x;
    int width;
};
void frameRow(PrintCanvas &canvas, const std::vector<RowCell> &cells, int y, int height);
// The text at (x, y) kept within the cell it starts in, a margin of 1 before
// its right side: a text longer than its cell is narrowed to fit, never
// printed over the next column. A number (`number`) is set against that end.
// A text outside every cell is printed as it is.
void printInCell(PrintCanvas &canvas, const std::vector<RowCell> &cells, int x, int y, const std::string &text,
                 bool number = false);

// The rows of a list printout: a header row at a fixed y, then one row per
// record right below the previous one. When the count passes the rows per page,
// the record that passed goes to the top of a new page (y 5) and the count
// starts again at 0, so later pages hold one row more than the limit.
class RowPager {
public:
    RowPager(int headerY, int rowHeight, int rowsPerPage)
        : top_(headerY), height_(rowHeight), perPage_(rowsPerPage) {}
    // Starts the next record's row (on a new page when it must) with the
    // frames of its cells, and gives its top.
    int startRow(PrintCanvas &canvas, const std::vector<RowCell> &cells);
    int top() const { return top_; }

private:
    int top_;
    int height_;
    int perPage_;
    int count_ = 0;
};

// A fixed list printout ("Wydruk szczegółowy listy" and the like).
struct DetailedListLayout {
    using Cell = RowCell;
    struct Heading {
        int x;
        int y;
        std::string text;
    };
    struct RowText {
        int x;
        int dy;            // below the row's top
        RecordText text;
        std::size_t cut;   // characters kept; 0 keeps the whole text
        std::string face;  // another face than the print font's, if any
        int sizeDelta = 0; // points added to the print font's size
        bool number = false; // set against the cell's right side
    };

    std::string title;
    int titleSizeDelta = 0; // 5 prints the title as a heading
    int headerY = 15;
    int rowHeight = 12;
    int rowsPerPage = 12;
    bool landscape = true;
    int numberDy = 4; // the running number at (11, top + numberDy)
    std::vector<Cell> cells;
    std::vector<Heading> headings;
    std::vector<RowText> texts;
    // Lines after the last row: (dy below the last row's top, text) from all records.
    std::function<std::vector<std::pair<int, std::string>>(const std::vector<Record> &)> closing;
};

// The definable printout: the running number, the record's area 2 and up to six
// chosen fields in two areas of three lines, and an empty "Uwagi" area.
struct DefinableListLayout {
    struct Entry {
        std::string caption; // as the drop-down lists show it
        RecordText text;
    };
    std::string title;
    int titleSizeDelta = 0;
    std::string area2Heading; // "Personalia", "Numer dokumentu"
    RecordText area2;         // already cut as the program wants it
    std::vector<Entry> entries; // entry 0 is the empty one
};

// The six drop-down lists (pole1 … pole6) as the user left them.
struct DefinableChoice {
    std::array<std::string, 6> texts; // what each list shows: the header prints it
    std::array<int, 6> entries{};     // the entry it names, -1 for none: the rows print its field
};

// The entry of a drop-down text: its index, or -1 for an empty text or a text
// that is none of the entries.
int definableEntryOf(const DefinableListLayout &layout, const std::string &text);
// The choice of the six lists' texts.
DefinableChoice definableChoice(const DefinableListLayout &layout, const std::array<std::string, 6> &texts);

// Both print on a started job (the caller shows the print dialog, reads the
// print font, sets the orientation and ends the job).
void printDetailedList(PrintCanvas &canvas, const CurrentFonts &fonts, const DetailedListLayout &layout,
                       const std::vector<Record> &records);
void printDefinableList(PrintCanvas &canvas, const CurrentFonts &fonts, const DefinableListLayout &layout,
                        const DefinableChoice &choice, const std::string &title, bool oneLine,
                        const std::vector<Record> &records);

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string &utf8, std::size_t count);

} // namespace office

namespace office {

class Dialogs;

// The whole course of a list printout: the print dialog (cancel stops), the
// print font, landscape for a wide printout and portrait again after it, the
// rows, the end of the job. The records are read after the dialog. A file
// error is reported and ends the printout.
void runDetailedPrintout(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                         const DetailedListLayout &layout,
                         const std::function<std::vector<Record>()> &records);
void runDefinablePrintout(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                          const DefinableListLayout &layout, const DefinableChoice &choice,
                          const std::string &title, bool oneLine,
                          const std::function<std::vector<Record>()> &records);

} // namespace office
