#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace office {

// Files hold Windows-1250 text, one byte per character; the program works in UTF-8.
// Every one of the 256 bytes maps to exactly one code point and back: the five
// bytes the code page leaves undefined map to the C1 controls of the same value.
std::string cp1250ToUtf8(std::string_view bytes);
// Whether a text is plain ASCII: the same bytes in Windows-1250 and in UTF-8.
bool isPlainAscii(std::string_view text);

// Characters that Windows-1250 cannot hold become '?'. Malformed UTF-8 bytes too.
std::string utf8ToCp1250(std::string_view utf8);

// The characters of a UTF-8 text that Windows-1250 cannot hold (they would be
// stored as '?'), each once, in the order they first appear; none when the
// whole text can be stored.
std::vector<std::string> charactersNotInCp1250(std::string_view utf8);

char32_t cp1250ToUnicode(unsigned char byte);

// Number of characters (code points) in a UTF-8 text.
std::size_t utf8Length(std::string_view utf8);

} // namespace office
