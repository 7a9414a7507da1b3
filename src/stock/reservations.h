#pragma once

#include "common/numbers.h"
#include "common/record.h"

#include <optional>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::stock {

// One row of an item's reservation table: how many, when, for whom.
struct ReservationRow {
    std::string quantity;
    std::string date;
    std::string remarks;

    bool empty() const { return quantity.empty() && date.empty() && remarks.empty(); }
    bool operator==(const ReservationRow &) const = default;
};

// REZERWACJA/opis_N_<id>.rez: one record of four blocks of 1000 texts of at
// most 100 characters; the field of column c (0-3) and row r (1-1000) begins at
// c * 101000 + (r - 1) * 101. Column 0 is kept zero (the grid numbers its rows),
// 1 holds the quantity, 2 the date, 3 the remarks.
class ReservationFile {
public:
    static constexpr int kRows = 1000;
    static constexpr std::size_t kCapacity = 100;
    static constexpr std::size_t kColumnSize = kRows * (kCapacity + 1);
    static constexpr std::size_t kSize = 4 * kColumnSize;

    // The file of an item, nullopt for an identifier that is not decimal digits:
    // such a text never forms a path.
    static std::optional<std::string> path(const std::string &dataDirectory, int warehouse,
                                           const std::string &identifier);

    // Creates the file with 404 000 zero bytes when it does not exist; an existing
    // one is left alone. Throws IoError.
    static void ensure(const std::string &path);
    // Reads the table. A file of another size or with a text longer than its
    // field is reported as damaged (IoError) and left as it is.
    static std::vector<ReservationRow> read(const std::string &path);
    // Replaces the file whole (a temporary file renamed over it): columns 1-3 of
    // the rows, each text cut to 100 characters; column 0 keeps what the file
    // held. Throws IoError; the file is then as it was.
    static void write(const std::string &path, const std::vector<ReservationRow> &rows);
};

// The reserved total: the quantities of all rows read as numbers (a text that
// is not one counts as 0), each to hundredths.
Amount reservedTotal(const std::vector<ReservationRow> &rows);

// "Czyszczenie listy": the rows with a quantity, in order, from the first row
// on; the others (also their dates and remarks) are gone.
std::vector<ReservationRow> compactReservations(const std::vector<ReservationRow> &rows);

// The stock card as the reservations see it. The window's card implements it.
class ReservationCard {
public:
    virtual ~ReservationCard() = default;
    // stanilosciowy, shown and changed without storing anything.
    virtual std::string quantity() const = 0;
    virtual void showQuantity(const std::string &quantityText) = 0;
    // nazwa1, pkwiu, cena and vat, for the document of a fulfilled reservation.
    virtual std::string name() const = 0;
    virtual std::string pkwiu() const = 0;
    virtual std::string price() const = 0;
    virtual std::string vat() const = 0;
    // The card stored without a question (PodstawDoPliku and the record written
    // through the stock routine), its quantity changed by `difference` as its own
    // movement. False when nothing was written (the user was told why); the
    // card's quantity is then as it was.
    virtual bool storeWithMovement(Amount difference) = 0;
};

// The reservation panel without its widgets. Opening raises the card's
// quantity by the reserved total; every way of closing takes it off again.
class Reservations {
public:
    Reservations(Dialogs &dialogs, ReservationCard &card) : dialogs_(dialogs), card_(card) {}

    // "Rezerwacja": the table of the item (created when missing). False when it
    // cannot be read (reported): the panel stays closed and the file untouched.
    bool open(const std::string &path);
    bool isOpen() const { return open_; }
    const std::vector<ReservationRow> &rows() const { return rows_; }
    const std::string &path() const { return path_; }
    Amount openingTotal() const { return total_; }

    // "Powrót": the grid's changes are dropped.
    void back();
    // "Zapisz dane" with the grid's rows: after "Zapisać zmiany ?" the item record
    // is written with the stock moved by the change of the total, then the file
    // replaced. True when the panel closes (all stored); false when it stays
    // (No, or a failure that was reported, with nothing stored).
    bool save(const std::vector<ReservationRow> &grid);
    // "Odwołaj rezerwację" on a grid row: after "Anulować rezerwację ?" the row is
    // emptied in `grid` and saved as above. True when the panel closes.
    bool cancel(std::vector<ReservationRow> &grid, int row);

    // What "Realizuj rezerwację" hands to the WZ document: the row and its
    // quantity as typed.
    struct Fulfilment {
        std::string path;
        int row = 0;
        ReservationRow reserved; // the row as the file holds it
        std::string quantity;    // as typed in the grid
    };
    // "Realizuj rezerwację" on a grid row: after "Realizować rezerwację ?" the
    // panel closes with the card as before opening; the reservation stays until
    // the WZ for it is printed (finishFulfilment). nullopt on No, or when the row
    // is not a stored reservation (noticed).
    std::optional<Fulfilment> fulfil(const std::vector<ReservationRow> &grid, int row);

private:
    void closeShowingQuantity(Amount total);

    Dialogs &dialogs_;
    ReservationCard &card_;
    std::string path_;
    std::vector<ReservationRow> rows_;
    Amount total_ = 0;
    bool open_ = false;
};

// After the WZ of a fulfilment was printed: only the fulfilled row of the file
// is emptied, the rest of the file as it is. False (reported) when the file
// cannot be written or the row no longer holds that reservation.
bool finishFulfilment(Dialogs &dialogs, const Reservations::Fulfilment &fulfilment);

constexpr const char *kReservationSaveQuestion = "Zapisać zmiany ?";
constexpr const char *kReservationCancelQuestion = "Anulować rezerwację ?";
constexpr const char *kReservationFulfilQuestion = "Realizować rezerwację ?";

} // namespace office::stock
