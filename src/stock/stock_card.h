#pragma once

#include "common/numbers.h"
#include "common/record.h"
#include "stock/stock_record.h"

#include <array>
#include <optional>
#include <string>

namespace office::stock {

// What the stock card shows: the text edits (UTF-8, in the order of
// kCardFields), the kind of entry (ro1 goods / ro2 service), the direction of
// the price computation (kie1 … kie3) and the forty category and group boxes.
// Group 20 has a box that is never shown; it still carries its flag.
struct StockCard {
    std::array<std::string, kCardTextCount> texts;
    unsigned char kind = kGoods;
    unsigned char direction = kNetToGross;
    std::array<bool, 20> categories{};
    std::array<bool, 20> groups{};

    std::string &text(const Field &field);
    const std::string &text(const Field &field) const;

    bool operator==(const StockCard &) const = default;
};

// The index of a field among the card's edits.
std::size_t cardIndex(const Field &field);

// PodstawDoFormatki: the record onto the card. A kind byte of 0 shows goods;
// a direction byte of 0 (or any other than 1 … 3) leaves the direction as it
// was; a category or group flag of 1 ticks its box (Wyswietl then settles them).
void PodstawDoFormatki(const Record &buffer, StockCard &card);

// Wyswietl: every category and group box from its flag (ticked only for 1).
void Wyswietl(const Record &buffer, StockCard &card);

// The card's texts, kind, direction and boxes into a record, as they are: the
// last step of PodstawDoPliku (stock_prices.h). Texts longer than their field are cut.
void cardIntoRecord(const StockCard &card, Record &record);

// CzyscPola: every edit empty, goods ticked, every box unticked; the direction stays.
void CzyscPola(StockCard &card);

// The picture beside "Stan krytyczny" (in OBRAZKI): free stock while the
// quantity is above the critical level, else the one of stock taken.
std::string stockLevelPicture(const StockCard &card);

} // namespace office::stock
