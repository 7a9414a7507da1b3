/*
 * Menu actions for administering a data folder: reviewing record locks, making a backup archive,
 * restoring one, and exporting the list to CSV. Each action talks to the user only through
 * Dialogs. Backup, restore and lock review catch IoError and show it through reportIoError instead
 * of letting it escape, and the export runs inside session.guarded. Restore needs its steps in a
 * fixed order: the session's own hold on the folder is let go for the check for other users and
 * taken back, the user is asked, and only then is the session finished and the hold let go for
 * good before restoreBackup runs.
 */
#include "browser/administration.h"

#include "browser/csv_export.h"
#include "browser/main_session.h"
#include "common/backup.h"
#include "common/data_folder_use.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/startup.h"

namespace office {

namespace {

// The file dialog of a backup archive, opened beside the data folder, not inside it.
FileDialogRequest archiveRequest(const std::string &title, const std::string &dataDirectory)
{
    // Dialogs start in the parent of the data directory: "/home/a/dane" gives "/home/a", and a
    // path with no slash or only a leading one, such as "/dane", gives "/".
    FileDialogRequest request;
    request.title = title;
    request.filter = "Kopie danych|*.tar.zst;*.tar";
    request.defaultExtension = "tar.zst";
    const auto slash = dataDirectory.rfind('/');
    request.startFolder =
        slash == std::string::npos || slash == 0 ? std::string("/") : dataDirectory.substr(0, slash);
    return request;
}

} // namespace

// Builds one message covering every listed lock, but only locks whose holder is Gone count as
// stale and are offered for removal. With none stale the message is only shown.
void reviewRecordLocks(Dialogs &dialogs, const std::string &dataDirectory)
{
    try {
        const auto locks = listRecordLocks(dataDirectory);
        if (locks.empty()) {
            dialogs.inform(kNoRecordLocksNotice, "Informacja");
            return;
        }
        // The dialog texts in this file use "\r" as their line break.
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
        // Only Gone locks whose clearing reports Cleared are counted, so the final number can be
        // lower than `stale` when a clear has another outcome.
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
    // A cancelled save dialog ends the action before anything is written.
    const auto archive = dialogs.saveFile(archiveRequest("Kopia zapasowa danych", dataDirectory));
    if (!archive)
        return;
    try {
        std::size_t files = 0;
        std::uint64_t bytes = 0;
        {
            // The progress object lives in an inner block, so it is destroyed before the final
            // notice. When showProgress gives none, the callback returns true and the backup goes
            // on.
            auto progress = dialogs.showProgress("Kopia zapasowa danych", "Kopiowanie folderu danych " + dataDirectory);
            const auto entries = makeBackup(dataDirectory, *archive, [&](std::uint64_t done, std::uint64_t total) {
                // The progress counts are in KiB, or in MiB once the total passes 1 GiB, so they
                // fit in an int. For example, a total of 3 GiB reports 3072 units rather than 3
                // 145 728.
                const int scale = total > (1u << 30) ? 1024 : 1;
                return !progress || progress->advance(int(done / scale / 1024), int(total / scale / 1024));
            });
            files = entries.size();
            for (const auto &e : entries)
                bytes += e.size;
        }
        dialogs.inform("Kopia zapasowa gotowa:\r" + *archive + "\r\rPlików: " + std::to_string(files) +
                           ", bajtów: " + std::to_string(bytes) +
                           ". Spis z sumami SHA-256 jest w kopii. Odtworzenie: Dodatki, \"Odtworzenie danych z kopii\", albo office-admin odtworz.",
                       "Informacja");
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
    }
}

// Returns false every time nothing has changed and the program goes on. Returns true once
// session.finish has run, whether the restore then succeeds or fails.
bool restoreDataFolder(MainSession &session, const std::function<bool()> &mayEnd)
{
    Dialogs &dialogs = session.dialogs();
    const std::string folder = session.dataDirectory().path;
    const auto archive = dialogs.openFile(archiveRequest("Odtworzenie danych z kopii", folder));
    if (!archive)
        return false;

    // Does anybody else work on the folder? This program's own hold is let go
    // for the look and taken again at once.
    DataFolderExclusive::State others = DataFolderExclusive::State::InUse;
    // The program's own hold is released so that the check does not count this program as another
    // user. If the check throws, the hold is taken back before the error is shown, so the program
    // keeps its folder.
    session.letGoOfDataFolder();
    try {
        others = DataFolderExclusive(folder).state();
    } catch (const IoError &error) {
        session.holdDataFolder();
        dialogs.reportIoError(error);
        return false;
    }
    session.holdDataFolder();
    if (others == DataFolderExclusive::State::InUse) {
        dialogs.inform("Z folderu danych " + folder +
                           " korzystają inne programy.\rOdtworzenie jest możliwe, gdy wszystkie są zamknięte.",
                       "Informacja");
        return false;
    }
    // When locks are unsupported the restore may still go ahead, but the question carries an extra
    // warning and withoutLocks is passed on to restoreBackup.
    const bool withoutLocks = others == DataFolderExclusive::State::LocksUnsupported;
    std::string question = "Odtworzyć dane z kopii " + *archive + " ?\r\rObecny folder danych " + folder +
                           " zostanie odłożony obok, a program zakończy pracę.";
    if (withoutLocks)
        question += "\r\rBlokady plików nie działają w tym folderze: nie widać, czy inne programy pracują. "
                    "Upewnij się, że wszystkie są zamknięte.";
    // mayEnd is asked only after the user has said yes.
    if (!dialogs.ask(question, "Pytanie") || !mayEnd())
        return false;

    // The session is finished and its hold released before the folder is replaced. From here on
    // the result is true even if the restore fails.
    session.finish();
    session.letGoOfDataFolder();
    try {
        const RestoreResult result = restoreBackup(folder, *archive, withoutLocks);
        std::string text = "Odtworzono plików: " + std::to_string(result.files) + " w " + folder + ".";
        if (!result.setAside.empty())
            text += "\rPoprzedni folder danych odłożono jako " + result.setAside + ".";
        dialogs.inform(text + "\r\rProgram kończy pracę; uruchom go ponownie.", "Informacja");
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        dialogs.inform("Dane nie zostały odtworzone; folder danych jest taki jak przedtem.\r"
                       "Program kończy pracę; uruchom go ponownie.",
                       "Informacja");
    }
    return true;
}

void exportListToCsv(MainSession &session)
{
    Dialogs &dialogs = session.dialogs();
    // Nothing happens when no CSV columns are set up or the list is empty.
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
        // countedWords picks the Polish word form that fits the row count.
        dialogs.inform("Zapisano " + countedWords(rows, "wiersz", "wiersze", "wierszy") + " listy do pliku " +
                           *path + ".\rPola rozdziela średnik, liczby mają przecinek dziesiętny, kodowanie UTF-8.",
                       "Informacja");
    });
}

} // namespace office
