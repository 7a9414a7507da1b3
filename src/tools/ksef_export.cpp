// The bookkeeper's monthly step: every VAT invoice and correction of a data
// directory's register, issued in a range of dates, written as FA(3) e-invoice
// files into a folder, ready to be uploaded to the national e-invoice system.
#include "common/calendar.h"
#include "common/company.h"
#include "common/files.h"
#include "common/io_error.h"
#include "invoicing/einvoice_export.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace office;
using namespace office::invoice;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "Użycie: office-ksef KATALOG_DANYCH FOLDER_WYJŚCIOWY [--od RRRR-MM-DD] [--do RRRR-MM-DD]\n"
                 "Zapisuje każdą fakturę VAT i fakturę korygującą rejestru (DANE/spis_fa.dat), wystawioną\n"
                 "w podanym okresie, jako e-fakturę FA(3), jeden plik na dokument.\n");
    return 2;
}

// A wrong argument: what is wrong, then how to call the tool.
int wrongArgument(const std::string &message)
{
    std::fprintf(stderr, "%s\n", message.c_str());
    return usage();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3 || std::strcmp(argv[1], "--help") == 0)
        return usage();
    const std::string dataDirectory = argv[1];
    const std::string output = argv[2];
    std::string from, to;
    for (int i = 3; i < argc; i += 2) {
        const std::string option = argv[i];
        if (option != "--od" && option != "--do")
            return wrongArgument("Nieznany argument: " + option);
        if (i + 1 >= argc)
            return wrongArgument("Brak daty po " + option);
        const std::string value = argv[i + 1];
        if (!isCalendarDate(value))
            return wrongArgument("Po " + option + " ma być data z kalendarza RRRR-MM-DD, a jest: " + value);
        (option == "--od" ? from : to) = value;
    }
    if (!from.empty() && !to.empty() && from > to)
        return wrongArgument("Okres jest pusty: --od " + from + " jest po --do " + to);
    if (!folderExists(output)) {
        std::fprintf(stderr, "Folder wyjściowy nie istnieje: %s\n", output.c_str());
        return 1;
    }
    try {
        const EInvoiceRegister documents = EInvoiceRegister::read(joinPath(dataDirectory, "DANE/spis_fa.dat"));
        const CompanyData seller = readCompanyData(dataDirectory);
        FolderDestination folder(output);
        const ExportSummary summary = exportEInvoices(documents.issued(from, to), documents, seller,
                                                      currentUtcTimestamp(), folder);
        for (const std::string &refusal : summary.refusals)
            std::printf("%s\n", refusal.c_str());
        std::printf("%s\n", summary.countsLine().c_str());
        return summary.refusals.empty() && summary.failure.empty() ? 0 : 1;
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
