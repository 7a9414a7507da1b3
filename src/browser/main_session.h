#pragma once

#include "browser/csv_export.h"
#include "browser/list_builder.h"
#include "common/categories.h"
#include "common/company.h"
#include "common/data_folder_use.h"
#include "common/fonts.h"
#include "common/program.h"
#include "common/record_lock.h"
#include "common/startup.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace office {

class Dialogs;
class IoError;

// What a program plugs into the shared start-up and record browser.
struct ProgramSetup {
    Program program = Program::Clients;
    // Owned by the setup: a program's view settings live in its table, one per window.
    std::shared_ptr<ListTable> table;
    // The program's own settings files, created when missing and read.
    std::function<void(const std::string &dataDirectory)> prepareSettings;
    // The one record of a new main file (identifier "1", the rest zero unless the
    // program says otherwise).
    std::function<Record()> newMainRecord;
    // What a save puts into the record besides the card (the contact bases: the
    // modification date).
    std::function<void(Record &record, const std::string &today)> stampSaved;
    // A record of the main file that the program refuses to put on the card (a
    // damaged one): the notice saying why; empty when it can be shown.
    // recordNumber is its 1-based position in the file.
    std::function<std::string(const Record &record, int recordNumber)> refusal;
    // The columns of the list exported for a spreadsheet.
    const std::vector<CsvColumn> *csvColumns = nullptr;
};

// The state and logic of a main window that is not about widgets: start-up,
// the data directory, the list, the record buffer and its lock, the end.
// Every step that meets a file error reports it and stops there.
class MainSession {
public:
    MainSession(ProgramSetup setup, Dialogs &dialogs, std::string startDirectory,
                std::vector<std::string> arguments);

    // FormCreate: role, today text, data directory, company data, the program's
    // settings. False when a step failed; the later steps are left undone.
    bool prepare(const std::string &today);
    // Stock: the chosen warehouse 1..5 (0 before a choice) sets the file names.
    void chooseWarehouse(int warehouse);
    // Inicjacja: list font, identifier counter, category names, main file, list,
    // first entry opened. False when a step failed.
    bool initialise();
    // BudujListe with the current mode (and an optional filter). False on failure.
    bool buildList(const RecordFilter &filter = {});

    enum class OpenResult { Nothing, Shown, Refused, Failed };
    // listaClick: reads the record of list line `line` into the buffer and takes its
    // lock; ends the entering of a new record. Enter in the list comes here as well,
    // so no record is ever put on the card without its lock. A record that another
    // workstation moved is found where it is now; one that is gone leaves the card
    // blank, and the list is built anew with a notice and no line selected.
    OpenResult openLine(int line);
    // The end of the program: the held lock file is deleted.
    void finish();
    // The shared hold on the data folder, given up for a restore and taken again
    // when the restore cannot go on.
    void letGoOfDataFolder() { folderUse_.reset(); }
    void holdDataFolder();

    // Every change of the main file (saving, deleting, sorting, and any other
    // writer of a program's own) calls this first, inside its guarded action and
    // before it takes a lock. When the opening found bytes after the last whole
    // record, the whole file is copied aside beside it now, once, so that no
    // write loses them; the user is told where the copy is. Throws IoError.
    void beforeChangingMainFile();

    Program program() const { return setup_.program; }
    const ProgramSetup &setup() const { return setup_; }
    const ListTable &table() const { return *setup_.table; }
    ListTable &table() { return *setup_.table; }
    Dialogs &dialogs() { return dialogs_; }
    bool boss() const { return boss_; }
    const std::string &today() const { return today_; }
    const std::string &startDirectory() const { return startDirectory_; }
    const DataDirectory &dataDirectory() const { return dataDirectory_; }
    std::string caption() const { return mainCaption(setup_.program, dataDirectory_.config.mode); }
    bool prepared() const { return prepared_; }
    bool initialised() const { return initialised_; }
    int warehouse() const { return warehouse_; }
    const ProgramFiles &files() const { return files_; }
    // A data file's full path from its name relative to the data directory.
    std::string dataPath(const std::string &relative) const;

    const CompanyData &company() const { return company_; }
    const CategoryNames &categoryNames() const { return categoryNames_; }
    CurrentFonts &fonts() { return fonts_; }

    int mode() const { return mode_; }
    void setMode(int mode) { mode_ = mode; }
    const RecordList &list() const { return list_; }
    // Grows with every build, so a view knows when to take the list again.
    int listGeneration() const { return listGeneration_; }
    // False while the list shows only the records a filter let through.
    // The all-records flag: it changes only through the filter panel, so a later
    // build without the filter keeps sorting and adding disabled until the panel's
    // "Buduj listę bez filtrów".
    bool listShowsAll() const { return listShowsAll_; }
    void setListShowsAll(bool all) { listShowsAll_ = all; }
    int selectedLine() const { return selectedLine_; }
    void setSelectedLine(int line) { selectedLine_ = line; }
    // The line whose record number is `recordNumber` (1-based); -1 when none.
    int lineOfRecord(int recordNumber) const;

    // The adding flag: a new record is being entered on the card.
    bool adding() const { return adding_; }
    void setAdding(bool adding) { adding_ = adding; }

    Record &buffer() { return buffer_; }
    const Record &buffer() const { return buffer_; }
    // Zero-based number of the record on the card in the main file.
    int currentRecord() const { return currentRecord_; }
    // The identifier of the record the last opening put on the card with its lock;
    // empty when that opening was refused or failed (the card is blank then).
    const std::string &openedIdentifier() const { return openedIdentifier_; }
    const RecordLock &lock() const { return lock_; }
    // The record the last opening refused because its identifier is not digits
    // (it names no lock file, so it never goes on the card): its zero-based
    // position and bytes, for the boss to delete it. Nothing after any other opening.
    struct Unopenable {
        int position = 0;
        Record record;
        std::string identifier;
    };
    const std::optional<Unopenable> &unopenable() const { return unopenable_; }
    std::string lockPathFor(const std::string &id) const;

    // Runs an action; a file error is reported and false returned.
    bool guarded(const std::function<void()> &action);

private:
    ProgramSetup setup_;
    Dialogs &dialogs_;
    std::string startDirectory_;
    std::vector<std::string> arguments_;
    bool boss_ = false;
    std::string today_;
    DataDirectory dataDirectory_;
    ProgramFiles files_;
    int warehouse_ = 0;
    bool prepared_ = false;
    bool initialised_ = false;

    CompanyData company_;
    CategoryNames categoryNames_;
    CurrentFonts fonts_;

    int mode_ = 1;
    RecordList list_;
    RecordList spare_;
    int listGeneration_ = 0;
    bool listShowsAll_ = true;
    int selectedLine_ = -1;
    bool adding_ = false;
    Record buffer_;
    int currentRecord_ = 0;
    std::string openedIdentifier_;
    RecordLock lock_;
    std::unique_ptr<DataFolderUse> folderUse_;
    std::optional<Unopenable> unopenable_;
    // Bytes after the last whole record found at the opening, not copied aside yet.
    std::size_t leftoverBytes_ = 0;
};

// What the opening tells of a damaged main file (names relative to the data directory).
std::string emptyMainFileNotice(const std::string &file);
std::string damagedMainFileNotice(const std::string &file, std::size_t leftover, std::size_t recordSize);
// A damaged identifier counter (name relative to the data directory), with what is wrong with it.
std::string damagedCounterNotice(const std::string &file, const std::string &damage);
std::string damagedCopyNotice(const std::string &file, const std::string &copy);
// The copy of a damaged main file: "spis_kl.dat.uszkodzony" beside it.
constexpr const char *kDamagedCopySuffix = ".uszkodzony";

constexpr const char *kLineRecordGoneNotice =
    "Wybranego wpisu nie ma już w bazie: inny użytkownik usunął go w międzyczasie.\rLista została zbudowana na "
    "nowo.";

// Added for the boss to the notice of a record whose identifier is not digits.
constexpr const char *kUnopenableDeleteHint =
    "\rSzef może usunąć ten wpis z bazy: wybierz go na liście i użyj przycisku „Usuń”.";

} // namespace office
