#include "browser/quick_search.h"

#include "common/codepage.h"

namespace office {

std::optional<int> findNextLine(const RecordList &list, int selected, const std::string &utf8Text)
{
    if (utf8Text.empty())
        return std::nullopt;
    const std::string needle = utf8ToCp1250(utf8Text);
    for (int line = selected < 0 ? 0 : selected + 1; line < int(list.lines.size()); ++line)
        if (list.lines[std::size_t(line)].find(needle) != std::string::npos)
            return line;
    return std::nullopt;
}

} // namespace office
