/*
 * Adapts the contact card to the RecordCard interface by forwarding each lifecycle step to the
 * card functions, and reads and writes the identifier through the card's `id` edit.
 */
#include "contacts/contact_card_holder.h"

namespace office::contact {

void ContactCardHolder::toBuffer(Record &buffer, bool newRecord)
{
    PodstawDoPliku(card, buffer, newRecord);
}

void ContactCardHolder::showRecord(const Record &buffer)
{
    PodstawDoFormatki(buffer, card);
    // Needed after PodstawDoFormatki, which sets only the boxes whose flag is 1; this clears the
    // rest.
    Wyswietl(buffer, card);
    // With an unexpected contract byte the previous picture stays in `icon`.
    if (auto picture = contractIcon(buffer))
        icon = std::move(picture);
}

void ContactCardHolder::clearFields()
{
    CzyscPola(card);
}

std::string ContactCardHolder::identifier() const
{
    return card.text(id);
}

void ContactCardHolder::setIdentifier(const std::string &value)
{
    card.text(id) = value;
}

std::vector<RecordCard::Text> ContactCardHolder::texts() const
{
    std::vector<Text> texts;
    // Each entry pairs a field's caption with its edit text, in kCardFields order.
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        texts.push_back({kCardFields[i].caption, card.texts[i]});
    return texts;
}

} // namespace office::contact
