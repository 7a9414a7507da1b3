// Builds the list of a 50 000-document register (about 289 MB) in the mode the
// program starts in and compares the time with copying the same file in the
// same run. Prints "invoice_list_50k ratio <x.xx>".
#include "file_copy.h"

#include "browser/list_builder.h"
#include "invoicing/invoice_list.h"
#include "support/invoice_register.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace office;

namespace {

constexpr int kDocuments = 50000;
constexpr int kRounds = 5;

double seconds(const std::function<void()> &run)
{
    // Each measure starts with no earlier writes still waiting for the disk.
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    std::string pattern = (fs::temp_directory_path() / "bench_invoice_list.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir(pattern);
    const std::string mainFile = (dir / "spis_fa.dat").string();
    const std::string listCopy = (dir / "sp_fa.dat").string();
    const std::string plainCopy = (dir / "copy.dat").string();
    int status = 0;
    try {
        testing::writeGeneratedRegister(mainFile, kDocuments);
        InvoiceListTable table;
        // As the window holds it: the list shown, and the one the next build fills.
        RecordList shown;
        RecordList spare;
        // Both read the whole file and write one of the same size over the file
        // the round before left; rounds alternate, the best of each counts.
        double copy = 1e9;
        double build = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            copy = std::min(copy, seconds([&] { bench::copyFile(mainFile, plainCopy); }));
            build = std::min(build, seconds([&] {
                                 buildList(spare, table, table.defaultMode(), mainFile, listCopy);
                                 std::swap(shown, spare);
                             }));
        }
        if (shown.lines.size() != std::size_t(kDocuments))
            throw std::runtime_error("wrong line count");
        std::printf("invoice_list_50k ratio %.2f\n", build / copy);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_invoice_list: %s\n", error.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return status;
}
