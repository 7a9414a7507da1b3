// The boss's administration of a data directory from the command line: record
// locks (list, clear a stale one), backup and restore, lists for a spreadsheet.
#include "common/backup.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/numbers.h"
#include "common/program.h"
#include "common/record_lock.h"
#include "common/share_check.h"
#include "contacts/contact_csv.h"
#include "invoicing/invoice_csv.h"
#include "stock/stock_csv.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <unistd.h>

using namespace office;

namespace {

int usage()
{
    // Prints every command with its arguments; status 2 marks a wrong call.
    std::fprintf(stderr,
                 "Użycie:\n"
                 "  office-admin blokady FOLDER_DANYCH            blokady rekordów: od kiedy, czy program żyje\n"
                 "  office-admin zwolnij FOLDER_DANYCH NAZWA      usuwa porzuconą blokadę (np. 27.k)\n"
                 "  office-admin kopia FOLDER_DANYCH ARCHIWUM     kopia całego folderu danych (tar.zst)\n"
                 "  office-admin sprawdz-kopie ARCHIWUM           sprawdza kopię z jej spisem\n"
                 "  office-admin odtworz FOLDER_DANYCH ARCHIWUM [--bez-blokad]\n"
                 "                                                odtwarza kopię; obecny folder zostaje odłożony\n"
                 "  office-admin csv FOLDER_DANYCH LISTA PLIK [--separator ';'|','|tab]\n"
                 "                                                LISTA: klienci, producenci, faktury, magazyn1..magazyn5\n");
    return 2;
}

const char *holderText(HeldRecordLock::Holder holder)
{
    // Unknown, and any value not listed, falls through to the last text.
    switch (holder) {
    case HeldRecordLock::Holder::Alive: return "program pracuje";
    case HeldRecordLock::Holder::Gone: return "PORZUCONA (program zakończył się bez zwolnienia)";
    case HeldRecordLock::Holder::Unknown: break;
    }
    return "nie wiadomo (blokady plików nie działają)";
}

std::string ageText(std::time_t since)
{
    // A lock time in the future gives an age of 0. Under an hour only whole minutes are shown (59
    // s gives "0 min"); 5400 s gives "1 godz. 30 min"; 90061 s gives "1 dni".
    const long long seconds = std::max<long long>(0, std::time(nullptr) - since);
    if (seconds < 3600)
        return std::to_string(seconds / 60) + " min";
    if (seconds < 86400)
        return std::to_string(seconds / 3600) + " godz. " + std::to_string(seconds % 3600 / 60) + " min";
    return std::to_string(seconds / 86400) + " dni";
}

int listLocks(const std::string &data)
{
    const auto locks = listRecordLocks(data);
    // No locks is not an error: status 0.
    if (locks.empty()) {
        std::printf("Żaden rekord nie jest zablokowany.\n");
        return 0;
    }
    for (const HeldRecordLock &lock : locks)
        std::printf("%-12s %-36s od %s (%s)  %s\n", lock.name.c_str(), recordLockOwnerText(lock.name).c_str(),
                    lockTimeText(lock.since).c_str(), ageText(lock.since).c_str(), holderText(lock.holder));
    return 0;
}

int clearLock(const std::string &data, const std::string &name)
{
    // The name is checked before any path is built from it; a rejected name gives status 2 and
    // touches no file.
    if (!isRecordLockFileName(name)) {
        std::fprintf(stderr, "%s nie jest nazwą blokady rekordu (np. 27.k, 3-27.m).\n", name.c_str());
        return 2;
    }
    // The lock file is looked for in the trash folder of the data directory.
    switch (clearStaleRecordLock(joinPath(joinPath(data, kTrashFolder), name))) {
    case ClearOutcome::Cleared: std::printf("Porzucona blokada %s została usunięta.\n", name.c_str()); return 0;
    case ClearOutcome::Missing: std::printf("Blokady %s już nie ma.\n", name.c_str()); return 0;
    case ClearOutcome::HolderAlive:
        std::fprintf(stderr, "Blokady %s nie usunięto: program, który ją trzyma, nadal pracuje.\n", name.c_str());
        return 1;
    case ClearOutcome::LocksUnsupported:
        std::fprintf(stderr,
                     "Blokady %s nie usunięto: blokady plików nie działają w tym folderze, więc nie wiadomo, czy "
                     "program ją trzyma. Usuń plik ręcznie, gdy masz pewność.\n",
                     name.c_str());
        return 1;
    }
    // Reached only for a value outside the listed outcomes, which counts as a failure.
    return 1;
}

int backup(const std::string &data, const std::string &archive)
{
    // A line is printed each time the tens digit of the percentage changes. Because -1 / 10
    // truncates to 0, the same as 0 / 10, the first line appears at 10%.
    int shown = -1;
    const bool terminal = ::isatty(2);
    const auto entries = makeBackup(data, archive, [&](std::uint64_t done, std::uint64_t total) {
        // A total of zero counts as done.
        const int percent = total ? int(done * 100 / total) : 100;
        if (terminal && percent / 10 != shown / 10) {
            shown = percent;
            std::fprintf(stderr, "\rKopia: %d%%", percent);
        }
        return true;
    });
    // The byte count is the sum of the sizes of the archived entries.
    std::uint64_t bytes = 0;
    for (const auto &e : entries)
        bytes += e.size;
    // The carriage return puts the cursor back at the start of the progress line, so the summary
    // printed next goes over it.
    if (terminal)
        std::fprintf(stderr, "\r");
    std::printf("Kopia gotowa: %s (plików: %zu, bajtów: %llu).\n", archive.c_str(), entries.size(),
                static_cast<unsigned long long>(bytes));
    return 0;
}

int csv(const std::string &data, const std::string &list, const std::string &out, char separator)
{
    const std::vector<CsvColumn> *columns = nullptr;
    ProgramFiles files;
    // Each list selects its program's main file, record size and columns; "magazyn1" to "magazyn5"
    // take the warehouse number from the eighth character.
    if (list == "klienci" || list == "producenci") {
        files = programFiles(list == "klienci" ? Program::Clients : Program::Producers);
        columns = &contactCsvColumns();
    } else if (list == "faktury") {
        files = programFiles(Program::Invoicing);
        columns = &invoiceCsvColumns();
    } else if (list.size() == 8 && list.starts_with("magazyn") && list[7] >= '1' && list[7] <= '5') {
        files = programFiles(Program::Stock, list[7] - '0');
        columns = &stockCsvColumns();
    } else {
        return usage();
    }
    const std::size_t rows =
        exportMainFileCsv(joinPath(data, files.mainFile), files.recordSize, *columns, CsvFormat{separator}, out);
    // countedWords chooses the word form that fits the number of rows.
    std::printf("Zapisano %s do %s.\n", countedWords(rows, "wiersz", "wiersze", "wierszy").c_str(), out.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The program name is dropped, so args[0] is the command.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help")
        return usage();
    const std::string command = args[0];
    try {
        // Each command requires an exact number of arguments; any other count falls through to the
        // usage text at the end.
        if (command == "blokady" && args.size() == 2)
            return listLocks(absolutePath(args[1]));
        if (command == "zwolnij" && args.size() == 3)
            return clearLock(absolutePath(args[1]), args[2]);
        if (command == "kopia" && args.size() == 3)
            return backup(absolutePath(args[1]), absolutePath(args[2]));
        if (command == "sprawdz-kopie" && args.size() == 2) {
            // The archive path is used as given, not made absolute.
            const auto entries = verifyBackup(args[1]);
            std::printf("Kopia jest cała: %s ze spisem.\n",
                        countedWords(entries.size(), "plik zgodny", "pliki zgodne", "plików zgodnych").c_str());
            return 0;
        }
        // "--bez-blokad" is accepted only as the fourth argument; its presence is passed as
        // args.size() == 4.
        if (command == "odtworz" && (args.size() == 3 || (args.size() == 4 && args[3] == "--bez-blokad"))) {
            const auto result = restoreBackup(absolutePath(args[1]), absolutePath(args[2]), args.size() == 4);
            std::printf("Odtworzono %zu plików w %s.\n", result.files, absolutePath(args[1]).c_str());
            if (!result.setAside.empty())
                std::printf("Poprzedni folder danych odłożono jako %s.\n", result.setAside.c_str());
            return 0;
        }
        if (command == "csv" && (args.size() == 4 || args.size() == 6)) {
            char separator = ';';
            if (args.size() == 6) {
                // The separator is assigned inside the condition; a zero result from
                // csvSeparatorFromText, like any word other than "--separator", leads to the usage
                // text.
                if (args[4] != "--separator" || !(separator = csvSeparatorFromText(args[5])))
                    return usage();
            }
            return csv(absolutePath(args[1]), args[2], args[3], separator);
        }
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // An unknown command or a wrong number of arguments gives the usage text and status 2.
    return usage();
}
