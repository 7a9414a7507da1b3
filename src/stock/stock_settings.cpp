#include "stock/stock_settings.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/warehouse_names.h"
#include "stock/stock_list.h"

namespace office {

void ensureStockFiles(const std::string &dataDirectory)
{
    ensureWarehouseNames(dataDirectory);
    for (const char *kind : {"pz", "wz", "pw", "rw"}) {
        const std::string path = joinPath(dataDirectory, std::string("DANE/") + kind + ".dat");
        if (!fileExists(path)) {
            Record r(kStockDocumentCounterSize);
            r.setText(0, 10, "1");
            writeAllRecords(path, {r});
        }
    }
    const std::string printSettings = joinPath(dataDirectory, "Admini/druk_mag.dat");
    if (!fileExists(printSettings)) {
        Record r(kStockPrintSettingsSize);
        r.setByte(0, 1);
        r.setByte(1, 1);
        r.setText(2, 80, "Spis z natury");
        r.setText(83, 5, "35");
        writeAllRecords(printSettings, {r});
    }
}

ProgramSetup stockProgramSetup()
{
    ProgramSetup setup;
    setup.program = Program::Stock;
    setup.table = std::make_shared<StockListTable>();
    setup.prepareSettings = ensureStockFiles;
    return setup;
}

} // namespace office
