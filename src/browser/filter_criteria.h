#pragma once

#include "common/record.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace office {

// The tests the information filters of the programs are made of. Texts are
// compared case-sensitively as substrings, dates as YYYY-MM-DD texts.

// An empty criterion passes; otherwise the field must contain it.
bool fieldContains(const Record &record, std::size_t offset, std::size_t capacity,
                   const std::string &utf8Criterion);

// from <= field <= to, both bounds used as typed (an empty bound is the empty text).
bool fieldWithin(const Record &record, std::size_t offset, std::size_t capacity,
                 const std::string &from, const std::string &to);

// A date bound of a filter as typed, with the name of its edit.
struct DateBound {
    std::string caption; // "Data wystawienia, od daty"
    std::string text;
};
// The notice for the first bound that is neither empty nor a date of the
// calendar written YYYY-MM-DD ("2030-13-45", "abc"): compared as text it would
// give a list that means nothing. Nothing when every bound can be used.
std::optional<std::string> dateBoundsProblem(const std::vector<DateBound> &bounds);

// Every checked flag is set in the record (all of them, not any).
template <std::size_t N>
bool allCheckedSet(const Record &record, std::size_t offset, const std::array<bool, N> &checked)
{
    for (std::size_t i = 0; i < N; ++i)
        if (checked[i] && !record.flag(offset + i))
            return false;
    return true;
}

// An empty criterion passes; otherwise some line of the description file must
// contain it. A record without a description file fails. The identifier must
// be digits only to form the file name: any other fails without touching a file.
bool descriptionContains(const std::string &dataDirectory, const std::string &descriptionPrefix,
                         const std::string &id, const std::string &utf8Criterion);

} // namespace office
