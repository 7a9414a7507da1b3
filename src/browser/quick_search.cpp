#include "browser/quick_search.h"

#include "common/codepage.h"

#include <cstring>

namespace office {

std::optional<int> findNextLine(const RecordList &list, int selected, const std::string &utf8Text)
{
    if (utf8Text.empty())
        return std::nullopt;
    const std::string needle = utf8ToCp1250(utf8Text);
    // memmem skips ahead by what the text holds, where a search for the first
    // character stops at each of its occurrences: a text that begins with a
    // blank or a digit would be compared at nearly every column of the padded
    // lines.
    for (int line = selected < 0 ? 0 : selected + 1; line < int(list.lines.size()); ++line) {
        const std::string &text = list.lines[std::size_t(line)];
        if (::memmem(text.data(), text.size(), needle.data(), needle.size()))
            return line;
    }
    return std::nullopt;
}

} // namespace office
