#pragma once

#include "browser/main_session.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace office {

// The card of a main window as the record lifecycle sees it. A window moves its
// widgets' texts through these; tests use a card without widgets.
class RecordCard {
public:
    virtual ~RecordCard() = default;
    // PodstawDoPliku: the card into the buffer (a new record starts from zero bytes).
    virtual void toBuffer(Record &buffer, bool newRecord) = 0;
    // PodstawDoFormatki and Wyswietl.
    virtual void showRecord(const Record &buffer) = 0;
    // CzyscPola.
    virtual void clearFields() = 0;
    // A new record begins: the empty card and whatever else the program puts on
    // it first. False (after telling the user) when it cannot begin; the card is
    // then as it was. May throw IoError, with the same outcome.
    virtual bool beginNewRecord()
    {
        clearFields();
        return true;
    }
    // The text of the card's identifier field.
    virtual std::string identifier() const = 0;
    virtual void setIdentifier(const std::string &id) = 0;
    // Before a save or "Zapamiętaj wpis" puts the card into the buffer: the
    // notice why the card cannot be stored (prices that cannot be computed);
    // empty when it can. The card may rewrite its edits meanwhile.
    virtual std::string storeRefusal() { return {}; }
    // Writes the buffer, which holds the card, over the stored record with
    // identifier `id`, last seen at `expected` (zero-based); the buffer then holds
    // the record as written. Returns the position written; -1, with the notice
    // why, when nothing was written. By default the
    // buffer is written whole where the identifier is found (writeOverRecord); a
    // card whose record holds what others change meanwhile (a stock quantity)
    // writes its own way. Throws IoError.
    virtual int writeOverStored(const std::string &mainFile, std::size_t recordSize, int expected,
                                const std::string &id, Record &buffer, std::string &notice);
    // After the Yes to the save question, before the card goes into the buffer:
    // what the program does as part of every save (invoicing takes the goods of
    // the document off the warehouses). The notice it returns is shown after the
    // save; an IoError ends the save with nothing stored. The card may change.
    virtual std::string beforeStoring() { return {}; }

    // The texts the card would store, each with the name the user knows its
    // field by and, where the card may hold more than the field, the field's
    // capacity in characters: saving warns first about characters the file
    // cannot hold and about texts that would be cut.
    struct Text {
        std::string caption;
        std::string text;
        std::size_t capacity = 0; // 0: the card cannot hold more than the field
    };
    virtual std::vector<Text> texts() const { return {}; }
    // A question asked before saving about what the card lacks or would lose
    // (a document without a buyer); No goes back to the card. Empty: nothing to ask.
    virtual std::string saveWarning() const { return {}; }
};

// Writes `buffer` over the record with identifier `id` of the main file: at
// `expected` when it is still there, else wherever it is now, found and written
// under the main file's rewrite lock so that no deletion or sort on another
// workstation comes between. Returns the position; -1 when no record has the
// identifier (nothing written). Throws IoError.
int writeOverRecord(const std::string &mainFile, std::size_t recordSize, int expected, const std::string &id,
                    const Record &buffer);

// The question before the boss deletes a record whose identifier is not digits:
// its 1-based position in the main file (name relative to the data directory).
std::string unopenableDeleteQuestion(int recordNumber, const std::string &file, const std::string &identifier);

// The question asked before saving a card whose texts hold characters that
// Windows-1250 cannot store (they would be stored as "?"): which field holds
// which of them. Nothing when every text can be stored.
std::optional<std::string> unstorableTextQuestion(const std::vector<RecordCard::Text> &texts);

// The question asked before saving a card whose texts are longer than their
// fields take (they would be stored cut, so a printout made before the save
// would differ from one made after it): which field, how long, how much it
// takes. Nothing when every text fits.
std::optional<std::string> overlongTextQuestion(const std::vector<RecordCard::Text> &texts);

// The numbering of new records that some programs add to the identifier (the
// invoicing document numbers). Saving a new record runs inside whileLocked(),
// so that taking the number, storing the record and advancing the counter make
// one step that no other workstation's save comes between.
class RecordNumbering {
public:
    virtual ~RecordNumbering() = default;
    // Runs `save` while holding the numbering's lock. Throws IoError.
    virtual void whileLocked(const std::function<void()> &save) = 0;
    // Inside whileLocked(), with the new identifier on the card and the card in
    // `buffer`: gives the card its number, puts the card into the buffer again
    // and advances the counters. An empty result: done; otherwise the notice why
    // the record cannot be numbered, and nothing was advanced. Throws IoError.
    virtual std::string number(Record &buffer) = 0;
};

// The remembered-record file of a program ("Zapamiętaj wpis"); both contact
// bases share one, so a firm moves from one base to the other.
std::string rememberedRecordFile(Program program);

// Creating, saving, deleting, remembering and inserting records, the same in
// every main window. Questions and notices go through the session's dialogs;
// every file error is reported and ends the action.
class RecordLifecycle {
public:
    // `numbering`, when given, numbers every new record as it is saved; the
    // last-buffer file KOSZ/wpis.dat then receives the new record itself.
    RecordLifecycle(MainSession &session, RecordCard &card, RecordNumbering *numbering = nullptr)
        : session_(session), card_(card), numbering_(numbering)
    {
    }

    // listaClick on list line `line`: the record with its lock onto the card.
    MainSession::OpenResult open(int line);

    // "Dodaj wpis": an empty card for a new record; pressed again ("Zaniechaj"),
    // the selected list entry back on the card.
    void toggleAdding();

    // "Zapisz dane". Returns true when a record was written. The main file is
    // written under its rewrite lock, so no deletion or sort on another
    // workstation loses the record or writes the file over it. Silently: the
    // card of a stored record written without the question, as part of another
    // operation that asked its own (a reservation); a new record is never
    // stored that way.
    enum class Asking { Ask, Silently };
    bool save(Asking asking = Asking::Ask);

    // "Usuń wpis". Returns true when a record was deleted. Pressed while a new
    // record is being entered, it first puts the stored record it would delete
    // back on the card. A record refused for an identifier that is not digits
    // (MainSession::unopenable) is deleted by the boss only, after a question
    // naming its position.
    bool remove();

    // "Zapamiętaj wpis": the card into the buffer and into the remembered-record file.
    void remember();

    // "Wstaw wpis": the remembered record onto the card; the card keeps its identifier.
    void insertRemembered();

    // The counter panel ("Sprawdź aktualny numer ID klienta", boss only): the value
    // to show, or nothing when refused or unreadable. A damaged counter is told
    // and the panel proposes the largest identifier in the main file + 1.
    std::optional<int> counterForPanel();
    // "Zapisz zmiany" of the panel, which showed `shown`: a text the user left as
    // it was writes nothing (the counter may have moved on meanwhile), unless the
    // counter is damaged. A changed
    // value is written only when it is a whole number from 1 to 2147483647 and
    // above the largest identifier in the main file, else a notice tells why; the
    // check and the write happen under the counter's lock. True when the panel
    // may close.
    bool setCounter(int shown, const std::string &typed);

private:
    void reopenSelected();
    std::string mainFile() const;
    // The new record on the card numbered and appended to the main file. Returns
    // its position; -1, with the notice to show when there is one, when it was not stored.
    int storeNewRecord(std::string &notice);

    MainSession &session_;
    RecordCard &card_;
    RecordNumbering *numbering_;
};

// The value typed into the counter panel: a whole number from 1 to 2147483647,
// blanks around it allowed; nothing for any other text.
std::optional<int> counterValue(const std::string &text);

// The largest identifier in the main file (identifiers that are not whole
// numbers are not counted); 0 when there is none. Throws IoError.
long long largestIdentifier(const std::string &mainFile, std::size_t recordSize);

struct CounterRepair;
// Told after a new record was stored with identifier `given` though the counter
// was damaged or behind the main file.
std::string counterRepairNotice(const std::string &file, const CounterRepair &repair, int given);
// Told when the counter panel opens over a damaged counter, proposing a value.
std::string damagedCounterPanelNotice(const std::string &file, const std::string &damage, int proposed);

// Around the fields and their characters of unstorableTextQuestion.
constexpr const char *kUnstorableTextStart =
    "Tych znaków nie da się zapisać w bazie, zostałyby zapisane jako „?”:";
constexpr const char *kUnstorableTextEnd = "\r\rZapisać mimo to ? (Nie: powrót do poprawiania)";
// Around the fields of overlongTextQuestion.
constexpr const char *kOverlongTextStart = "Te teksty są dłuższe, niż mieszczą ich pola w bazie, i zostałyby ucięte:";
constexpr const char *kOverlongTextEnd = "\r\rZapisać ucięte ? (Nie: powrót do poprawiania)";
constexpr const char *kSaveNewQuestion = "Zapisać nowe dane ?";
constexpr const char *kSaveChangesQuestion = "Zapisać zmiany w danych ?";
constexpr const char *kDeleteQuestion = "Usunąć wpis ?";
constexpr const char *kLastEntryNotice = "Nie można skasować ostatniego wpisu.";
constexpr const char *kDeletedNotice = "Wpis został usunięty.";
constexpr const char *kNoOpenRecordNotice =
    "Na karcie nie ma otwartego wpisu.\rWybierz wpis z listy i ponów operację.";
constexpr const char *kRecordGoneNotice =
    "Tego wpisu nie ma już w bazie: inny użytkownik usunął go lub zmienił.\r"
    "Nic nie zostało zapisane ani usunięte.";
constexpr const char *kCounterRangeNotice =
    "Numer ID musi być liczbą całkowitą od 1 do 2147483647.\rLicznik nie został zmieniony.";
// Followed by the largest identifier and kCounterTakenEnd.
constexpr const char *kCounterTakenNotice = "Numer ID musi być większy od największego identyfikatora w bazie, ";
constexpr const char *kCounterTakenEnd =
    ".\rMniejszy numer dałby nowym wpisom identyfikatory, które już istnieją. Licznik nie został zmieniony.";

} // namespace office
