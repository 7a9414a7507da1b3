#include "browser/record_lifecycle.h"

#include "common/codepage.h"
#include "common/data_files.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/mapped_file.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "common/dialogs.h"

#include <algorithm>
#include <climits>

namespace office {

namespace {

// A record without a usable identifier is known by its bytes: at `expected`
// when it is still there, else the first record with the same bytes.
int locateSame(const std::vector<Record> &records, int expected, const Record &record)
{
    if (expected >= 0 && expected < int(records.size()) && records[std::size_t(expected)] == record)
        return expected;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i] == record)
            return int(i);
    return -1;
}

} // namespace

std::string rememberedRecordFile(Program program)
{
    switch (program) {
    case Program::Invoicing: return kRememberedDocumentFile;
    case Program::Producers:
    case Program::Clients: return kRememberedContactFile;
    case Program::Stock: break;
    }
    return kRememberedStockFile;
}

std::optional<int> counterValue(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(' ');
    long long value = 0;
    for (std::size_t i = first; i <= last; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > INT_MAX)
            return std::nullopt;
    }
    if (value < 1)
        return std::nullopt;
    return int(value);
}

long long largestIdentifier(const std::string &mainFile, std::size_t recordSize)
{
    long long largest = 0;
    const RewriteLock reading(mainFile, RewriteLock::Use::Read);
    // Only the identifier at the start of each record is looked at.
    const MappedFile file(reading.fd(), mainFile);
    const std::size_t count = file.size() / recordSize;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t *record = file.data() + i * recordSize;
        const std::string_view id = storedText(record, kIdentifierField);
        if (id.empty())
            continue;
        long long value = 0;
        std::size_t k = 0;
        for (; k < id.size() && id[k] >= '0' && id[k] <= '9'; ++k)
            value = value * 10 + (id[k] - '0');
        if (k == id.size())
            largest = std::max(largest, value);
    }
    return largest;
}

std::string counterRepairNotice(const std::string &file, const CounterRepair &repair, int given)
{
    const std::string start = repair.kind == CounterRepair::Kind::Damaged
                                  ? "Plik " + file + " (licznik identyfikatorów) był uszkodzony: " + repair.damage + "."
                                  : "Licznik identyfikatorów " + file + " wskazywał " + std::to_string(repair.was) +
                                        ", a w bazie jest już identyfikator " + std::to_string(repair.largest) + ".";
    return start + "\rNowy wpis otrzymał identyfikator " + std::to_string(given) +
           " (największy w bazie + 1), a licznik został założony na nowo z wartością " + std::to_string(given + 1) +
           ".";
}

int writeOverRecord(const std::string &mainFile, std::size_t recordSize, int expected, const std::string &id,
                    const Record &buffer)
{
    const RewriteLock lock(mainFile);
    const int position = locateRecord(lock.fd(), mainFile, recordSize, expected, id);
    if (position < 0)
        return -1;
    auto file = RecordFile::open(mainFile, recordSize);
    file.seek(position);
    file.write(buffer);
    return position;
}

int RecordCard::writeOverStored(const std::string &mainFile, std::size_t recordSize, int expected,
                                const std::string &id, Record &buffer, std::string &notice)
{
    const int position = writeOverRecord(mainFile, recordSize, expected, id, buffer);
    if (position < 0)
        notice = kRecordGoneNotice;
    return position;
}

std::optional<std::string> unstorableTextQuestion(const std::vector<RecordCard::Text> &texts)
{
    std::string fields;
    for (const auto &t : texts) {
        const auto characters = charactersNotInCp1250(t.text);
        if (characters.empty())
            continue;
        fields += "\r" + t.caption + ":";
        for (const auto &c : characters)
            fields += " " + c;
    }
    if (fields.empty())
        return std::nullopt;
    return std::string(kUnstorableTextStart) + fields + kUnstorableTextEnd;
}

std::optional<std::string> overlongTextQuestion(const std::vector<RecordCard::Text> &texts)
{
    std::string fields;
    for (const auto &t : texts) {
        const std::size_t length = utf8Length(t.text);
        if (t.capacity == 0 || length <= t.capacity)
            continue;
        fields += "\r" + t.caption + ": " + std::to_string(length) + " znaków, pole mieści " +
                  std::to_string(t.capacity) + " („" + t.text + "”)";
    }
    if (fields.empty())
        return std::nullopt;
    return std::string(kOverlongTextStart) + fields + kOverlongTextEnd;
}

std::string RecordLifecycle::mainFile() const
{
    return session_.dataPath(session_.files().mainFile);
}

MainSession::OpenResult RecordLifecycle::open(int line)
{
    const auto result = session_.openLine(line);
    if (result != MainSession::OpenResult::Nothing)
        card_.showRecord(session_.buffer());
    return result;
}

void RecordLifecycle::reopenSelected()
{
    open(session_.selectedLine());
    session_.setAdding(false);
}

void RecordLifecycle::toggleAdding()
{
    if (!session_.adding()) {
        bool begun = false;
        session_.guarded([&] { begun = card_.beginNewRecord(); });
        if (!begun)
            return;
        session_.setAdding(true);
        card_.setIdentifier({});
    } else {
        reopenSelected();
    }
}

int RecordLifecycle::storeNewRecord(std::string &notice)
{
    int written = -1;
    int given = 0;
    CounterRepair repair;
    const std::string counter = session_.files().counter;
    const auto store = [&] {
        Record &buffer = session_.buffer();
        const std::size_t size = session_.files().recordSize;
        // The counter is advanced only once the record is in the file: a refused
        // or failed save leaves it as it was.
        issueIdentifier(
            session_.dataPath(counter), [&] { return largestIdentifier(mainFile(), size); },
            [&](int id) {
                given = id;
                card_.setIdentifier(std::to_string(id));
                if (!numbering_)
                    writeAllRecords(session_.dataPath(kLastBufferFile), {buffer});
                card_.toBuffer(buffer, true);
                if (numbering_) {
                    notice = numbering_->number(buffer);
                    if (!notice.empty())
                        return false;
                    writeAllRecords(session_.dataPath(kLastBufferFile), {buffer});
                }
                if (session_.setup().stampSaved)
                    session_.setup().stampSaved(buffer, session_.today());
                // Appended at the end the file has under the lock: a deletion or sort on
                // another workstation either finished before or starts after.
                const RewriteLock lock(mainFile());
                auto file = RecordFile::open(mainFile(), size);
                const int position = file.count();
                file.seek(position);
                file.write(buffer);
                written = position;
                return true;
            },
            &repair);
    };
    if (numbering_)
        numbering_->whileLocked(store);
    else
        store();
    if (written >= 0 && repair.kind != CounterRepair::Kind::None)
        notice = counterRepairNotice(counter, repair, given) +
                 (notice.empty() ? std::string() : "\r\r" + notice);
    return written;
}

bool RecordLifecycle::save(Asking asking)
{
    Dialogs &dialogs = session_.dialogs();
    const bool adding = session_.adding();
    // A card left blank by a refused lock shows no record: nothing may be saved over.
    if ((!adding || asking == Asking::Silently) && session_.openedIdentifier().empty()) {
        dialogs.inform(kNoOpenRecordNotice, "Informacja");
        return false;
    }
    if (asking == Asking::Silently && adding)
        return false;
    // No: back to the card with its edits, to put the texts right.
    if (const auto question = unstorableTextQuestion(card_.texts()); question && !dialogs.ask(*question, "Pytanie"))
        return false;
    if (const auto question = overlongTextQuestion(card_.texts()); question && !dialogs.ask(*question, "Pytanie"))
        return false;
    if (const std::string question = card_.saveWarning(); !question.empty() && !dialogs.ask(question, "Pytanie"))
        return false;
    if (asking == Asking::Ask && !dialogs.ask(adding ? kSaveNewQuestion : kSaveChangesQuestion, "Pytanie")) {
        reopenSelected();
        return false;
    }
    // A card that cannot be stored stays as it is, for the user to mend.
    if (const std::string refusal = card_.storeRefusal(); !refusal.empty()) {
        dialogs.inform(refusal, "Informacja");
        return false;
    }
    const int selectedWhenOpened = session_.selectedLine();
    int written = -1;
    // Shown once every lock is let go, so no workstation waits on a dialog.
    std::string notice;
    std::string programNotice;
    session_.guarded([&] {
        session_.beforeChangingMainFile();
        programNotice = card_.beforeStoring();
        if (adding) {
            written = storeNewRecord(notice);
            return;
        }
        Record &buffer = session_.buffer();
        card_.toBuffer(buffer, false);
        if (session_.setup().stampSaved)
            session_.setup().stampSaved(buffer, session_.today());
        written = card_.writeOverStored(mainFile(), session_.files().recordSize, session_.currentRecord(),
                                        session_.openedIdentifier(), buffer, notice);
    });
    if (!programNotice.empty())
        dialogs.inform(programNotice, "Informacja");
    if (!notice.empty())
        dialogs.inform(notice, "Informacja");
    if (written < 0) {
        // A new record that was not stored keeps no identifier on the card.
        if (adding)
            card_.setIdentifier({});
        return false;
    }
    card_.showRecord(session_.buffer());
    session_.buildList();
    int line = session_.lineOfRecord(written + 1);
    if (line < 0)
        line = adding ? int(session_.list().lines.size()) - 1 : selectedWhenOpened;
    session_.setSelectedLine(line);
    reopenSelected();
    return true;
}

bool RecordLifecycle::remove()
{
    Dialogs &dialogs = session_.dialogs();
    if (session_.list().lines.size() <= 1) {
        dialogs.inform(kLastEntryNotice, "Informacja");
        return false;
    }
    // The record that would go is shown before the question, never an empty card
    // of a new record that is not in the file.
    if (session_.adding())
        reopenSelected();
    // A record whose identifier is not digits never reaches the card; the boss
    // may delete it, after a question naming it by its position.
    const std::optional<MainSession::Unopenable> unopenable =
        session_.openedIdentifier().empty() ? session_.unopenable() : std::nullopt;
    // A card left blank by a refused lock shows no record: nothing may be deleted.
    if (session_.openedIdentifier().empty() && !unopenable) {
        dialogs.inform(kNoOpenRecordNotice, "Informacja");
        return false;
    }
    if (unopenable && !session_.boss()) {
        dialogs.denyToOrdinaryUser();
        return false;
    }
    const std::string question =
        unopenable ? unopenableDeleteQuestion(unopenable->position + 1, session_.files().mainFile,
                                              unopenable->identifier)
                   : std::string(kDeleteQuestion);
    bool deleted = false;
    if (dialogs.ask(question, "Pytanie")) {
        const char *refusal = nullptr;
        const bool ok = session_.guarded([&] {
            session_.beforeChangingMainFile();
            const std::size_t size = session_.files().recordSize;
            // No sort or other deletion of this file runs between reading it and
            // replacing it; nothing waits for the user meanwhile.
            const RewriteLock lock(mainFile());
            auto records = readAllRecords(mainFile(), size);
            const int position = unopenable ? locateSame(records, unopenable->position, unopenable->record)
                                            : locateRecord(lock.fd(), mainFile(), size, session_.currentRecord(),
                                                           session_.openedIdentifier());
            if (position < 0) {
                refusal = kRecordGoneNotice;
                return;
            }
            // Others may have deleted records since our list was built: the file
            // never loses its last record.
            if (records.size() <= 1) {
                refusal = kLastEntryNotice;
                return;
            }
            records.erase(records.begin() + position);
            // The kept records go to the scratch file first, which stays; the main
            // file is then replaced whole, never left half-written. The scratch
            // file is never read back by name: a sort of another file may take
            // its space at any moment.
            writeAllRecords(session_.dataPath(kScratchFile), records);
            writeAllRecords(mainFile(), records);
            deleted = true;
        });
        if (refusal)
            dialogs.inform(refusal, "Informacja");
        if (!ok)
            return false;
        if (deleted) {
            card_.clearFields();
            dialogs.inform(kDeletedNotice, "Informacja");
        }
    }
    card_.clearFields();
    session_.buildList();
    open(session_.selectedLine());
    return deleted;
}

std::string unopenableDeleteQuestion(int recordNumber, const std::string &file, const std::string &identifier)
{
    return "Wpis nr " + std::to_string(recordNumber) + " pliku " + file + " ma niepoprawny identyfikator \"" +
           identifier + "\" i nie da się go otworzyć.\rUsunąć ten wpis ?";
}

void RecordLifecycle::remember()
{
    if (const std::string refusal = card_.storeRefusal(); !refusal.empty()) {
        session_.dialogs().inform(refusal, "Informacja");
        return;
    }
    session_.guarded([&] {
        Record &buffer = session_.buffer();
        card_.toBuffer(buffer, session_.adding());
        writeAllRecords(session_.dataPath(rememberedRecordFile(session_.program())), {buffer});
    });
}

void RecordLifecycle::insertRemembered()
{
    session_.guarded([&] {
        const Record remembered = readRecordAt(session_.dataPath(rememberedRecordFile(session_.program())),
                                               session_.files().recordSize, 0);
        const std::string id = card_.identifier();
        session_.buffer() = remembered;
        card_.showRecord(remembered);
        card_.setIdentifier(id);
    });
}

std::optional<int> RecordLifecycle::counterForPanel()
{
    if (!session_.boss()) {
        session_.dialogs().denyToOrdinaryUser();
        return std::nullopt;
    }
    int value = 0;
    std::string damage;
    const std::string counter = session_.files().counter;
    if (!session_.guarded([&] {
            ensureIdCounter(session_.dataPath(counter));
            damage = idCounterDamage(session_.dataPath(counter));
            if (damage.empty()) {
                value = readIdCounter(session_.dataPath(counter));
                return;
            }
            // The panel opens to mend it: the value it proposes is the one a new
            // record would get.
            const long long largest = largestIdentifier(mainFile(), session_.files().recordSize);
            value = int(std::min<long long>(largest + 1, INT_MAX));
        }))
        return std::nullopt;
    if (!damage.empty())
        session_.dialogs().inform(damagedCounterPanelNotice(counter, damage, value), "Informacja");
    return value;
}

bool RecordLifecycle::setCounter(int shown, const std::string &typed)
{
    Dialogs &dialogs = session_.dialogs();
    if (!session_.boss()) {
        dialogs.denyToOrdinaryUser();
        return false;
    }
    const bool unchanged = typed == std::to_string(shown);
    const auto value = counterValue(typed);
    if (!value) {
        dialogs.inform(kCounterRangeNotice, "Informacja");
        return false;
    }
    std::optional<long long> taken;
    const bool ok = session_.guarded([&] {
        changeIdCounter(session_.dataPath(session_.files().counter),
                        [&](std::optional<int> current) -> std::optional<int> {
                            // A text left as it was writes nothing over a sound counter
                            // (it may have moved on meanwhile); a damaged one takes it.
                            if (unchanged && current)
                                return std::nullopt;
                            // Under the counter's lock: no new record takes an identifier meanwhile.
                            const long long largest = largestIdentifier(mainFile(), session_.files().recordSize);
                            if (*value <= largest) {
                                taken = largest;
                                return std::nullopt;
                            }
                            return *value;
                        });
    });
    // The notice after the lock is let go: no workstation waits on a dialog.
    if (taken)
        dialogs.inform(kCounterTakenNotice + std::to_string(*taken) + kCounterTakenEnd, "Informacja");
    return ok && !taken;
}

std::string damagedCounterPanelNotice(const std::string &file, const std::string &damage, int proposed)
{
    return "Plik " + file + " (licznik identyfikatorów) jest uszkodzony: " + damage +
           ".\rPanel proponuje wartość " + std::to_string(proposed) +
           " (największy identyfikator w bazie + 1); „Zapisz zmiany” założy licznik na nowo.";
}

} // namespace office
