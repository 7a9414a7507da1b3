/*
 * Maps each program to its file names, window caption, lock file name and help file. The stock
 * program also takes a warehouse number, which selects its files and prefixes its lock names.
 */
#include "common/program.h"

#include "common/data_files.h"

namespace office {

ProgramFiles programFiles(Program program, int warehouse)
{
    // All four path names are built from one suffix, so a program's files stay matched. Producers
    // use "pr" throughout, and warehouse 3 uses "3" with the list font fonty_3_2006.dat.
    auto make = [](const std::string &suffix, const std::string &font, std::size_t size) {
        return ProgramFiles{mainFileOf(suffix),       listCopyOf(suffix), categoriesFileOf(suffix),
                            counterFileOf(suffix),    descriptionPrefixOf(suffix), font, size};
    };
    switch (program) {
    case Program::Invoicing:
        return make("fa", "fonty_fa_2006.dat", kInvoiceRecordSize);
    case Program::Producers:
        return make("pr", "fonty_pr_2007.dat", kContactRecordSize);
    case Program::Clients:
        return make("kl", "fonty_kl_2007.dat", kContactRecordSize);
    case Program::Stock:
        break;
    }
    // A stock number outside 1..5 returns empty names, except for the placeholder category file
    // and the stock record size.
    if (warehouse < 1 || warehouse > 5) {
        ProgramFiles files;
        files.categories = kPlaceholderCategoriesFile;
        files.recordSize = kStockRecordSize;
        return files;
    }
    const std::string n = std::to_string(warehouse);
    return make(n, "fonty_" + n + "_2006.dat", kStockRecordSize);
}

std::string mainCaption(Program program, int mode)
{
    const char *name = "";
    switch (program) {
    case Program::Invoicing: name = "Fakturowanie"; break;
    case Program::Producers: name = "Producenci"; break;
    case Program::Clients: name = "Klienci"; break;
    case Program::Stock: name = "Magazyn"; break;
    }
    if (mode == 1)
        return std::string(name) + " - bazy lokalne";
    if (mode == 2)
        return std::string(name) + " - bazy sieciowe";
    return {};
}

std::string lockFileName(Program program, int warehouse, const std::string &id)
{
    switch (program) {
    case Program::Invoicing: return id + ".f";
    case Program::Producers: return id + ".p";
    case Program::Clients: return id + ".k";
    case Program::Stock: break;
    }
    // Stock lock names carry the warehouse, so the same id in two warehouses gets two different
    // locks: warehouse 3 with id A12 gives 3-A12.m.
    return std::to_string(warehouse) + "-" + id + ".m";
}

std::string helpFileName(Program program)
{
    switch (program) {
    case Program::Invoicing: return kInvoicingHelpFile;
    case Program::Producers:
    case Program::Clients: return kContactHelpFile;
    case Program::Stock: break;
    }
    return kStockHelpFile;
}

} // namespace office
