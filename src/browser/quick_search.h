#pragma once

#include "browser/list_builder.h"

#include <optional>
#include <string>

namespace office {

// The quick search: the first line after `selected` (from line 0 when nothing is
// selected) whose whole text, hidden tail included, contains `utf8Text` with
// letter case respected. No wrap to the top; an empty text matches nothing.
std::optional<int> findNextLine(const RecordList &list, int selected, const std::string &utf8Text);

constexpr const char *kSearchNotFound = "Na liście nie ma wpisu zawierającego podany ciąg znaków.";

} // namespace office
