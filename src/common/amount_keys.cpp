/*
 * Decides, for each character typed into an amount edit, whether it is entered, turned into
 * another character or dropped, depending on the edit's kind.
 */
#include "common/amount_keys.h"

namespace office {

std::optional<char32_t> amountKey(char32_t typed, AmountKeys keys) {
    if (typed == U',')
        return U'.';
    // Control characters pass before the kind is checked, so every kind of edit lets them through.
    if (typed < 0x20 || typed == 0x7f)
        return typed; // Backspace among them
    if (keys == AmountKeys::AnyText)
        return typed;
    if ((typed >= U'0' && typed <= U'9') || typed == U'.')
        return typed;
    if (typed == U'-' && keys == AmountKeys::Signed)
        return typed;
    return std::nullopt;
}

} // namespace office
