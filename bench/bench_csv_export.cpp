// The CSV export of a 100 000-record contact base against copying the same file
// in the same run. Prints "csv_export_100k ratio <x.xx>".
#include "measure.h"

#include "browser/csv_export.h"
#include "common/record_file.h"
#include "contacts/contact_csv.h"
#include "contacts/contact_record.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace office;

int main()
{
    try {
        const bench::TemporaryFolder dir("bench_csv_export");
        const std::string mainFile = dir.file("spis_kl.dat");
        std::vector<Record> records;
        records.reserve(100000);
        // Seed 11 gives a different, but still repeatable, sequence of names from the benchmarks
        // seeded with 7.
        bench::Words words(11);
        for (int i = 0; i < 100000; ++i) {
            Record r(contact::kRecordSize);
            const std::string n = std::to_string(i + 1);
            r.setText(contact::id.offset, contact::id.capacity, n);
            r.setText(contact::numer.offset, contact::numer.capacity, "K-" + n);
            // Every name holds a semicolon and double quotes, characters that are special in CSV,
            // so how they are written is part of the measured time.
            r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, words(4) + "; \"" + words(3) + "\"");
            // A fixed text with non-ASCII Polish letters in every record.
            r.setText(contact::nazwa2.offset, contact::nazwa2.capacity, "Spółka z ograniczoną odpowiedzialnością");
            r.setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, words(3));
            r.setText(contact::adres.offset, contact::adres.capacity, "ul. " + words(3) + " " + n);
            r.setText(contact::telefon.offset, contact::telefon.capacity, "42 " + n);
            r.setText(contact::mail.offset, contact::mail.capacity, "biuro" + n + "@example.pl");
            r.setText(contact::personaliao.offset, contact::personaliao.capacity, words(2) + " " + words(3));
            r.setText(contact::bank.offset, contact::bank.capacity, "Bank " + words(2));
            r.setText(contact::konto.offset, contact::konto.capacity, "12 1020 1234 0000 0000 0000 " + n);
            r.setText(contact::nip.offset, contact::nip.capacity, "725-00-" + n);
            records.push_back(std::move(r));
        }
        writeAllRecords(mainFile, records);
        // Set inside the timed lambda, so after the rounds it holds the row count of the last
        // export.
        std::size_t rows = 0;
        // The ratio comes from 7 rounds, with the copy written to copy.dat and the export to
        // lista.csv.
        const double ratio = bench::ratioToCopy(mainFile, dir.file("copy.dat"), 7, [&] {
            // CsvFormat{} exports with the format's default settings and the contact column set.
            rows = exportMainFileCsv(mainFile, contact::kRecordSize, contactCsvColumns(), CsvFormat{},
                                     dir.file("lista.csv"));
        });
        // Each of the 100 000 records must give exactly one row, otherwise the run fails instead
        // of printing a ratio.
        if (rows != records.size())
            throw std::runtime_error("wrong row count");
        std::printf("csv_export_100k ratio %.2f\n", ratio);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_csv_export: %s\n", error.what());
        return 1;
    }
    return 0;
}
