/*
 * Keeps a stock card and the running sum of its own movements between the window and the record
 * lifecycle. move changes a copy of the card and commits it only when the new quantity fits its
 * field and the price computation accepts it. showRecord and clearFields reset that sum, and
 * writeOverStored hands it to the stock movement so the saved quantity is the file's plus the sum.
 */
#include "stock/stock_card_holder.h"

#include "stock/stock_movement.h"
#include "stock/stock_numbers.h"
#include "stock/stock_prices.h"

namespace office::stock {

std::string StockCardHolder::move(Amount difference, const std::string &today)
{
    // Working on a copy leaves the card untouched when either refusal returns. For a quantity of
    // 10 and a difference of -3 the copy shows 7, and ownMovement grows by -3 only after both
    // checks have passed.
    StockCard moved = card;
    const StoredNumber quantity = storedNumber(cardNumber(moved.text(stanilosciowy)) + difference, kStockWidth,
                                               stanilosciowy);
    if (!quantity.refusal.empty())
        return quantity.refusal;
    moved.text(stanilosciowy) = quantity.text;
    if (std::string refusal = PrzeliczMagazyn(moved); !refusal.empty())
        return refusal;
    moved.text(data) = today;
    card = std::move(moved);
    ownMovement += difference;
    return {};
}

void StockCardHolder::toBuffer(Record &buffer, bool newRecord)
{
    // The computation already ran in storeRefusal: a card that cannot be
    // computed never gets here.
    PodstawDoPliku(card, buffer, newRecord);
}

void StockCardHolder::showRecord(const Record &buffer)
{
    PodstawDoFormatki(buffer, card);
    Wyswietl(buffer, card);
    // A record just put on the card has no movement of this card yet.
    ownMovement = 0;
}

void StockCardHolder::clearFields()
{
    CzyscPola(card);
    ownMovement = 0;
}

std::string StockCardHolder::identifier() const
{
    return card.text(id);
}

void StockCardHolder::setIdentifier(const std::string &value)
{
    card.text(id) = value;
}

std::vector<RecordCard::Text> StockCardHolder::texts() const
{
    std::vector<Text> texts;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        texts.push_back({kCardFields[i].caption, card.texts[i]});
    return texts;
}

std::string StockCardHolder::storeRefusal()
{
    return PrzeliczMagazyn(card);
}

int StockCardHolder::writeOverStored(const std::string &mainFile, std::size_t, int expected,
                                     const std::string &identifier, Record &buffer, std::string &notice)
{
    const MovementResult result = moveStock(mainFile, expected, identifier, ownMovement, [&](Record &stored) {
        // Only what the card shows: the bytes it does not show stay as the file has them.
        cardIntoRecord(card, stored);
    });
    // A record gone from the file and a refused movement both return -1 with the notice set; only
    // Written reaches the buffer.
    switch (result.outcome) {
    case MovementResult::Outcome::Written:
        break;
    case MovementResult::Outcome::Gone:
        notice = kRecordGoneNotice;
        return -1;
    case MovementResult::Outcome::Refused:
        notice = result.notice + "\rNic nie zostało zapisane.";
        return -1;
    }
    // The buffer is what the file holds now; the lifecycle shows it.
    buffer = result.record;
    return result.position;
}

} // namespace office::stock
