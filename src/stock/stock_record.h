#pragma once

#include "common/record.h"

#include <cstddef>
#include <iterator>

namespace office::stock {

// The stock item record of DANE/spis_N.dat (1407 bytes), also read and written
// by invoicing: offset and capacity of each text field (with its caption on the
// card), offsets of the bytes.
using office::Field;

inline constexpr std::size_t kRecordSize = 1407;

inline constexpr Field id{"id", 0, 10, "ID"};
inline constexpr Field numer{"numer", 11, 20, "Kod"};
inline constexpr Field data{"data", 32, 10, "Data"};
inline constexpr Field nazwa1{"nazwa1", 43, 60, "Nazwa"};
inline constexpr Field nazwa2{"nazwa2", 104, 60, "J.miary"}; // unit of measure
inline constexpr Field pkwiu{"pkwiu", 165, 30, "Symbol PKWiU"};
inline constexpr Field cena{"cena", 196, 10, "Cena w magazynie"}; // price in warehouse, net
inline constexpr Field vat{"vat", 207, 10, "Vat"};
inline constexpr Field marza1{"marza1", 218, 10, "Marża/Rabat 1"};
inline constexpr Field marza2{"marza2", 229, 10, "Marża/Rabat 2"};
inline constexpr Field marza3{"marza3", 240, 10, "Marża/Rabat 3"};
inline constexpr Field netto1{"netto1", 251, 10, "Netto 1"};
inline constexpr Field netto2{"netto2", 262, 10, "Netto 2"};
inline constexpr Field netto3{"netto3", 273, 10, "Netto 3"};
inline constexpr Field brutto1{"brutto1", 284, 10, "Brutto 1"};
inline constexpr Field brutto2{"brutto2", 295, 10, "Brutto 2"};
inline constexpr Field brutto3{"brutto3", 306, 10, "Brutto 3"};
inline constexpr Field stankrytyczny{"stankrytyczny", 317, 20, "Stan krytyczny"};
inline constexpr Field stanilosciowy{"stanilosciowy", 338, 20, "Ilość"};   // quantity
inline constexpr Field stanwartosciowy{"stanwartosciowy", 359, 20, "Wartość netto"}; // net value
inline constexpr std::size_t kKierunek = 380; // 1 net to gross, 2 gross to net, 3 off
inline constexpr Field producent1{"producent1", 381, 60, "Producent/Dostawca, Nazwa"};
inline constexpr Field producent2{"producent2", 442, 60, "Producent/Dostawca, Nazwa, druga linia"};
inline constexpr Field kodproducenta{"kodproducenta", 503, 60, "Producent/Dostawca, Kod producenta"};
inline constexpr Field adres1{"adres1", 564, 60, "Producent/Dostawca, Adres"};
inline constexpr Field adres2{"adres2", 625, 60, "Producent/Dostawca, Adres, druga linia"};
inline constexpr Field adres3{"adres3", 686, 60, "Producent/Dostawca, Adres, trzecia linia"};
inline constexpr std::size_t kCategories = 747; // k1..k20
inline constexpr std::size_t kGroups = 767;     // z1..z20
inline constexpr std::size_t kRodzaj = 787;     // 1 goods, 2 service, 0 never saved (goods)
inline constexpr Field cena_zakupu{"cena_zakupu", 797, 60, "Cana zakupu"};
inline constexpr Field marza_zakupu{"marza_zakupu", 858, 60, "Marża [%]"};

// Bytes no program reads or writes: an edited record keeps them as they were.
inline constexpr std::size_t kReservedA = 788, kReservedALength = 9;
inline constexpr std::size_t kReservedB = 919, kReservedBLength = 488;

inline constexpr unsigned char kGoods = 1, kService = 2;
inline constexpr unsigned char kNetToGross = 1, kGrossToNet = 2, kNoComputation = 3;

// The text fields of the card, in card order.
inline constexpr Field kCardFields[] = {
    id,        numer,     data,      nazwa1,          nazwa2,          pkwiu,         cena,
    vat,       marza1,    marza2,    marza3,          netto1,          netto2,        netto3,
    brutto1,   brutto2,   brutto3,   stankrytyczny,   stanilosciowy,   stanwartosciowy, producent1,
    producent2, kodproducenta, adres1, adres2,        adres3,          cena_zakupu,   marza_zakupu};

inline constexpr std::size_t kCardTextCount = std::size(kCardFields);

} // namespace office::stock
