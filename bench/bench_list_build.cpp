// Builds the list of a 100 000-record contact base and compares the time with
// copying the same file in the same run. Prints "list_build_100k ratio <x.xx>".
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
    try {
        const bench::TemporaryFolder dir("bench_list_build");
        const std::string mainFile = dir.file("spis_kl.dat");
        writeBase(mainFile);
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
