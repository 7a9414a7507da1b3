#pragma once

#include "browser/record_lifecycle.h"
#include "invoicing/invoice_card.h"

#include <functional>

namespace office::invoice {

// "Wycofaj towar" on row `row` of the document on the card: after the user's
// Yes, what the row took goes back to its stock card and the row is emptied
// (withdrawRow), then `showCard` puts the changed card on the widgets. On a
// stored document the document is saved at once in the same action, so the
// register never keeps goods that are back in the warehouse. Rows that could
// not be moved are told and stay. Returns true when the row was emptied.
bool withdrawGoods(MainSession &session, RecordLifecycle &life, InvoiceCard &card, int row,
                   const std::function<void()> &showCard);

} // namespace office::invoice
