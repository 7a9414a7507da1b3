/*
 * Supplies the stock program's start-up description: the stock list table, its CSV columns and a
 * settings step that creates the shared stock files in the data directory.
 */
#include "stock/stock_settings.h"
#include "stock/stock_csv.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/warehouse_names.h"
#include "stock/inventory_sheet.h"
#include "stock/stock_documents.h"
#include "stock/stock_list.h"

namespace office {

void ensureStockFiles(const std::string &dataDirectory)
{
    ensureWarehouseNames(dataDirectory);
    stock::ensureDocumentCounters(dataDirectory);
    stock::ensureInventorySettings(dataDirectory);
}

ProgramSetup stockProgramSetup()
{
    ProgramSetup setup;
    setup.program = Program::Stock;
    setup.table = std::make_shared<StockListTable>();
    setup.csvColumns = &stockCsvColumns();
    // Stored as a function of the data directory and not called here.
    setup.prepareSettings = ensureStockFiles;
    return setup;
}

} // namespace office
