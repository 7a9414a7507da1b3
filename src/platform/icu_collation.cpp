#include "common/collation.h"

#include "common/codepage.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uiter.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <vector>

namespace office {
namespace {

// A Windows-1250 text as UTF-16; record texts are short, so mostly on the stack.
class Utf16 {
public:
    explicit Utf16(std::string_view bytes) : size_(int32_t(bytes.size()))
    {
        if (bytes.size() > std::size(small_)) {
            large_.resize(bytes.size());
            text_ = large_.data();
        }
        for (std::size_t i = 0; i < bytes.size(); ++i)
            text_[i] = UChar(cp1250ToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    Utf16(const Utf16 &) = delete;
    Utf16 &operator=(const Utf16 &) = delete;
    const UChar *data() const { return text_; }
    int32_t size() const { return size_; }

private:
    UChar small_[256];
    std::vector<UChar> large_;
    UChar *text_ = small_;
    int32_t size_;
};

// The character ranks of a collator, read from the collator itself: the
// primary weights of each character's collation elements, ranked. A character
// that follows another in a contraction a Windows-1250 text can hold ("l·") is
// not known, so the texts that could hold the contraction are left to the
// collator. The ranks are checked against the collator's own comparisons;
// nothing comes back when ICU cannot tell, they disagree or do not fit a byte.
std::shared_ptr<const CharacterRanks> rankCharacters(const UCollator *collator)
{
    auto character = [](int b) { return UChar(cp1250ToUnicode(static_cast<unsigned char>(b))); };
    std::set<UChar32> repertoire;
    for (int b = 0; b < 256; ++b)
        repertoire.insert(character(b));

    UErrorCode status = U_ZERO_ERROR;
    USet *contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    std::set<UChar32> contractionTails;
    for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
        UChar32 start = 0, end = 0;
        UChar text[64];
        const int32_t length = uset_getItem(contractions, i, &start, &end, text, 64, &status);
        std::vector<UChar32> characters;
        for (int32_t at = 0; U_SUCCESS(status) && at < length;) {
            UChar32 c = 0;
            U16_NEXT(text, at, length, c);
            characters.push_back(c);
        }
        if (characters.size() > 1 &&
            std::all_of(characters.begin(), characters.end(), [&](UChar32 c) { return repertoire.count(c) != 0; }))
            contractionTails.insert(characters.begin() + 1, characters.end());
    }
    uset_close(contractions);
    if (U_FAILURE(status))
        return nullptr;

    // The primary weights of each character, a long one joined from its continuation.
    std::array<std::vector<std::uint32_t>, 256> weights;
    std::array<bool, 256> known{};
    std::set<std::uint32_t> allWeights;
    for (int b = 0; b < 256; ++b) {
        const UChar c = character(b);
        if (contractionTails.count(c) != 0)
            continue;
        UCollationElements *elements = ucol_openElements(collator, &c, 1, &status);
        if (U_FAILURE(status))
            return nullptr;
        std::vector<std::uint32_t> &own = weights[std::size_t(b)];
        for (int32_t ce; (ce = ucol_next(elements, &status)) != UCOL_NULLORDER && U_SUCCESS(status);) {
            const auto element = std::uint32_t(ce);
            const std::uint32_t primary = element >> 16;
            if ((element & 0xC0) == 0xC0) { // continuation of the element before
                if (!own.empty())
                    own.back() |= primary;
            } else if (primary != 0) {
                own.push_back(primary << 16);
            }
        }
        ucol_closeElements(elements);
        if (U_FAILURE(status))
            return nullptr;
        if (own.size() <= 3) {
            known[std::size_t(b)] = true;
            allWeights.insert(own.begin(), own.end());
        }
    }
    if (allWeights.size() > 255)
        return nullptr;

    auto ranks = std::make_shared<CharacterRanks>();
    ranks->known = known;
    for (int b = 0; b < 256; ++b) {
        const std::vector<std::uint32_t> &own = weights[std::size_t(b)];
        for (std::size_t k = 0; known[std::size_t(b)] && k < own.size(); ++k)
            ranks->ranks[std::size_t(b)][k] =
                std::uint8_t(1 + std::distance(allWeights.begin(), allWeights.find(own[k])));
    }

    // The ranks must order every pair of characters, and each against nothing,
    // as the collator's first level does.
    UCollator *primary = ucol_clone(collator, &status);
    if (U_FAILURE(status))
        return nullptr;
    ucol_setStrength(primary, UCOL_PRIMARY);
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    auto byRanks = [&](int a, int b) {
        const auto &x = ranks->ranks[std::size_t(a)];
        const auto &y = ranks->ranks[std::size_t(b)];
        const auto order = std::lexicographical_compare_three_way(x.begin(), x.end(), y.begin(), y.end());
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    };
    bool agree = true;
    for (int a = 0; agree && a < 256; ++a) {
        if (!known[std::size_t(a)])
            continue;
        const UChar x = character(a);
        agree = sign(ucol_strcoll(primary, &x, 1, nullptr, 0)) == (ranks->ranks[std::size_t(a)][0] != 0 ? 1 : 0);
        for (int b = 0; agree && b < 256; ++b) {
            const UChar y = character(b);
            agree = !known[std::size_t(b)] || sign(ucol_strcoll(primary, &x, 1, &y, 1)) == byRanks(a, b);
        }
    }
    ucol_close(primary);
    return agree ? ranks : nullptr;
}

class IcuCollation : public Collation {
public:
    IcuCollation()
    {
        UErrorCode status = U_ZERO_ERROR;
        collator_ = ucol_open("pl_PL", &status);
        if (U_FAILURE(status))
            throw std::runtime_error("no collation for pl_PL");
        // Secondary strength: letters and their accents count, letter case does not.
        ucol_setStrength(collator_, UCOL_SECONDARY);
        ranks_ = rankCharacters(collator_);
    }
    IcuCollation(UCollator *collator, std::shared_ptr<const CharacterRanks> ranks)
        : collator_(collator), ranks_(std::move(ranks))
    {
    }
    ~IcuCollation() override { ucol_close(collator_); }

    std::unique_ptr<Collation> clone() const override
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *copy = ucol_clone(collator_, &status);
        if (U_FAILURE(status))
            throw std::runtime_error("cannot copy the collation");
        return std::make_unique<IcuCollation>(copy, ranks_);
    }

    std::string key(std::string_view utf8) const override
    {
        std::vector<UChar> text(utf8.size() + 1);
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8Lenient(text.data(), int32_t(text.size()), &length, utf8.data(),
                             int32_t(utf8.size()), &status);
        if (U_FAILURE(status))
            length = 0;
        return sortKey(text.data(), length);
    }

    std::string keyOfCp1250(std::string_view bytes) const override
    {
        const Utf16 text(bytes);
        return sortKey(text.data(), text.size());
    }

    KeyPrefix keyPrefixOfCp1250(std::string_view bytes) const override
    {
        // Only as much of the key as sixteen bytes need is made: for most texts
        // a dozen letters, far less work than the whole key.
        const Utf16 text(bytes);
        UCharIterator iterator;
        uiter_setString(&iterator, text.data(), text.size());
        uint32_t state[2] = {0, 0};
        uint8_t part[16] = {};
        UErrorCode status = U_ZERO_ERROR;
        ucol_nextSortKeyPart(collator_, &iterator, state, part, int32_t(sizeof part), &status);
        KeyPrefix prefix;
        if (U_FAILURE(status))
            return prefix;
        for (int i = 0; i < 8; ++i) {
            prefix.high = prefix.high << 8 | part[i];
            prefix.low = prefix.low << 8 | part[8 + i];
        }
        return prefix;
    }

    const CharacterRanks *characterRanks() const override { return ranks_.get(); }

    int compareCp1250(std::string_view first, std::string_view second) const override
    {
        const Utf16 a(first);
        const Utf16 b(second);
        return ucol_strcoll(collator_, a.data(), a.size(), b.data(), b.size());
    }

private:
    std::string sortKey(const UChar *text, int32_t length) const
    {
        uint8_t small[512];
        int32_t needed = ucol_getSortKey(collator_, text, length, small, int32_t(sizeof small));
        if (needed <= int32_t(sizeof small))
            return std::string(reinterpret_cast<const char *>(small), needed > 0 ? std::size_t(needed - 1) : 0);
        std::string key(std::size_t(needed), '\0');
        needed = ucol_getSortKey(collator_, text, length, reinterpret_cast<uint8_t *>(key.data()),
                                 int32_t(key.size()));
        key.resize(needed > 0 ? std::size_t(needed - 1) : 0); // without the closing zero
        return key;
    }

    UCollator *collator_ = nullptr;
    std::shared_ptr<const CharacterRanks> ranks_;
};

} // namespace

std::unique_ptr<Collation> makePolishCollation()
{
    return std::make_unique<IcuCollation>();
}

} // namespace office
