#pragma once

#include <optional>

namespace office {

// Which characters an amount edit takes while the user types.
enum class AmountKeys {
    Unsigned, // digits, "." and Backspace (prices, quantities, amounts, rates)
    Signed,   // the same and "-" (margins, where a negative margin is a discount)
    AnyText,  // every character (the item grid of a document)
};

// What a typed character becomes in an amount edit: the character to enter,
// or nothing when it is dropped. A "," is taken as "." in every kind of edit.
// Other control characters (Enter, Tab, Escape, the Ctrl shortcuts) are keys
// rather than typed text and pass unchanged.
std::optional<char32_t> amountKey(char32_t typed, AmountKeys keys);

} // namespace office
