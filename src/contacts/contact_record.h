#pragma once

#include "common/record.h"

#include <cstddef>

namespace office::contact {

// The contact record (1678 bytes): offset and capacity of each field.
using office::Field;

inline constexpr std::size_t kRecordSize = 1678;

inline constexpr Field id{"id", 0, 10};
inline constexpr Field numer{"numer", 11, 20};
inline constexpr Field data{"data", 32, 10};
inline constexpr Field nazwa1{"nazwa1", 43, 60};
inline constexpr Field nazwa2{"nazwa2", 104, 60};
inline constexpr Field miejscowosc{"miejscowosc", 165, 40};
inline constexpr Field adres{"adres", 206, 40};
inline constexpr Field wojewodztwo{"wojewodztwo", 247, 40};
inline constexpr Field telefon{"telefon", 288, 40};
inline constexpr Field mail{"mail", 329, 40};
inline constexpr Field miejscowosck{"miejscowosck", 370, 40};
inline constexpr Field adresk{"adresk", 411, 40};
inline constexpr Field wojewodztwok{"wojewodztwok", 452, 40};
inline constexpr Field personaliao{"personaliao", 493, 60};
inline constexpr Field miejscowosco{"miejscowosco", 554, 40};
inline constexpr Field adreso{"adreso", 595, 40};
inline constexpr Field wojewodztwoo{"wojewodztwoo", 636, 40};
inline constexpr Field telefono{"telefono", 677, 40};
inline constexpr Field mailo{"mailo", 718, 40};
inline constexpr Field bank{"bank", 759, 60};
inline constexpr Field konto{"konto", 820, 60};
inline constexpr Field nip{"nip", 881, 40};
inline constexpr Field pesel{"pesel", 922, 40};
inline constexpr Field regon{"regon", 963, 40};
inline constexpr Field datamodyfikacji{"datamodyfikacji", 1004, 12};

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
