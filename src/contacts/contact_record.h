/*
 * Describes the 1678-byte contact record as named fields. Each field gives a byte offset, a
 * capacity and the caption the card shows for it. A few bare byte positions cover the contract
 * flag, the category and group bytes and the discount text, none of which are card edits. Each
 * field starts one byte past the previous field's capacity.
 */
#pragma once

#include "common/record.h"

#include <cstddef>

namespace office::contact {

// The contact record (1678 bytes): offset and capacity of each field, and the
// caption of each field the card shows.
using office::Field;

// Named positions stop at kRabat (1068). The remaining bytes up to 1678 still belong to the record
// and count in its size.
inline constexpr std::size_t kRecordSize = 1678;

// A field spans its capacity plus one byte. For example, id spans 0 + 10 + 1 = 11 bytes, so numer
// starts at 11, and 11 + 20 + 1 = 32 is where data begins. Changing any capacity shifts every
// later offset.
inline constexpr Field id{"id", 0, 10, "ID"};
inline constexpr Field numer{"numer", 11, 20, "Kod"};
inline constexpr Field data{"data", 32, 10, "Data"};
inline constexpr Field nazwa1{"nazwa1", 43, 60, "Nazwa"};
inline constexpr Field nazwa2{"nazwa2", 104, 60, "Nazwa, druga linia"};
inline constexpr Field miejscowosc{"miejscowosc", 165, 40, "Siedziba firmy, Miejscowość"};
inline constexpr Field adres{"adres", 206, 40, "Siedziba firmy, Adres"};
inline constexpr Field wojewodztwo{"wojewodztwo", 247, 40, "Siedziba firmy, Województwo"};
inline constexpr Field telefon{"telefon", 288, 40, "Siedziba firmy, Telefon"};
inline constexpr Field mail{"mail", 329, 40, "Siedziba firmy, E-mail"};
// The correspondence group has no phone or e-mail field, so personaliao follows wojewodztwok
// directly at 452 + 41 = 493.
inline constexpr Field miejscowosck{"miejscowosck", 370, 40, "Dane do korespondencji, Miejscowość"};
inline constexpr Field adresk{"adresk", 411, 40, "Dane do korespondencji, Adres"};
inline constexpr Field wojewodztwok{"wojewodztwok", 452, 40, "Dane do korespondencji, Województwo"};
inline constexpr Field personaliao{"personaliao", 493, 60, "Osoba odpowiedzialna za kontakt, Personalia"};
inline constexpr Field miejscowosco{"miejscowosco", 554, 40, "Osoba odpowiedzialna za kontakt, Miejscowość"};
inline constexpr Field adreso{"adreso", 595, 40, "Osoba odpowiedzialna za kontakt, Adres"};
inline constexpr Field wojewodztwoo{"wojewodztwoo", 636, 40, "Osoba odpowiedzialna za kontakt, Województwo"};
inline constexpr Field telefono{"telefono", 677, 40, "Osoba odpowiedzialna za kontakt, Telefon"};
inline constexpr Field mailo{"mailo", 718, 40, "Osoba odpowiedzialna za kontakt, E-mail"};
inline constexpr Field bank{"bank", 759, 60, "Bank i konto, Bank"};
inline constexpr Field konto{"konto", 820, 60, "Bank i konto, Konto"};
inline constexpr Field nip{"nip", 881, 40, "Dokumenty, NIP"};
inline constexpr Field pesel{"pesel", 922, 40, "Dokumenty, PESEL"};
inline constexpr Field regon{"regon", 963, 40, "Dokumenty, REGON"};
// datamodyfikacji ends at 1004 + 12 + 1 = 1017, which is the single byte kUmowa.
inline constexpr Field datamodyfikacji{"datamodyfikacji", 1004, 12, "Data ostatniej modyfikacji"};

// These are plain byte positions with no capacity or caption. kCategories is kUmowa + 1 = 1018,
// and kGroups is 1018 + 20 = 1038, so each of the twenty categories takes one byte.
inline constexpr std::size_t kUmowa = 1017;      // 1 = contract terminated
inline constexpr std::size_t kCategories = 1018; // k1..k20
inline constexpr std::size_t kGroups = 1038;     // z1..z20
inline constexpr std::size_t kRabat = 1068;      // discount text, not on the card

// The 25 edits of the card, in card order.
inline constexpr Field kCardFields[] = {
    id, numer, data, nazwa1, nazwa2, miejscowosc, adres, wojewodztwo, telefon,
    mail, miejscowosck, adresk, wojewodztwok, personaliao, miejscowosco, adreso,
    wojewodztwoo, telefono, mailo, bank, konto, nip, pesel, regon, datamodyfikacji};

} // namespace office::contact
