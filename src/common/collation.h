#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace office {

// The first sixteen bytes of a key as two numbers, the missing bytes counted as zero.
struct KeyPrefix {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend auto operator<=>(const KeyPrefix &, const KeyPrefix &) = default;
};

// The order's first level character by character, for Windows-1250 texts made
// only of `known` characters: such a text compares first by the sequence of the
// ranks of its characters (each has up to four, ended by 0; some have none),
// shorter before longer; texts whose sequences are equal are told apart by
// the full order.
struct CharacterRanks {
    std::array<std::array<std::uint8_t, 4>, 256> ranks{};
    std::array<bool, 256> known{};
};

// The user's locale order of texts, letter case ignored: the order in which the
// sorted lists of the programs are kept. A key compares, byte by byte, as its
// text compares in that order.
class Collation {
public:
    virtual ~Collation() = default;
    virtual std::string key(std::string_view utf8) const = 0;
    // The same for a Windows-1250 text, as the record files hold it.
    virtual std::string keyOfCp1250(std::string_view bytes) const = 0;
    // The beginning of the key of a Windows-1250 text: two texts whose prefixes
    // differ compare as their prefixes do; equal prefixes leave the order to
    // compareCp1250().
    virtual KeyPrefix keyPrefixOfCp1250(std::string_view bytes) const = 0;
    // Negative, zero or positive as the first text goes before, with or after the second.
    virtual int compareCp1250(std::string_view first, std::string_view second) const = 0;
    // The character ranks of this order, or nothing where it has none.
    virtual const CharacterRanks *characterRanks() const = 0;
    // An independent copy, for work on another thread (one object is not shared by threads).
    virtual std::unique_ptr<Collation> clone() const = 0;
};

// The Polish order (ą after a, ł after l, ś after s, ź and ż after z), from ICU.
std::unique_ptr<Collation> makePolishCollation();

} // namespace office
