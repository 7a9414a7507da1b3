#pragma once

#include "common/company.h"
#include "common/fonts.h"
#include "common/print_canvas.h"
#include "stock/stock_documents.h"

#include <optional>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::stock {

// "Dokument PZ nr 8/2024 z dnia 2024-05-06".
std::string documentTitle(DocumentKind kind, const DocumentNumber &number, const std::string &date);

// Rows printed on one page of a document.
constexpr int kDocumentRowsPerPage = 31;

// A stock document on a started job: the issuer (the first three company
// texts), the title, the table heading and every row of the grid that has a
// name, numbered 1, 2, 3 … over the printed rows only, 31 to a page.
void printStockDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const CompanyData &company,
                        DocumentKind kind, const DocumentNumber &number, const std::string &date,
                        const std::vector<DocumentRow> &grid);

// "Drukuj dokument": the print dialog (cancel: nothing changes), the company
// data and the print font read, the next number of the kind taken from its
// counter, the pages printed. The number printed; nullopt when cancelled, or
// when a file error (reported) stopped it before anything was printed.
std::optional<DocumentNumber> runStockDocumentPrintout(Dialogs &dialogs, CurrentFonts &fonts,
                                                       const std::string &fontPath,
                                                       const std::string &dataDirectory, DocumentKind kind,
                                                       const std::string &date,
                                                       const std::vector<DocumentRow> &grid);

} // namespace office::stock
