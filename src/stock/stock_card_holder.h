#pragma once

#include "browser/record_lifecycle.h"
#include "stock/stock_card.h"

#include <string>

namespace office::stock {

// The stock card as the record lifecycle works on it, without widgets: the
// window copies its widgets into `card` before each step and back after it.
class StockCardHolder : public RecordCard {
public:
    StockCard card;
    // What this card's own movements (PZ, WZ, PW, RW) added to the quantity since
    // its record was put on it. The save adds it to the quantity the file holds
    // then, so what other workstations or invoicing moved meanwhile stays moved.
    Amount ownMovement = 0;

    // A movement on the card: `difference` added to the quantity shown (PZ, PW
    // positive; WZ, RW negative), the prices computed, today's date put in
    // `data`. Returns the notice why it cannot be made; nothing changed then.
    std::string move(Amount difference, const std::string &today);

    void toBuffer(Record &buffer, bool newRecord) override;
    void showRecord(const Record &buffer) override;
    void clearFields() override;
    std::string identifier() const override;
    void setIdentifier(const std::string &value) override;
    std::string storeRefusal() override;
    std::vector<Text> texts() const override;
    // Through the stock movement: the card's fields onto the record as the file
    // holds it now, its quantity that of the file plus ownMovement.
    int writeOverStored(const std::string &mainFile, std::size_t recordSize, int expected, const std::string &id,
                        Record &buffer, std::string &notice) override;
};

} // namespace office::stock
