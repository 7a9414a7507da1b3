#pragma once

#include "common/company.h"
#include "invoicing/invoice_card.h"
#include "invoicing/ksef.h"

#include <optional>
#include <string>

namespace office::invoice {

// The choices of the preparation panel Panel9 "Przygotowanie wydruku dokumentu",
// in their start-up state.
struct PrintChoices {
    bool original = true;          // nadruk1 "oryginał"
    bool copy = true;              // nadruk2 "kopia"
    bool duplicate = true;         // nadruk3 "duplikat"
    int copies = 1;                // ile1 / ile2 / ile3
    bool withoutGrid = false;      // s "bez siatki"
    bool withoutEmptyRows = false; // w "bez pustych wierszy"; it wins over "bez siatki"
    bool automaticFeeder = false;  // podajnik "podajnik automatyczny"
};

// The document as it goes on paper: the card as it is shown (unsaved changes
// included) and what the printout takes from elsewhere.
struct PrintedDocument {
    InvoiceCard card;
    std::string words;          // `zapis`, the amount in words of the card (UTF-8)
    CompanyData company;        // the seller, from Admini/firma.dat
    std::string correctedGross; // a correction: the gross text of the corrected document
    // A VAT invoice or correction whose e-invoice is kept: its code KOD I.
    std::optional<VerificationCode> verification;
};

} // namespace office::invoice
