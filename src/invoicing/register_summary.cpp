/*
 * Adds up the net, VAT and gross amounts of the documents on a list by reading them back from the
 * register. Each list line is first expected at its recorded position. Lines whose position is
 * invalid, already claimed, or now holds another identifier are collected by identifier. A second
 * scan, run only when needed, looks for those. add() either converts a euro amount with its rate
 * or, when the rate is zero, keeps it apart in euro.
 */
#include "invoicing/register_summary.h"

#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/invoice_record.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace office::invoice {
namespace {

void add(RegisterSummary &summary, const std::uint8_t *record)
{
    ++summary.checked;
    const Amount net = numberValue(storedText(record, netto));
    const Amount tax = numberValue(storedText(record, vat));
    const Amount gross = numberValue(storedText(record, brutto));
    // Any currency byte other than 2 is summed as PLN, and the rate field is not read.
    if (record[kWaluta] != 2) {
        summary.netto += net;
        summary.vat += tax;
        summary.brutto += gross;
        return;
    }
    const Amount rate = numberValue(storedText(record, przelicznik));
    // A zero rate would turn the amounts into nothing, so they are kept in their own euro totals
    // instead.
    if (rate == 0) {
        ++summary.euroWithoutRate;
        summary.euroNetto += net;
        summary.euroVat += tax;
        summary.euroBrutto += gross;
        return;
    }
    summary.netto += net * rate;
    summary.vat += tax * rate;
    summary.brutto += gross * rate;
}

} // namespace

RegisterSummary summariseList(const std::string &registerPath, const RecordList &list)
{
    RegisterSummary summary;
    const RewriteLock reading(registerPath, RewriteLock::Use::Read);
    auto file = RecordFile::openForReading(registerPath, kRecordSize);
    // The list line expected at each record position (positions are 1-based).
    std::vector<int> lineAt(std::size_t(std::max(file.count(), 0)), -1);
    std::unordered_map<std::string, int> moved;
    for (std::size_t line = 0; line < list.positions.size(); ++line) {
        const int position = list.positions[line] - 1;
        // Only the first line claiming a position gets it. Later claimants and out-of-range
        // positions are looked up by identifier.
        if (position >= 0 && position < int(lineAt.size()) && lineAt[std::size_t(position)] < 0)
            lineAt[std::size_t(position)] = int(line);
        else
            moved.emplace(list.identifiers[line], int(line));
    }
    forEachRecordBytes(file, [&](int position, const std::uint8_t *record) {
        const int line = lineAt[std::size_t(position)];
        if (line < 0)
            return true;
        if (storedText(record, id) == list.identifiers[std::size_t(line)])
            add(summary, record);
        else
            moved.emplace(list.identifiers[std::size_t(line)], line);
        return true;
    });
    // The second scan stops as soon as every moved identifier has been found.
    if (!moved.empty()) {
        forEachRecordBytes(file, [&](int, const std::uint8_t *record) {
            if (moved.erase(std::string(storedText(record, id))))
                add(summary, record);
            return !moved.empty();
        });
    }
    // Identifiers still unmatched after both scans count as removed.
    summary.missing = int(moved.size());
    return summary;
}

SummaryTexts summaryTexts(const RegisterSummary &summary)
{
    SummaryTexts texts;
    texts.netto = formatNumber(summary.netto, 10) + " PLN";
    texts.vat = formatNumber(summary.vat, 10) + " PLN";
    texts.brutto = formatNumber(summary.brutto, 10) + " PLN";
    texts.checked = "Sprawdzono " + std::to_string(summary.checked) + " dokumentów";
    if (summary.euroWithoutRate > 0)
        texts.remarks.push_back("W tym dokumenty w euro bez przelicznika (" + std::to_string(summary.euroWithoutRate) +
                                "), nie wliczone: netto " + formatNumber(summary.euroNetto, 0) + ", vat " +
                                formatNumber(summary.euroVat, 0) + ", brutto " + formatNumber(summary.euroBrutto, 0) +
                                " EUR");
    if (summary.missing > 0)
        texts.remarks.push_back("Dokumentów z listy, których nie ma już w rejestrze: " +
                                std::to_string(summary.missing) + " (odśwież listę)");
    return texts;
}

} // namespace office::invoice
