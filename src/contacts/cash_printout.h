#pragma once

#include "contacts/cash_document.h"

#include <array>
#include <string>

namespace office {

class PrintCanvas;
struct CurrentFonts;

namespace contact {

// What one printed cash document shows; amounts as they are printed.
struct CashPrintData {
    CashKind kind = CashKind::Receipt;
    std::string number;    // numerkp
    std::string extension; // rozszerzeniekp
    std::string date;
    std::array<std::string, 4> issuer;
    std::array<std::string, 4> party;
    CashGrid grid;      // aligned
    std::string total;  // razem, 8 characters
    std::string words;  // "Słownie :" and the words of the total
    bool colour = false;
};

// The second copy lies this far below the first on the same page.
constexpr int kSecondCopyOffset = 140;

// Draws the document twice on the started page, in print units, the print font
// of `fonts` for the headings and texts and Courier New for the amounts.
void printCashDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const CashPrintData &data);

} // namespace contact
} // namespace office
