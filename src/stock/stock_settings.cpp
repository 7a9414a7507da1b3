#include "stock/stock_settings.h"

#include "common/files.h"
#include "common/record.h"
#include "common/warehouse_names.h"
#include "stock/stock_documents.h"
#include "stock/stock_list.h"

namespace office {

void ensureStockFiles(const std::string &dataDirectory)
{
    ensureWarehouseNames(dataDirectory);
    stock::ensureDocumentCounters(dataDirectory);
    const std::string printSettings = joinPath(dataDirectory, "Admini/druk_mag.dat");
    if (!fileExists(printSettings)) {
        Record r(kStockPrintSettingsSize);
        r.setByte(0, 1);
        r.setByte(1, 1);
        r.setText(2, 80, "Spis z natury");
        r.setText(83, 5, "35");
        createIfMissing(printSettings, r.content());
    }
}

ProgramSetup stockProgramSetup()
{
    static const StockListTable table;
    ProgramSetup setup;
    setup.program = Program::Stock;
    setup.table = &table;
    setup.prepareSettings = ensureStockFiles;
    return setup;
}

} // namespace office
