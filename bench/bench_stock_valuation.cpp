// Valuations and whole-warehouse tools on a warehouse of 100 000 stock cards
// (about 141 MB), each against copying the warehouse file in the same run:
// the on-screen valuation of the whole list, the inventory sheet laid out on
// the recording canvas, the VAT rate change with its backup and the clean-up.
// Prints "valuation_100k ratio <x.xx>", "inventory_sheet_100k ratio <x.xx>",
// "vat_change_100k ratio <x.xx>" and "cleanup_100k ratio <x.xx>".
#include "measure.h"
#include "stock_warehouse.h"

#include "browser/list_builder.h"
#include "browser/listed_records.h"
#include "common/record_file.h"
#include "common/recording_canvas.h"
#include "stock/cleanup.h"
#include "stock/inventory_sheet.h"
#include "stock/stock_list.h"
#include "stock/valuation.h"
#include "stock/vat_change.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace office;
using namespace office::stock;

namespace {

constexpr int kItems = 100000;
constexpr int kRounds = 5;

// The best time of `work` over the best time of copying `file`, with
// `prepare` run unmeasured before each round of the work.
template <typename Prepare, typename Work>
double ratioWithPreparation(const std::string &file, const std::string &copy, Prepare prepare, Work work)
{
    double copying = 1e9, working = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        copying = std::min(copying, bench::seconds([&] { bench::copyFile(file, copy); }));
        working = std::min(working, bench::seconds(work));
    }
    return working / copying;
}

} // namespace

int main()
{
    int status = 0;
    try {
        const bench::TemporaryFolder dir("bench_stock_valuation");
        dir.makeDataFolders();
        std::filesystem::create_directory(dir.file("REZERWACJA"));
        // VAT 23 on most items, 8 on some, exemption marks on others; a fifth
        // without stock.
        const std::vector<Record> items = bench::stockWarehouse(kItems, [](int i, Record &r) {
            if (i % 10 == 3)
                r.setText(vat.offset, vat.capacity, "      8.00");
            else if (i % 10 == 7)
                r.setText(vat.offset, vat.capacity, "zw");
            if (i % 5 == 0) {
                r.setText(stanilosciowy.offset, stanilosciowy.capacity, "        0.00");
                r.setText(stanwartosciowy.offset, stanwartosciowy.capacity, "        0.00");
            }
            r.setText(cena_zakupu.offset, cena_zakupu.capacity, "      9.99");
        });
        const std::string mainFile = dir.file("DANE/spis_1.dat");
        const std::string plainCopy = dir.file("copy.dat");
        writeAllRecords(mainFile, items);

        const StockListTable table;
        const RecordList list = buildList(table, 1, mainFile, dir.file("DANE/sp_1.dat"));
        if (list.lines.size() != std::size_t(kItems))
            throw std::runtime_error("wrong line count");

        const double valuation = bench::ratioToCopy(mainFile, plainCopy, kRounds, [&] {
            const ScreenValuation screen = screenValuation(
                [&](const RecordVisitor &visit) { forEachListedRecord(table, 1, list, mainFile, visit); },
                PriceKind::Purchase, list.lines.size());
            if (screen.lines.size() != std::size_t(kItems))
                throw std::runtime_error("wrong valuation");
        });

        InventorySheet sheet;
        sheet.kind = PriceKind::Purchase;
        sheet.date = "2026-12-31";
        const double inventory = bench::ratioToCopy(mainFile, plainCopy, kRounds, [&] {
            RecordingCanvas canvas;
            canvas.beginJob();
            printInventorySheet(canvas, CurrentFonts{}, CompanyData{}, sheet, [&](const RecordVisitor &visit) {
                forEachListedRecord(table, 1, list, mainFile, visit);
            });
            canvas.endJob();
            if (canvas.log()->pages < kItems / 35)
                throw std::runtime_error("wrong sheet");
        });

        // Each round turns 23 into 24 or back: the same items change every time.
        int round = 0;
        const double vatChange = ratioWithPreparation(mainFile, plainCopy, [] {}, [&] {
            const bool there = round++ % 2 == 0;
            const VatChange change{there ? Amount(23) : Amount(24), there ? "     24.00" : "     23.00"};
            if (changeVatRate(dir.path(), 1, change).changed != std::size_t(kItems / 10 * 8))
                throw std::runtime_error("wrong VAT change");
        });

        const double cleanup = ratioWithPreparation(
            mainFile, plainCopy, [&] { writeAllRecords(mainFile, items); },
            [&] {
                if (cleanWarehouse(dir.path(), 1).kept != std::size_t(kItems / 5 * 4))
                    throw std::runtime_error("wrong clean-up");
            });

        std::printf("valuation_100k ratio %.2f\n", valuation);
        std::printf("inventory_sheet_100k ratio %.2f\n", inventory);
        std::printf("vat_change_100k ratio %.2f\n", vatChange);
        std::printf("cleanup_100k ratio %.2f\n", cleanup);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_stock_valuation: %s\n", error.what());
        status = 1;
    }
    return status;
}
