/*
 * Holds the Kp and Kw document rules apart from any window: each kind's texts and files, the
 * numbering record kept under a file lock, the fixed-size .kpw encoding of the grid, and the
 * amount arithmetic. Amounts may be typed with a comma or a point. They are aligned to a fixed
 * width and valued as shown, so the totals, the change and the printed words agree with the cells.
 * takeCashNumber advances the numbering by one, and storeNumbering replaces it with a typed one.
 */
#include "contacts/cash_document.h"

#include "common/amount_words.h"
#include "common/data_files.h"
#include "common/file_lock.h"
#include "common/files.h"
#include "common/record.h"

#include <algorithm>
#include <cmath>

namespace office::contact {

namespace {

constexpr CashKindTexts kReceipt = {"Dowód wpłaty",         "Dokument Kp", "Od kogo", "Dowód wpłaty KP nr ",
                                    "Od kogo :",            kReceiptCounterFile, kReceiptTextFile};
constexpr CashKindTexts kPayment = {"Dowód wypłaty",        "Dokument Kw", "Komu", "Dowód wypłaty KW nr ",
                                    "Komu :",               kPaymentCounterFile, kPaymentTextFile};

// The numbering record holds a 32-bit number at offset 0, then the extension text from offset 4.
constexpr std::size_t kNumberOffset = 0;
constexpr std::size_t kExtensionOffset = 4;

Record numberingRecord(const CashNumbering &numbering)
{
    Record record(CashNumbering::kSize);
    record.setInt32(kNumberOffset, numbering.number);
    record.setText(kExtensionOffset, CashNumbering::kExtensionCapacity, numbering.extension);
    return record;
}

CashNumbering numberingOf(const Record &record)
{
    return {record.int32(kNumberOffset), record.text(kExtensionOffset, CashNumbering::kExtensionCapacity)};
}

std::size_t cellOffset(int column, int row)
{
    // All titles come first, then all amounts, and each cell takes capacity plus one bytes. Column
    // 0 row 2 starts at 2*(capacity+1), and column 1 row 0 starts right after the last title.
    return std::size_t(column) * kCashRows * (kCashCellCapacity + 1) + std::size_t(row) * (kCashCellCapacity + 1);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string withPoints(std::string_view text)
{
    std::string result(text);
    // "12,50" becomes "12.50", so amounts typed with a decimal comma parse.
    std::replace(result.begin(), result.end(), ',', '.');
    return result;
}

} // namespace

const CashKindTexts &cashTexts(CashKind kind)
{
    return kind == CashKind::Payment ? kPayment : kReceipt;
}

std::string numberingPath(const std::string &dataDirectory, CashKind kind)
{
    return joinPath(dataDirectory, cashTexts(kind).numberingFile);
}

void ensureNumbering(const std::string &path)
{
    const Record initial = numberingRecord({});
    createIfMissing(path, std::string_view(reinterpret_cast<const char *>(initial.data()), initial.size()));
}

CashNumbering readNumbering(const std::string &path)
{
    return numberingOf(readLockedRecord(path, CashNumbering::kSize));
}

std::optional<CashNumbering> takeCashNumber(const std::string &path)
{
    std::optional<CashNumbering> taken;
    // The lock is held from the read to the write, so two callers cannot take the same number.
    const FileLock lock(path);
    Record record = lock.read(CashNumbering::kSize);
    const CashNumbering stored = numberingOf(record);
    // The stored number is returned and the file gets the next one. A number below
    // kFirstCashNumber or at kLastCashNumber leaves the file unchanged and returns nothing, so the
    // written number never exceeds kLastCashNumber.
    if (stored.number < kFirstCashNumber || stored.number >= kLastCashNumber)
        return taken;
    record.setInt32(kNumberOffset, stored.number + 1);
    lock.write(record);
    taken = stored;
    return taken;
}

NumberingChoice numberingFromTyped(std::string_view number, std::string_view extension)
{
    const std::string_view digits = trimmed(number);
    const bool allDigits =
        !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // readDigits holds a number of any length at the largest 64-bit value.
    const std::int64_t value = allDigits ? readDigits(digits) : 0;
    if (value < kFirstCashNumber || value > kLastCashNumber)
        return {std::nullopt, "Numer dokumentu musi być liczbą całkowitą od 1 do 2147483647."};
    CashNumbering numbering;
    numbering.number = std::int32_t(value);
    // The extension as the file will hold it: at most 10 characters.
    Record cut(CashNumbering::kSize);
    // Writing into a scratch record and reading it back cuts the extension exactly as storing
    // will.
    cut.setText(kExtensionOffset, CashNumbering::kExtensionCapacity, extension);
    numbering.extension = cut.text(kExtensionOffset, CashNumbering::kExtensionCapacity);
    return {numbering, {}};
}

void storeNumbering(const std::string &path, const CashNumbering &numbering)
{
    changeLockedRecord(path, CashNumbering::kSize, [&](Record &record) { record = numberingRecord(numbering); });
}

std::string encodeCashDocument(const CashGrid &grid)
{
    Record record(kCashDocumentSize);
    for (int row = 0; row < kCashRows; ++row) {
        record.setText(cellOffset(0, row), kCashCellCapacity, grid.titles[std::size_t(row)]);
        record.setText(cellOffset(1, row), kCashCellCapacity, grid.amounts[std::size_t(row)]);
    }
    return std::string(reinterpret_cast<const char *>(record.data()), record.size());
}

std::string wrongSizeNotice(const std::string &path, std::size_t size)
{
    return "Plik " + path + " nie jest dokumentem Kp/Kw: ma " + std::to_string(size) + " bajtów zamiast " +
           std::to_string(kCashDocumentSize) + ".\rDokument nie został wczytany.";
}

DecodedCashDocument decodeCashDocument(std::string_view bytes, const std::string &path)
{
    if (bytes.size() != kCashDocumentSize)
        return {std::nullopt, wrongSizeNotice(path, bytes.size())};
    const Record record(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    CashGrid grid;
    for (int column = 0; column < 2; ++column)
        for (int row = 0; row < kCashRows; ++row) {
            const std::size_t offset = cellOffset(column, row);
            // A cell whose first byte is greater than the capacity marks the file as damaged. The
            // first such cell, titles before amounts, is reported, and nothing is loaded.
            if (record.byte(offset) > kCashCellCapacity)
                return {std::nullopt, "Plik " + path + " jest uszkodzony: pole " +
                                          (column == 0 ? std::string("Tytułem") : std::string("Kwota")) +
                                          " w wierszu " + std::to_string(row + 1) + " ma długość " +
                                          std::to_string(record.byte(offset)) + " większą niż " +
                                          std::to_string(kCashCellCapacity) + " znaków.\rDokument nie został wczytany."};
            (column == 0 ? grid.titles : grid.amounts)[std::size_t(row)] = record.text(offset, kCashCellCapacity);
        }
    return {grid, {}};
}

std::string alignedAmount(std::string_view text)
{
    const std::string pointed = withPoints(text);
    const auto value = wholeNumber(trimmed(pointed));
    // An unparsable or zero amount is returned as typed, with only the comma changed. An empty
    // cell therefore stays empty, and a bad entry stays visible for printRefusal.
    if (!value || *value == 0)
        return pointed;
    return formatNumber(*value, kCashAmountWidth);
}

void alignAmounts(CashGrid &grid)
{
    for (auto &amount : grid.amounts)
        amount = alignedAmount(amount);
}

Amount cellValue(std::string_view text)
{
    const Amount value = numberValue(trimmed(withPoints(text)));
    // The value as the cell shows it once aligned, so the total is the sum of
    // the printed amounts.
    return numberValue(formatNumber(value, 0));
}

Amount cashTotal(const CashGrid &grid)
{
    Amount total = 0;
    for (const auto &amount : grid.amounts)
        total += cellValue(amount);
    return total;
}

std::optional<std::string> cashChange(std::string_view cash, Amount total)
{
    // With no cash typed, no change is shown; cash of blanks only is not empty and is valued.
    if (cash.empty())
        return std::nullopt;
    // The change is the cash minus the total, negative when too little was paid; e.g. 100 against
    // 87.50 gives 12.50.
    return formatNumber(cellValue(cash) - total, kCashAmountWidth);
}

std::string printRefusal(const CashGrid &aligned, Amount total)
{
    // The checks run in order: first a cell that is not a number (rows counted from 1), then a
    // negative total, then a total too large for words. An empty text allows printing.
    for (int row = 0; row < kCashRows; ++row) {
        const std::string_view cell = trimmed(aligned.amounts[std::size_t(row)]);
        if (!cell.empty() && !wholeNumber(cell))
            return "Kwota w wierszu " + std::to_string(row + 1) + " (\"" + std::string(cell) +
                   "\") nie jest liczbą.\rPopraw ją przed wydrukiem dokumentu.";
    }
    if (total < 0)
        return "Suma dokumentu jest ujemna (" + formatNumber(total, 0) + ").\rDokumentu nie można wydrukować.";
    if (!fitsInWords(total))
        return "Suma dokumentu jest zbyt duża, by zapisać ją słownie.\rDokumentu nie można wydrukować.";
    return {};
}

} // namespace office::contact
