#pragma once

#include "common/numbers.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace office {

// The amount written out in Polish words ("Słownie") on sales and cash documents.

// The number n in Polish words, one blank and the unit word u, built the way
// the printed documents have always shown it: tens and hundreds words keep
// their trailing blank, so "2000" gives "dwa tysięcy  złotych" (two blanks);
// the choice of " tysięcy " and the other scale words looks at nothing but
// whether the group reads "jeden"; 10, 100, 1000, 10000 and 100000 give the
// fixed texts "dziesięć ", "sto ", "tysiąc ", "dziesięćtysiecy ", "stotysiecy "
// followed directly by u. A negative n is written as its absolute value.
//
// n is a 32-bit number in the documents; numbers up to 99 999 999 999 either
// way fit the same eleven-position layout and are written alike. Beyond that
// the result is empty.
std::string numberInWords(std::int64_t n, std::string_view unit);

enum class Currency { Zloty, Euro };

// The two parts of an amount in words.
struct AmountWords {
    std::string units;      // whole złoty or euro with their unit word; empty below 1
    std::string hundredths; // grosz or cent with their unit word; empty when 0
};

// Splits the amount as it is into whole units (fraction cut off) and hundredths
// ((amount − whole) × 100 rounded to the nearest, halves to even) and writes
// each part that is at least 1 with its unit word: złoty / złote (2 to 4) /
// złotych (5 and more) and grosz / grosze / groszy, or euro and cent / centy /
// centów. The choice looks at the whole number, so 22 takes "złotych".
// A negative amount therefore gives two empty parts. Hundredths that round up
// to 100 are carried into the units. An amount too large for the words (from
// 100 000 000 000 on) or not finite gives two empty parts.
AmountWords amountWords(Amount amount, Currency currency);

// Whether amountWords writes the amount: it is finite and, taken as it is or
// without its sign, below 100 000 000 000 once its hundredths are rounded.
bool fitsInWords(Amount amount);

// The units, one blank and the hundredths: "sto dwadzieścia trzy złotych
// czterdzieści pięć groszy", or " pięćdziesiąt  groszy" for 0.50.
std::string amountInWords(Amount amount, Currency currency);

// The text of a sales document's amount-in-words field: a negative amount is
// written as its absolute value after "minus ".
std::string documentAmountWords(Amount amount, Currency currency);

// The line prefixes of the printed documents.
inline constexpr std::string_view kInvoiceWordsPrefix = "Słownie : ";
inline constexpr std::string_view kCashWordsPrefix = "Słownie :";

// The words line of a cash document KP/KW: "Słownie :" and the złoty words of
// the total as it is (a negative total leaves both parts empty).
std::string cashDocumentWordsLine(Amount total);

} // namespace office
