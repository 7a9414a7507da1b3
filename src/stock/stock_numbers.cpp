/*
 * Reads stock record numbers with their exponent and stores amounts in a field's width, or refuses
 * them. It also values stock from quantity and price, each rounded to hundredths as stored.
 */
#include "stock/stock_numbers.h"

#include <cmath>

namespace office::stock {

Amount cardNumber(std::string_view text)
{
    return numberValue(text, NumberForm::WithExponent);
}

std::string fieldCaption(const Field &field)
{
    // Matched by offset in kCardFields; a field not on the card gives its own name.
    for (const Field &f : kCardFields)
        if (f.offset == field.offset)
            return f.caption;
    return field.name;
}

StoredNumber storedNumber(Amount value, int width, const Field &field)
{
    if (!std::isfinite(value))
        return {{}, "Pole „" + fieldCaption(field) + "” nie daje się obliczyć: wynik nie jest liczbą."};
    std::string text = formatNumber(value, width);
    if (text.size() > field.capacity)
        return {{},
                "Liczba " + text.substr(text.find_first_not_of(' ')) + " nie mieści się w polu „" +
                    fieldCaption(field) + "” (najwyżej " + std::to_string(field.capacity) + " znaków)."};
    return {std::move(text), {}};
}

Amount shownPrice(std::string_view priceText)
{
    // Writing the price with width 0 and reading it back yields the amount as printed, without
    // padding.
    return numberValue(formatNumber(cardNumber(priceText), 0));
}

Amount stockValue(std::string_view quantityText, std::string_view priceText)
{
    return numberValue(formatNumber(cardNumber(quantityText), 0)) * shownPrice(priceText);
}

} // namespace office::stock
