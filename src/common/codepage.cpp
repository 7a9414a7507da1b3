/*
 * Converts between Windows-1250 bytes and UTF-8. The lower half passes through unchanged, and the
 * upper half goes through one 128-entry table. The reverse direction uses a hash map built lazily
 * from that same table. UTF-8 input is decoded one code point at a time by a decoder that yields
 * U+FFFD on malformed bytes; the table has no entry for U+FFFD, so such bytes end up as '?'.
 * Helpers list the characters that cannot be stored and count code points.
 */
#include "common/codepage.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace office {
namespace {

// The code point of each byte from 0x80 to 0xFF, indexed by the byte minus 0x80; reverseTable()
// inverts it.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

const std::unordered_map<char32_t, unsigned char> &reverseTable()
{
    // Built once, on the first call; a function-local static is initialised thread-safely by the
    // language.
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> t;
        for (int i = 0; i < 128; ++i)
            t.emplace(kHighHalf[i], static_cast<unsigned char>(0x80 + i));
        return t;
    }();
    return table;
}

void appendUtf8(std::string &out, char32_t c)
{
    // One to three bytes suffice, because every value passed in comes from cp1250ToUnicode, which
    // only returns values below U+10000. For example, U+0105 gives 0xC4 0x85.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one code point at i and advances i; returns U+FFFD for a malformed sequence.
char32_t nextCodePoint(std::string_view s, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t c = 0;
    // The lead byte gives both the number of continuation bytes and its own payload bits: 110xxxxx
    // has one, 1110xxxx has two, 11110xxx has three. A stray continuation byte or any other lead
    // returns U+FFFD after consuming only that byte.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // A truncated sequence stops before the offending byte without consuming it, so the next
        // call starts decoding from that byte.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

} // namespace

char32_t cp1250ToUnicode(unsigned char byte)
{
    return byte < 0x80 ? byte : kHighHalf[byte - 0x80];
}

bool isPlainAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string cp1250ToUtf8(std::string_view bytes)
{
    // Most texts (identifiers, numbers, dates) are plain ASCII, the same in both.
    if (isPlainAscii(bytes))
        return std::string(bytes);
    std::string out;
    // Upper-half bytes grow to two or three UTF-8 bytes, so a quarter extra is reserved as a guess
    // for mostly-ASCII text.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char b : bytes)
        appendUtf8(out, cp1250ToUnicode(static_cast<unsigned char>(b)));
    return out;
}

std::string utf8ToCp1250(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    const auto &reverse = reverseTable();
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, i);
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto it = reverse.find(c);
        // Any code point outside the table becomes '?', and that includes U+FFFD from malformed
        // input.
        out += it == reverse.end() ? '?' : static_cast<char>(it->second);
    }
    return out;
}

std::vector<std::string> charactersNotInCp1250(std::string_view utf8)
{
    std::vector<std::string> found;
    const auto &reverse = reverseTable();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = nextCodePoint(utf8, i);
        // ASCII and table characters can be stored. For any other character, the reported text is
        // exactly the bytes nextCodePoint consumed, so a malformed byte is reported raw.
        if (c < 0x80 || reverse.count(c))
            continue;
        std::string character(utf8.substr(start, i - start));
        // A linear search keeps the order of first appearance and drops repeats.
        if (std::find(found.begin(), found.end(), character) == found.end())
            found.push_back(std::move(character));
    }
    return found;
}

std::size_t utf8Length(std::string_view utf8)
{
    std::size_t n = 0;
    // Counts every byte that is not a continuation byte (10xxxxxx), so a malformed lead still
    // counts as one character. For example, "zą" is 3 bytes and 2 characters.
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace office
