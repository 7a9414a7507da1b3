#pragma once

#include <cstddef>
#include <string>

namespace office {

enum class Program { Invoicing, Producers, Clients, Stock };

// The names of a program's own files, relative to the data directory
// (the list font: relative to the FONT folder of the start-up directory).
struct ProgramFiles {
    std::string mainFile;          // DANE/spis_xx.dat
    std::string listCopy;          // DANE/sp_xx.dat
    std::string categories;        // Admini/kategorie_xx.dat
    std::string counter;           // Admini/id_xx.dat
    std::string descriptionPrefix; // OPISY/opis_xx
    std::string listFont;          // fonty_xx_2007.dat
    std::size_t recordSize = 0;
};

// warehouse: 1..5 for the stock program; 0 gives the names before a choice
// (only the placeholder category file is meaningful then).
ProgramFiles programFiles(Program program, int warehouse = 0);

// Caption of the main window in data directory mode 1 or 2; empty for any other mode.
std::string mainCaption(Program program, int mode);

// The lock file name of a record: "<id>.f", "<id>.p", "<id>.k", "<warehouse>-<id>.m".
std::string lockFileName(Program program, int warehouse, const std::string &id);

// The program's help text in POMOC.
std::string helpFileName(Program program);

constexpr std::size_t kInvoiceRecordSize = 5773;
constexpr std::size_t kContactRecordSize = 1678;
constexpr std::size_t kStockRecordSize = 1407;

} // namespace office
