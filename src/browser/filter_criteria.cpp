/*
 * Implements the filter tests on stored record bytes: each UTF-8 criterion is first converted with
 * `utf8ToCp1250` and then compared byte for byte with the raw field, so matches are
 * case-sensitive. Description searches read the record's whole description file and test it one
 * line at a time.
 */
#include "browser/filter_criteria.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/calendar.h"
#include "common/record_lock.h"
#include "common/text_file.h"

namespace office {

std::optional<std::string> dateBoundsProblem(const std::vector<DateBound> &bounds)
{
    // Empty bounds are skipped, and only the first bad bound gives a notice, even when several are
    // wrong.
    for (const DateBound &b : bounds)
        if (!b.text.empty() && !isCalendarDate(b.text))
            return "W polu „" + b.caption + "” filtru jest „" + b.text +
                   "”, a nie data.\rWpisz datę jako RRRR-MM-DD (na przykład 2024-03-05) albo wyczyść pole; "
                   "lista nie została zbudowana.";
    return std::nullopt;
}

bool fieldContains(const Record &record, std::size_t offset, std::size_t capacity,
                   const std::string &utf8Criterion)
{
    if (utf8Criterion.empty())
        return true;
    // The field's raw bytes up to its capacity are searched for the converted criterion as a plain
    // substring.
    return record.rawText(offset, capacity).find(utf8ToCp1250(utf8Criterion)) != std::string::npos;
}

bool fieldWithin(const Record &record, std::size_t offset, std::size_t capacity,
                 const std::string &from, const std::string &to)
{
    const std::string value = record.rawText(offset, capacity);
    // Byte-wise text comparison: with from "2024-01-01" and to "2024-12-31", a field "2024-03-05"
    // passes; an empty `to` admits only an empty field, an empty `from` everything up to `to`.
    return utf8ToCp1250(from) <= value && value <= utf8ToCp1250(to);
}

bool descriptionContains(const std::string &dataDirectory, const std::string &descriptionPrefix,
                         const std::string &id, const std::string &utf8Criterion)
{
    if (utf8Criterion.empty())
        return true;
    // Checked before any path is built, so a bad identifier never reaches the file system.
    if (!isSafeIdentifier(id))
        return false;
    const std::string path = joinPath(dataDirectory, descriptionFileOf(descriptionPrefix, id));
    if (!fileExists(path))
        return false;
    const std::string needle = utf8ToCp1250(utf8Criterion);
    const std::string content = readWholeFile(path);
    // Line by line: the text never matches across a line end.
    std::size_t start = 0;
    // The `<=` also examines the empty segment after a final line end; with CR LF the empty
    // segment between the two bytes cannot match, since the needle is not empty.
    while (start <= content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = content.size();
        if (std::string_view(content).substr(start, end - start).find(needle) != std::string_view::npos)
            return true;
        // Steps over exactly one line-end byte.
        start = end + 1;
    }
    return false;
}

} // namespace office
