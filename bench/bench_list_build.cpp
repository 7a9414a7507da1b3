// Builds the list of a 100 000-record contact base and compares the time with
// copying the same file in the same run. Prints "list_build_100k ratio <x.xx>".
#include "contact_base.h"
#include "measure.h"

#include "browser/list_builder.h"
#include "common/record_file.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace office;

namespace {

constexpr int kRecords = 100000;
constexpr int kRounds = 7;

} // namespace

int main()
{
    try {
        const bench::TemporaryFolder dir("bench_list_build");
        const std::string mainFile = dir.file("spis_kl.dat");
        bench::writeContactBase(mainFile, kRecords);
        const ContactListTable table;
        std::size_t lines = 0;
        const double ratio = bench::ratioToCopy(mainFile, dir.file("copy.dat"), kRounds, [&] {
            lines = buildList(table, 1, mainFile, dir.file("sp_kl.dat")).lines.size();
        });
        if (lines != std::size_t(kRecords))
            throw std::runtime_error("wrong line count");
        std::printf("list_build_100k ratio %.2f\n", ratio);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_list_build: %s\n", error.what());
        return 1;
    }
    return 0;
}
