// The installation step that names the five warehouses: the programs only read
// DANE/produkty.dat, so the names are given here, in the data directory.
#include "common/io_error.h"
#include "common/warehouse_names.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace office;

namespace {

// Writes the usage text to standard error and returns 2. main returns 2 for every malformed
// command line, and 1 for refused names and I/O errors.
int usage()
{
    std::fprintf(stderr,
                 "Użycie: office-warehouses KATALOG_DANYCH [--1 NAZWA] … [--5 NAZWA]\n"
                 "Bez opcji pokazuje nazwy pięciu magazynów; --N NAZWA nadaje nazwę magazynowi N "
                 "(do 40 znaków), pusta NAZWA ją usuwa.\n");
    return 2;
}

// Numbers the names from 1, so the printed numbers match the --1 to --5 options rather than vector
// indices.
void show(const std::vector<std::string> &names)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        std::printf("%zu: %s\n", i + 1, names[i].c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
        return usage();
    const std::string data = argv[1];
    try {
        // Runs before the read and before any option is checked, so even a plain listing goes
        // through it.
        ensureWarehouseNames(data);
        std::vector<std::string> names = readWarehouseNames(data);
        if (argc == 2) {
            show(names);
            return 0;
        }
        // Options are taken in pairs, and a later pair for the same warehouse overwrites an
        // earlier one. Nothing is written unless every pair passes, since usage() or a refusal
        // returns before writeWarehouseNames.
        for (int i = 2; i < argc; i += 2) {
            const std::string option = argv[i];
            if (i + 1 >= argc || option.size() != 3 || option.compare(0, 2, "--") != 0 || option[2] < '1' ||
                option[2] > '5')
                return usage();
            const std::string name = argv[i + 1];
            if (const std::string refusal = warehouseNameRefusal(name); !refusal.empty()) {
                std::fprintf(stderr, "%s\n", refusal.c_str());
                return 1;
            }
            // The option's digit becomes an index: "--3" gives '3' - '1' = 2, the third name.
            names[std::size_t(option[2] - '1')] = name;
        }
        writeWarehouseNames(data, names);
        show(names);
        return 0;
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
