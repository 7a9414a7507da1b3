/*
 * Turns an invoice card's item rows into the amounts an e-invoice states, and throws Refused
 * naming the row or sum at fault. amountsOf reads each used row into a Line with its rate mark and
 * checks the EU buyer. It then recomputes the totals and requires the card's netto, VAT and brutto
 * to match them, and sums net and VAT per rate kind from the VAT table. `whose` is appended to
 * every message so that a corrected document's faults can be told from the correction's.
 */
#include "invoicing/einvoice_parts.h"

#include "common/codepage.h"
#include "invoicing/invoice_totals.h"

#include <algorithm>

namespace office::invoice::einvoice {
namespace {

// A rate as the card holds it ("22.00", "zw"); an EU document's 0 % is an
// intra-Community supply.
std::optional<RateMark> rateMark(std::string_view rate, bool euDocument)
{
    // The card holds Windows-1250 text, so the rate is converted, its blanks collapsed and lowered
    // before matching; "ZW" and " zw " both find "zw".
    const std::string text = lowerAscii(clean(cp1250ToUtf8(rate)));
    // A rate that reads as a number is matched against the numeric table only; an unlisted number
    // such as 6 gives nullopt and never reaches the named rates.
    if (const auto value = wholeNumber(text)) {
        struct Numeric {
            Amount value;
            const char *mark;
            SumKind sum;
        };
        static constexpr Numeric kNumeric[] = {{23, "23", kBasic}, {22, "22", kBasic}, {8, "8", kReduced},
                                               {7, "7", kReduced},  {5, "5", kSecondReduced}, {4, "4", kFlat},
                                               {3, "3", kFlat}};
        for (const Numeric &n : kNumeric)
            if (*value == n.value)
                return RateMark{n.mark, n.sum};
        // Zero has no table entry because its mark depends on the document: 0 WDT on an EU
        // document, 0 KR otherwise.
        if (*value == 0)
            return euDocument ? RateMark{"0 WDT", kZeroEu} : RateMark{"0 KR", kZero};
        return std::nullopt;
    }
    struct Named {
        const char *text;
        const char *mark;
        SumKind sum;
    };
    // Both "np" and "np i" give the mark "np I"; only "np ii" gives "np II".
    static constexpr Named kNamed[] = {{"zw", "zw", kExempt},         {"oo", "oo", kReverseCharge},
                                       {"np", "np I", kOutside},      {"np i", "np I", kOutside},
                                       {"np ii", "np II", kOutsideServices}, {"0 kr", "0 KR", kZero},
                                       {"0 wdt", "0 WDT", kZeroEu},   {"0 ex", "0 EX", kZeroExport}};
    for (const Named &n : kNamed)
        if (text == n.text)
            return RateMark{n.mark, n.sum};
    return std::nullopt;
}

std::string noRateField(const std::string &rate)
{
    return "Stawka VAT " + quoted(rate) +
           " nie ma pola w e-fakturze (są: 23, 22, 8, 7, 5, 4, 3, 0, zw, oo, np).";
}

} // namespace

DocumentAmounts amountsOf(const InvoiceCard &card, const std::string &whose)
{
    DocumentAmounts a;
    for (int r = 0; r < kItemRows; ++r) {
        const ItemRow &row = card.items[std::size_t(r)];
        const std::string name = cell(row, kName);
        const std::string rate = cell(row, kRate);
        // A row counts when any of name, rate, quantity, price or net is filled; a row with only
        // PKWiU or unit is skipped like an empty one.
        const bool used = !name.empty() || !rate.empty() || !cell(row, kQuantity).empty() ||
                          !cell(row, kPrice).empty() || !cell(row, kNet).empty();
        if (!used)
            continue;
        const std::string where = "Wiersz " + std::to_string(r + 1) + whose;
        if (name.empty())
            throw Refused{where + ": brak nazwy towaru lub usługi."};
        if (rate.empty())
            throw Refused{where + " (" + quoted(name) + "): brak stawki VAT."};
        // The raw cell goes to rateMark, which converts it itself; the cleaned `rate` serves only
        // the message.
        const auto mark = rateMark(row[kRate], card.eu);
        if (!mark)
            throw Refused{where + ": " + noRateField(rate)};
        Line line{name, cell(row, kPkwiu), cell(row, kUnit), {}, {}, {}, *mark};
        if (!cell(row, kQuantity).empty())
            line.quantity = amount(numberValue(row[kQuantity]));
        if (!cell(row, kPrice).empty())
            line.price = amount(numberValue(row[kPrice]));
        if (!cell(row, kNet).empty())
            line.net = amount(numberValue(row[kNet]));
        a.lines.push_back(std::move(line));
    }
    if (a.lines.empty())
        throw Refused{"Dokument" + whose + " nie ma pozycji: wiersze tabeli są puste."};
    // This runs before the totals, so an EU mark or a 0 WDT row without an EU VAT buyer is refused
    // for that reason first.
    checkEuBuyer(card, std::any_of(a.lines.begin(), a.lines.end(), [](const Line &l) { return l.rate.sum == kZeroEu; }),
                 whose);

    const TotalsOutcome totals = computeTotals(card.items, card.type);
    if (!totals.totals)
        throw Refused{"Pozycje dokumentu" + whose + ": " + (totals.notice ? totals.notice->text : "")};
    // The card's totals are what was printed; the e-invoice must say the same.
    const struct {
        const Field &field;
        const std::string &computed;
    } checks[] = {{netto, totals.totals->netto}, {vat, totals.totals->vat}, {brutto, totals.totals->brutto}};
    // Both sides go through amount before comparing, so the printed and computed sums are compared
    // in one format.
    for (const auto &check : checks) {
        const std::string shown = amount(numberValue(card.text(check.field)));
        const std::string computed = amount(numberValue(check.computed));
        if (shown != computed)
            throw Refused{"Suma " + std::string(check.field.name) + whose + " na karcie (" + shown +
                          ") nie zgadza się z pozycjami (" + computed +
                          "): otwórz „Przygotuj dokument”, zamknij „Powrót” i zapisz dokument."};
    }
    // Per-kind sums come from the VAT table, and rates sharing a mark, such as "np" and "np i",
    // add into one kind; rows without a rate are skipped.
    for (const VatRateRow &row : buildVatTable(card.items).rows) {
        if (row.rate.empty())
            continue;
        const auto mark = rateMark(row.rate, card.eu);
        if (!mark)
            throw Refused{"Dokument" + whose + ": " + noRateField(clean(cp1250ToUtf8(row.rate)))};
        a.used[mark->sum] = true;
        a.net[mark->sum] += numberValue(row.net);
        a.vat[mark->sum] += numberValue(row.vat);
    }
    a.gross = numberValue(totals.totals->brutto);
    return a;
}

} // namespace office::invoice::einvoice
