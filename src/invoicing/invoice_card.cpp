/*
 * Moves a document between its record buffer and the card, and empties the card. PodstawDoFormatki
 * fills the texts, ticks, item rows, row kinds and stock links from the buffer using the take*
 * steps, and PodstawDoPliku writes the same parts back after normalising the quantity column.
 * cardIndex maps a Field to its slot in the card's texts by comparing offsets.
 */
#include "invoicing/invoice_card.h"

#include "common/codepage.h"
#include "common/numbers.h"
#include "invoicing/document_types.h"

#include <stdexcept>

namespace office::invoice {

// Linear search by offset, so a field is found only if it appears in kCardFields; any other field
// throws invalid_argument with its name.
std::size_t cardIndex(const Field &field)
{
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        if (kCardFields[i].offset == field.offset)
            return i;
    throw std::invalid_argument(std::string("not a card field: ") + field.name);
}

std::string &InvoiceCard::text(const Field &field)
{
    return texts[cardIndex(field)];
}

const std::string &InvoiceCard::text(const Field &field) const
{
    return texts[cardIndex(field)];
}

// A quantity that parses as zero or does not parse at all gives an empty text, so the record keeps
// a blank field rather than a zero.
std::string storedQuantity(const std::string &quantity)
{
    const auto value = wholeNumber(quantity);
    if (!value || *value == 0)
        return {};
    return formatNumber(*value, 6);
}

void takeEuMark(const Record &record, InvoiceCard &card)
{
    switch (record.byte(kUnijny)) {
    case 2:
        card.eu = true;
        card.indicator = "UE";
        break;
    case 0:
        card.eu = false;
        card.indicator = "PL";
        break;
    default: break;
    }
}

void takeItemRows(const Record &record, InvoiceCard &card)
{
    // Read raw, without conversion, because the grid stays in Windows-1250.
    for (std::size_t row = 0; row < kRows; ++row)
        for (std::size_t column = 0; column < kStoredColumns; ++column)
            card.items[row][column] = record.rawText(itemOffset(column, row), kItemCapacity);
}

void takeStockLinks(const Record &record, InvoiceCard &card)
{
    for (std::size_t array = 0; array < kLinkArrays; ++array)
        for (std::size_t row = 0; row < kRows; ++row)
            card.links[array][row] = record.text(linkOffset(array, row), kLinkCapacity);
    // The quantities are converted to UTF-8 here because the links are UTF-8 texts while the grid
    // is not; this must follow takeItemRows, which loads the quantities.
    for (std::size_t row = 0; row < kRows; ++row) {
        card.links[kPobrano][row] = cp1250ToUtf8(card.items[row][kQuantity]);
        card.links[kIlosc][row] = cp1250ToUtf8(card.items[row][kQuantity]);
    }
}

void PodstawDoFormatki(const Record &buffer, InvoiceCard &card)
{
    card.text(nrkorekty) = buffer.text(nrkorekty.offset, nrkorekty.capacity);
    takeEuMark(buffer, card);
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = buffer.text(kCardFields[i].offset, kCardFields[i].capacity);
    card.paid = buffer.byte(kUregulowana) == 1;
    card.euro = buffer.byte(kWaluta) == 2;
    takeItemRows(buffer, card);
    card.kinds = buffer.text(rodzaje.offset, rodzaje.capacity);
    // Comes after takeItemRows because it works on the rows just loaded.
    showRowKinds(card.items, card.kinds);
    takeStockLinks(buffer, card);
    // Any other byte leaves the card's current type unchanged.
    if (isDocumentType(buffer.byte(kTyp)))
        card.type = buffer.byte(kTyp);
}

void PodstawDoPliku(InvoiceCard &card, Record &buffer, bool newRecord)
{
    // Only a new record is zeroed; an edited one keeps the bytes the card does not write.
    if (newRecord)
        buffer.clear();
    buffer.setText(rodzaje.offset, rodzaje.capacity, card.kinds);
    buffer.setByte(kUnijny, card.eu ? 2 : 0);
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        buffer.setText(kCardFields[i].offset, kCardFields[i].capacity, card.texts[i]);
    buffer.setByte(kTyp, std::uint8_t(card.type));
    buffer.setByte(kUregulowana, card.paid ? 1 : 0);
    // The currency byte is 2 for euro and 1 for PLN, whereas the EU mark writes 0 or 2.
    buffer.setByte(kWaluta, card.euro ? 2 : 1);
    // The card itself is rewritten, so after saving it shows the stored form, for example a
    // quantity of 0 becomes empty.
    for (auto &row : card.items)
        row[kQuantity] = storedQuantity(row[kQuantity]);
    for (std::size_t row = 0; row < kRows; ++row)
        for (std::size_t column = 0; column < kStoredColumns; ++column)
            buffer.setRawText(itemOffset(column, row), kItemCapacity, card.items[row][column]);
    for (std::size_t array = 0; array < kLinkArrays; ++array)
        for (std::size_t row = 0; row < kRows; ++row)
            buffer.setText(linkOffset(array, row), kLinkCapacity, card.links[array][row]);
}

void CzyscPola(InvoiceCard &card)
{
    // The type, the currency and the row kinds are not touched.
    for (auto &text : card.texts)
        text.clear();
    card.eu = false;
    card.indicator.clear();
    card.paid = false;
    for (auto &row : card.items)
        for (auto &cell : row)
            cell.clear();
    for (auto &array : card.links)
        for (auto &entry : array)
            entry.clear();
}

std::string documentNumberText(const InvoiceCard &card)
{
    // The slash is always present, so number "12" with an empty extension gives "12/".
    return card.text(numer) + "/" + card.text(rozszerzenie);
}

} // namespace office::invoice
