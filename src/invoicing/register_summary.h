#pragma once

#include "browser/list_builder.h"
#include "common/numbers.h"

#include <string>
#include <vector>

namespace office::invoice {

// "Podliczenie dokumentów": the net, VAT and gross amounts of the documents on
// this workstation's list, in PLN. A euro document counts at its exchange
// rate; one without a usable rate cannot be converted and is summed apart, in
// euro. A PLN document counts as it is, whatever its rate edit holds.
struct RegisterSummary {
    Amount netto = 0, vat = 0, brutto = 0; // PLN
    int checked = 0;                       // every document of the list found in the register
    int euroWithoutRate = 0;               // of them: euro documents without a rate…
    Amount euroNetto = 0, euroVat = 0, euroBrutto = 0; // …and their amounts in euro
    int missing = 0; // listed documents another workstation has removed since
};

// Reads the listed documents from the register (each checked by its
// identifier, found again when another workstation's sort moved it), in one
// pass over the file. Throws IoError.
RegisterSummary summariseList(const std::string &registerPath, const RecordList &list);

// The panel's lines: "Netto", "Vat", "Brutto" with their sums (two decimals,
// right-aligned in 10, " PLN"), "Sprawdzono <n> dokumentów", and a line each
// for the euro documents apart and the missing ones when there are any.
struct SummaryTexts {
    std::string netto, vat, brutto, checked;
    std::vector<std::string> remarks;
};
SummaryTexts summaryTexts(const RegisterSummary &summary);

} // namespace office::invoice
