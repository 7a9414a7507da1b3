// The installation step that points a workstation at its data directory:
// writes Admini/siec.dat in the start-up directory. The programs themselves
// never write the network mode.
#include "common/codepage.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/share_check.h"
#include "common/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

using namespace office;

namespace {

int usage()
{
    std::fprintf(stderr,
                 "Użycie: office-network KATALOG_STARTOWY [--lokalny ŚCIEŻKA] [--sieciowy ŚCIEŻKA] "
                 "[--tryb 1|2] [--sprawdz]\n"
                 "Bez opcji pokazuje bieżące ustawienia. Tryb 1: dane lokalne, tryb 2: dane w "
                 "folderze sieciowym.\n"
                 "Ścieżki są zapisywane jako pełne. Folder, który nie istnieje, nie przyjmuje zapisu albo nie "
                 "jest przygotowany (scripts/prepare_data.sh), nie zostaje zapisany.\n"
                 "--sprawdz: sprawdza folder danych stanowiska (foldery, pliki, czy działają blokady).\n");
    return 2;
}

void show(const NetworkConfig &c)
{
    // The mode is cast to int for %d.
    std::printf("tryb: %d\nkatalog lokalny: %s\nkatalog sieciowy: %s\n", int(c.mode),
                c.localDirectory.c_str(), c.networkDirectory.c_str());
}

void print(const DataFolderCheck &check, std::FILE *to)
{
    for (const auto &line : check.lines) {
        // Any kind other than Ok or Warning is shown as an error.
        const char *mark = line.kind == DataFolderCheck::Line::Ok        ? "OK   "
                           : line.kind == DataFolderCheck::Line::Warning ? "UWAGA"
                                                                         : "BŁĄD ";
        std::fprintf(to, "  %s %s\n", mark, line.text.c_str());
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
        return usage();
    // The start directory is made absolute before the settings are read or written.
    const std::string start = absolutePath(argv[1]);
    try {
        // The current settings are read first, so options that are not given keep their stored
        // values.
        NetworkConfig config = resolveDataDirectory(start).config;
        bool verify = false;
        bool changed = false;
        bool localGiven = false;
        bool networkGiven = false;
        for (int i = 2; i < argc; ++i) {
            const std::string option = argv[i];
            if (option == "--sprawdz") {
                verify = true;
                continue;
            }
            // Every option except --sprawdz needs a value; a missing one ends with the usage text
            // and status 2.
            if (i + 1 >= argc)
                return usage();
            const std::string value = argv[++i];
            if (option == "--lokalny") {
                config.localDirectory = absolutePath(value);
                localGiven = true;
            } else if (option == "--sieciowy") {
                config.networkDirectory = absolutePath(value);
                networkGiven = true;
            } else if (option == "--tryb" && (value == "1" || value == "2")) {
                // '2' - '0' gives mode 2.
                config.mode = std::uint8_t(value[0] - '0');
            } else {
                return usage();
            }
            changed = true;
        }
        // With no options the settings are only shown and nothing is written.
        if (!changed && !verify) {
            show(config);
            return 0;
        }
        if (changed) {
            for (const std::string *path : {&config.localDirectory, &config.networkDirectory}) {
                // The limit of 200 is counted with utf8Length, in characters, not bytes.
                if (utf8Length(*path) > 200) {
                    std::fprintf(stderr, "Ścieżka dłuższa niż 200 znaków: %s\n", path->c_str());
                    return 2;
                }
            }
            // Mode 2 cannot be stored without a network folder.
            if (config.mode == 2 && config.networkDirectory.empty()) {
                std::fprintf(stderr, "Tryb 2 wymaga folderu sieciowego (--sieciowy ŚCIEŻKA).\n");
                return 2;
            }
            // A folder given now, or the one the new mode uses, must be ready for work:
            // a workstation pointed at anything else could not start.
            const bool checkNetwork = networkGiven || config.mode == 2;
            const bool checkLocal = localGiven || config.mode == 1;
            // An empty network folder is not checked; with mode 2 it was already refused above.
            // Giving --lokalny while the stored mode is 2 checks both folders.
            for (const auto &[check, path, what] :
                 {std::tuple{checkNetwork && !config.networkDirectory.empty(), config.networkDirectory, "sieciowy"},
                  std::tuple{checkLocal, config.localDirectory, "lokalny"}}) {
                if (!check)
                    continue;
                const DataFolderCheck result = checkDataFolder(path);
                if (!result.usable()) {
                    std::fprintf(stderr, "Folder %s %s nie nadaje się na dane; ustawienia nie zostały zmienione:\n",
                                 what, path.c_str());
                    print(result, stderr);
                    return 2;
                }
            }
            // The settings are written only after every check has passed, as a single record.
            writeAllRecords(networkConfigPath(start), {config.toRecord()});
            show(config);
        }
        if (verify) {
            // The check uses the settings as they now stand; a mode other than 1 or 2 falls back
            // to the start directory.
            const std::string dataDirectory = config.mode == 1   ? config.localDirectory
                                              : config.mode == 2 ? config.networkDirectory
                                                                 : start;
            std::printf("Sprawdzenie folderu danych %s:\n", dataDirectory.c_str());
            const DataFolderCheck result = checkDataFolder(dataDirectory);
            print(result, stdout);
            // A folder that fails the check gives status 1, even when new settings were written
            // above.
            if (!result.usable())
                return 1;
        }
        return 0;
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
