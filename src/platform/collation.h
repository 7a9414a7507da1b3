#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace office {

// The user's locale order of texts, letter case ignored: the order in which the
// sorted lists of the programs are kept. A key compares, byte by byte, as its
// text compares in that order.
class Collation {
public:
    virtual ~Collation() = default;
    virtual std::string key(std::string_view utf8) const = 0;
    // The same for a Windows-1250 text, as the record files hold it.
    virtual std::string keyOfCp1250(std::string_view bytes) const = 0;
    // An independent copy, for work on another thread (one object is not shared by threads).
    virtual std::unique_ptr<Collation> clone() const = 0;
};

// The Polish order (ą after a, ł after l, ś after s, ź and ż after z), from ICU.
std::unique_ptr<Collation> makePolishCollation();

} // namespace office
