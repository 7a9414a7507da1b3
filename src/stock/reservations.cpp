/*
 * Stores an item's reservation table as one fixed record of kSize bytes and drives the reservation
 * panel's effect on the card's stock. ReservationFile reads and writes columns 1 to 3 at the
 * offsets from fieldOffset. Reservations::open adds the reserved total to the quantity shown on
 * the card. save and cancel write the item record first and the table second, moving the stock
 * back when the table cannot be written. fulfil closes the panel and hands out a Fulfilment;
 * finishFulfilment later empties only that row, if the file still holds it unchanged.
 */
#include "stock/reservations.h"

#include "browser/list_printouts.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/record_lock.h"
#include "common/dialogs.h"
#include "stock/stock_documents.h"
#include "stock/warehouse_files.h"

#include <algorithm>

namespace office::stock {

namespace {

// Rows here count from 0. Example: column 2, row 3 begins at 2 * 101000 + 3 * 101 = 202303.
constexpr std::size_t fieldOffset(int column, int row)
{
    return std::size_t(column) * ReservationFile::kColumnSize + std::size_t(row) * (ReservationFile::kCapacity + 1);
}

const char *kDamaged = "plik rezerwacji jest uszkodzony";

Record readRecord(const std::string &path)
{
    std::string bytes = readWholeFile(path);
    // Any size other than exactly kSize is refused, so every later offset lies inside the record.
    if (bytes.size() != ReservationFile::kSize)
        throw IoError(path, "odczyt rezerwacji",
                      std::string(kDamaged) + " (ma " + std::to_string(bytes.size()) + " bajtów zamiast " +
                          std::to_string(ReservationFile::kSize) + ")");
    return Record(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void store(Record &record, int row, const ReservationRow &r)
{
    record.setText(fieldOffset(1, row), ReservationFile::kCapacity, r.quantity);
    record.setText(fieldOffset(2, row), ReservationFile::kCapacity, r.date);
    record.setText(fieldOffset(3, row), ReservationFile::kCapacity, r.remarks);
}

ReservationRow cut(const ReservationRow &r)
{
    return {firstCharacters(r.quantity, ReservationFile::kCapacity), firstCharacters(r.date, ReservationFile::kCapacity),
            firstCharacters(r.remarks, ReservationFile::kCapacity)};
}

std::vector<ReservationRow> cutRows(const std::vector<ReservationRow> &rows)
{
    // Always kRows rows: grid rows past 1000 are dropped and missing rows stay empty, so the file
    // layout never changes length.
    std::vector<ReservationRow> result(ReservationFile::kRows);
    for (std::size_t i = 0; i < result.size() && i < rows.size(); ++i)
        result[i] = cut(rows[i]);
    return result;
}

} // namespace

std::optional<std::string> ReservationFile::path(const std::string &dataDirectory, int warehouse,
                                                 const std::string &identifier)
{
    if (!isSafeIdentifier(identifier) || warehouse < 1 || warehouse > 5)
        return std::nullopt;
    return joinPath(dataDirectory, reservationFile(warehouse, identifier));
}

void ReservationFile::ensure(const std::string &path)
{
    createIfMissing(path, std::string(kSize, '\0'));
}

std::vector<ReservationRow> ReservationFile::read(const std::string &path)
{
    const Record record = readRecord(path);
    std::vector<ReservationRow> rows(kRows);
    // All four columns are checked, column 0 included, before any text is taken. A first byte
    // above kCapacity in any field fails the whole read, with the row number counted from 1.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < kRows; ++row)
            if (record.byte(fieldOffset(column, row)) > kCapacity)
                throw IoError(path, "odczyt rezerwacji",
                              std::string(kDamaged) + " (tekst dłuższy niż jego pole w wierszu " +
                                  std::to_string(row + 1) + ")");
    for (int row = 0; row < kRows; ++row) {
        auto &r = rows[std::size_t(row)];
        r.quantity = record.text(fieldOffset(1, row), kCapacity);
        r.date = record.text(fieldOffset(2, row), kCapacity);
        r.remarks = record.text(fieldOffset(3, row), kCapacity);
    }
    return rows;
}

void ReservationFile::write(const std::string &path, const std::vector<ReservationRow> &rows)
{
    // Column 0 is not ours to clear: it keeps what the file held.
    Record record(kSize);
    // A file that is missing or of the wrong size gives a column 0 of zeros.
    if (fileExists(path)) {
        const std::string bytes = readWholeFile(path);
        if (bytes.size() == kSize)
            std::copy(bytes.begin(), bytes.begin() + std::ptrdiff_t(kColumnSize), record.data());
    }
    for (int row = 0; row < kRows; ++row)
        store(record, row, std::size_t(row) < rows.size() ? rows[std::size_t(row)] : ReservationRow{});
    writeAllRecords(path, {record});
}

Amount reservedTotal(const std::vector<ReservationRow> &rows)
{
    Amount total = 0;
    // Each quantity to hundredths, as the stock keeps it: a reservation saved and
    // then cancelled gives back exactly what it took.
    for (const auto &row : rows)
        total += quantityAsShown(row.quantity);
    return total;
}

std::vector<ReservationRow> compactReservations(const std::vector<ReservationRow> &rows)
{
    std::vector<ReservationRow> result;
    for (const auto &row : rows)
        if (!row.quantity.empty())
            result.push_back(row);
    // The result keeps the input's length, with empty rows at the end. Example: rows [a, "", b]
    // become [a, b, empty].
    result.resize(std::max<std::size_t>(rows.size(), result.size()));
    return result;
}

// On any read error nothing of the panel changes and open_ stays false. Example: a card showing 10
// with 3 reserved then shows 13.
bool Reservations::open(const std::string &path)
{
    try {
        ReservationFile::ensure(path);
        rows_ = ReservationFile::read(path);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    path_ = path;
    total_ = reservedTotal(rows_);
    const Amount quantity = numberValue(card_.quantity(), NumberForm::WithExponent);
    card_.showQuantity(formatNumber(quantity + total_, 12));
    open_ = true;
    return true;
}

// The total is subtracted from whatever quantity the card shows now, and the panel counts as
// closed.
void Reservations::closeShowingQuantity(Amount total)
{
    const Amount quantity = numberValue(card_.quantity(), NumberForm::WithExponent);
    card_.showQuantity(formatNumber(quantity - total, 12));
    open_ = false;
}

void Reservations::back()
{
    if (open_)
        closeShowingQuantity(total_);
}

// Example: opened with 3 reserved, the card shows 13, and the grid now reserves 5. The card first
// shows 10, then storeWithMovement(-2) stores 8. If the table write fails, +2 is stored back and
// the card shows 13 again with the panel open.
bool Reservations::save(const std::vector<ReservationRow> &grid)
{
    if (!open_ || !dialogs_.ask(kReservationSaveQuestion, "Pytanie"))
        return false;
    const std::vector<ReservationRow> rows = cutRows(grid);
    const Amount newTotal = reservedTotal(rows);
    const std::string raised = card_.quantity();
    // The item record first: when it cannot be written (the record gone, a
    // computation refused) the table stays as it was, and stock and table agree.
    closeShowingQuantity(total_);
    if (!card_.storeWithMovement(total_ - newTotal)) {
        // The card shows the raised quantity again and the panel reopens, so the user can retry or
        // go back.
        card_.showQuantity(raised);
        open_ = true;
        return false;
    }
    try {
        ReservationFile::write(path_, rows);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        // The table keeps the old reservations: the stock takes them back (a
        // failure of that is reported as well).
        card_.storeWithMovement(newTotal - total_);
        card_.showQuantity(raised);
        open_ = true;
        return false;
    }
    // Kept so that the panel state reflects what the file now holds.
    rows_ = rows;
    total_ = newTotal;
    return true;
}

bool Reservations::cancel(std::vector<ReservationRow> &grid, int row)
{
    if (!open_ || row < 0 || row >= int(grid.size()) || !dialogs_.ask(kReservationCancelQuestion, "Pytanie"))
        return false;
    // save asks its own question as well. A No there leaves the row emptied in the caller's grid,
    // but nothing is stored.
    grid[std::size_t(row)] = ReservationRow{};
    return save(grid);
}

std::optional<Reservations::Fulfilment> Reservations::fulfil(const std::vector<ReservationRow> &grid, int row)
{
    if (!open_ || row < 0 || row >= int(grid.size()) || row >= int(rows_.size()))
        return std::nullopt;
    if (!dialogs_.ask(kReservationFulfilQuestion, "Pytanie"))
        return std::nullopt;
    const ReservationRow &stored = rows_[std::size_t(row)];
    // Only goods that a save took off the stock can be issued for a reservation.
    if (stored.quantity.empty() || grid[std::size_t(row)].quantity != stored.quantity) {
        dialogs_.inform("Ta rezerwacja nie jest zapisana albo zmieniono jej ilość.\rZapisz dane, a następnie "
                        "zrealizuj rezerwację.",
                        "Informacja");
        return std::nullopt;
    }
    closeShowingQuantity(total_);
    // The grid's quantity equals stored.quantity after the check above, so the stored text is
    // passed as the quantity.
    return Fulfilment{path_, row, stored, stored.quantity};
}

bool finishFulfilment(Dialogs &dialogs, const Reservations::Fulfilment &fulfilment)
{
    try {
        // The file is read again, and the whole row must equal the one fulfilled. A row changed
        // elsewhere in the meantime is left untouched.
        auto rows = ReservationFile::read(fulfilment.path);
        auto &row = rows.at(std::size_t(fulfilment.row));
        if (row != fulfilment.reserved) {
            dialogs.inform("Rezerwacja w wierszu " + std::to_string(fulfilment.row + 1) +
                               " została w międzyczasie zmieniona.\rTabela rezerwacji nie została zmieniona.",
                           "Informacja");
            return false;
        }
        row = ReservationRow{};
        ReservationFile::write(fulfilment.path, rows);
        return true;
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return false;
    }
}

} // namespace office::stock
