#include "browser/administration.h"

#include "browser/csv_export.h"
#include "browser/main_session.h"
#include "common/backup.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_lock.h"
#include "common/startup.h"

namespace office {

void reviewRecordLocks(Dialogs &dialogs, const std::string &dataDirectory)
{
    try {
        const auto locks = listRecordLocks(dataDirectory);
        if (locks.empty()) {
            dialogs.inform(kNoRecordLocksNotice, "Informacja");
            return;
        }
        std::string text = "Zablokowane rekordy:\r";
        int stale = 0;
        for (const HeldRecordLock &lock : locks) {
            text += "\r" + recordLockOwnerText(lock.name) + " (" + lock.name + "), od " + lockTimeText(lock.since) +
                    ": ";
            switch (lock.holder) {
            case HeldRecordLock::Holder::Alive: text += "program pracuje"; break;
            case HeldRecordLock::Holder::Gone:
                text += "porzucona";
                ++stale;
                break;
            case HeldRecordLock::Holder::Unknown: text += "nie wiadomo (blokady plików nie działają)"; break;
            }
        }
        if (stale == 0) {
            dialogs.inform(text, "Informacja");
            return;
        }
        text += "\r\rPorzucone blokady zostawiły programy, które zakończyły się bez ich zwolnienia. Usunąć je (" +
                std::to_string(stale) + ") ?";
        if (!dialogs.ask(text, "Pytanie"))
            return;
        int cleared = 0;
        for (const HeldRecordLock &lock : locks)
            if (lock.holder == HeldRecordLock::Holder::Gone && clearStaleRecordLock(lock.path) == ClearOutcome::Cleared)
                ++cleared;
        dialogs.inform("Usunięto porzucone blokady: " + std::to_string(cleared) + ".", "Informacja");
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
    }
}

void backupDataFolder(Dialogs &dialogs, const std::string &dataDirectory)
{
    FileDialogRequest request;
    request.title = "Kopia zapasowa danych";
    request.filter = "Kopie danych|*.tar";
    request.defaultExtension = "tar";
    // Beside the data folder, not inside it.
    const auto slash = dataDirectory.rfind('/');
    request.startFolder = slash == std::string::npos || slash == 0 ? std::string("/") : dataDirectory.substr(0, slash);
    const auto archive = dialogs.saveFile(request);
    if (!archive)
        return;
    try {
        std::size_t files = 0;
        std::uint64_t bytes = 0;
        {
            auto progress = dialogs.showProgress("Kopia zapasowa danych", "Kopiowanie folderu danych " + dataDirectory);
            const auto entries = makeBackup(dataDirectory, *archive, [&](std::uint64_t done, std::uint64_t total) {
                const int scale = total > (1u << 30) ? 1024 : 1;
                return !progress || progress->advance(int(done / scale / 1024), int(total / scale / 1024));
            });
            files = entries.size();
            for (const auto &e : entries)
                bytes += e.size;
        }
        dialogs.inform("Kopia zapasowa gotowa:\r" + *archive + "\r\rPlików: " + std::to_string(files) +
                           ", bajtów: " + std::to_string(bytes) +
                           ". Spis z sumami SHA-256 jest w kopii. Odtworzenie: office-admin odtworz.",
                       "Informacja");
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
    }
}

void exportListToCsv(MainSession &session)
{
    Dialogs &dialogs = session.dialogs();
    if (!session.setup().csvColumns || session.list().lines.empty())
        return;
    FileDialogRequest request;
    request.title = "Eksport listy do pliku CSV";
    request.filter = "Pliki CSV|*.csv";
    request.defaultExtension = "csv";
    request.startFolder = session.dataPath("DOKUMENTY");
    const auto path = dialogs.saveFile(request);
    if (!path)
        return;
    session.guarded([&] {
        const std::size_t rows = exportListCsv(session.table(), session.mode(), session.list(),
                                               session.dataPath(session.files().mainFile),
                                               *session.setup().csvColumns, CsvFormat{}, *path);
        dialogs.inform("Zapisano " + std::to_string(rows) + " wierszy listy do pliku " + *path +
                           ".\rPola rozdziela średnik, liczby mają przecinek dziesiętny, kodowanie UTF-8.",
                       "Informacja");
    });
}

} // namespace office
