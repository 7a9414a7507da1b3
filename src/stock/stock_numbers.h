#pragma once

#include "common/numbers.h"
#include "stock/stock_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace office::stock {

// The widths numbers of the stock record are written in (a longer number takes
// the room it needs, as long as its field holds it).
inline constexpr int kPriceWidth = 10;  // cena, vat, nets, grosses, purchase price and margin
inline constexpr int kMarginWidth = 6;  // marza1 … marza3
inline constexpr int kStockWidth = 12;  // quantity, value, critical level

// A number of a stock card edit: the optional exponent is read too; a text
// that does not begin with a number reads as 0.
Amount cardNumber(std::string_view text);

// The caption a field has on the card, for the notices.
std::string fieldCaption(const Field &field);

// The text a number is stored as in the field: written in the width, or the
// notice why it cannot be stored (not a number, or wider than the field, which
// would cut it to another number).
struct StoredNumber {
    std::string text;
    std::string refusal; // empty when the text can be stored
};
StoredNumber storedNumber(Amount value, int width, const Field &field);

// The price as the record shows it, rounded to hundredths: the value of the
// stock is this price times the quantity, so it agrees with what is printed.
Amount shownPrice(std::string_view priceText);

// The value of the stock: the quantity (rounded to hundredths, as stored) times the shown price.
Amount stockValue(std::string_view quantityText, std::string_view priceText);

} // namespace office::stock
