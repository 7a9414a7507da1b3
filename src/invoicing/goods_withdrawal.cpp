/*
 * Withdraws the goods of one item row back to stock: the row is checked, the user is asked, the
 * stock move runs under the session's guard, any problems are shown, and only an emptied row leads
 * to showing the card again and, for a stored document, an immediate silent save.
 */
#include "invoicing/goods_withdrawal.h"

#include "common/dialogs.h"
#include "invoicing/stock_moves.h"

namespace office::invoice {

bool withdrawGoods(MainSession &session, RecordLifecycle &life, InvoiceCard &card, int row,
                   const std::function<void()> &showCard)
{
    // A row outside 0..kRows-1 or with an empty name is turned down before any question is asked.
    if (row < 0 || row >= int(kRows) || card.items[std::size_t(row)][kName].empty())
        return false;
    if (!session.dialogs().ask(kWithdrawQuestion, "Pytanie"))
        return false;
    StockOutcome outcome;
    if (!session.guarded([&] { outcome = withdrawRow(session.dataDirectory().path, card, row); }))
        return false;
    if (!outcome.problems.empty()) {
        session.dialogs().inform(outcome.notice(), "Informacja");
        return false;
    }
    // A row typed by hand has nothing to give back and stays.
    if (!card.items[std::size_t(row)][kName].empty())
        return false;
    showCard();
    // Only a document already in the register (not being added, with an identifier) is saved here.
    if (!session.adding() && !session.openedIdentifier().empty())
        life.save(RecordLifecycle::Asking::Silently);
    return true;
}

} // namespace office::invoice
