// A warehouse of 100 000 stock cards (about 141 MB): building its list, an issue
// of one item on the card saved with the list rebuild, and sorting by name,
// each against copying the warehouse file in the same run. Prints
// "stock_list_100k ratio <x.xx>", "stock_move_100k ratio <x.xx>" and
// "stock_sort_100k ratio <x.xx>".
#include "measure.h"
#include "stock_warehouse.h"

#include "browser/list_builder.h"
#include "browser/record_lifecycle.h"
#include "browser/sorting.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "common/collation.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_card_holder.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace office;
using namespace office::stock;

namespace {

constexpr int kItems = 100000;
constexpr int kRounds = 5;

} // namespace

int main()
{
    int status = 0;
    try {
        const bench::TemporaryFolder dir("bench_stock");
        dir.makeDataFolders();
        const std::vector<Record> items = bench::stockWarehouse(kItems);
        const std::string mainFile = dir.file("DANE/spis_1.dat");
        const std::string listCopy = dir.file("DANE/sp_1.dat");
        const std::string plainCopy = dir.file("copy.dat");
        writeAllRecords(mainFile, items);

        const StockListTable table;

        ScriptedDialogs dialogs;
        MainSession session(stockProgramSetup(), dialogs, dir.path(), {"stock"});
        StockCardHolder card;
        RecordLifecycle life(session, card);
        if (!session.prepare(todayText()))
            throw std::runtime_error("the warehouse did not open");
        session.chooseWarehouse(1);
        if (!session.initialise())
            throw std::runtime_error("the warehouse did not open");
        // The list built as the program builds it: into the spare list, whose
        // memory the list before it leaves behind.
        const double list = bench::ratioToCopy(mainFile, plainCopy, kRounds, [&] {
            if (!session.buildList() || session.list().lines.size() != std::size_t(kItems))
                throw std::runtime_error("wrong line count");
        });
        // The card of an item in the middle: one unit issued (WZ) and the card
        // saved, the list rebuilt by the save.
        const double move = bench::ratioToCopy(mainFile, plainCopy, kRounds, [&] {
            life.open(kItems / 2);
            dialogs.answers.push_back(true);
            if (!card.move(-1, todayText()).empty() || !life.save())
                throw std::runtime_error("the issue was not saved");
        });
        if (dialogs.errorCount() != 0)
            throw std::runtime_error("a file error was reported");
        session.finish();

        // Each round sorts the unsorted warehouse, written anew before it.
        const auto collation = makePolishCollation();
        double copy = 1e9, sort = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            writeAllRecords(mainFile, items);
            copy = std::min(copy, bench::seconds([&] { bench::copyFile(mainFile, plainCopy); }));
            sort = std::min(sort, bench::seconds([&] {
                                sortMainFile(mainFile, dir.file("DANE/spis.bak"), kRecordSize,
                                             table.sortFields()[0], false, *collation);
                            }));
        }
        std::printf("stock_list_100k ratio %.2f\n", list);
        std::printf("stock_move_100k ratio %.2f\n", move);
        std::printf("stock_sort_100k ratio %.2f\n", sort / copy);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_stock: %s\n", error.what());
        status = 1;
    }
    return status;
}
