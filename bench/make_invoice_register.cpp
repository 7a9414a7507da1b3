// Writes a generated document register for trying the invoicing program by
// hand: make_invoice_register <data directory> [documents, 2000 by default].
// The register replaces DANE/spis_fa.dat; the identifier counter follows it.
#include "support/invoice_register.h"

#include "common/files.h"
#include "common/id_counter.h"
#include "common/io_error.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data directory> [documents]\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 2000;
    if (count < 1) {
        std::fprintf(stderr, "the number of documents must be at least 1\n");
        return 2;
    }
    try {
        office::testing::writeGeneratedRegister(office::joinPath(dir, "DANE/spis_fa.dat"), count);
        office::writeIdCounter(office::joinPath(dir, "Admini/id_fa.dat"), count + 1);
    } catch (const office::IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%d documents in %s/DANE/spis_fa.dat\n", count, dir.c_str());
    return 0;
}
