#pragma once

#include "stock/stock_card.h"

#include <string>

namespace office::stock {

// PrzeliczMagazyn: the price block of the card computed in the direction of the
// card (kie1 from net to gross, kie2 from gross to net, kie3 none), every number
// rewritten in its width, the value made the quantity times the price. It only
// changes the card's edits. Returns the notice why the prices cannot be
// computed or stored (a division by a zero price or by a VAT of -100, a number
// wider than its field): the card is then left as it was.
std::string PrzeliczMagazyn(StockCard &card);

// "Wylicz cenę towaru w magazynie": the price in warehouse from the purchase
// price and its margin; nothing else is recomputed. Returns the notice to show
// ("Podaj cene zakupu." without a purchase price); the card is then unchanged.
std::string priceFromPurchase(StockCard &card);

// PodstawDoPliku: the prices are computed on the card (PrzeliczMagazyn), then
// the card goes into the buffer. A new record starts from zero bytes; an edited
// one keeps every byte the card does not show. Returns the notice why the card
// cannot be stored (the computation refused): the card and the buffer are then
// unchanged.
std::string PodstawDoPliku(StockCard &card, Record &buffer, bool newRecord);

constexpr const char *kNoPurchasePriceNotice = "Podaj cene zakupu.";
constexpr const char *kZeroPriceNotice =
    "Liczenie od brutto do netto wyznacza marże względem ceny w magazynie, a ta wynosi 0.\r"
    "Podaj cenę w magazynie albo zmień kierunek liczenia.";
constexpr const char *kVatMinus100Notice =
    "Przy stawce Vat -100 nie można liczyć od brutto do netto (dzielenie przez zero).\r"
    "Popraw stawkę Vat albo zmień kierunek liczenia.";
// Added to every refusal of the computation.
constexpr const char *kNothingStored = "\rCeny nie zostały przeliczone ani zapisane.";

} // namespace office::stock
