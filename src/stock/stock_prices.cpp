#include "stock/stock_prices.h"

#include "stock/stock_numbers.h"

namespace office::stock {
namespace {

constexpr const Field *kMargins[] = {&marza1, &marza2, &marza3};
constexpr const Field *kNets[] = {&netto1, &netto2, &netto3};
constexpr const Field *kGrosses[] = {&brutto1, &brutto2, &brutto3};

// Writes numbers into a copy of the card; the first one that cannot be stored
// stops the computation with its notice.
class Writer {
public:
    explicit Writer(StockCard &card) : card_(card) {}

    // A number field that holds something else than a number refuses the
    // computation: it is not read as a part of it ("12abc" as 12). The VAT may
    // hold a mark such as "zw", which reads as 0.
    Amount read(const Field &field)
    {
        const std::string &text = card_.text(field);
        if (field.offset == vat.offset)
            return cardNumber(text);
        const std::optional<Amount> value = fieldNumber(text, NumberForm::WithExponent);
        if (!value)
            refuse(unreadableNumberNotice(fieldCaption(field), text));
        return value.value_or(0);
    }
    // Writes the value into the edit; false once anything was refused.
    bool write(const Field &field, Amount value, int width)
    {
        if (!refusal_.empty())
            return false;
        StoredNumber stored = storedNumber(value, width, field);
        if (!stored.refusal.empty()) {
            refusal_ = stored.refusal;
            return false;
        }
        card_.text(field) = std::move(stored.text);
        return true;
    }
    bool rewrite(const Field &field, int width) { return write(field, read(field), width); }
    void refuse(std::string notice)
    {
        if (refusal_.empty())
            refusal_ = std::move(notice);
    }
    const std::string &refusal() const { return refusal_; }

private:
    StockCard &card_;
    std::string refusal_;
};

} // namespace

std::string PrzeliczMagazyn(StockCard &card)
{
    StockCard computed = card;
    Writer w(computed);
    w.rewrite(cena, kPriceWidth);
    // The value from the price as it is now written, so that it agrees with the
    // price shown and printed.
    w.write(stanwartosciowy, stockValue(computed.text(stanilosciowy), computed.text(cena)), kStockWidth);
    if (const auto rate = wholeNumber(computed.text(vat), NumberForm::WithExponent))
        w.write(vat, *rate, kPriceWidth);
    w.rewrite(stankrytyczny, kStockWidth);
    const Amount base = w.read(cena);
    for (const Field *margin : kMargins)
        w.rewrite(*margin, kMarginWidth);

    const Amount rate = w.read(vat);
    if (computed.direction == kNetToGross) {
        for (int i = 0; i < 3; ++i) {
            const Amount net = (w.read(*kMargins[i]) / 100 + 1) * base;
            w.write(*kNets[i], net, kPriceWidth);
            w.write(*kGrosses[i], (rate / 100 + 1) * net, kPriceWidth);
        }
    } else if (computed.direction == kGrossToNet) {
        if (rate == -100)
            w.refuse(kVatMinus100Notice);
        else if (base == 0)
            w.refuse(kZeroPriceNotice);
        for (int i = 0; i < 3; ++i) {
            const Amount gross = w.read(*kGrosses[i]);
            w.write(*kGrosses[i], gross, kPriceWidth);
            const Amount net = gross / (rate / 100 + 1);
            w.write(*kNets[i], net, kPriceWidth);
            w.write(*kMargins[i], (net - base) / base * 100, kMarginWidth);
        }
    }
    for (const Field *gross : kGrosses)
        w.rewrite(*gross, kPriceWidth);
    for (const Field *net : kNets)
        w.rewrite(*net, kPriceWidth);
    w.rewrite(cena_zakupu, kPriceWidth);
    w.rewrite(marza_zakupu, kPriceWidth);

    if (!w.refusal().empty())
        return w.refusal() + kNothingStored;
    card = std::move(computed);
    return {};
}

std::string priceFromPurchase(StockCard &card)
{
    StockCard computed = card;
    Writer w(computed);
    if (w.read(cena_zakupu) == 0)
        return kNoPurchasePriceNotice;
    w.rewrite(cena_zakupu, kPriceWidth);
    w.rewrite(marza_zakupu, kPriceWidth);
    const Amount purchase = w.read(cena_zakupu);
    w.write(cena, purchase + w.read(marza_zakupu) / 100 * purchase, kPriceWidth);
    if (!w.refusal().empty())
        return w.refusal() + "\rCena w magazynie nie została wyliczona.";
    card = std::move(computed);
    return {};
}

std::string PodstawDoPliku(StockCard &card, Record &buffer, bool newRecord)
{
    if (std::string refusal = PrzeliczMagazyn(card); !refusal.empty())
        return refusal;
    if (newRecord)
        buffer.clear();
    cardIntoRecord(card, buffer);
    return {};
}

} // namespace office::stock
