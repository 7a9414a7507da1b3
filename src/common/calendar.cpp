/*
 * Checks that a text is a real YYYY-MM-DD date: first the fixed shape and the dashes, then the
 * digits, then the month range, and finally the day count of that month under the Gregorian leap
 * rule.
 */
#include "common/calendar.h"

#include <cctype>

namespace office {

bool isCalendarDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    // Positions 4 and 7 hold the dashes checked above, and every other position must be a digit,
    // so number() below only ever adds digit values.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    const auto number = [&](std::size_t from, std::size_t length) {
        int value = 0;
        for (std::size_t i = from; i < from + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years and 1900 is not; kDays keeps 29 for February, and a false flag
    // cuts that to 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

} // namespace office
