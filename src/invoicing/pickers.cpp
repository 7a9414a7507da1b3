/*
 * Builds the picker lists of customers and warehouse items from fixed-size record files, then
 * turns a picked line back into its record and copies that record onto the invoice card. A missing
 * file is first created with one starting record. listOf then reads the file under a shared lock
 * and keeps three parallel vectors: display lines, 1-based positions and identifiers. customerList
 * reorders all three together. pickedRecord uses a line's position as a hint and its identifier as
 * the check. takeCustomer and takeItem then fill card cells from the record that was found.
 */
#include "invoicing/pickers.h"

#include "browser/record_lifecycle.h"
#include "common/collation.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/numbers.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "contacts/contact_record.h"
#include "invoicing/stock_moves.h"
#include "stock/stock_record.h"

#include <algorithm>
#include <numeric>

namespace office::invoice {
namespace {

// Customer lines longer than this are cut, counted in bytes of the stored Windows-1250 text.
constexpr std::size_t kCustomerLineWidth = 240;
// The name is padded or cut to exactly this many bytes, so every price column starts at the same
// place.
constexpr std::size_t kItemNameWidth = 57;
constexpr std::size_t kPriceColumn = 65; // the price text starts after 65 characters…
constexpr std::size_t kPriceWidth = 34;  // …and ends at column 99

// The new file's contents are one zero-filled record whose first 10 bytes hold the identifier "1".
void ensureMainFile(const std::string &path, std::size_t recordSize)
{
    Record first(recordSize);
    first.setText(0, 10, "1");
    createIfMissing(path, std::string(reinterpret_cast<const char *>(first.data()), first.size()));
}

template <typename Field> std::string raw(const Record &record, const Field &field)
{
    return record.rawText(field.offset, field.capacity);
}

// Only 2 and 3 choose another level; 1, 0, 4 or any other value gives the first field.
const stock::Field &ofLevel(const stock::Field &first, const stock::Field &second, const stock::Field &third,
                            int level)
{
    return level == 2 ? second : level == 3 ? third : first;
}

std::string customerLine(const Record &r)
{
    // The five fields are joined with one space each, so an empty field still leaves its
    // separators.
    std::string line = raw(r, contact::nazwa1) + " " + raw(r, contact::nazwa2) + " " + raw(r, contact::adres) +
                       " " + raw(r, contact::miejscowosc) + " " + raw(r, contact::nip);
    if (line.size() > kCustomerLineWidth)
        line.resize(kCustomerLineWidth);
    return line;
}

// For example, the price text "12.50(20 %) 7" has 13 characters and gets 21 leading spaces, so it
// ends at 65 + 34 = 99. A price text of 34 or more characters gets no padding and runs past column
// 99.
std::string itemLine(const Record &r, int level)
{
    std::string name = raw(r, stock::nazwa1);
    name.resize(kItemNameWidth, ' ');
    const std::string price = raw(r, ofLevel(stock::netto1, stock::netto2, stock::netto3, level)) + "(" +
                              raw(r, ofLevel(stock::marza1, stock::marza2, stock::marza3, level)) + " %) " + raw(r, stock::stanilosciowy);
    std::string line = name;
    line.resize(kPriceColumn, ' ');
    if (price.size() < kPriceWidth)
        line.append(kPriceWidth - price.size(), ' ');
    return line + price;
}

// Lines of every record the test lets through, in file order, read under the
// file's shared lock so that no sort or deletion rewrites it meanwhile.
template <typename Make, typename Keep>
RecordList listOf(const std::string &path, std::size_t recordSize, Keep keep, Make make)
{
    RecordList list;
    const RewriteLock reading(path, RewriteLock::Use::Read);
    auto file = RecordFile::openForReading(path, recordSize);
    forEachRecord(file, [&](int position, const Record &record) {
        if (keep(record)) {
            list.lines.push_back(make(record));
            // Positions are stored 1-based; pickedRecord and summariseList subtract 1 before using
            // them.
            list.positions.push_back(position + 1);
            list.identifiers.push_back(identifierOf(record));
        }
        // Returning true keeps the scan going over every record.
        return true;
    });
    return list;
}

// Text that is not a whole number is returned unchanged, so a blank or malformed rate stays as
// stored.
std::string formatIfNumber(const std::string &text, int width)
{
    if (const auto value = wholeNumber(text))
        return formatNumber(*value, width);
    return text;
}

} // namespace

std::string clientsPath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kClientFile);
}

void ensureClientsFile(const std::string &dataDirectory)
{
    ensureMainFile(clientsPath(dataDirectory), contact::kRecordSize);
}

void ensureWarehouseFile(const std::string &dataDirectory, int warehouse)
{
    ensureMainFile(warehousePath(dataDirectory, warehouse), stock::kRecordSize);
}

RecordList customerList(const std::string &dataDirectory, const Collation &collation)
{
    ensureClientsFile(dataDirectory);
    // Records with the kUmowa flag set are left out.
    RecordList read = listOf(
        clientsPath(dataDirectory), contact::kRecordSize,
        [](const Record &r) { return !r.flag(contact::kUmowa); }, customerLine);
    // The list box kept its lines sorted; firms of one name stay in file order.
    std::vector<std::string> keys;
    keys.reserve(read.lines.size());
    for (const auto &line : read.lines)
        keys.push_back(collation.keyOfCp1250(line));
    std::vector<std::size_t> order(read.lines.size());
    // Sorting indices instead of lines lets the positions and identifiers follow their lines into
    // the new order.
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    RecordList sorted;
    for (std::size_t i : order) {
        sorted.lines.push_back(std::move(read.lines[i]));
        sorted.positions.push_back(read.positions[i]);
        sorted.identifiers.push_back(std::move(read.identifiers[i]));
    }
    return sorted;
}

RecordList stockList(const std::string &dataDirectory, int warehouse, int level)
{
    ensureWarehouseFile(dataDirectory, warehouse);
    return listOf(
        warehousePath(dataDirectory, warehouse), stock::kRecordSize, [](const Record &) { return true; },
        [level](const Record &r) { return itemLine(r, level); });
}

std::optional<Record> pickedRecord(const std::string &path, std::size_t recordSize, const RecordList &list, int line)
{
    // A negative or too large line index gives nothing and does no file access.
    if (line < 0 || line >= int(list.lines.size()))
        return std::nullopt;
    const std::string &id = list.identifiers[std::size_t(line)];
    // The stored 1-based position becomes a 0-based hint. A negative result means the identifier
    // was not found.
    const int position = locateRecord(path, recordSize, list.positions[std::size_t(line)] - 1, id);
    if (position < 0)
        return std::nullopt;
    Record record = readRecordAt(path, recordSize, position);
    // Moved again between the two readings: taken as gone rather than a wrong record.
    if (identifierOf(record) != id)
        return std::nullopt;
    return record;
}

std::string takeCustomer(const Record &contact, InvoiceCard &card)
{
    const auto text = [&contact](const contact::Field &f) { return contact.text(f.offset, f.capacity); };
    card.text(nazwa1) = text(contact::nazwa1);
    if (!text(contact::nazwa2).empty()) {
        card.text(nazwa2) = text(contact::nazwa2);
        card.text(nazwa3) = text(contact::miejscowosc) + " " + text(contact::adres);
    } else {
        card.text(nazwa2) = text(contact::adres);
        card.text(nazwa3) = text(contact::miejscowosc);
    }
    card.text(nip) = text(contact::nip);
    card.text(konto) = text(contact::konto);
    // The discount has no fixed capacity: its length byte, as far as the record reaches.
    return contact.text(contact::kRabat, std::min<std::size_t>(255, contact::kRecordSize - contact::kRabat - 1));
}

void takeItem(const Record &item, int warehouse, int row, PriceMode mode, int level, InvoiceCard &card)
{
    // Rows outside 0..kItemRows-1 leave the card unchanged.
    if (row < 0 || row >= kItemRows)
        return;
    const auto r = std::size_t(row);
    // Grows a short kinds string with '0' so that indexing by row is valid.
    if (card.kinds.size() < kRows)
        card.kinds.resize(kRows, '0');
    const std::uint8_t kind = item.byte(stock::kRodzaj);
    // Any other kind byte leaves the row's previous kind character in place.
    if (kind == stock::kGoods || kind == stock::kService)
        card.kinds[r] = char('0' + kind);
    card.links[kMagazyn][r] = warehouseFileName(warehouse);
    card.links[kTowar][r] = item.text(stock::id.offset, stock::id.capacity);
    card.links[kPobrano][r].clear();

    ItemRow &cells = card.items[r];
    cells[kName] = raw(item, stock::nazwa1);
    cells[kUnit] = raw(item, stock::nazwa2);
    cells[kPkwiu] = raw(item, stock::pkwiu);
    // Net clears gross and VAT amount. Gross clears price and VAT amount. None clears price and
    // gross but keeps the VAT amount cell.
    switch (mode) {
    case PriceMode::Net:
        cells[kPrice] = raw(item, ofLevel(stock::netto1, stock::netto2, stock::netto3, level));
        cells[kGross].clear();
        cells[kVatAmount].clear();
        break;
    case PriceMode::Gross:
        cells[kGross] = raw(item, ofLevel(stock::brutto1, stock::brutto2, stock::brutto3, level));
        cells[kPrice].clear();
        cells[kVatAmount].clear();
        break;
    case PriceMode::None:
        cells[kPrice].clear();
        cells[kGross].clear();
        break;
    }
    cells[kRate] = formatIfNumber(raw(item, stock::vat), 5);
    // Zero or non-numeric text stays as stored. For example, "0" is not reformatted to width 10.
    if (const auto price = wholeNumber(cells[kPrice]); price && *price != 0)
        cells[kPrice] = formatNumber(*price, 10);
    if (const auto gross = wholeNumber(cells[kGross]); gross && *gross != 0)
        cells[kGross] = formatNumber(*gross, 12);
    // '1' shows as T, '2' as U, and anything else, including the '0' padding, as "?".
    cells[kKind] = card.kinds[r] == '1' ? "T" : card.kinds[r] == '2' ? "U" : "?";
}

} // namespace office::invoice
