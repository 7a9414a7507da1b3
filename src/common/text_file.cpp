/*
 * Converts text between Windows-1250 bytes with CR LF endings and UTF-8 lines; loadLines and
 * saveLines wrap splitLines and joinLines with the file reading and the atomic replacing.
 */
#include "common/text_file.h"

#include "common/codepage.h"
#include "common/files.h"

namespace office {

std::vector<std::string> splitLines(const std::string &cp1250)
{
    std::vector<std::string> lines;
    std::string current;
    for (std::size_t i = 0; i < cp1250.size(); ++i) {
        const char c = cp1250[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cp1250ToUtf8(current));
            current.clear();
            // CR LF counts as one end, so "a\r\n\nb" gives "a", "" and "b".
            if (c == '\r' && i + 1 < cp1250.size() && cp1250[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // An unended last line is kept, but an empty remainder is not: text ending in a line end adds
    // no empty line, and empty text gives no lines.
    if (!current.empty())
        lines.push_back(cp1250ToUtf8(current));
    return lines;
}

std::string joinLines(const std::vector<std::string> &utf8Lines)
{
    std::string content;
    for (const auto &line : utf8Lines) {
        content += utf8ToCp1250(line);
        content += "\r\n";
    }
    return content;
}

std::vector<std::string> loadLines(const std::string &path)
{
    return splitLines(readWholeFile(path));
}

void saveLines(const std::string &path, const std::vector<std::string> &lines)
{
    writeFileAtomically(path, joinLines(lines));
}

} // namespace office
