#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace office {

// Money, quantities and rates live in the records as text. Every program reads
// and writes them through this unit, never by hand.
//
// Blanks are spaces and tabs.

// Which decimal numbers a text may hold.
enum class NumberForm {
    Plain,        // [blanks] [+|-] digits [. digits]
    WithExponent, // the same, optionally followed by e|E [+|-] digits (stock card edits)
};

// Money, quantities and rates are computed in the x87 extended type, as the
// system always did: 18 significant digits then hide the noise of binary
// fractions (1.1 × 1.15 writes 1.27, a typed 2.675 writes 2.68).
using Amount = long double;

// A number read from the start of a text.
struct NumberReading {
    // The number the text begins with after its leading blanks; 0 when it
    // begins with none.
    Amount value = 0;
    // True only when nothing follows that number: "12", "  -3.5", "12.", ".5".
    // False for "", "X", "12abc", "12.5.3", "12 " and for a number too large
    // for the number type (which then also reads as 0).
    bool whole = false;
};

NumberReading readNumber(std::string_view text, NumberForm form = NumberForm::Plain);

// The value alone: a text that does not begin with a number reads as 0.
Amount numberValue(std::string_view text, NumberForm form = NumberForm::Plain);

// The value only when the whole text is a number.
std::optional<Amount> wholeNumber(std::string_view text, NumberForm form = NumberForm::Plain);

// A number field as the user left it, typed or pasted: its value when it
// holds a number (blanks around it allowed, a "," taken as the point) or
// nothing but blanks (0); nothing when it holds anything else ("x7", "12abc",
// "-1-0", "12zł"), which must not be read as a part of it.
std::optional<Amount> fieldNumber(std::string_view text, NumberForm form = NumberForm::Plain);

// What a number field says about a text it cannot read: the field's caption and
// the text as it stands, which stays in the field for correcting.
std::string unreadableNumberNotice(std::string_view fieldCaption, std::string_view text);

// The integer reading of counters kept as text: leading blanks, an optional
// sign, then decimal digits, or hexadecimal digits after "$", "0x" or "0X";
// it stops at the first other character. No digits read as 0. A value beyond
// the 64-bit range is held at the nearest end of that range.
std::int64_t readInteger(std::string_view text);

// The decimal digits before the first character that is not one; 0 when the
// text does not begin with a digit (a blank or a sign is such a character).
// Held at the largest 64-bit value when longer.
std::int64_t readDigits(std::string_view text);

// The value in hundredths, exactly, of a text that holds a plain number with
// at most two decimals after its blanks ("  12.50", "-3", ".5", "7."); nullopt
// for anything else (more decimals, an exponent, anything after the number,
// more than 15 digits). Sums of many stored amounts add these up to the cent,
// without the cost of the general reading.
std::optional<std::int64_t> exactHundredths(std::string_view text);

// Writes a number in fixed notation with two decimals and a point,
// right-aligned with leading blanks to at least `width` characters; a longer
// number takes the room it needs.
//
// Rounding is half away from zero after the value has been taken to 18
// significant digits: 0.125 gives "0.13" and -0.125 "-0.13". A double passed in
// keeps its own binary value (2.675 as a double is 2.67499999999999982 and
// writes "2.67"); the same text read as an Amount writes "2.68". A value that
// rounds to zero is written without a sign. Infinities and NaN, which no
// reading produces, are written as "INF", "-INF" and "NAN" so that a failed
// computation is seen rather than stored as a number.
std::string formatNumber(Amount value, int width);

// The same with another number of decimals (0 to 8): exchange rates with six,
// whole numbers with none.
std::string formatDecimal(Amount value, int decimals, int width = 0);
// The same for an exact number of hundredths (what exactHundredths reads),
// without going through the number type: 450 in width 12 is "        4.50".
std::string formatHundredths(std::int64_t hundredths, int width);

// Reads a text and writes it back in the given width (a text that is no number
// becomes 0.00).
std::string reformatNumber(std::string_view text, int width, NumberForm form = NumberForm::Plain);

// A count and its words in the form Polish gives them after it: `one` after 1,
// `few` after 2–4, 22–24, 32–34 … (but not 12–14), `many` after the rest:
// "1 wiersz", "3 wiersze", "12 wierszy", "22 wiersze", "0 wierszy".
std::string countedWords(std::size_t count, std::string_view one, std::string_view few, std::string_view many);

} // namespace office
