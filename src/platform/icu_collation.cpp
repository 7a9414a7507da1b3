#include "platform/collation.h"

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
    ~IcuCollation() override { ucol_close(collator_); }

    std::string key(std::string_view utf8) const override
    {
        std::vector<UChar> text(utf8.size() + 1);
        int32_t length = 0;
        UErrorCode status = U_ZERO_ERROR;
        u_strFromUTF8Lenient(text.data(), int32_t(text.size()), &length, utf8.data(),
                             int32_t(utf8.size()), &status);
        if (U_FAILURE(status))
            length = 0;
        std::string key(std::size_t(length) * 4 + 16, '\0');
        int32_t needed = ucol_getSortKey(collator_, text.data(), length,
                                         reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
        if (needed > int32_t(key.size())) {
            key.resize(std::size_t(needed));
            needed = ucol_getSortKey(collator_, text.data(), length,
                                     reinterpret_cast<uint8_t *>(key.data()), int32_t(key.size()));
        }
        key.resize(needed > 0 ? std::size_t(needed - 1) : 0); // without the closing zero
        return key;
    }

private:
    UCollator *collator_ = nullptr;
};

} // namespace

std::unique_ptr<Collation> makePolishCollation()
{
    return std::make_unique<IcuCollation>();
}

} // namespace office
