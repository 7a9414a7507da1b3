/*
 * Carries out the automatic VAT rate change for one warehouse. `vatChangeRequest` turns the two
 * typed texts into an old rate, kept as a number, and a new rate, kept as the exact text that will
 * be stored, or into a refusal. `carriesRate` decides whether a record's VAT text holds the old
 * rate. `changeVatRate` passes through the warehouse file inside `rewriteWarehouse`, replacing
 * that field in the matching records and copying all other records unchanged.
 */
#include "stock/vat_change.h"

#include "common/files.h"
#include "common/record.h"
#include "stock/stock_numbers.h"
#include "stock/stock_record.h"
#include "stock/warehouse_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace office::stock {
namespace {

// An edit's text as a number: blanks around it are allowed.
std::optional<Amount> typedNumber(std::string_view text)
{
    // Only trailing blanks and tabs are cut here; the rest of the text, leading blanks included,
    // is left for `wholeNumber` to judge.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return wholeNumber(text, NumberForm::WithExponent);
}

} // namespace

VatChangeRequest vatChangeRequest(std::string_view oldTyped, std::string_view newTyped)
{
    const auto oldRate = typedNumber(oldTyped);
    const auto newRate = typedNumber(newTyped);
    if (!oldRate || !newRate)
        return {std::nullopt, "Podaj starą i nową stawkę Vat jako liczby, np. 22 i 23."};
    // The new rate is formatted once, at the field's width. Every changed record then receives the
    // same text, and a rate that does not fit is refused before any file is touched.
    StoredNumber text = storedNumber(*newRate, kPriceWidth, vat);
    if (!text.refusal.empty())
        return {std::nullopt, text.refusal};
    return {VatChange{*oldRate, std::move(text.text)}, {}};
}

bool carriesRate(std::string_view vatText, Amount rate)
{
    // A text that does not begin with a number (after its blanks) is no rate:
    // empty, or a mark such as "zw".
    std::size_t i = vatText.find_first_not_of(" \t");
    // A single sign and then a single leading dot may come before the first digit, so " 22", "+5"
    // and ".5" count as numbers, while "zw", "-" and blanks alone do not.
    if (i != std::string_view::npos && (vatText[i] == '+' || vatText[i] == '-'))
        ++i;
    if (i != std::string_view::npos && i < vatText.size() && vatText[i] == '.')
        ++i;
    if (i == std::string_view::npos || i >= vatText.size() || vatText[i] < '0' || vatText[i] > '9')
        return false;
    // The comparison is numeric, so "22" and "22.00" both match a rate of 22.
    return cardNumber(vatText) == rate;
}

VatChangeResult changeVatRate(const std::string &dataDirectory, int warehouse, const VatChange &change,
                              const RewriteHook &hook)
{
    const std::string mainFile = warehousePath(dataDirectory, warehouse);
    VatChangeResult result;
    Record changed(kRecordSize);
    rewriteWarehouse({mainFile, vatChangeScratchPath(dataDirectory), mainFile + ".bak"},
                     [&](const WarehouseBytes &old, RecordSink &sink) {
                         result.records = old.count;
                         // Runs of unchanged records go out as they are, in one piece.
                         std::size_t runStart = 0;
                         for (std::size_t i = 0; i < old.count; ++i) {
                             const std::uint8_t *record = old.record(i);
                             if (!carriesRate(storedText(record, vat), change.oldRate))
                                 continue;
                             // When two matching records are adjacent, this appends an empty run.
                             sink.append(old.record(runStart), i - runStart);
                             // One scratch record is reused for each change: the whole record is
                             // copied in, then only the VAT field is overwritten.
                             std::memcpy(changed.data(), record, kRecordSize);
                             changed.setRawText(vat.offset, vat.capacity, change.newRateText);
                             sink.append(changed.data(), 1);
                             runStart = i + 1;
                             ++result.changed;
                         }
                         // The records after the last match, or all of them when nothing matched,
                         // go out as one final run.
                         sink.append(old.record(runStart), old.count - runStart);
                     },
                     hook);
    return result;
}

} // namespace office::stock
