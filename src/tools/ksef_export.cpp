// The daily e-invoice routine from the command line: every VAT invoice and
// correction of a data directory's register (or those without a KSeF number
// yet), issued in a range of dates, kept in the e-invoice register and copied
// as FA(3) files into a folder, ready to be uploaded to the national
// e-invoice system; and the receipts (UPO) of what was sent, read back so each
// kept file gets its KSeF number.
#include "common/calendar.h"
#include "common/company.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ksef_register.h"
#include "invoicing/upo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace office;
using namespace office::invoice;

namespace {

int usage()
{
    // Prints both forms of the call; exit status 2 marks a wrong call.
    std::fprintf(stderr,
                 "Użycie: office-ksef KATALOG_DANYCH FOLDER_WYJŚCIOWY [--od RRRR-MM-DD] [--do RRRR-MM-DD] "
                 "[--bez-numeru]\n"
                 "        office-ksef KATALOG_DANYCH --upo PLIK_UPO...\n"
                 "Pierwsza postać zapisuje każdą fakturę VAT i fakturę korygującą rejestru (DANE/spis_fa.dat),\n"
                 "wystawioną w podanym okresie, jako e-fakturę FA(3), jeden plik na dokument; plik wysyłany\n"
                 "zostaje zachowany w DOKUMENTY/<identyfikator>/ i każdy następny eksport daje te same bajty.\n"
                 "--bez-numeru: tylko dokumenty, które nie mają jeszcze numeru KSeF.\n"
                 "Druga postać wczytuje potwierdzenia UPO i zapisuje numery KSeF dokumentów, których\n"
                 "zachowane pliki mają skrót podany w UPO.\n");
    return 2;
}

// A wrong argument: what is wrong, then how to call the tool.
int wrongArgument(const std::string &message)
{
    // The message comes first, then the usage text, and the status is 2.
    std::fprintf(stderr, "%s\n", message.c_str());
    return usage();
}

// "12/340" on a terminal while long work goes on.
bool showProgress(int done, int total)
{
    // Prints only when stderr is a terminal, on every 50th document and the last; "\r" rewrites
    // the same line. For 340 documents it shows 50, 100 … 300, then 340 with a newline. The result
    // is always true.
    if (::isatty(2) && (done % 50 == 0 || done == total))
        std::fprintf(stderr, "\r%d/%d%s", done, total, done == total ? "\n" : "");
    return true;
}

int importReceipts(const std::string &dataDirectory, const std::vector<std::string> &files)
{
    KsefRegister ksef(dataDirectory);
    const UpoImportSummary summary = importUpoFiles(ksef, files, showProgress);
    for (const std::string &refused : summary.refusedFiles)
        std::printf("Odrzucony plik %s\n", refused.c_str());
    for (const std::string &entry : summary.unmatched)
        std::printf("Bez dopasowania: %s\n", entry.c_str());
    for (const std::string &entry : summary.conflicts)
        std::printf("Sprzeczność: %s\n", entry.c_str());
    std::printf("%s\n", summary.countsLine().c_str());
    // Status 0 only when no file was refused, nothing was left unmatched and no conflict was
    // found; otherwise 1.
    return summary.refusedFiles.empty() && summary.unmatched.empty() && summary.conflicts.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    // At least a data directory and a second argument are needed.
    if (argc < 3 || std::strcmp(argv[1], "--help") == 0)
        return usage();
    const std::string dataDirectory = argv[1];
    // "--upo" in second place selects the receipt form, which needs at least one file after it.
    if (std::strcmp(argv[2], "--upo") == 0) {
        if (argc < 4)
            return usage();
        try {
            return importReceipts(dataDirectory, std::vector<std::string>(argv + 3, argv + argc));
        } catch (const IoError &error) {
            std::fprintf(stderr, "%s\n", error.what());
            return 1;
        }
    }
    const std::string output = argv[2];
    std::string from, to;
    bool withoutNumber = false;
    // Options start at the third argument; each date option takes the next argument as its value,
    // and a repeated option overwrites the earlier value.
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--bez-numeru") {
            withoutNumber = true;
            continue;
        }
        if (option != "--od" && option != "--do")
            return wrongArgument("Nieznany argument: " + option);
        if (i + 1 >= argc)
            return wrongArgument("Brak daty po " + option);
        const std::string value = argv[++i];
        if (!isCalendarDate(value))
            return wrongArgument("Po " + option + " ma być data z kalendarza RRRR-MM-DD, a jest: " + value);
        (option == "--od" ? from : to) = value;
    }
    // The dates are compared as text, which orders them correctly in the fixed-width form
    // RRRR-MM-DD that the check above requires.
    if (!from.empty() && !to.empty() && from > to)
        return wrongArgument("Okres jest pusty: --od " + from + " jest po --do " + to);
    // The output folder is checked before any register is read.
    if (!folderExists(output)) {
        std::fprintf(stderr, "Folder wyjściowy nie istnieje: %s\n", output.c_str());
        return 1;
    }
    try {
        const EInvoiceRegister documents = EInvoiceRegister::read(joinPath(dataDirectory, kDocumentFile));
        const CompanyData seller = readCompanyData(dataDirectory);
        KsefRegister ksef(dataDirectory);
        std::vector<std::size_t> chosen = documents.issued(from, to);
        if (withoutNumber) {
            const std::vector<std::size_t> open = withoutKsefNumber(documents, ksef);
            std::vector<std::size_t> both;
            // std::set_intersection needs both lists sorted in ascending order; the result keeps
            // only indices in both, in that order.
            std::set_intersection(chosen.begin(), chosen.end(), open.begin(), open.end(), std::back_inserter(both));
            chosen = std::move(both);
        }
        FolderDestination folder(output);
        const ExportSummary summary =
            exportEInvoices(chosen, documents, seller, currentUtcTimestamp(), folder, showProgress, &ksef);
        for (const std::string &refusal : summary.refusals)
            std::printf("%s\n", refusal.c_str());
        std::printf("%s\n", summary.countsLine().c_str());
        // Any refusal or a recorded failure makes the status 1, even when other documents were
        // written.
        return summary.refusals.empty() && summary.failure.empty() ? 0 : 1;
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
