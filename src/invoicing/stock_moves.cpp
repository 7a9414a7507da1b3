#include "invoicing/stock_moves.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "stock/stock_movement.h"
#include "stock/stock_record.h"

#include <algorithm>
#include <map>
#include <set>

namespace office::invoice {
namespace {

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

bool isService(const InvoiceCard &card, int row)
{
    return std::size_t(row) < card.kinds.size() && card.kinds[std::size_t(row)] == '2';
}

// The positions of the stock cards with the given identifiers, found in one
// reading of the file (the movement itself checks each again under its lock).
std::map<std::string, int> locateItems(const std::string &path, const std::set<std::string> &ids)
{
    std::map<std::string, int> found;
    auto file = RecordFile::openForReading(path, stock::kRecordSize);
    forEachRecordBytes(file, [&](int position, const std::uint8_t *record) {
        const std::size_t length = std::min<std::size_t>(record[stock::id.offset], stock::id.capacity);
        const std::string id(reinterpret_cast<const char *>(record + stock::id.offset + 1), length);
        if (ids.count(id))
            found.emplace(id, position);
        return found.size() < ids.size();
    });
    return found;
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
    for (int k = 1; k <= 5; ++k)
        if (magazyn == warehouseFileName(k))
            return k;
    return std::nullopt;
}

std::string warehouseFileName(int warehouse)
{
    return "spis_" + std::to_string(warehouse) + ".dat";
}

std::string warehousePath(const std::string &dataDirectory, int warehouse)
{
    return joinPath(dataDirectory, "DANE/" + warehouseFileName(warehouse));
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
        const Amount difference = numberValue(card.items[r][kQuantity]) - numberValue(card.links[kPobrano][r]);
        if (difference != 0)
            moves.push_back({row, *warehouse, id, difference});
    }

    std::map<int, std::map<std::string, int>> positions;
    for (int warehouse = 1; warehouse <= 5; ++warehouse) {
        std::set<std::string> ids;
        for (const auto &move : moves)
            if (move.warehouse == warehouse)
                ids.insert(move.id);
        if (!ids.empty() && fileExists(warehousePath(dataDirectory, warehouse)))
            positions[warehouse] = locateItems(warehousePath(dataDirectory, warehouse), ids);
    }

    const auto stamp = [&today](Record &record) { record.setText(stock::data.offset, stock::data.capacity, today); };
    for (const auto &move : moves) {
        const auto r = std::size_t(move.row);
        const std::string path = warehousePath(dataDirectory, move.warehouse);
        if (!positions.count(move.warehouse)) {
            outcome.problems.push_back(goneFileProblem(card, move.row, move.warehouse));
            continue;
        }
        const auto &known = positions[move.warehouse];
        const auto at = known.find(move.id);
        const auto result = stock::moveStock(path, at == known.end() ? -1 : at->second, move.id, -move.difference, stamp);
        switch (result.outcome) {
        case stock::MovementResult::Outcome::Written:
            card.links[kPobrano][r] = cp1250ToUtf8(card.items[r][kQuantity]);
            outcome.movedAny = true;
            break;
        case stock::MovementResult::Outcome::Gone:
            outcome.problems.push_back(goneItemProblem(card, move.row, move.warehouse));
            break;
        case stock::MovementResult::Outcome::Refused:
            outcome.problems.push_back(rowName(card, move.row) + result.notice);
            break;
        }
    }
    return outcome;
}

StockOutcome withdrawRow(const std::string &dataDirectory, InvoiceCard &card, int row)
{
    StockOutcome outcome;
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
    if (taken != 0) {
        const std::string path = warehousePath(dataDirectory, *warehouse);
        if (!fileExists(path)) {
            outcome.problems.push_back(goneFileProblem(card, row, *warehouse));
            return outcome;
        }
        const auto result = stock::moveStock(path, -1, id, taken);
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
