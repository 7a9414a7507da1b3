#include "browser/main_session.h"

#include "browser/listed_records.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "common/dialogs.h"
#include "common/lock_support.h"

namespace office {

MainSession::MainSession(ProgramSetup setup, Dialogs &dialogs, std::string startDirectory,
                         std::vector<std::string> arguments)
    : setup_(std::move(setup)), dialogs_(dialogs), startDirectory_(std::move(startDirectory)),
      arguments_(std::move(arguments)), buffer_(setup_.table->recordSize())
{
    mode_ = setup_.table->defaultMode();
}

bool MainSession::guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
}

std::string MainSession::dataPath(const std::string &relative) const
{
    return joinPath(dataDirectory_.path, relative);
}

bool MainSession::prepare(const std::string &today)
{
    prepared_ = false;
    initialised_ = false;
    boss_ = isBoss(setup_.program, arguments_);
    today_ = today;
    warehouse_ = 0;
    files_ = programFiles(setup_.program, 0);
    list_ = {};
    ++listGeneration_;
    selectedLine_ = -1;
    adding_ = false;
    openedIdentifier_.clear();
    unopenable_.reset();
    buffer_.clear();
    const bool ok = guarded([&] {
        dataDirectory_ = resolveDataDirectory(startDirectory_);
        holdDataFolder();
        ensureCompanyFile(dataDirectory_.path);
        company_ = readCompanyData(dataDirectory_.path);
        if (setup_.prepareSettings)
            setup_.prepareSettings(dataDirectory_.path);
    });
    if (setup_.program != Program::Stock)
        files_ = programFiles(setup_.program);
    prepared_ = ok;
    return ok;
}

void MainSession::chooseWarehouse(int warehouse)
{
    warehouse_ = warehouse;
    files_ = programFiles(setup_.program, warehouse);
}

bool MainSession::initialise()
{
    initialised_ = false;
    mode_ = setup_.table->defaultMode();
    listShowsAll_ = true;
    const bool ok = guarded([&] {
        CzytajFonty(fontFilePath(files_.listFont), fonts_);
        ensureIdCounter(dataPath(files_.counter));
        // Told like a damaged main file; the next new record mends it.
        if (const std::string damage = idCounterDamage(dataPath(files_.counter)); !damage.empty())
            dialogs_.inform(damagedCounterNotice(files_.counter, damage), "Informacja");
        categoryNames_ = loadCategoryNames(dataPath(files_.categories));
        const std::string mainFile = dataPath(files_.mainFile);
        leftoverBytes_ = 0;
        std::size_t size = 0;
        if (fileExists(mainFile)) {
            // Read while no sort or deletion puts another file in its place.
            const RewriteLock reading(mainFile, RewriteLock::Use::Read);
            size = fileSize(mainFile);
        }
        if (size == 0) {
            // An empty file holds not even the one record every main file starts
            // with: it is made anew, as a missing one is.
            if (fileExists(mainFile))
                dialogs_.inform(emptyMainFileNotice(files_.mainFile), "Informacja");
            Record first = setup_.newMainRecord ? setup_.newMainRecord() : Record(files_.recordSize);
            if (!setup_.newMainRecord)
                first.setText(0, 10, "1");
            // A missing file is created only when no other workstation made it
            // meanwhile; an empty one is rewritten with its first record.
            if (fileExists(mainFile))
                writeAllRecords(mainFile, {first});
            else
                createRecordFileIfMissing(mainFile, first);
        } else if (size % files_.recordSize != 0) {
            leftoverBytes_ = size % files_.recordSize;
            dialogs_.inform(damagedMainFileNotice(files_.mainFile, leftoverBytes_, files_.recordSize), "Informacja");
        }
        currentRecord_ = 0;
        adding_ = false;
        openedIdentifier_.clear();
        buffer_.clear();
    });
    if (!ok || !buildList())
        return false;
    openLine(0);
    initialised_ = true;
    return true;
}

bool MainSession::buildList(const RecordFilter &filter)
{
    return guarded([&] {
        // Built into the spare list, whose lines' memory a long list uses again;
        // a failed build leaves the list shown as it was.
        office::buildList(spare_, *setup_.table, mode_, dataPath(files_.mainFile), dataPath(files_.listCopy),
                          filter);
        std::swap(list_, spare_);
        ++listGeneration_;
        selectedLine_ = list_.lines.empty() ? -1 : 0;
    });
}

// The program's shared hold on its data folder (a restore waits for it to go);
// where locks do not work there, the user is told.
void MainSession::holdDataFolder()
{
    // Once per data folder (the stock program prepares again at every change of
    // warehouse): the hold stays, and the notice is not repeated.
    if (folderUse_ && folderUse_->dataDirectory() == dataDirectory_.path)
        return;
    folderUse_.reset();
    folderUse_ = std::make_unique<DataFolderUse>(dataDirectory_.path);
    if (folderUse_->state() == DataFolderUse::State::LocksUnsupported)
        dialogs_.inform(locksUnsupportedNotice(dataDirectory_.path), "Informacja");
}

int MainSession::lineOfRecord(int recordNumber) const
{
    for (std::size_t i = 0; i < list_.positions.size(); ++i)
        if (list_.positions[i] == recordNumber)
            return int(i);
    return -1;
}

std::string MainSession::lockPathFor(const std::string &id) const
{
    return dataPath(joinPath(kTrashFolder, lockFileName(setup_.program, warehouse_, id)));
}

MainSession::OpenResult MainSession::openLine(int line)
{
    if (line < 0 || line >= int(list_.lines.size()))
        return OpenResult::Nothing;
    selectedLine_ = line;
    adding_ = false;
    openedIdentifier_.clear();
    unopenable_.reset();
    OpenResult result = OpenResult::Failed;
    bool gone = false;
    guarded([&] {
        // The record at the line's position is taken only while it is still the
        // line's own: never another firm on the card than the one clicked.
        {
            const std::string mainFile = dataPath(files_.mainFile);
            const RewriteLock reading(mainFile, RewriteLock::Use::Read);
            auto file = RecordFile::openForReading(mainFile, files_.recordSize);
            const int position = findRecordOfLine(*setup_.table, mode_, list_, std::size_t(line), file, buffer_);
            if (position < 0) {
                gone = true;
                return;
            }
            currentRecord_ = position;
        }
        const std::string id = setup_.table->identifier(buffer_);
        if (!isSafeIdentifier(id)) {
            unopenable_ = Unopenable{currentRecord_, buffer_, id};
            buffer_.clear();
            dialogs_.inform("Rekord ma niepoprawny identyfikator \"" + id +
                                "\" (dozwolone są tylko cyfry).\rRekordu nie można otworzyć." +
                                (boss_ ? kUnopenableDeleteHint : ""),
                            "Informacja");
            result = OpenResult::Refused;
            return;
        }
        if (setup_.refusal) {
            const std::string why = setup_.refusal(buffer_, currentRecord_ + 1);
            if (!why.empty()) {
                buffer_.clear();
                dialogs_.inform(why, "Informacja");
                result = OpenResult::Refused;
                return;
            }
        }
        const RecordLock::Outcome taken = lock_.open(lockPathFor(id));
        if (taken == RecordLock::Outcome::Refused) {
            buffer_.clear();
            dialogs_.inform(recordBusyNotice(lock_.since()), "Informacja");
            result = OpenResult::Refused;
            return;
        }
        if (taken == RecordLock::Outcome::TakenOver)
            dialogs_.inform(recordTakenOverNotice(lock_.since()), "Informacja");
        openedIdentifier_ = id;
        result = OpenResult::Shown;
    });
    if (gone) {
        // The card shows no record now: the one open before is given up.
        guarded([&] { lock_.release(); });
        dialogs_.inform(kLineRecordGoneNotice, "Informacja");
        buildList();
        selectedLine_ = -1;
        result = OpenResult::Refused;
    }
    if (result != OpenResult::Shown)
        buffer_.clear();
    return result;
}

void MainSession::beforeChangingMainFile()
{
    if (leftoverBytes_ == 0)
        return;
    const std::string mainFile = dataPath(files_.mainFile);
    std::string copy;
    {
        const RewriteLock reading(mainFile, RewriteLock::Use::Read);
        if (fileSize(mainFile) % files_.recordSize == 0) {
            // Made whole meanwhile (another workstation appended or rewrote it).
            leftoverBytes_ = 0;
            return;
        }
        copy = copyAside(mainFile, kDamagedCopySuffix);
    }
    leftoverBytes_ = 0;
    dialogs_.inform(damagedCopyNotice(files_.mainFile, files_.mainFile + copy.substr(mainFile.size())),
                    "Informacja");
}

std::string emptyMainFileNotice(const std::string &file)
{
    return "Plik " + file + " jest pusty.\rZostał założony na nowo z jednym pustym wpisem, jak przy pierwszym "
                            "uruchomieniu programu.";
}

std::string damagedMainFileNotice(const std::string &file, std::size_t leftover, std::size_t recordSize)
{
    return "Plik " + file + " jest uszkodzony: po ostatnim pełnym wpisie zostało w nim " + std::to_string(leftover) +
           " bajtów, za mało na cały wpis (" + std::to_string(recordSize) +
           " bajtów).\rLista pokazuje tylko pełne wpisy. Przed pierwszą zmianą cały plik zostanie skopiowany obok "
           "niego, więc te bajty nie zginą.";
}

std::string damagedCounterNotice(const std::string &file, const std::string &damage)
{
    return "Plik " + file + " (licznik identyfikatorów) jest uszkodzony: " + damage +
           ".\rPrzy zapisie następnego nowego wpisu licznik zostanie założony na nowo od największego "
           "identyfikatora w bazie + 1.";
}

std::string damagedCopyNotice(const std::string &file, const std::string &copy)
{
    return "Uszkodzony plik " + file + " został skopiowany w całości do pliku " + copy + ".";
}

void MainSession::finish()
{
    guarded([&] { lock_.release(); });
}

} // namespace office
