/*
 * Moves a contact between its fixed-layout record buffer and the card's texts and boxes. Card
 * edits are found by matching a field's offset against kCardFields, so ContactCard::text works for
 * any field listed there and throws for any other. Loading takes two steps, PodstawDoFormatki and
 * then Wyswietl; PodstawDoPliku writes the card back.
 */
#include "contacts/contact_card.h"

#include <stdexcept>
#include <string_view>

namespace office::contact {

std::size_t cardIndex(const Field &field)
{
    // A linear search by offset alone: any Field with a card field's offset counts as that field,
    // and any other throws invalid_argument naming it.
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        if (kCardFields[i].offset == field.offset)
            return i;
    throw std::invalid_argument(std::string("not a card field: ") + field.name);
}

std::string &ContactCard::text(const Field &field)
{
    return texts[cardIndex(field)];
}

const std::string &ContactCard::text(const Field &field) const
{
    return texts[cardIndex(field)];
}

void PodstawDoFormatki(const Record &buffer, ContactCard &card)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = buffer.text(kCardFields[i].offset, kCardFields[i].capacity);
    const auto contract = buffer.byte(kUmowa);
    if (contract == 1 || contract == 0)
        card.umowa = contract == 1;
    // Boxes are only ever set here, never cleared, so a box checked for the previous record stays
    // checked until Wyswietl assigns every box.
    for (std::size_t i = 0; i < 20; ++i) {
        if (buffer.byte(kCategories + i) == 1)
            card.categories[i] = true;
        if (buffer.byte(kGroups + i) == 1)
            card.groups[i] = true;
    }
}

void Wyswietl(const Record &buffer, ContactCard &card)
{
    for (std::size_t i = 0; i < 20; ++i) {
        card.categories[i] = buffer.flag(kCategories + i);
        card.groups[i] = buffer.flag(kGroups + i);
    }
}

void PodstawDoPliku(const ContactCard &card, Record &buffer, bool newRecord)
{
    // Only a new record is cleared; an edited one keeps the bytes the card does not cover.
    if (newRecord)
        buffer.clear();
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        buffer.setText(kCardFields[i].offset, kCardFields[i].capacity, card.texts[i]);
    buffer.setFlag(kUmowa, card.umowa);
    for (std::size_t i = 0; i < 20; ++i) {
        buffer.setFlag(kCategories + i, card.categories[i]);
        buffer.setFlag(kGroups + i, card.groups[i]);
    }
}

void CzyscPola(ContactCard &card)
{
    card = ContactCard{};
}

std::optional<std::string> contractIcon(const Record &buffer)
{
    switch (buffer.byte(kUmowa)) {
    case 0: return "pr1.ico";
    case 1: return "pr0.ico";
    default: return std::nullopt;
    }
}

void stampModificationDate(Record &buffer, const std::string &today)
{
    buffer.setText(datamodyfikacji.offset, datamodyfikacji.capacity, today);
}

} // namespace office::contact
