// Sorting and filtering a base of 100 000 contacts, each against copying the
// same main file in the same run.
#include "measure.h"

#include "browser/list_builder.h"
#include "browser/sorting.h"
#include "common/record_file.h"
#include "contacts/contact_filter.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"
#include "common/collation.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>

using namespace office;
namespace fs = std::filesystem;

namespace {

// Builds count contacts with a seed-7 sequence of names and derived phone, nip, date and category
// values, so every run sorts and filters the same data.
std::vector<Record> generateBase(int count)
{
    bench::Words word(7);
    std::vector<Record> records;
    records.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        Record r(contact::kRecordSize);
        r.setText(contact::id.offset, contact::id.capacity, std::to_string(i + 1));
        r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, word(3) + " " + word(4) + " sp. z o.o.");
        r.setText(contact::nazwa2.offset, contact::nazwa2.capacity, word(5));
        r.setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, word(2));
        // House numbers repeat every 200 records.
        r.setText(contact::adres.offset, contact::adres.capacity, "ul. " + word(3) + " " + std::to_string(i % 200));
        r.setText(contact::telefon.offset, contact::telefon.capacity, std::to_string(500000000 + i));
        // Computed in long long: i = 2 gives nip 1000015838.
        r.setText(contact::nip.offset, contact::nip.capacity, std::to_string(1000000000LL + i * 7919LL));
        // The year runs from 2010 to 2024, the month from 01 to 09 and the day from 10 to 19: i =
        // 23 gives "2018-06-13".
        r.setText(contact::data.offset, contact::data.capacity,
                  "20" + std::to_string(10 + i % 15) + "-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10));
        // Each record gets exactly one of 20 category flags, chosen by i % 20.
        r.setFlag(contact::kCategories + std::size_t(i % 20), true);
        records.push_back(std::move(r));
    }
    return records;
}

// Times one call on steady_clock, which does not jump when the wall clock is changed.
template <typename F> double seconds(F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of a few runs, to keep out what the machine did meanwhile.
template <typename F> double best(int runs, F &&work)
{
    // Starts high, so the first run's time replaces it.
    double t = 1e9;
    for (int i = 0; i < runs; ++i)
        t = std::min(t, seconds(work));
    return t;
}

} // namespace

int main()
{
    // The process id in the folder name keeps concurrent runs from sharing files.
    const fs::path dir = fs::temp_directory_path() / ("bench_sort_filter_" + std::to_string(::getpid()));
    fs::create_directories(dir / "DANE");
    const std::string main = (dir / "DANE/spis_kl.dat").string();
    const std::vector<Record> base = generateBase(100000);
    writeAllRecords(main, base);

    const double copy = best(5, [&] {
        bench::copyFile(main, (dir / "DANE/copy.dat").string());
    });

    const ContactListTable table;
    const auto collation = makePolishCollation();
    double sortTime = 1e9;
    for (int i = 0; i < 5; ++i) {
        // Writing the unsorted base again before each round, outside the timed part, keeps every
        // round sorting the same input.
        writeAllRecords(main, base);
        sortTime = std::min(sortTime, seconds([&] {
            // Sorts by the table's first sort field with Polish collation; the file saved before
            // sorting goes to spis.bak.
            sortMainFile(main, (dir / "DANE/spis.bak").string(), contact::kRecordSize, table.sortFields()[0],
                         false, *collation);
        }));
    }

    // The filter combines category 3, the town text "ko" and dates from 2012-01-01 to 2020-12-31.
    ContactFilterValues values;
    values.categories[3] = true;
    values.town = "ko";
    values.useDates = true;
    values.fromDate = "2012-01-01";
    values.toDate = "2020-12-31";
    const RecordFilter filter = makeContactFilter(values, dir.string(), "OPISY/opis_kl");
    const double filterTime = best(5, [&] {
        // The filter is timed as a list build over the whole base, the best of 5 runs.
        buildList(table, 1, main, (dir / "DANE/sp_kl.dat").string(), filter);
    });

    // Raw seconds go to stderr, keeping stdout to the two ratio lines.
    std::fprintf(stderr, "copy %.4f sort %.4f filter %.4f\n", copy, sortTime, filterTime);
    std::printf("sort_100k ratio %.2f\n", sortTime / copy);
    std::printf("filter_100k ratio %.2f\n", filterTime / copy);
    // The folder is removed only when main reaches this line.
    fs::remove_all(dir);
    return 0;
}
