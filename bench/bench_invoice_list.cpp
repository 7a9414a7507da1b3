// Builds the list of a 50 000-document register (about 289 MB) in the mode the
// program starts in, as the window does it (into the list before last), and
// compares the time with copying the same file in the same run. Prints
// "invoice_list_50k ratio <x.xx>".
#include "measure.h"

#include "browser/list_builder.h"
#include "invoicing/invoice_list.h"
#include "support/invoice_register.h"

#include <cstdio>
#include <utility>

using namespace office;

int main()
{
    constexpr int kDocuments = 50000;
    try {
        const bench::TemporaryFolder dir("bench_invoice_list");
        const std::string mainFile = dir.file("spis_fa.dat");
        testing::writeGeneratedRegister(mainFile, kDocuments);
        InvoiceListTable table;
        RecordList shown;
        RecordList spare;
        const double ratio = bench::ratioToCopy(mainFile, dir.file("copy.dat"), 5, [&] {
            buildList(spare, table, table.defaultMode(), mainFile, dir.file("sp_fa.dat"));
            std::swap(shown, spare);
        });
        if (shown.lines.size() != std::size_t(kDocuments))
            throw std::runtime_error("wrong line count");
        std::printf("invoice_list_50k ratio %.2f\n", ratio);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_invoice_list: %s\n", error.what());
        return 1;
    }
    return 0;
}
