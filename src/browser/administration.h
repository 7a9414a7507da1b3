#pragma once

#include <functional>
#include <string>

namespace office {

class Dialogs;
class MainSession;

// The boss's administration in a program's menu "&Dodatki", the same actions
// office-admin offers on the command line.

// "Blokady rekordów": the record locks held in the data folder, with their
// holders alive or gone; the stale ones are cleared after a question.
void reviewRecordLocks(Dialogs &dialogs, const std::string &dataDirectory);

// "Kopia zapasowa danych": the archive chosen in a save dialog, written with
// progress shown, then a notice of what it holds.
void backupDataFolder(Dialogs &dialogs, const std::string &dataDirectory);

// "Odtworzenie danych z kopii": an archive chosen in an open dialog is put in
// place of the data folder, the folder as it was set aside beside it. Nothing is
// done while other programs work on the folder, nor without the boss's yes, nor
// when `mayEnd` (unsaved work on the card) says no. True when the program must
// end now: its folder was replaced, or it gave up its hold and the restore failed.
bool restoreDataFolder(MainSession &session, const std::function<bool()> &mayEnd);

// "Eksport listy do pliku CSV": the records of this workstation's list, as
// listed, into a file chosen in a save dialog.
void exportListToCsv(MainSession &session);

constexpr const char *kNoRecordLocksNotice = "Żaden rekord nie jest zablokowany.";

} // namespace office
