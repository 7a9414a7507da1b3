#pragma once

#include "common/numbers.h"
#include "common/record.h"

#include <functional>
#include <cstddef>
#include <string>
#include <vector>

namespace office::stock {

// What a stock movement did.
struct MovementResult {
    enum class Outcome {
        Written, // the record was written at `position`
        Gone,    // no record has the identifier any more: nothing was written
        Refused, // the new quantity or value cannot be stored: nothing was written
    };
    Outcome outcome = Outcome::Gone;
    int position = -1; // zero-based position of the record in the main file
    Record record;     // the record as written
    std::string notice; // why it was refused
};

// The one way a stock quantity changes, for every movement of the stock program
// (documents, reservations, the card's save) and of invoicing. Under the main
// file's rewrite lock, so that no other movement, deletion or sort of the file
// comes between, it reads the record now in the file: the one at `expected` when
// it still has the identifier `id`, else the one with that identifier wherever
// another workstation's sort or deletion moved it. Then:
// - `change`, when given, puts other fields into that record (the card's save:
//   everything the card shows); it cannot change the quantity;
// - the quantity in the file gets `difference` added, so what other
//   workstations moved meanwhile stays moved (a difference of 0 leaves the
//   quantity's text as it is: a service keeps its empty quantity);
// - the value becomes the quantity times the price as stored, rounded as shown;
// - the record is written back at its position.
// Throws IoError.
MovementResult moveStock(const std::string &mainFile, int expected, const std::string &id, Amount difference,
                         const std::function<void(Record &record)> &change = {});

// One movement of moveStocks: the arguments of moveStock.
struct StockMovement {
    int expected = -1;
    std::string id;
    Amount difference = 0;
    std::function<void(Record &record)> change;
};

// Several movements of one file under one taking of its lock, in their order,
// the records found in one pass over the file: a document's rows. `moved` gets
// the result of each (as moveStock gives it) as soon as it is done, so what was
// moved before a failure is known. Throws IoError.
void moveStocks(const std::string &mainFile, const std::vector<StockMovement> &movements,
                const std::function<void(std::size_t movement, MovementResult result)> &moved);

constexpr const char *kItemGoneNotice =
    "Tego towaru nie ma już w magazynie: inny użytkownik usunął go.\rNic nie zostało zapisane.";

} // namespace office::stock
