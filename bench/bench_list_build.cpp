// Builds the list of a 100 000-record contact base and compares the time with
// copying the same file in the same run. Prints "list_build_100k ratio <x.xx>".
#include "file_copy.h"

#include "browser/list_builder.h"
#include "common/record_file.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace office;

namespace {

constexpr int kRecords = 100000;
constexpr int kRounds = 7;

void writeBase(const std::string &path)
{
    std::vector<Record> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        Record r(contact::kRecordSize);
        const std::string n = std::to_string(i + 1);
        r.setText(contact::id.offset, contact::id.capacity, n);
        r.setText(contact::numer.offset, contact::numer.capacity, "K-" + n);
        r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, "Przedsiębiorstwo Handlowe Żuraw nr " + n);
        r.setText(contact::nazwa2.offset, contact::nazwa2.capacity, "Spółka z ograniczoną odpowiedzialnością");
        r.setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, "Łódź");
        r.setText(contact::telefon.offset, contact::telefon.capacity, "42 " + n);
        r.setText(contact::nip.offset, contact::nip.capacity, "725-00-" + n);
        records.push_back(std::move(r));
    }
    writeAllRecords(path, records);
}

} // namespace

int main()
{
    std::string pattern = (fs::temp_directory_path() / "bench_list_build.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir(pattern);
    const std::string mainFile = (dir / "spis_kl.dat").string();
    const std::string listCopy = (dir / "sp_kl.dat").string();
    const std::string plainCopy = (dir / "copy.dat").string();
    int status = 0;
    try {
        writeBase(mainFile);
        const ContactListTable table;
        std::size_t lines = 0;
        // Both read the whole file and write one of the same size over the file
        // the round before left. Rounds alternate, so both meet the same state of
        // the machine; the best round of each counts.
        double copy = 1e9;
        double build = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            copy = std::min(copy, bench::seconds([&] { bench::copyFile(mainFile, plainCopy); }));
            build = std::min(build, bench::seconds([&] { lines = buildList(table, 1, mainFile, listCopy).lines.size(); }));
        }
        if (lines != std::size_t(kRecords))
            throw std::runtime_error("wrong line count");
        std::printf("list_build_100k ratio %.2f\n", build / copy);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_list_build: %s\n", error.what());
        status = 1;
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return status;
}
