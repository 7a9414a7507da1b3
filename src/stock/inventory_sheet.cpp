/*
 * Prints the stock-taking sheet and keeps its settings in one fixed-size record file.
 * settingsRecord and readInventorySettings use the same offsets for the two flags, the title and
 * the typed rows per page, and ensureInventorySettings must create the file before a read can find
 * it. printInventorySheet draws the optional company heading and title, then the column heading
 * row, then one framed row per item from the record source. It adds each item to the totals,
 * starts a new page when rowsOnPage's count is reached, and ends with printTotals under the last
 * row. runInventorySheet wraps this in a print job and ends the job even when a file error stops
 * the sheet.
 */
#include "stock/inventory_sheet.h"

#include "browser/list_printouts.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/record_file.h"
#include "common/dialogs.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"

#include <algorithm>

namespace office::stock {
namespace {

// The offsets fill the 89-byte record exactly when each text takes one byte beyond its capacity.
// The flags are at 0 and 1, the title is at 2 (2 + 80 + 1 = 83), and the rows text is at 83 (83 +
// 5 + 1 = 89 = kSize).
constexpr std::size_t kTitleOffset = 2;
constexpr std::size_t kRowsOffset = 83;

constexpr const char *kNumberFace = "Courier New";
constexpr int kRowHeight = 6;
constexpr int kHeadingRowHeight = 10;
// The totals are 4 units apart; the last one needs as much room below it.
constexpr int kTotalLineHeight = 4;

// Each pair is a left edge and a width, and the columns touch: 10+10=20, 20+95=115, 115+15=130,
// 130+25=155, 155+20=175, and the last column ends at 198. The texts are printed at left + 1 (11,
// 21, 116, 156, 176). The quantity column is the exception: its heading is at 139 and its values
// at 131.
const std::vector<RowCell> kCells = {{10, 10}, {20, 95}, {115, 15}, {130, 25}, {155, 20}, {175, 23}};

// A fixed-pitch face one point below the print size, so the columns of digits line up from row to
// row.
void numberFont(PrintCanvas &canvas, const CurrentFonts &fonts)
{
    canvas.setPrintFont(kNumberFace, fonts.printSize - 1);
}

// lastRowTop is the top of the last row drawn. The first total goes 15 units below it and each
// further total 4 below the one before. Example: a purchase sheet whose last row is at 250 puts
// its lines at 265, 269 and 273; with kTotalLineHeight the totals need 277. If the page is
// shorter, a new page starts and lastRowTop becomes -10, so the first total lands at 5.
void printTotals(PrintCanvas &canvas, const CurrentFonts &fonts, const PrintFont &suite, PriceKind kind,
                 const StockTotals &totals, int lastRowTop)
{
    const int lines = kind == PriceKind::Purchase ? 3 : 2;
    const int lastLine = lastRowTop + 15 + 4 * (lines - 1);
    if (lastLine + kTotalLineHeight > canvas.page().heightUnits) {
        canvas.newPage();
        lastRowTop = 5 - 15;
    }
    numberFont(canvas, fonts);
    canvas.printText(11, lastRowTop + 15,
                     "Stan ilościowy towaru wynosi                    " + formatNumber(totals.quantity(), kStockWidth));
    canvas.printText(11, lastRowTop + 19,
                     "Stan wartościowy towaru wynosi                  " + formatNumber(totals.value(), kStockWidth) +
                         " zł");
    if (kind == PriceKind::Purchase)
        canvas.printText(11, lastRowTop + 23,
                         "Stan wartościowy po cenach zakupu towaru wynosi " +
                             formatNumber(totals.purchase(), kStockWidth) + " zł");
    // Puts back the font the rows were drawn in, after the totals' number font.
    canvas.setFont(suite);
}

} // namespace

std::string inventorySettingsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kInventorySheetFile);
}

namespace {

// The settings laid into a record of kSize bytes at the offsets readInventorySettings reads back.
// Texts longer than their capacity are cut by setText.
Record settingsRecord(const InventorySettings &s)
{
    Record r(InventorySettings::kSize);
    r.setFlag(0, s.companyHeading);
    r.setFlag(1, s.titleLine);
    r.setText(kTitleOffset, InventorySettings::kTitleCapacity, s.title);
    r.setText(kRowsOffset, InventorySettings::kRowsCapacity, s.rows);
    return r;
}

} // namespace

void ensureInventorySettings(const std::string &dataDirectory)
{
    // Writes the default InventorySettings only when no file exists, so settings the user saved
    // are kept.
    createRecordFileIfMissing(inventorySettingsPath(dataDirectory), settingsRecord(InventorySettings{}));
}

InventorySettings readInventorySettings(const std::string &dataDirectory)
{
    // Record 0 holds the settings; the file has no other record.
    const Record r = readRecordAt(inventorySettingsPath(dataDirectory), InventorySettings::kSize, 0);
    InventorySettings s;
    s.companyHeading = r.flag(0);
    s.titleLine = r.flag(1);
    s.title = r.text(kTitleOffset, InventorySettings::kTitleCapacity);
    s.rows = r.text(kRowsOffset, InventorySettings::kRowsCapacity);
    return s;
}

void writeInventorySettings(const std::string &dataDirectory, const InventorySettings &settings)
{
    writeAllRecords(inventorySettingsPath(dataDirectory), {settingsRecord(settings)});
}

int askedRowsPerPage(const std::string &typed)
{
    const std::int64_t value = readInteger(typed);
    // Clamping keeps any typed number within int range. Zero and -1 both still mean "a full page"
    // in rowsOnPage.
    return int(std::clamp<std::int64_t>(value, -1, 1000000));
}

// Example: a page of 280 units with the first row at 45 fits (280 - 45) / 6 = 39 rows. Asking for
// 35 gives 35; asking for 0 or 50 gives 39. If firstRowTop lies past the page height, the result
// is still 1.
int rowsOnPage(int asked, int firstRowTop, int pageHeightUnits)
{
    const int fits = std::max(1, (pageHeightUnits - firstRowTop) / kRowHeight);
    return asked >= 1 ? std::min(asked, fits) : fits;
}

void printInventorySheet(PrintCanvas &canvas, const CurrentFonts &fonts, const CompanyData &company,
                         const InventorySheet &sheet, const RecordSource &items)
{
    const InventorySettings &s = sheet.settings;
    useBodyFont(canvas, fonts);
    // The suite font as the printer has it; an empty face is the printer's own.
    const PrintFont suite = canvas.font();
    // Without the company heading the sheet starts at 5. With it, four company lines take 5, 10,
    // 15 and 20, and the next element starts at 25.
    int y = 5;
    if (s.companyHeading) {
        for (int i = 0; i < 4; ++i)
            canvas.printText(11, 5 + 5 * i, company.texts[std::size_t(i)]);
        y = 25;
    }
    if (s.titleLine) {
        // The title is three points above the print size and takes 10 units. The suite font is put
        // back only after the heading row is framed.
        canvas.setPrintFont(fonts.printFace, fonts.printSize + 3);
        canvas.printText(11, y + 1, s.title + " na dzień " + sheet.date);
        y += 10;
    }
    frameRow(canvas, kCells, y, kHeadingRowHeight);
    canvas.setFont(suite);
    canvas.setBold(true);
    // Every text stays inside its column's frame, whatever the font.
    printInCell(canvas, kCells, 11, y + 2, "LP");
    printInCell(canvas, kCells, 21, y + 2, "Nazwa");
    printInCell(canvas, kCells, 116, y + 2, "J.miary");
    printInCell(canvas, kCells, 139, y + 2, "Ilość");
    printInCell(canvas, kCells, 156, y + 2, "Cena netto");
    printInCell(canvas, kCells, 176, y + 2, "Razem netto");
    canvas.setBold(false);

    const bool purchase = sheet.kind == PriceKind::Purchase;
    const int asked = askedRowsPerPage(s.rows);
    const int pageHeight = canvas.page().heightUnits;
    // top is what printTotals measures from. With no items it stays at the heading row, so the
    // totals go 15 units below that row's top.
    int top = y;              // the last row drawn, the heading row at first
    int next = y + kHeadingRowHeight;
    // On the first page the row count is measured from just under the heading row. Continued pages
    // start their rows at 5 and repeat no heading.
    int capacity = rowsOnPage(asked, next, pageHeight);
    int onPage = 0;
    StockTotals totals;
    const auto text = [](const Record &r, const Field &f) { return r.text(f.offset, f.capacity); };
    items([&](const Record &item) {
        // The item is added before its row is drawn, so the LP column shows totals.count including
        // this item.
        totals.add(item);
        // The page break happens only when the next row is due, so no empty page follows the last
        // row.
        if (onPage == capacity) {
            canvas.newPage();
            next = 5;
            capacity = rowsOnPage(asked, next, pageHeight);
            onPage = 0;
        }
        top = next;
        next += kRowHeight;
        ++onPage;
        canvas.setFont(suite);
        frameRow(canvas, kCells, top, kRowHeight);
        printInCell(canvas, kCells, 11, top + 1, std::to_string(totals.count));
        // The name is cut to 70 characters to stay within the 95-unit name column.
        printInCell(canvas, kCells, 21, top + 1, firstCharacters(text(item, nazwa1), 70));
        printInCell(canvas, kCells, 116, top + 1, text(item, nazwa2));
        numberFont(canvas, fonts);
        printInCell(canvas, kCells, 131, top + 1, text(item, stanilosciowy));
        // A purchase sheet prints the purchase price and a value worked out by purchaseValueText.
        // A net sheet prints the record's stored price and stock value as they are.
        if (purchase) {
            printInCell(canvas, kCells, 156, top + 1, text(item, cena_zakupu));
            printInCell(canvas, kCells, 176, top + 1, purchaseValueText(item, kStockWidth));
        } else {
            printInCell(canvas, kCells, 156, top + 1, text(item, cena));
            printInCell(canvas, kCells, 176, top + 1, text(item, stanwartosciowy));
        }
        canvas.setFont(suite);
    });
    // The totals follow the last row drawn, on the same page or on a new one.
    printTotals(canvas, fonts, suite, sheet.kind, totals, top);
}

void runInventorySheet(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                       const std::string &dataDirectory, const InventorySheet &sheet, const RecordSource &items)
{
    // The proposed file name tells one day's sheet from another's.
    const std::string title = sheet.settings.title.empty() ? "Spis z natury" : sheet.settings.title;
    // The dialog gets the title, with " na dzień " and the date appended when there is a date.
    // When the settings title is empty, "Spis z natury" is used.
    auto canvas = dialogs.beginPrint(sheet.date.empty() ? title : title + " na dzień " + sheet.date);
    // A cancelled dialog leaves no job, so nothing is read or printed.
    if (!canvas)
        return;
    try {
        // The company data is read only once printing was confirmed, so a cancel never touches the
        // file.
        const CompanyData company = readCompanyData(dataDirectory);
        startPrintout(*canvas, fonts, fontPath, &dialogs);
        printInventorySheet(*canvas, fonts, company, sheet, items);
        canvas->endJob();
    } catch (const IoError &error) {
        // The pages made so far go out; the report says the sheet is not whole.
        canvas->endJob();
        dialogs.reportIoError(error);
    }
}

// Any kind other than Net gets the purchase heading.
std::string inventoryPanelHeading(PriceKind kind)
{
    return kind == PriceKind::Net ? "Wydruk magazyny po cenach netto" : "Wydruk magazyny po cenach zakupu";
}

} // namespace office::stock
