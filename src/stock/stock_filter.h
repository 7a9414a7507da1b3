#pragma once

#include "browser/list_builder.h"

#include <array>
#include <optional>
#include <string>

namespace office {

// The values of the stock program's information filter panel (Panel12), kept
// between uses of the panel and emptied at every choice of a warehouse.
struct StockFilterValues {
    enum class Compare { Equal, Greater, Less };   // "=", ">", "<"
    enum class Quantity { All, AboveZero, Zero };  // stan1, stan2, stan3
    enum class Critical { All, Above, NotAbove };  // krytyczny1, krytyczny2, krytyczny3
    enum class Kind { Goods, Services, Any };      // ros1, ros2, ros3

    Quantity quantityState = Quantity::All;
    Critical criticalState = Critical::All;
    Kind kind = Kind::Any;
    std::array<bool, 20> categories{}; // kat1 … kat20
    std::array<bool, 19> groups{};     // zaw1 … zaw19
    std::string code, name1, name2, pkwiu, producer1, producer2; // kod_s … producent2_s
    std::string price;                 // cena_s with c1 … c3
    Compare priceCompare = Compare::Equal;
    std::string quantity;              // stan_s with st1 … st3
    Compare quantityCompare = Compare::Equal;
    std::string value;                 // wartosc_s with wa1 … wa3
    Compare valueCompare = Compare::Equal;
    std::string critical;              // stankrytyczny_s with kr1 … kr3
    Compare criticalCompare = Compare::Equal;
    std::string description;           // opis_s
};

// The notice for a number criterion that holds something else than a number
// (the filter is not built then); nothing when all of them can be compared.
std::optional<std::string> stockFilterProblem(const StockFilterValues &values);

// SprKlucz of the stock program: the filter as a test of one record. Numbers
// are compared as the card shows them, to hundredths; a stored text that is no
// number counts as 0. A kind byte of 0 (a record never saved) counts as goods,
// as the card shows it.
RecordFilter makeStockFilter(const StockFilterValues &values, const std::string &dataDirectory,
                             const std::string &descriptionPrefix);

} // namespace office
