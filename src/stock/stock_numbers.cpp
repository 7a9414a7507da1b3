#include "stock/stock_numbers.h"

#include <cmath>

namespace office::stock {

Amount cardNumber(std::string_view text)
{
    return numberValue(text, NumberForm::WithExponent);
}

std::string fieldCaption(const Field &field)
{
    const struct {
        const Field *field;
        const char *caption;
    } captions[] = {{&cena, "Cena w magazynie"},   {&vat, "Vat"},
                    {&marza1, "Marża/Rabat 1"},    {&marza2, "Marża/Rabat 2"},
                    {&marza3, "Marża/Rabat 3"},    {&netto1, "Netto 1"},
                    {&netto2, "Netto 2"},          {&netto3, "Netto 3"},
                    {&brutto1, "Brutto 1"},        {&brutto2, "Brutto 2"},
                    {&brutto3, "Brutto 3"},        {&stankrytyczny, "Stan krytyczny"},
                    {&stanilosciowy, "Ilość"},     {&stanwartosciowy, "Wartość netto"},
                    {&cena_zakupu, "Cana zakupu"}, {&marza_zakupu, "Marża [%]"}};
    for (const auto &c : captions)
        if (c.field->offset == field.offset)
            return c.caption;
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
    return numberValue(formatNumber(cardNumber(priceText), 0));
}

Amount stockValue(std::string_view quantityText, std::string_view priceText)
{
    return numberValue(formatNumber(cardNumber(quantityText), 0)) * shownPrice(priceText);
}

} // namespace office::stock
