/*
 * Moves stock card data between an item record and a StockCard. It handles the texts listed in
 * kCardFields, the kind, the computation direction, and 20 category and 20 group flags. cardIndex
 * finds a Field's slot by its offset, so StockCard::text works only for fields in that table.
 * cardIntoRecord writes back every value PodstawDoFormatki reads.
 */
#include "stock/stock_card.h"

#include "stock/stock_numbers.h"

#include <stdexcept>

namespace office::stock {

// The search is linear over the table. A field whose offset is not in kCardFields throws
// invalid_argument with the field's name.
std::size_t cardIndex(const Field &field)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        if (kCardFields[i].offset == field.offset)
            return i;
    throw std::invalid_argument(std::string("not a card field: ") + field.name);
}

std::string &StockCard::text(const Field &field)
{
    return texts[cardIndex(field)];
}

const std::string &StockCard::text(const Field &field) const
{
    return texts[cardIndex(field)];
}

void PodstawDoFormatki(const Record &buffer, StockCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = buffer.text(kCardFields[i].offset, kCardFields[i].capacity);
    // A kind byte of 0 is read as goods. Other unknown values, and a direction outside its range,
    // leave the card's current value.
    const auto kind = buffer.byte(kRodzaj);
    if (kind == 0 || kind == kGoods)
        card.kind = kGoods;
    else if (kind == kService)
        card.kind = kService;
    const auto direction = buffer.byte(kKierunek);
    if (direction >= kNetToGross && direction <= kNoComputation)
        card.direction = direction;
    // Flags are only ever switched on here. A flag already set on the card stays set, while
    // Wyswietl copies both states.
    for (std::size_t i = 0; i < 20; ++i) {
        if (buffer.flag(kCategories + i))
            card.categories[i] = true;
        if (buffer.flag(kGroups + i))
            card.groups[i] = true;
    }
}

void Wyswietl(const Record &buffer, StockCard &card)
{
    for (std::size_t i = 0; i < 20; ++i) {
        card.categories[i] = buffer.flag(kCategories + i);
        card.groups[i] = buffer.flag(kGroups + i);
    }
}

void cardIntoRecord(const StockCard &card, Record &record)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        record.setText(kCardFields[i].offset, kCardFields[i].capacity, card.texts[i]);
    record.setByte(kRodzaj, card.kind);
    record.setByte(kKierunek, card.direction);
    for (std::size_t i = 0; i < 20; ++i) {
        record.setFlag(kCategories + i, card.categories[i]);
        record.setFlag(kGroups + i, card.groups[i]);
    }
}

void CzyscPola(StockCard &card)
{
    // Everything on the card is reset except the computation direction.
    const unsigned char direction = card.direction;
    card = StockCard{};
    card.direction = direction;
}

std::string stockLevelPicture(const StockCard &card)
{
    // A quantity equal to the critical level counts as below it and gives "zdjety.ico".
    return cardNumber(card.text(stanilosciowy)) > cardNumber(card.text(stankrytyczny)) ? "wolny.ico" : "zdjety.ico";
}

} // namespace office::stock
