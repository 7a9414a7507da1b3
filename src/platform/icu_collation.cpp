#include "platform/collation.h"

#include "common/codepage.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <stdexcept>
#include <vector>

namespace office {
namespace {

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
    }
    explicit IcuCollation(UCollator *collator) : collator_(collator) {}
    ~IcuCollation() override { ucol_close(collator_); }

    std::unique_ptr<Collation> clone() const override
    {
        UErrorCode status = U_ZERO_ERROR;
        UCollator *copy = ucol_clone(collator_, &status);
        if (U_FAILURE(status))
            throw std::runtime_error("cannot copy the collation");
        return std::make_unique<IcuCollation>(copy);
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
        // Record texts are short: one small buffer on the stack, no conversion through UTF-8.
        UChar small[256];
        std::vector<UChar> large;
        UChar *text = small;
        if (bytes.size() > std::size(small)) {
            large.resize(bytes.size());
            text = large.data();
        }
        for (std::size_t i = 0; i < bytes.size(); ++i)
            text[i] = UChar(cp1250ToUnicode(static_cast<unsigned char>(bytes[i])));
        return sortKey(text, int32_t(bytes.size()));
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
};

} // namespace

std::unique_ptr<Collation> makePolishCollation()
{
    return std::make_unique<IcuCollation>();
}

} // namespace office
