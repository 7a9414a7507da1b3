// The installation step that points a workstation at its data directory:
// writes Admini/siec.dat in the start-up directory. The programs themselves
// never write the network mode.
#include "common/codepage.h"
#include "common/io_error.h"
#include "common/record_file.h"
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
                 "[--tryb 1|2]\n"
                 "Bez opcji pokazuje bieżące ustawienia. Tryb 1: dane lokalne, tryb 2: dane w "
                 "folderze sieciowym.\n");
    return 2;
}

void show(const NetworkConfig &c)
{
    std::printf("tryb: %d\nkatalog lokalny: %s\nkatalog sieciowy: %s\n", int(c.mode),
                c.localDirectory.c_str(), c.networkDirectory.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0)
        return usage();
    const std::string start = argv[1];
    try {
        NetworkConfig config = resolveDataDirectory(start).config;
        if (argc == 2) {
            show(config);
            return 0;
        }
        for (int i = 2; i < argc; i += 2) {
            if (i + 1 >= argc)
                return usage();
            const std::string option = argv[i];
            const std::string value = argv[i + 1];
            if (option == "--lokalny")
                config.localDirectory = value;
            else if (option == "--sieciowy")
                config.networkDirectory = value;
            else if (option == "--tryb" && (value == "1" || value == "2"))
                config.mode = std::uint8_t(value[0] - '0');
            else
                return usage();
        }
        for (std::string *path : {&config.localDirectory, &config.networkDirectory}) {
            if (utf8Length(*path) > 200) {
                std::fprintf(stderr, "Ścieżka dłuższa niż 200 znaków: %s\n", path->c_str());
                return 1;
            }
            while (path->size() > 1 && path->back() == '/')
                path->pop_back();
        }
        writeAllRecords(networkConfigPath(start), {config.toRecord()});
        show(config);
        return 0;
    } catch (const IoError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
