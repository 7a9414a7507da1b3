// A backup of a data folder with 100 000 contacts, 100 000 stock cards and
// 50 000 invoices, against copying the same files in the same run.
// Prints "backup_100k ratio <x.xx>".
#include "measure.h"
#include "stock_warehouse.h"

#include "common/backup.h"
#include "common/record_file.h"
#include "contacts/contact_record.h"
#include "support/invoice_register.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace office;

namespace {

// Each time below is the fastest of three rounds, so a round slowed by other work on the machine
// does not set the result.
constexpr int kRounds = 3;

// Fills `count` contact records with an id, name, town, address and nip, then writes them all in
// one call after the loop.
void writeContacts(const std::string &path, int count)
{
    std::vector<Record> records;
    records.reserve(std::size_t(count));
    // A fixed seed gives the same sequence of syllables, and so the same names, in every run.
    bench::Words words(7);
    for (int i = 0; i < count; ++i) {
        Record r(contact::kRecordSize);
        // The number is 1-based: i = 0 gives id "1", address ending in " 1" and nip "725-00-1".
        const std::string n = std::to_string(i + 1);
        r.setText(contact::id.offset, contact::id.capacity, n);
        r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, words(4) + " " + words(3));
        r.setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, words(3));
        r.setText(contact::adres.offset, contact::adres.capacity, "ul. " + words(3) + " " + n);
        r.setText(contact::nip.offset, contact::nip.capacity, "725-00-" + n);
        records.push_back(std::move(r));
    }
    writeAllRecords(path, records);
}

} // namespace

int main()
{
    try {
        const bench::TemporaryFolder dir("bench_backup");
        const std::string data = dir.file("biuro");
        // The data folder gets the layout of a real one, but only DANE receives files.
        std::filesystem::create_directory(data);
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI", "DOKUMENTY"})
            std::filesystem::create_directory(data + "/" + folder);
        // Three files, the count the archive check after the rounds compares against.
        const std::vector<std::string> files = {data + "/DANE/spis_kl.dat", data + "/DANE/spis_1.dat",
                                                data + "/DANE/spis_fa.dat"};
        writeContacts(files[0], 100000);
        writeAllRecords(files[1], bench::stockWarehouse(100000));
        office::testing::writeGeneratedRegister(files[2], 50000);
        // Created before the rounds, so the plain copies have a folder to land in.
        std::filesystem::create_directory(dir.file("kopie"));

        // Both start high, so the first round's time replaces them through std::min.
        double copying = 1e9, working = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            copying = std::min(copying, bench::seconds([&] {
                // The baseline copies each file to its index under kopie, so the three files go to
                // kopie/0, kopie/1 and kopie/2.
                for (std::size_t i = 0; i < files.size(); ++i)
                    bench::copyFile(files[i], dir.file("kopie/" + std::to_string(i)));
            }));
            working = std::min(working, bench::seconds([&] { makeBackup(data, dir.file("kopia.tar.zst")); }));
        }
        // An archive whose verified entry count differs from the three written files throws, so no
        // ratio is printed and main returns 1.
        if (verifyBackup(dir.file("kopia.tar.zst")).size() != files.size())
            throw std::runtime_error("wrong file count in the archive");
        // The backup time over the copy time: for example 0.90 s against 0.30 s prints 3.00.
        std::printf("backup_100k ratio %.2f\n", working / copying);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_backup: %s\n", error.what());
        return 1;
    }
    return 0;
}
