/*
 * Writes whole numbers and money amounts out in Polish words. numberInWords right-aligns the
 * decimal digits of n in eleven positions and cuts them into a two-digit billions group and three
 * three-digit groups. It turns each group into words with groupWords and joins the groups with
 * scale words through appendScaled. amountWords splits an amount into whole units and rounded
 * hundredths with splitAmount, picks each part's unit word by its number and writes it with
 * numberInWords. amountInWords, documentAmountWords and cashDocumentWordsLine build their texts on
 * amountWords, and no helper keeps any state between calls.
 */
#include "common/amount_words.h"

#include <array>
#include <cmath>

namespace office {

namespace {

// The largest magnitude the eleven positions can hold. numberInWords returns empty text beyond it,
// and amountWords and fitsInWords compare the rounded whole part against it.
constexpr std::int64_t kLargestInWords = 99'999'999'999;

// Indexed by the digit; index 0 is never used.
constexpr std::array<std::string_view, 10> kUnitWords = {
    "", "jeden", "dwa", "trzy", "cztery", "pięć", "sześć", "siedem", "osiem", "dziewięć"};
// Stems that take "naście" when the tens digit is 1, e.g. 14 gives "czter" + "naście". Index 0 is
// never read, because a tens digit of 1 with units 0 gives "dziesięć" instead.
constexpr std::array<std::string_view, 10> kTeenStems = {
    "", "jede", "dwa", "trzy", "czter", "pięt", "szes", "siedem", "osiem", "dziewięt"};
// Indices 0 and 1 are empty: a tens digit of 1 goes through the teens. Each word keeps its
// trailing blank, so 20 alone reads "dwadzieścia ".
constexpr std::array<std::string_view, 10> kTensWords = {"",
                                                         "",
                                                         "dwadzieścia ",
                                                         "trzydzieści ",
                                                         "czterdzieści ",
                                                         "pięćdziesiąt ",
                                                         "sześćdziesiąt ",
                                                         "siedemdziesiąt ",
                                                         "osiemdziesiąt ",
                                                         "dziewięćdziesiąt "};
// Also with a trailing blank, so 300 alone reads "trzysta ".
constexpr std::array<std::string_view, 10> kHundredsWords = {
    "",         "sto ",      "dwieście ",  "trzysta ",  "czterysta ",
    "pięćset ", "sześćset ", "siedemset ", "osiemset ", "dziewięćset "};

// The words of one group of up to three digits (no digits, no words).
std::string groupWords(std::string_view digits) {
    std::string words;
    if (digits.empty())
        return words;
    // The digits are read from the right. For "215": units 5 gives "pięć", tens 1 turns it into
    // "piętnaście", and hundreds 2 puts "dwieście " in front.
    const std::size_t count = digits.size();
    const int units = digits[count - 1] - '0';
    if (units != 0)
        words = kUnitWords[units];
    // words is empty here only when the units digit is 0, which is how 10 and 110 get "dziesięć".
    if (count >= 2) {
        const int tens = digits[count - 2] - '0';
        if (tens == 1)
            words =
                words.empty() ? std::string("dziesięć") : std::string(kTeenStems[units]) + "naście";
        else if (tens >= 2)
            words.insert(0, kTensWords[tens]);
    }
    // The billions group has at most two digits, so it never reaches this step.
    if (count == 3) {
        const int hundreds = digits[0] - '0';
        if (hundreds != 0)
            words.insert(0, kHundredsWords[hundreds]);
    }
    return words;
}

// The digits found in positions [from, from + length) of the eleven-position text.
std::string groupDigits(std::string_view positions, std::size_t from, std::size_t length) {
    // The padding blanks and a minus sign are skipped. A group lying wholly in the padding gives
    // no digits, and groupWords then gives no words.
    std::string digits;
    for (char c : positions.substr(from, length))
        if (c >= '0' && c <= '9')
            digits += c;
    return digits;
}

// The singular scale word is used only when the group reads exactly "jeden", i.e. its value is 1
// (also "001"). Any other non-empty group takes the plural, so 2000 gives "dwa" + " tysięcy ", and
// an empty group adds nothing.
void appendScaled(std::string &result, const std::string &words, std::string_view one,
                  std::string_view many) {
    if (words == "jeden") {
        result += words;
        result += one;
    } else if (!words.empty()) {
        result += words;
        result += many;
    }
}

// Euro never changes. For złoty, 1 takes "złoty", 2 to 4 take "złote", and every other n takes
// "złotych".
std::string_view wholeUnitWord(std::int64_t n, Currency currency) {
    if (currency == Currency::Euro)
        return "euro";
    if (n == 1)
        return "złoty";
    return n <= 4 ? "złote" : "złotych";
}

// h is 1 to 99 when amountWords calls this. The form depends only on h being 1, at most 4, or
// more.
std::string_view hundredthsUnitWord(std::int64_t h, Currency currency) {
    if (currency == Currency::Euro)
        return h == 1 ? "cent" : (h <= 4 ? "centy" : "centów");
    return h == 1 ? "grosz" : (h <= 4 ? "grosze" : "groszy");
}

struct SplitAmount {
    Amount whole;
    Amount hundredths;
};

// The whole part (fraction cut off) and the hundredths, which carry into the
// whole part when they round up to 100.
SplitAmount splitAmount(Amount amount) {
    // trunc cuts toward zero, so for a negative amount both parts come out zero or negative.
    SplitAmount split{std::trunc(amount), 0};
    // Halves go to the even neighbour in the default rounding mode.
    split.hundredths = std::nearbyint((amount - split.whole) * 100);
    // Example 2.996: whole 2, and 0.996 × 100 = 99.6 rounds to 100, which carries to whole 3 with
    // hundredths 0.
    if (split.hundredths >= 100) {
        split.whole += 1;
        split.hundredths -= 100;
    }
    return split;
}

} // namespace

std::string numberInWords(std::int64_t n, std::string_view unit) {
    if (n > kLargestInWords || n < -kLargestInWords)
        return {};

    // Only these exact values take the fixed texts; 20000, for instance, goes through the groups.
    switch (n) {
    case 10:
        return "dziesięć " + std::string(unit);
    case 100:
        return "sto " + std::string(unit);
    case 1000:
        return "tysiąc " + std::string(unit);
    case 10000:
        return "dziesięćtysiecy " + std::string(unit);
    case 100000:
        return "stotysiecy " + std::string(unit);
    default:
        break;
    }

    // Eleven positions, right-aligned; the sign of a negative number falls
    // among the dropped characters.
    std::string positions = std::to_string(n);
    // Example 1234 becomes seven blanks followed by "1234".
    if (positions.size() < 11)
        positions.insert(0, 11 - positions.size(), ' ');
    // With a sign in front an eleven-digit number takes twelve positions: the
    // sign is dropped anyway.
    if (positions.size() > 11)
        positions.erase(0, positions.size() - 11);

    // The eleven positions split as 2 + 3 + 3 + 3. For 1 234 567 the groups are "", "1", "234" and
    // "567", giving "jeden milion dwieście trzydzieści cztery tysięcy pięćset sześćdziesiąt
    // siedem".
    const std::string billions = groupWords(groupDigits(positions, 0, 2));
    const std::string millions = groupWords(groupDigits(positions, 2, 3));
    const std::string thousands = groupWords(groupDigits(positions, 5, 3));
    const std::string units = groupWords(groupDigits(positions, 8, 3));

    std::string result;
    appendScaled(result, billions, " miliard ", " miliardów ");
    appendScaled(result, millions, " milion ", " milionów ");
    appendScaled(result, thousands, " tysiąc ", " tysięcy ");
    result += units;
    result += ' ';
    result += unit;
    return result;
}

AmountWords amountWords(Amount amount, Currency currency) {
    // NaN and infinities are turned away before trunc and nearbyint see them.
    if (!std::isfinite(amount))
        return {};
    const auto [whole, hundredths] = splitAmount(amount);
    // Only the upper limit is checked here. A negative amount passes but fails both ">= 1" tests
    // below.
    if (whole > static_cast<Amount>(kLargestInWords))
        return {};

    AmountWords words;
    // A whole part of 0 leaves units empty instead of writing a zero.
    if (whole >= 1) {
        const auto n = static_cast<std::int64_t>(whole);
        words.units = numberInWords(n, wholeUnitWord(n, currency));
    }
    if (hundredths >= 1) {
        const auto h = static_cast<std::int64_t>(hundredths);
        words.hundredths = numberInWords(h, hundredthsUnitWord(h, currency));
    }
    return words;
}

bool fitsInWords(Amount amount) {
    if (!std::isfinite(amount))
        return false;
    // The limit is tested on the magnitude, so 5.5 and -5.5 give the same answer.
    return splitAmount(std::fabs(amount)).whole <= static_cast<Amount>(kLargestInWords);
}

std::string amountInWords(Amount amount, Currency currency) {
    const AmountWords words = amountWords(amount, currency);
    return words.units + ' ' + words.hundredths;
}

std::string documentAmountWords(Amount amount, Currency currency) {
    // Negating first hands amountWords a positive value, since it writes nothing for a negative
    // one.
    if (amount < 0)
        return "minus " + amountInWords(-amount, currency);
    return amountInWords(amount, currency);
}

std::string cashDocumentWordsLine(Amount total) {
    return std::string(kCashWordsPrefix) + amountInWords(total, Currency::Zloty);
}

} // namespace office
