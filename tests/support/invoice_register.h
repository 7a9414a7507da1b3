#pragma once

// Documents of the register made up for tests, the benchmarks and trying the
// program by hand. Plain C++: the benchmarks include it as well.
#include "common/codepage.h"
#include "common/record_file.h"
#include "invoicing/invoice_items.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/invoice_record.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace office::testing {

struct InvoiceFields {
    int type = 1;           // 1..8
    int currency = 1;       // 1 PLN, 2 euro
    bool paid = false;
};

// A document with an identifier, its type, currency and payment, and the given
// text fields (field, UTF-8 value).
inline Record invoiceRecord(const std::string &id, InvoiceFields kind,
                            std::initializer_list<std::pair<invoice::Field, std::string>> fields = {})
{
    Record r(invoice::kRecordSize);
    r.setText(invoice::id.offset, invoice::id.capacity, id);
    r.setByte(invoice::kTyp, std::uint8_t(kind.type));
    r.setByte(invoice::kWaluta, std::uint8_t(kind.currency));
    r.setByte(invoice::kUregulowana, kind.paid ? 1 : 0);
    for (const auto &[field, value] : fields)
        r.setText(field.offset, field.capacity, value);
    return r;
}

// Document n (1-based) of a generated register: the eight types in turn; buyer,
// dates, payment (about a third paid) and currency (about a quarter in euro)
// spread over them independently; every fifth without an extension; one to
// three rows at 22 % computed as the card computes them, with their totals.
inline Record generatedInvoice(int n)
{
    static const char *const buyers[] = {"Przedsiębiorstwo Handlowe Żuraw", "Łódzkie Zakłady Mięsne",
                                         "Spółdzielnia Ogrodnicza Świt",   "Alfa-Bud s.c.",
                                         "Zakład Usług Ślusarskich Gęś",   "beta Hurtownia"};
    // A multiplicative hash, so that no two properties follow each other.
    const std::uint32_t h = std::uint32_t(n) * 2654435761u;
    const int type = 1 + (n - 1) % 8;
    const bool euro = (h >> 24) % 4 == 0;
    const bool paid = (h >> 20) % 3 == 0;
    const std::string count = std::to_string(n);
    auto twoDigits = [](unsigned v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    const std::string date = "2006-" + twoDigits(1 + (h >> 12) % 12) + "-" + twoDigits(1 + (h >> 16) % 28);
    Record r = invoiceRecord(
        count, {type, euro ? 2 : 1, paid},
        {{invoice::numer, std::to_string((n + 7) / 8)},
         {invoice::rozszerzenie, n % 5 == 0 ? "" : "2006"},
         {invoice::data, date},
         {invoice::nazwa1, std::string(buyers[(h >> 8) % 6]) + " nr " + count},
         {invoice::nazwa2, "ul. Piotrkowska " + std::to_string(n % 200 + 1)},
         {invoice::nazwa3, "90-" + std::to_string(100 + n % 900) + " Łódź"},
         {invoice::nip, "725-" + std::to_string(100 + n % 900) + "-00-" + std::to_string(10 + n % 90)},
         {invoice::konto, "PL 10 1020 3352 0000 " + std::to_string(1000 + n % 9000)},
         {invoice::datauslugi, date},
         {invoice::sposobzaplaty, n % 2 ? "przelew" : "gotówka"},
         {invoice::terminzaplaty, "14 dni"},
         {invoice::odbiorca, "Jan Kowalski"},
         {invoice::datazaplacenia, paid ? date : ""},
         {invoice::przelicznik, euro ? "4.00" : ""}});
    // The rows as the card computes them on Enter, the totals as its "Powrót" sets them.
    invoice::ItemGrid grid{};
    const int rows = 1 + n % 3;
    for (int row = 0; row < rows; ++row) {
        auto &cells = grid[std::size_t(row)];
        cells[invoice::kName] = utf8ToCp1250("Towar " + std::to_string(row + 1) + " do dokumentu " + count);
        cells[invoice::kQuantity] = std::to_string(row + 1);
        cells[invoice::kUnit] = "szt.";
        cells[invoice::kPrice] = std::to_string(10 + (n + row) % 90) + ".25";
        cells[invoice::kRate] = "22";
        invoice::enterRow(grid, row, invoice::PriceMode::Net, type);
    }
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < int(invoice::kStoredColumns); ++column)
            r.setRawText(invoice::itemOffset(std::size_t(column), std::size_t(row)), invoice::kItemCapacity,
                         grid[std::size_t(row)][std::size_t(column)]);
    if (const auto totals = invoice::computeTotals(grid, type).totals) {
        r.setRawText(invoice::netto.offset, invoice::netto.capacity, totals->netto);
        r.setRawText(invoice::vat.offset, invoice::vat.capacity, totals->vat);
        r.setRawText(invoice::brutto.offset, invoice::brutto.capacity, totals->brutto);
    }
    r.setText(invoice::rodzaje.offset, invoice::rodzaje.capacity,
              std::string(std::size_t(rows), '1') + std::string(10 - std::size_t(rows), '0'));
    return r;
}

// Writes a register of `count` generated documents, a block at a time.
inline void writeGeneratedRegister(const std::string &path, int count)
{
    auto file = RecordFile::create(path, invoice::kRecordSize);
    std::vector<Record> block;
    for (int n = 1; n <= count; ++n) {
        block.push_back(generatedInvoice(n));
        if (block.size() == 1000 || n == count) {
            file.writeMany(block);
            block.clear();
        }
    }
    file.close();
}

} // namespace office::testing
