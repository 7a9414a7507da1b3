#pragma once

#include "common/company.h"
#include "common/fonts.h"
#include "common/print_canvas.h"
#include "common/record.h"
#include "stock/valuation.h"

#include <functional>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::stock {

// Admini/druk_mag.dat, shared by all warehouses: whether the sheet prints the
// company heading and the title line, the title, the rows per page as typed.
struct InventorySettings {
    static constexpr std::size_t kSize = 89;
    static constexpr std::size_t kTitleCapacity = 80;
    static constexpr std::size_t kRowsCapacity = 5;

    bool companyHeading = true; // nag
    bool titleLine = true;      // tyt
    std::string title = "Spis z natury";
    std::string rows = "35";

    bool operator==(const InventorySettings &) const = default;
};

std::string inventorySettingsPath(const std::string &dataDirectory);
// Creates the file with the defaults when missing; an existing one stays. Throws IoError.
void ensureInventorySettings(const std::string &dataDirectory);
// Throws IoError (also for a file too short to hold the record).
InventorySettings readInventorySettings(const std::string &dataDirectory);
// Replaces the file whole; the title is cut to 80 characters, the rows to 5. Throws IoError.
void writeInventorySettings(const std::string &dataDirectory, const InventorySettings &settings);

// What one sheet prints.
struct InventorySheet {
    PriceKind kind = PriceKind::Net;
    InventorySettings settings;
    std::string date; // data_wydruku
};

// The rows that go on a page whose first row is at `firstRowTop`: the rows per
// page asked for, held to what the page holds. A count below 1 (an empty or
// zero entry) asks for a full page. Never less than one row.
int rowsOnPage(int asked, int firstRowTop, int pageHeightUnits);

// The whole-number value of the rows per page as typed ("" and text read 0).
int askedRowsPerPage(const std::string &typed);

// Lays the sheet out on a started job: heading, title, the row of column
// headings, a row per item (pages end after the rows per page, or earlier
// when the page is full), the totals under the last row, or on a page of
// their own when they would run off the page.
void printInventorySheet(PrintCanvas &canvas, const CurrentFonts &fonts, const CompanyData &company,
                         const InventorySheet &sheet, const RecordSource &items);

// "Drukuj": the print dialog (cancel stops), the print font, the sheet of the
// items and the company data read after the dialog, the end of the job. A
// file error is reported and ends the printout.
void runInventorySheet(Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                       const std::string &dataDirectory, const InventorySheet &sheet, const RecordSource &items);

constexpr const char *kInventoryReminder =
    "Spis z natury jest drukowany na podstawie aktualnej\rlisty towarów i w zawiązku  z tym może dotyczyć\r"
    "wszystkich towarów w magazynie lub tylko części\rspełniających kryteria zadane w opcji Szukaj.\r\r"
    "Drukować spis z natury?";

// The heading of the settings panel for a price kind.
std::string inventoryPanelHeading(PriceKind kind);

} // namespace office::stock
