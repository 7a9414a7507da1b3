/*
 * Checks whether a folder can serve as the shared data folder, collecting one line per finding:
 * existence, writability, the expected subfolders, the network file, and whether file locks work.
 * Errors make usable() false; lock problems are only warnings, so a folder without locks still
 * passes. A missing folder ends the check after its one error.
 */
#include "common/share_check.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/lock_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <unistd.h>

namespace office {

const std::vector<std::string> &dataFolderNames()
{
    // Built once, on first use; checkDataFolder requires each of these subfolders to exist.
    static const std::vector<std::string> names = {"Admini",  "DANE",      "KOSZ",       "OPISY",  "POMOC",
                                                   "OBRAZKI", "DOKUMENTY", "REZERWACJA", "Koperty"};
    return names;
}

std::string absolutePath(const std::string &path)
{
    std::error_code error;
    // When the absolute path cannot be formed, the path is kept as given; either way it is
    // normalised and trailing slashes are dropped, so "/srv/dane/" becomes "/srv/dane" while "/"
    // stays.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool DataFolderCheck::usable() const
{
    return std::none_of(lines.begin(), lines.end(), [](const Line &l) { return l.kind == Line::Error; });
}

DataFolderCheck checkDataFolder(const std::string &path)
{
    DataFolderCheck check;
    auto add = [&](DataFolderCheck::Line::Kind kind, std::string text) { check.lines.push_back({kind, std::move(text)}); };
    using Line = DataFolderCheck::Line;
    if (!folderExists(path)) {
        add(Line::Error, "folder " + path + " nie istnieje lub nie jest dostępny (czy udział jest zamontowany?)");
        return check;
    }
    add(Line::Ok, "folder " + path + " istnieje");
    // A uniquely named file shows that writing works without touching any data file; it is deleted
    // at once.
    std::string probe = joinPath(path, ".proba_zapisu.XXXXXX");
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        add(Line::Error, "w folderze " + path + " nie można zapisywać: " + describeErrno(errno));
    } else {
        ::close(fd);
        ::unlink(probe.c_str());
        add(Line::Ok, "w folderze można zapisywać");
    }
    std::vector<std::string> missing;
    for (const std::string &folder : dataFolderNames())
        if (!folderExists(joinPath(path, folder)))
            missing.push_back(folder);
    if (missing.empty()) {
        add(Line::Ok, "są wszystkie foldery danych");
    } else {
        std::string names;
        // The names are joined with commas: KOSZ and OPISY missing gives "KOSZ, OPISY".
        for (const std::string &m : missing)
            names += (names.empty() ? "" : ", ") + m;
        add(Line::Error, "brak folderów: " + names + " (przygotuj folder poleceniem scripts/prepare_data.sh " + path +
                             ")");
    }
    if (fileExists(joinPath(path, kNetworkFile)))
        add(Line::Ok, "jest plik Admini/siec.dat, którego szukają stanowiska");
    else
        add(Line::Error, "brak pliku Admini/siec.dat, którego szukają stanowiska: każde uruchomienie zgłosiłoby "
                         "niedostępny serwer (przygotuj folder poleceniem scripts/prepare_data.sh " +
                             path + ")");
    // Skipped when KOSZ is missing, which the folder list above already reports as an error.
    if (folderExists(joinPath(path, "KOSZ"))) {
        const LockProbe locks = probeLocks(joinPath(path, "KOSZ"));
        // Only a working probe sets locksWork; an unsupported or failed probe adds a warning, not
        // an error.
        check.locksWork = locks.support == LockSupport::Works;
        if (check.locksWork)
            add(Line::Ok, "blokady plików działają");
        else if (locks.support == LockSupport::Unsupported)
            add(Line::Warning, "blokady plików NIE działają (" + locks.detail +
                                   "): przy pracy kilku stanowisk naraz grozi to tymi samymi numerami i utratą "
                                   "zmian; zamontuj udział z blokadami (NFS, SMB z blokadami zakresów bajtów)");
        else
            add(Line::Warning, "nie udało się sprawdzić blokad plików: " + locks.detail);
    }
    return check;
}

} // namespace office
