#pragma once

#include <string>
#include <vector>

namespace office {

// Text files: Windows-1250 lines ended by CR LF; the program sees UTF-8 lines.
// Reading accepts CR LF, a lone LF or a lone CR as a line end.
std::vector<std::string> loadLines(const std::string &path);
// Writes all lines at once, each followed by CR LF, replacing the file whole.
void saveLines(const std::string &path, const std::vector<std::string> &lines);

std::vector<std::string> splitLines(const std::string &cp1250);
std::string joinLines(const std::vector<std::string> &utf8Lines);

} // namespace office
