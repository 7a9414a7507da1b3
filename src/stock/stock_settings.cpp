#include "stock/stock_settings.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/warehouse_names.h"
#include "stock/stock_documents.h"
#include "stock/stock_list.h"

namespace office {

void ensureStockFiles(const std::string &dataDirectory)
{
    ensureWarehouseNames(dataDirectory);
    stock::ensureDocumentCounters(dataDirectory);
    Record settings(kStockPrintSettingsSize);
    settings.setByte(0, 1);
    settings.setByte(1, 1);
    settings.setText(2, 80, "Spis z natury");
    settings.setText(83, 5, "35");
    createRecordFileIfMissing(joinPath(dataDirectory, "Admini/druk_mag.dat"), settings);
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
