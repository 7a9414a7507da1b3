#include "invoicing/invoice_items.h"

#include "common/codepage.h"
#include "invoicing/invoice_totals.h"

#include <algorithm>
#include <cmath>

namespace office::invoice {

namespace {

Notice information(std::string text) {
    return {std::move(text), "Informacja"};
}

std::string rowNumber(int row) {
    return std::to_string(row + 1);
}

bool validRow(int row) {
    return row >= 0 && row < kItemRows;
}

// A "," that came into a number cell other than by typing (typed ones are
// turned into "." by the key filter) is read as "." all the same.
void takeCommasAsPoints(ItemRow &cells) {
    for (int column : {kQuantity, kPrice, kRate, kGross})
        std::replace(cells[column].begin(), cells[column].end(), ',', '.');
}

// The captions of the grid's number columns, as its header shows them.
const char *columnCaption(int column) {
    switch (column) {
    case kQuantity:
        return "Ilość";
    case kPrice:
        return "Cena";
    case kNet:
        return "Razem netto";
    case kVatAmount:
        return "Kwota Vat";
    default:
        return "Brutto";
    }
}

// The first of the given number cells that holds something else than a number
// ("12zł", "x7"), as a notice naming its row and column; such a text is not
// read as a part of it.
std::optional<Notice> unreadableCell(const ItemRow &cells, int row, std::initializer_list<int> columns) {
    for (int column : columns)
        if (!fieldNumber(cells[column]))
            return Notice{"Wiersz " + rowNumber(row) + ": " +
                              unreadableNumberNotice(columnCaption(column), cp1250ToUtf8(cells[column])),
                          "Informacja"};
    return std::nullopt;
}

// Writes computed values into a row; a value that may not go into the
// document is not written, and the whole computation is then dropped.
class RowWriter {
public:
    explicit RowWriter(ItemRow &cells) : cells_(cells) {}

    void put(int column, Amount value, int width) {
        if (check(value))
            cells_[column] = formatNumber(value, width);
    }
    bool check(Amount value) {
        if (!fitsDocument(value))
            fits_ = false;
        return fits_;
    }
    bool fits() const { return fits_; }

private:
    ItemRow &cells_;
    bool fits_ = true;
};

// The row in net prices: quantity × unit price, the VAT on it and the gross
// value, each carried unrounded to the next; only the written cells are rounded.
void computeNet(ItemRow &cells, RowWriter &writer) {
    const bool hasQuantity = !cells[kQuantity].empty();
    const Amount quantity = numberValue(cells[kQuantity]);
    const Amount price = numberValue(cells[kPrice]);
    const Amount net = quantity * price;
    // The 0.0001 lifts a VAT that sits on a half grosz over it, whatever its
    // binary value.
    const Amount vat = numberValue(cells[kRate]) / 100 * net + Amount(0.0001L);
    const Amount gross = net + vat;
    if (!hasQuantity)
        return;
    writer.check(quantity);
    writer.put(kNet, net, 12);
    writer.put(kVatAmount, vat, 10);
    writer.put(kGross, gross, 12);
    if (quantity != 0) {
        writer.put(kPrice, price, 10);
        if (const auto rate = wholeNumber(cells[kRate]))
            writer.put(kRate, *rate, 5);
    }
}

// Gross prices: the unit gross price in column 8 gives the unit net price,
// then the row is computed in net prices. False when the rate leaves no net
// price (-100 %).
bool computeGross(ItemRow &cells, RowWriter &writer) {
    const Amount unitGross = numberValue(cells[kGross]);
    const Amount factor = numberValue(cells[kRate]) / 100 + 1;
    if (factor == 0)
        return false;
    writer.put(kGross, unitGross, 12);
    const Amount unitNet = unitGross / factor + Amount(0.0001L);
    if (unitNet != 0)
        writer.put(kNet, unitNet, 12);
    const Amount unitVat = unitGross - unitNet;
    if (unitVat != 0)
        writer.put(kVatAmount, unitVat, 10);
    if (unitNet != 0)
        writer.put(kPrice, unitNet, 10);
    computeNet(cells, writer);
    return true;
}

// After every Enter the quantity of each row with a price is written with two
// decimals in six places. A quantity too large for that is left as it is.
void rewriteQuantities(ItemGrid &grid) {
    for (ItemRow &cells : grid) {
        if (cells[kPrice].empty())
            continue;
        const Amount quantity = numberValue(cells[kQuantity]);
        if (fitsDocument(quantity))
            cells[kQuantity] = formatNumber(quantity, 6);
    }
}

char kindMark(char kind) {
    switch (kind) {
    case '1':
        return 'T';
    case '2':
        return 'U';
    default:
        return '?';
    }
}

std::string_view trimmedRight(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

EnterOutcome enterRow(ItemGrid &grid, int row, PriceMode mode, int documentType) {
    EnterOutcome outcome{mode, std::nullopt, false};
    if (!validRow(row))
        return outcome;

    ItemGrid work = grid;
    ItemRow &cells = work[row];
    takeCommasAsPoints(cells);
    if (mode != PriceMode::None) {
        if (auto notice = unreadableCell(cells, row, {kQuantity, mode == PriceMode::Net ? kPrice : kGross})) {
            notice->text += "\rWiersz nie został przeliczony.";
            outcome.notice = std::move(notice);
            return outcome;
        }
    }
    markBillRate(work, row, documentType);

    if (!isBill(documentType) && !rateFitsTable(work, row)) {
        std::fill(cells.begin(), cells.begin() + kKind, std::string());
        outcome.notice = fifthRateWarning();
        outcome.rowCleared = true;
    } else if (mode != PriceMode::None) {
        RowWriter writer(cells);
        if (mode == PriceMode::Net) {
            computeNet(cells, writer);
        } else if (!computeGross(cells, writer)) {
            outcome.notice = information("Przy stawce Vat -100% nie można wyliczyć ceny netto z "
                                         "ceny brutto (wiersz " +
                                         rowNumber(row) + "). Wiersz nie został przeliczony.");
            return outcome;
        }
        if (!writer.fits()) {
            outcome.notice = information("Liczby w wierszu " + rowNumber(row) +
                                         " są za duże: " + std::string(kDocumentLimitText) +
                                         ". Wiersz nie został przeliczony.");
            return outcome;
        }
        if (mode == PriceMode::Gross && numberValue(cells[kQuantity]) != 0)
            outcome.mode = PriceMode::Net;
    }

    rewriteQuantities(work);
    grid = work;
    return outcome;
}

std::optional<Notice> chooseGrossPrices(ItemGrid &grid, int row) {
    if (!validRow(row))
        return std::nullopt;
    ItemRow cells = grid[row];
    takeCommasAsPoints(cells);
    const Amount quantity = numberValue(cells[kQuantity]);
    Amount unitGross = numberValue(cells[kGross]);
    if (quantity != 0)
        unitGross /= quantity;
    RowWriter writer(cells);
    if (unitGross != 0)
        writer.put(kGross, unitGross, 12);
    if (!writer.fits())
        return information("Cena brutto w wierszu " + rowNumber(row) +
                           " byłaby za duża: " + std::string(kDocumentLimitText) + ".");
    cells[kQuantity].clear();
    grid[row] = cells;
    return std::nullopt;
}

bool markBillRate(ItemGrid &grid, int row, int documentType) {
    if (!isBill(documentType) || !validRow(row))
        return false;
    ItemRow &cells = grid[row];
    if (cells[kQuantity].empty() || cells[kRate] == "X")
        return false;
    cells[kRate] = "X";
    return true;
}

DiscountOutcome applyDiscount(ItemGrid &grid, std::string_view discountField) {
    if (discountField.empty())
        return {};
    std::string field(trimmedRight(discountField));
    std::replace(field.begin(), field.end(), ',', '.');
    const std::optional<Amount> percent = wholeNumber(field);
    if (!percent)
        return {std::nullopt, information("Rabat/marża klienta („" + std::string(discountField) +
                                          "”) nie jest liczbą. Ceny nie zostały zmienione.")};

    ItemGrid work = grid;
    for (int row = 0; row < kItemRows; ++row) {
        ItemRow &cells = work[row];
        takeCommasAsPoints(cells);
        RowWriter writer(cells);
        Amount price = numberValue(cells[kPrice]);
        price += *percent / 100 * price;
        if (numberValue(cells[kQuantity]) != 0)
            writer.put(kPrice, price, 12);
        computeNet(cells, writer);
        if (!writer.fits())
            return {std::nullopt,
                    information("Po naliczeniu rabatu/marży liczby w wierszu " + rowNumber(row) +
                                " byłyby za duże: " + std::string(kDocumentLimitText) +
                                ". Ceny nie zostały zmienione.")};
    }
    grid = work;
    return {"Udzielono stałego rabatu/marży w wysokości " + std::string(discountField) + "%",
            std::nullopt};
}

std::string rowsRefusal(const ItemGrid &grid) {
    for (int row = 0; row < kItemRows; ++row) {
        ItemRow cells = grid[row];
        takeCommasAsPoints(cells);
        if (auto notice = unreadableCell(cells, row, {kQuantity, kPrice, kNet, kVatAmount, kGross}))
            return notice->text;
        for (int column : {kQuantity, kPrice, kNet, kVatAmount, kGross})
            if (!fitsDocument(*fieldNumber(cells[column])))
                return "Liczby w wierszu " + rowNumber(row) + " są za duże: " + std::string(kDocumentLimitText) +
                       ".\rPopraw wiersz i naciśnij Enter albo usuń go.";
    }
    return {};
}

void showRowKinds(ItemGrid &grid, std::string_view kinds) {
    for (std::size_t row = 0; row < grid.size(); ++row) {
        ItemRow &cells = grid[row];
        if (cells[kName].empty())
            cells[kKind].clear();
        else
            cells[kKind] = std::string(1, kindMark(row < kinds.size() ? kinds[row] : '0'));
    }
}

} // namespace office::invoice
