// Imports a receipt (UPO) of 10 000 entries into the e-invoice register of a
// data directory with 50 000 documents (about 289 MB) and 10 000 kept files:
// the receipt read and checked against its schema, every entry matched by
// hash and the register rewritten. Compared with copying the document register
// in the same run. Prints "upo_import_10k ratio <x.xx>".
#include "measure.h"

#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/invoice_record.h"
#include "invoicing/ksef.h"
#include "invoicing/ksef_register.h"
#include "invoicing/upo.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace office;
using namespace office::invoice;

namespace {

constexpr int kDocuments = 50000;
constexpr int kKept = 10000;
constexpr int kRounds = 5;
const std::string kNip = "7251000001";

Record document(int n)
{
    Record r(kRecordSize);
    const std::string number = std::to_string(n);
    r.setText(id.offset, id.capacity, number);
    r.setText(numer.offset, numer.capacity, number);
    r.setText(rozszerzenie.offset, rozszerzenie.capacity, "2026");
    r.setByte(kTyp, 1);
    r.setText(data.offset, data.capacity, "2026-03-05");
    r.setText(nazwa1.offset, nazwa1.capacity, "Przedsiębiorstwo Handlowe Żuraw nr " + number);
    return r;
}

// The 2000 blanks give each kept file over two thousand bytes, so hashing all 10 000 files reads
// more than 20 MB.
std::string keptXml(int n)
{
    return "<Faktura><Podmiot1><NIP>" + kNip + "</NIP></Podmiot1><Fa><P_1>2026-03-05</P_1><P_2>" +
           std::to_string(n) + "/2026</P_2>" + std::string(2000, ' ') + "</Fa></Faktura>";
}

// Written in binary mode. A failed open, a short write or a failed close each throw.
void writeText(const std::string &path, const std::string &text)
{
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path);
}

// n is printed as twelve zero-padded uppercase hex digits, so n = 6 gives "000000000006". The
// two-digit check is crc8 of the whole body printed in hex. Each buffer holds its digits plus the
// terminator.
std::string ksefNumber(int n)
{
    char hex[13];
    std::snprintf(hex, sizeof hex, "%012X", n);
    const std::string body = kNip + "-20260306-" + hex;
    char check[3];
    std::snprintf(check, sizeof check, "%02X", crc8(body));
    return body + "-" + check;
}

} // namespace

int main()
{
    try {
        const bench::TemporaryFolder folder("bench_upo_import");
        folder.makeDataFolders();
        const fs::path dir = folder.path();
        // Each kept document gets a subfolder named by its identifier, and its XML file is written
        // there.
        fs::create_directory(dir / "DOKUMENTY");
        const std::string mainFile = (dir / "DANE/spis_fa.dat").string();
        {
            // The inner block frees the 50 000 records once they are written.
            std::vector<Record> records;
            records.reserve(kDocuments);
            for (int i = 1; i <= kDocuments; ++i)
                records.push_back(document(i));
            writeAllRecords(mainFile, records);
        }
        // Every fifth document sent: its file kept and registered.
        std::string registerBytes;
        std::string receipt = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                              "<Potwierdzenie xmlns=\"http://upo.schematy.mf.gov.pl/KSeF/v4-3\">"
                              "<NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>"
                              "<NumerReferencyjnySesji>20260306-SE-9D5A28BFDA-47C899773E-5C</NumerReferencyjnySesji>"
                              "<Uwierzytelnienie><IdKontekstu><Nip>7251000001</Nip></IdKontekstu>"
                              "<SkrotDokumentuUwierzytelniajacego>kyqH+QUgP8ATWd/95IY632mP4uqibwG66Oqclq9+qno="
                              "</SkrotDokumentuUwierzytelniajacego></Uwierzytelnienie>"
                              "<NazwaStrukturyLogicznej>Schemat_FA(3)_v1-0E.xsd</NazwaStrukturyLogicznej>"
                              "<KodFormularza>FA (3)</KodFormularza>\n";
        // k from 0 to 9 999 gives n = 1, 6, …, 49 996, which is every fifth document and always
        // within 1 to 50 000.
        for (int k = 0; k < kKept; ++k) {
            const int n = 1 + 5 * k;
            const std::string xml = keptXml(n);
            KsefEntry e;
            e.identifier = std::to_string(n);
            e.type = 1;
            e.number = std::to_string(n) + "/2026";
            e.issueDate = "2026-03-05";
            e.sellerNip = kNip;
            e.fileName = "FV_" + std::to_string(n) + "_2026.xml";
            // The same hash goes into the register entry and into the receipt's SkrotDokumentu,
            // and it is computed from the exact text written to the file, so every receipt entry
            // has a matching entry and file.
            e.hash = sha256Base64(xml);
            fs::create_directory(dir / "DOKUMENTY" / e.identifier);
            writeText((dir / "DOKUMENTY" / e.identifier / e.fileName).string(), xml);
            const Record r = ksefRecord(e);
            // The records are appended back to back, so registerBytes is the whole register file's
            // image.
            registerBytes.append(reinterpret_cast<const char *>(r.data()), r.size());
            receipt += "<Dokument><NipSprzedawcy>" + kNip + "</NipSprzedawcy><NumerKSeFDokumentu>" + ksefNumber(n) +
                       "</NumerKSeFDokumentu><NumerFaktury>" + e.number +
                       "</NumerFaktury><DataWystawieniaFaktury>2026-03-05</DataWystawieniaFaktury>"
                       "<DataPrzeslaniaDokumentu>2026-03-06T11:05:40.841+01:00</DataPrzeslaniaDokumentu>"
                       "<DataNadaniaNumeruKSeF>2026-03-06T11:05:41.045+01:00</DataNadaniaNumeruKSeF>"
                       "<SkrotDokumentu>" + e.hash + "</SkrotDokumentu><TrybWysylki>Online</TrybWysylki></Dokument>\n";
        }
        receipt += "</Potwierdzenie>\n";
        const std::string registerPath = (dir / kKsefRegisterFile).string();
        const std::string receiptPath = (dir / "upo.xml").string();
        writeText(receiptPath, receipt);
        const std::string plainCopy = (dir / "copy.dat").string();

        // Both best times start at 1e9 seconds, so the first round always replaces them.
        double copy = 1e9, import = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            // Rewritten outside the timing before each round, so every import starts from entries
            // without numbers.
            writeText(registerPath, registerBytes); // no numbers yet
            copy = std::min(copy, bench::seconds([&] { bench::copyFile(mainFile, plainCopy); }));
            // The register is constructed after the rewrite and outside the timed call.
            KsefRegister ksef(dir.string());
            UpoImportSummary summary;
            import = std::min(import, bench::seconds([&] { summary = importUpoFiles(ksef, {receiptPath}); }));
            // Any round that stores a number other than kKept prints the summary's counts and
            // returns 1. TemporaryFolder still removes the folder on that return.
            if (summary.stored != kKept) {
                std::fprintf(stderr, "upo_import_10k: %s\n", summary.countsLine().c_str());
                return 1;
            }
        }
        // The ratio of the best import time to the best copy time: 0.9 s over 0.3 s prints 3.00.
        std::printf("upo_import_10k ratio %.2f\n", import / copy);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "upo_import_10k: %s\n", error.what());
        return 1;
    }
    return 0;
}
