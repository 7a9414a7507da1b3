// What invoicing does with the files around its register, each compared with
// copying the file it reads in the same run:
// - "register_summary_50k": the summary of a list of 50 000 documents, against
//   the register (about 289 MB);
// - "payment_check_50k": the search for an unpaid document of a buyer who has
//   none, so the whole register is read, against the register;
// - "invoice_stock_save_100k": saving an invoice of ten rows taken from a
//   warehouse of 100 000 stock cards (about 141 MB), the stock moves and the
//   writing of the document, without the list rebuild, against the warehouse.
#include "measure.h"

#include "common/record_file.h"
#include "invoicing/invoice_card.h"
#include "invoicing/invoice_list.h"
#include "invoicing/payment_control.h"
#include "invoicing/register_summary.h"
#include "invoicing/stock_moves.h"
#include "stock/stock_record.h"
#include "support/invoice_register.h"

#include <cstdio>
#include <filesystem>

using namespace office;
using namespace office::invoice;

namespace {

constexpr int kDocuments = 50000;
constexpr int kCards = 100000;
constexpr int kRounds = 5;

Record stockCard(int n)
{
    Record r(stock::kRecordSize);
    const std::string number = std::to_string(n);
    r.setText(stock::id.offset, stock::id.capacity, number);
    r.setText(stock::nazwa1.offset, stock::nazwa1.capacity, "Wkręt do drewna " + number);
    r.setText(stock::nazwa2.offset, stock::nazwa2.capacity, "szt.");
    r.setText(stock::cena.offset, stock::cena.capacity, "      0.35");
    r.setText(stock::netto1.offset, stock::netto1.capacity, "      0.50");
    r.setText(stock::vat.offset, stock::vat.capacity, "22");
    r.setText(stock::stanilosciowy.offset, stock::stanilosciowy.capacity, "   100000.00");
    r.setByte(stock::kRodzaj, stock::kGoods);
    return r;
}

void writeWarehouse(const std::string &path)
{
    auto file = RecordFile::create(path, stock::kRecordSize);
    std::vector<Record> block;
    for (int n = 1; n <= kCards; ++n) {
        block.push_back(stockCard(n));
        if (block.size() == 1000 || n == kCards) {
            file.writeMany(block);
            block.clear();
        }
    }
}

} // namespace

int main()
{
    try {
        const bench::TemporaryFolder dir("bench_invoice_links");
        std::filesystem::create_directory(dir.file("DANE"));
        const std::string registerFile = dir.file("DANE/spis_fa.dat");
        testing::writeGeneratedRegister(registerFile, kDocuments);
        InvoiceListTable table;
        const RecordList list = buildList(table, table.defaultMode(), registerFile, dir.file("DANE/sp_fa.dat"));

        RegisterSummary summary;
        const double summaryRatio = bench::ratioToCopy(registerFile, dir.file("copy.dat"), kRounds,
                                                       [&] { summary = summariseList(registerFile, list); });
        if (summary.checked != kDocuments)
            throw std::runtime_error("the summary missed documents");
        std::printf("register_summary_50k ratio %.2f\n", summaryRatio);

        bool found = true;
        const double checkRatio = bench::ratioToCopy(registerFile, dir.file("copy.dat"), kRounds, [&] {
            found = findUnpaidDocument(registerFile, "Nabywca bez zaległości", "", "").has_value();
        });
        if (found)
            throw std::runtime_error("an unpaid document of nobody");
        std::printf("payment_check_50k ratio %.2f\n", checkRatio);

        const std::string warehouse = dir.file("DANE/spis_1.dat");
        writeWarehouse(warehouse);
        InvoiceCard card;
        card.type = 1;
        card.kinds = "1111111111";
        for (std::size_t row = 0; row < kRows; ++row) {
            card.items[row][kName] = "Wkręt";
            card.links[kMagazyn][row] = "spis_1.dat";
            // Cards spread over the whole warehouse, the last one at its end.
            card.links[kTowar][row] = std::to_string((int(row) + 1) * (kCards / int(kRows)));
        }
        Record buffer(kRecordSize);
        int quantity = 0;
        const double saveRatio = bench::ratioToCopy(warehouse, dir.file("copy.dat"), kRounds, [&] {
            ++quantity;
            for (auto &row : card.items)
                row[kQuantity] = std::to_string(quantity);
            const StockOutcome outcome = takeStockForSave(dir.file(""), card, "2024-03-05");
            if (!outcome.problems.empty())
                throw std::runtime_error(outcome.notice());
            PodstawDoPliku(card, buffer, false);
            auto file = RecordFile::open(registerFile, kRecordSize);
            file.seek(kDocuments - 1);
            file.write(buffer);
        });
        const Record last = readRecordAt(warehouse, stock::kRecordSize, kCards - 1);
        if (last.text(stock::stanilosciowy.offset, stock::stanilosciowy.capacity) !=
            "    " + std::to_string(100000 - quantity) + ".00")
            throw std::runtime_error("the stock did not move as saved");
        std::printf("invoice_stock_save_100k ratio %.2f\n", saveRatio);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_invoice_links: %s\n", error.what());
        return 1;
    }
    return 0;
}
