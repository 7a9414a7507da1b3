#pragma once

#include "common/record.h"

#include <cstddef>
#include <iterator>

namespace office::invoice {

// The document record of DANE/spis_fa.dat (5773 bytes), also the layout of the
// templates and of the one-record files in KOSZ: offset and capacity of each
// text field (with its caption on the card), offsets of the bytes and blocks.
using office::Field;

inline constexpr std::size_t kRecordSize = 5773;

inline constexpr Field id{"id", 0, 10, "ID"};
inline constexpr Field numer{"numer", 11, 20, "Numer"};
inline constexpr Field rozszerzenie{"rozszerzenie", 32, 20, "Rozszerzenie numeru"};
inline constexpr std::size_t kTyp = 53; // document type 1..8
inline constexpr Field data{"data", 54, 10, "Data wystawienia"};
inline constexpr Field nazwa1{"nazwa1", 65, 60, "Nazwa"};
inline constexpr Field nazwa2{"nazwa2", 126, 60, "Nazwa, druga linia"};
inline constexpr Field nazwa3{"nazwa3", 187, 60, "Nazwa, trzecia linia"};
inline constexpr Field nip{"nip", 248, 20, "NIP"};
inline constexpr Field konto{"konto", 269, 40, "Konto"};
inline constexpr Field miejscowosc{"miejscowosc", 310, 40, "Miejscowość"};
inline constexpr Field datauslugi{"datauslugi", 351, 40, "Data sprzedaży"};
inline constexpr Field sposobzaplaty{"sposobzaplaty", 392, 40, "Forma zapłaty"};
inline constexpr Field terminzaplaty{"terminzaplaty", 433, 40, "Termin płatności"};
inline constexpr Field wystawca{"wystawca", 474, 40, "Wystawił"};
inline constexpr Field odbiorca{"odbiorca", 515, 40, "Odebrał"};
inline constexpr Field netto{"netto", 556, 20, "Netto"};
inline constexpr Field vat{"vat", 577, 20, "Vat"};
inline constexpr Field brutto{"brutto", 598, 20, "Brutto"};
inline constexpr std::size_t kUregulowana = 619; // 1 = paid
inline constexpr Field datazaplacenia{"datazaplacenia", 620, 40, "Data zapłaty"};
inline constexpr Field stopka1{"stopka1", 661, 80, "Stopka"};
inline constexpr Field stopka2{"stopka2", 742, 80, "Stopka, druga linia"};
inline constexpr std::size_t kWaluta = 5153;  // 1 = PLN, 2 = Euro
inline constexpr std::size_t kUnijny = 5154;  // 2 = EU document, 0 = domestic
inline constexpr Field przelicznik{"przelicznik", 5163, 60, "Przelicznik"};
inline constexpr Field nrkorekty{"nrkorekty", 5224, 60, "Korekta dokumentu nr"};
inline constexpr Field rodzaje{"rodzaje", 5285, 60};
inline constexpr Field info1{"info1", 5346, 60, "Dodatkowa informacja o nabywcy"};
inline constexpr Field info2{"info2", 5407, 60, "Dodatkowa informacja o nabywcy, druga linia"};
// 5155..5162 and 5468..5772 are reserved: written only as the zeros of a new record.

// The item rows: nine columns of ten texts of 40, stored column after column.
inline constexpr std::size_t kRows = 10;
inline constexpr std::size_t kStoredColumns = 9;
inline constexpr std::size_t kItemCapacity = 40;
constexpr std::size_t itemOffset(std::size_t column, std::size_t row) // both zero-based
{
    return 823 + 410 * column + 41 * row;
}

// Where each row's goods came from: four arrays of ten texts of 15, array after array.
// In memory an entry holds up to 25 characters; the file keeps 15.
inline constexpr std::size_t kLinkArrays = 4;
inline constexpr std::size_t kLinkCapacity = 15;
inline constexpr std::size_t kLinkMemoryCapacity = 25;
constexpr std::size_t linkOffset(std::size_t array, std::size_t row) // both zero-based
{
    return 4513 + 160 * array + 16 * row;
}
enum LinkArray { kMagazyn = 0, kTowar = 1, kPobrano = 2, kIlosc = 3 };

// The edits (and the payment-form combo) of the card, in card order.
inline constexpr Field kCardFields[] = {
    id, numer, rozszerzenie, data, nazwa1, nazwa2, nazwa3, info1, info2, nip, konto,
    miejscowosc, datauslugi, sposobzaplaty, terminzaplaty, datazaplacenia, wystawca, odbiorca,
    netto, vat, brutto, przelicznik, nrkorekty, stopka1, stopka2};
inline constexpr std::size_t kCardTextCount = std::size(kCardFields);

} // namespace office::invoice
