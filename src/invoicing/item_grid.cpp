/*
 * Implements the bill test, the document limit check and the fifth-rate warning used by the grid
 * totals.
 */
#include "invoicing/item_grid.h"

#include "common/amount_words.h"

#include <cmath>

namespace office::invoice {

bool isBill(int documentType) {
    // Type 7 is not a bill.
    return documentType >= 4 && documentType <= 6;
}

bool fitsDocument(Amount value) {
    // Judged as written: 99 999 999 999.995 is written 100000000000.00.
    return std::isfinite(value) && fitsInWords(numberValue(formatNumber(value, 0)));
}

Notice fifthRateWarning() {
    return {"W dokumencie występuje więcej niż cztery stawki podatku Vat.", "Uwaga."};
}

} // namespace office::invoice
