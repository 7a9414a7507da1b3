/*
 * Prints a stock document (PZ, WZ, PW or RW) and runs the job around it. runStockDocumentPrintout
 * proposes a job name from the next counter number, opens the print dialog, reads the company
 * data, takes the number and only then starts the printout. printStockDocument lays out the issuer
 * lines, the title, a framed heading row and one framed row per named grid row, all at fixed
 * coordinates.
 */
#include "stock/stock_document_printout.h"

#include "browser/list_printouts.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/dialogs.h"

namespace office::stock {

namespace {

// Left edge and width of the six columns Lp, Nazwa, PKWiU, Cena, Vat and Ilość; each text starts
// one unit inside its cell.
const std::vector<RowCell> kCells{{10, 10}, {20, 50}, {70, 30}, {100, 20}, {120, 25}, {145, 35}};
constexpr int kHeadingY = 35;
constexpr int kHeadingHeight = 10;
constexpr int kFirstRowY = 45;
constexpr int kRowHeight = 6;

void bodyFace(PrintCanvas &canvas, const CurrentFonts &fonts)
{
    canvas.setPrintFont(fonts.printFace, fonts.printSize);
}

} // namespace

std::string documentTitle(DocumentKind kind, const DocumentNumber &number, const std::string &date)
{
    return "Dokument " + documentSymbol(kind) + " nr " + number.number + number.extension + " z dnia " + date;
}

void printStockDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const CompanyData &company,
                        DocumentKind kind, const DocumentNumber &number, const std::string &date,
                        const std::vector<DocumentRow> &grid)
{
    bodyFace(canvas, fonts);
    // The three issuer lines fall at y 5, 10 and 15, above the title at 25.
    for (int line = 0; line < 3; ++line)
        canvas.printText(10, 5 + 5 * line, company.texts[std::size_t(line)]);
    canvas.setPrintFont(fonts.printFace, fonts.printSize + 5);
    canvas.printText(10, 25, documentTitle(kind, number, date));

    frameRow(canvas, kCells, kHeadingY, kHeadingHeight);
    bodyFace(canvas, fonts);
    canvas.setBold(true);
    const char *headings[] = {"Lp", "Nazwa", "PKWiU", "Cena", "Vat", "Ilość"};
    for (std::size_t i = 0; i < kCells.size(); ++i)
        printInCell(canvas, kCells, kCells[i].x + 1, kHeadingY + 2, headings[i]);
    canvas.setBold(false);

    int y = kFirstRowY;
    int onPage = 0;
    int count = 0;
    for (const DocumentRow &row : grid) {
        if (row.free())
            continue;
        // count numbers printed rows only: if grid rows 1 and 3 are named and row 2 is free, they
        // print as 1 and 2.
        ++count;
        // The 32nd printed row opens a new page and starts at y 5; the heading is not repeated
        // there.
        if (onPage == kDocumentRowsPerPage) {
            canvas.newPage();
            y = 5;
            onPage = 0;
        }
        frameRow(canvas, kCells, y, kRowHeight);
        // The price, VAT and quantity cells switch to Courier New, so the body face has to be set
        // again at the start of each row.
        bodyFace(canvas, fonts);
        canvas.printText(11, y + 1, std::to_string(count));
        printInCell(canvas, kCells, 21, y + 1, firstCharacters(row.cells[DocumentRow::Name], 40));
        printInCell(canvas, kCells, 71, y + 1, firstCharacters(row.cells[DocumentRow::Pkwiu], 15));
        canvas.setPrintFont("Courier New", fonts.printSize - 1);
        printInCell(canvas, kCells, 101, y + 1, row.cells[DocumentRow::Price]);
        printInCell(canvas, kCells, 121, y + 1, row.cells[DocumentRow::Vat]);
        printInCell(canvas, kCells, 146, y + 1, row.cells[DocumentRow::Quantity]);
        y += kRowHeight;
        ++onPage;
    }
}

std::optional<DocumentNumber> runStockDocumentPrintout(Dialogs &dialogs, CurrentFonts &fonts,
                                                       const std::string &fontPath,
                                                       const std::string &dataDirectory, DocumentKind kind,
                                                       const std::string &date,
                                                       const std::vector<DocumentRow> &grid)
{
    // Each document proposes a file name of its own: its kind and the number it
    // is about to take (another workstation may still take it first).
    std::string jobName = "Dokument " + documentSymbol(kind);
    try {
        // nextDocumentNumber reads without the lock, so the proposed number may differ from the
        // one taken below.
        const DocumentNumber next = nextDocumentNumber(documentCounterPath(dataDirectory, kind));
        jobName += " nr " + next.number + next.extension;
    } catch (const IoError &) {
        // The counter is read again, and its failure reported, once the dialog is accepted.
    }
    // A null canvas means the dialog was cancelled: no number has been taken.
    auto canvas = dialogs.beginPrint(jobName);
    if (!canvas)
        return std::nullopt;
    try {
        const CompanyData company = readCompanyData(dataDirectory);
        // The number is taken last before the job starts: a failure before it
        // leaves the counter alone, and no failure after it hands the number out twice.
        const DocumentNumber number = takeDocumentNumber(documentCounterPath(dataDirectory, kind));
        startPrintout(*canvas, fonts, fontPath, &dialogs);
        printStockDocument(*canvas, fonts, company, kind, number, date, grid);
        canvas->endJob();
        return number;
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return std::nullopt;
    }
}

} // namespace office::stock
