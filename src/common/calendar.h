#pragma once

#include <string_view>

namespace office {

// Whether a text is a date written YYYY-MM-DD (four, two and two digits) that
// the calendar has: 2026-02-29 and 2026-13-01 are not.
bool isCalendarDate(std::string_view text);

} // namespace office
