/*
 * Moves warehouse stock for invoice rows. takeStockForSave compares each row's quantity with what
 * its links say it has already taken and applies the differences, grouped by warehouse file,
 * through stock::moveStocks. withdrawRow puts one row's taken amount back through stock::moveStock
 * and then empties the row. Both find a row's warehouse only through linkedWarehouse and its goods
 * only through an identifier that passes isSafeIdentifier; rows failing either check are skipped.
 * Rows that cannot be moved become lines in StockOutcome::problems, built by rowName and the two
 * gone-problem helpers, while file errors leave as exceptions.
 */
#include "invoicing/stock_moves.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "stock/stock_movement.h"
#include "stock/stock_record.h"

#include <algorithm>

namespace office::invoice {
namespace {

// Builds the prefix of a problem line: the row number counted from 1 and, when the name cell is
// not blank after trailing spaces are cut, the name in Polish quotes. Row 0 named "Śruba  " gives
// "Wiersz 1 („Śruba”): ", and a blank name gives "Wiersz 1: ".
std::string rowName(const InvoiceCard &card, int row)
{
    std::string name = cp1250ToUtf8(card.items[std::size_t(row)][kName]);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return "Wiersz " + std::to_string(row + 1) + (name.empty() ? "" : " („" + name + "”)") + ": ";
}

std::string goneFileProblem(const InvoiceCard &card, int row, int warehouse)
{
    return rowName(card, row) + "nie ma pliku magazynu " + warehouseFileName(warehouse) +
           "; stan magazynu nie został zmieniony.";
}

std::string goneItemProblem(const InvoiceCard &card, int row, int warehouse)
{
    return rowName(card, row) + "w magazynie " + warehouseFileName(warehouse) +
           " nie ma już tego towaru; stan magazynu nie został zmieniony.";
}

// A row counts as a service only when kinds has an entry for it and that entry is '2'; a kinds
// string too short for the row makes it goods.
bool isService(const InvoiceCard &card, int row)
{
    return std::size_t(row) < card.kinds.size() && card.kinds[std::size_t(row)] == '2';
}

struct RowMove {
    int row;
    int warehouse;
    std::string id;
    Amount difference; // to take off the stock
};

} // namespace

std::optional<int> linkedWarehouse(std::string_view magazyn)
{
    return stock::warehouseOfFileName(magazyn);
}

std::string StockOutcome::notice() const
{
    if (problems.empty())
        return {};
    std::string text = "Nie wszystkie pozycje dokumentu zmieniły stan magazynu:";
    for (const auto &problem : problems)
        text += "\r" + problem;
    return text;
}

StockOutcome takeStockForSave(const std::string &dataDirectory, InvoiceCard &card, const std::string &today)
{
    StockOutcome outcome;
    // Every row's current quantity is copied into the kIlosc link first, so even a type 8 card,
    // which returns just below, gets it.
    for (std::size_t row = 0; row < kRows; ++row)
        card.links[kIlosc][row] = cp1250ToUtf8(card.items[row][kQuantity]);
    if (card.type == 8)
        return outcome;

    std::vector<RowMove> moves;
    for (int row = 0; row < int(kRows); ++row) {
        const auto r = std::size_t(row);
        const auto warehouse = linkedWarehouse(card.links[kMagazyn][r]);
        const std::string &id = card.links[kTowar][r];
        if (!warehouse || !isSafeIdentifier(id) || isService(card, row))
            continue;
        // Positive when the quantity grew since the last save, negative when it shrank. Quantity 5
        // with pobrano 3 gives 2 to take off; quantity 1 with pobrano 3 gives -2, which the
        // negated movement below puts back.
        const Amount difference = numberValue(card.items[r][kQuantity]) - numberValue(card.links[kPobrano][r]);
        if (difference != 0)
            moves.push_back({row, *warehouse, id, difference});
    }

    // The rows of each warehouse move under one taking of its lock, their cards
    // found in one pass over the file; the problems are told in row order.
    const auto stamp = [&today](Record &record) { record.setText(stock::data.offset, stock::data.capacity, today); };
    // Indexed by position in moves, which were collected in row order, so the problems reach the
    // outcome in row order whatever order the warehouses are handled in; rows that moved leave
    // their slot empty.
    std::vector<std::string> problems(moves.size());
    // Only warehouses 1 to 5 are visited, the range linkedWarehouse yields, and each of them gets
    // at most one moveStocks call.
    for (int warehouse = 1; warehouse <= 5; ++warehouse) {
        std::vector<std::size_t> ofWarehouse;
        std::vector<stock::StockMovement> movements;
        for (std::size_t m = 0; m < moves.size(); ++m)
            if (moves[m].warehouse == warehouse) {
                ofWarehouse.push_back(m);
                movements.push_back({-1, moves[m].id, -moves[m].difference, stamp});
            }
        if (ofWarehouse.empty())
            continue;
        const std::string path = warehousePath(dataDirectory, warehouse);
        if (!fileExists(path)) {
            for (std::size_t m : ofWarehouse)
                problems[m] = goneFileProblem(card, moves[m].row, warehouse);
            continue;
        }
        // n indexes movements, which was filled in step with ofWarehouse, so ofWarehouse[n] leads
        // back to the move and its row.
        stock::moveStocks(path, movements, [&](std::size_t n, const stock::MovementResult &result) {
            const RowMove &move = moves[ofWarehouse[n]];
            const auto r = std::size_t(move.row);
            switch (result.outcome) {
            case stock::MovementResult::Outcome::Written:
                // pobrano is set right after this row's own write, not at the end, so a later
                // failure leaves it matching what the stock has really lost.
                card.links[kPobrano][r] = cp1250ToUtf8(card.items[r][kQuantity]);
                outcome.movedAny = true;
                break;
            case stock::MovementResult::Outcome::Gone:
                problems[ofWarehouse[n]] = goneItemProblem(card, move.row, warehouse);
                break;
            case stock::MovementResult::Outcome::Refused:
                problems[ofWarehouse[n]] = rowName(card, move.row) + result.notice;
                break;
            }
        });
    }
    for (auto &problem : problems)
        if (!problem.empty())
            outcome.problems.push_back(std::move(problem));
    return outcome;
}

StockOutcome withdrawRow(const std::string &dataDirectory, InvoiceCard &card, int row)
{
    StockOutcome outcome;
    // An out-of-range row, a nameless row, or a row without a valid warehouse link or identifier
    // returns an empty outcome and changes nothing.
    if (row < 0 || row >= int(kRows))
        return outcome;
    const auto r = std::size_t(row);
    if (card.items[r][kName].empty())
        return outcome;
    const auto warehouse = linkedWarehouse(card.links[kMagazyn][r]);
    const std::string &id = card.links[kTowar][r];
    if (!warehouse || !isSafeIdentifier(id))
        return outcome;
    // What this row took goes back; a service or a row never saved took nothing.
    const Amount taken = isService(card, row) ? 0 : numberValue(card.links[kPobrano][r]);
    // With nothing taken there is no file access at all; the row is only emptied.
    if (taken != 0) {
        const std::string path = warehousePath(dataDirectory, *warehouse);
        if (!fileExists(path)) {
            outcome.problems.push_back(goneFileProblem(card, row, *warehouse));
            return outcome;
        }
        // taken is passed positive, the opposite sign of the save's movement, so the stock grows
        // back by what the row took.
        const auto result = stock::moveStock(path, -1, id, taken);
        // Each failure returns before the cells are cleared, so the row and its pobrano stay as
        // they were for another try.
        if (result.outcome == stock::MovementResult::Outcome::Gone) {
            outcome.problems.push_back(goneItemProblem(card, row, *warehouse));
            return outcome;
        }
        if (result.outcome == stock::MovementResult::Outcome::Refused) {
            outcome.problems.push_back(rowName(card, row) + result.notice);
            return outcome;
        }
        outcome.movedAny = true;
    }
    // Clears the stored columns and the kind cell, resets the kind character to '0' when there is
    // one and empties every link array, so the row looks as if it was never filled.
    for (std::size_t column = 0; column < kStoredColumns; ++column)
        card.items[r][column].clear();
    card.items[r][kKind].clear();
    if (r < card.kinds.size())
        card.kinds[r] = '0';
    for (auto &array : card.links)
        array[r].clear();
    return outcome;
}

} // namespace office::invoice
