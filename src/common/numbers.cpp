/*
 * Reads and writes the numbers that records keep as text. readNumber scans by hand to find where a
 * number ends and gives only that span to std::from_chars; numberValue, wholeNumber and
 * fieldNumber are views of its result. readInteger, readDigits and exactHundredths are separate
 * integer readers that saturate or refuse rather than overflow. formatDecimal rounds on the
 * decimal digits of an 18-digit scientific form, and formatHundredths writes exact cents with no
 * floating point.
 */
#include "common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace office {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::size_t skipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// The decimal order of magnitude of a number whose conversion fell out of the
// range of the number type: above zero it was too large, otherwise too small.
long long orderOfMagnitude(std::string_view mantissa, long long exponent) {
    long long integerDigits = 0;
    long long fractionZeros = 0;
    bool inFraction = false;
    bool seenSignificant = false;
    // Leading zeros are skipped: integer digits count from the first nonzero one, and only
    // fraction zeros before it count. "123.45" with exponent 400 gives 403 (too large); "0.00012"
    // with exponent -5000 gives -5003 (too small).
    for (char c : mantissa) {
        if (c == '.') {
            inFraction = true;
            continue;
        }
        if (!inFraction) {
            if (seenSignificant || c != '0') {
                seenSignificant = true;
                ++integerDigits;
            }
        } else if (!seenSignificant) {
            if (c != '0')
                seenSignificant = true;
            else
                ++fractionZeros;
        }
    }
    return exponent + (integerDigits > 0 ? integerDigits : -fractionZeros);
}

// Adds one to a string of decimal digits.
void incrementDigits(std::string &digits) {
    // Working from the right, nines become zeros until a digit can be raised, so "199" becomes
    // "200"; when all are nines a 1 goes in front, so "99" becomes "100".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string padLeft(std::string text, int width) {
    if (width > 0 && text.size() < static_cast<std::size_t>(width))
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

} // namespace

NumberReading readNumber(std::string_view text, NumberForm form) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    // The sign is consumed here, so from_chars, which rejects a leading '+', sees only the
    // unsigned part; the sign is applied at the end.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t digitCount = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digitCount;
    }
    if (i < text.size() && text[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fractionDigits = 0;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++fractionDigits;
        }
        // A lone point is no number; "12." and ".5" are.
        if (digitCount + fractionDigits > 0) {
            i = j;
            digitCount += fractionDigits;
        }
    }
    // No digits at all (as in "", "X", "-" or ".") gives the default reading: value 0, whole
    // false.
    if (digitCount == 0)
        return {};
    const std::size_t mantissaEnd = i;

    long long exponent = 0;
    // The exponent is taken only when a digit follows the e and its sign; "12e" reads as 12 with
    // the e left over, so whole is false.
    if (form == NumberForm::WithExponent && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                // Further digits still advance the index but no longer grow the exponent, which
                // keeps it inside long long.
                if (exponent < 1'000'000'000)
                    exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (negativeExponent)
                exponent = -exponent;
            i = j;
        }
    }

    const char *first = text.data() + mantissaStart;
    const char *last = text.data() + i;
    Amount magnitude = 0;
    const auto [end, error] = std::from_chars(first, last, magnitude, std::chars_format::general);
    // Out of range covers both ends, and orderOfMagnitude tells them apart: too large is no
    // number, while too small reads as 0 and can still be whole.
    if (error == std::errc::result_out_of_range) {
        const std::string_view mantissa = text.substr(mantissaStart, mantissaEnd - mantissaStart);
        if (orderOfMagnitude(mantissa, exponent) > 0)
            return {}; // too large for the number type: no number
        magnitude = 0;
    } else if (error != std::errc() || end != last) {
        return {};
    }

    NumberReading reading;
    reading.value = negative ? -magnitude : magnitude;
    // whole means the number, with any exponent, reaches the end of the text; a trailing blank
    // makes it false.
    reading.whole = i == text.size();
    return reading;
}

Amount numberValue(std::string_view text, NumberForm form) {
    return readNumber(text, form).value;
}

std::optional<Amount> wholeNumber(std::string_view text, NumberForm form) {
    const NumberReading reading = readNumber(text, form);
    if (!reading.whole)
        return std::nullopt;
    return reading.value;
}

std::optional<Amount> fieldNumber(std::string_view text, NumberForm form) {
    std::string trimmed(text);
    // Trailing blanks are cut here because readNumber would count them as text after the number;
    // it skips leading blanks itself.
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.pop_back();
    if (trimmed.find_first_not_of(" \t") == std::string::npos)
        return Amount(0);
    // This turns "12,50" into "12.50"; "-1-0" reads -1 with text left over and so gives nothing.
    std::replace(trimmed.begin(), trimmed.end(), ',', '.');
    return wholeNumber(trimmed, form);
}

std::string unreadableNumberNotice(std::string_view fieldCaption, std::string_view text) {
    return "Pole „" + std::string(fieldCaption) + "” zawiera „" + std::string(text) +
           "”, a tego nie da się odczytać jako liczby.\r"
           "Wpisz samą liczbę, z kropką dziesiętną (na przykład 12.50); tekst został w polu do poprawienia.";
}

std::int64_t readInteger(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    unsigned base = 10;
    // "0x" counts as a prefix only when a hexadecimal digit follows, so "0x" alone or "0xg" reads
    // as decimal 0, stopping at the x.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 2 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X') && hexDigit(text[i + 2]) >= 0) {
        base = 16;
        i += 2;
    }
    // Accumulated as a magnitude that may reach 2^63, the size of the most
    // negative value.
    constexpr std::uint64_t limit = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = base == 16 ? hexDigit(text[i]) : (isDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        // Once another digit would pass 2^63, the magnitude is held at 2^63 and stays there. A
        // positive result then becomes the largest value, and a negative one exactly the smallest.
        if (magnitude > (limit - static_cast<unsigned>(digit)) / base)
            magnitude = limit;
        else
            magnitude = magnitude * base + static_cast<unsigned>(digit);
    }
    if (negative)
        return magnitude >= limit ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(magnitude);
    return magnitude >= limit ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(magnitude);
}

std::int64_t readDigits(std::string_view text) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (!isDigit(c))
            break;
        const int digit = c - '0';
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    return value;
}

std::optional<std::int64_t> exactHundredths(std::string_view text) {
    std::size_t i = skipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    int digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        value = value * 10 + (text[i] - '0');
    int decimals = 0;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++decimals)
            value = value * 10 + (text[i] - '0');
    }
    // This refuses trailing text, a lone sign or point, more than 15 integer digits and more than
    // 2 decimals, so any accepted value scaled to hundredths stays below 10^17.
    if (i != text.size() || digits + decimals == 0 || digits > 15 || decimals > 2)
        return std::nullopt;
    // Scales to hundredths: "7." gives 700, ".5" gives 50 and "12.50" gives 1250.
    for (; decimals < 2; ++decimals)
        value *= 10;
    return negative ? -value : value;
}

std::string formatNumber(Amount value, int width) {
    return formatDecimal(value, 2, width);
}

std::string formatDecimal(Amount value, int decimals, int width) {
    if (std::isnan(value))
        return padLeft("NAN", width);
    if (std::isinf(value))
        return padLeft(value < 0 ? "-INF" : "INF", width);

    // The value taken to 18 significant digits, as d.ddde±x; the rounding then
    // decides on these digits alone.
    char buffer[64];
    // Precision 17 after the point gives 18 significant digits; for 0.125 they are "125" and
    // fifteen zeros, with exponent -1.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::size_t i = 0;
    const bool negative = scientific[i] == '-';
    if (negative)
        ++i;
    std::string digits;
    for (; i < scientific.size() && scientific[i] != 'e'; ++i)
        if (scientific[i] != '.')
            digits += scientific[i];
    // The exponent: "e", a sign, digits.
    const bool negativeExponent = scientific[i + 1] == '-';
    int exponent = 0;
    for (i += 2; i < scientific.size(); ++i)
        exponent = exponent * 10 + (scientific[i] - '0');
    if (negativeExponent)
        exponent = -exponent;

    // The value is 0.digits × 10^(exponent + 1); counted in units of the last
    // decimal place the point sits after `kept` digits.
    const long long kept = static_cast<long long>(exponent) + 1 + decimals;
    std::string units;
    char next = '0';
    // For 0.125 with two decimals, kept is -1 + 1 + 2 = 2, units is "12", and the next digit '5'
    // rounds it up to "13". When kept passes the 18 digits, zeros fill the units and nothing is
    // left to round.
    if (kept > 0) {
        units = digits.substr(0, static_cast<std::size_t>(std::min<long long>(
                                          kept, static_cast<long long>(digits.size()))));
        units.append(static_cast<std::size_t>(kept) - units.size(), '0');
        if (static_cast<std::size_t>(kept) < digits.size())
            next = digits[static_cast<std::size_t>(kept)];
    } else if (kept == 0) {
        // With kept at 0 the first digit lies just below the last place, so 0.006 with two
        // decimals rounds from '6' to "1" and writes 0.01; with kept below 0 nothing is kept and
        // the value writes as zero.
        next = digits[0];
    }
    if (next >= '5')
        incrementDigits(units);

    // Leading zeros are dropped and then refilled to places + 1 digits, which keeps one digit
    // before the point: "13" becomes "013" and writes "0.13". A zero result is written without a
    // minus.
    const std::size_t firstNonZero = units.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    units = zero ? std::string() : units.substr(firstNonZero);
    const std::size_t places = static_cast<std::size_t>(decimals);
    if (units.size() < places + 1)
        units.insert(0, places + 1 - units.size(), '0');

    std::string text;
    if (negative && !zero)
        text += '-';
    text.append(units, 0, units.size() - places);
    if (places > 0) {
        text += '.';
        text.append(units, units.size() - places, places);
    }
    return padLeft(std::move(text), width);
}

std::string formatHundredths(std::int64_t hundredths, int width) {
    const bool negative = hundredths < 0;
    // Through the unsigned magnitude, which also holds the smallest value's.
    std::uint64_t magnitude = negative ? 0 - std::uint64_t(hundredths) : std::uint64_t(hundredths);
    char buffer[32];
    char *end = buffer + sizeof buffer;
    char *p = end;
    // At least three digits are written, with the point before the third, so 5 gives "0.05" and
    // 450 gives "4.50".
    for (int place = 0; place < 3 || magnitude > 0; ++place) {
        if (place == 2)
            *--p = '.';
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    }
    if (negative)
        *--p = '-';
    return padLeft(std::string(p, end), width);
}

std::string reformatNumber(std::string_view text, int width, NumberForm form) {
    return formatNumber(numberValue(text, form), width);
}

std::string countedWords(std::size_t count, std::string_view one, std::string_view few, std::string_view many) {
    // 1 takes `one`; a last digit of 2–4 outside the teens takes `few`, so 22 is few while 12 and
    // 21 are many.
    const std::size_t units = count % 10, tens = count % 100 / 10;
    const std::string_view words = count == 1 ? one : (units >= 2 && units <= 4 && tens != 1 ? few : many);
    return std::to_string(count) + " " + std::string(words);
}

} // namespace office
