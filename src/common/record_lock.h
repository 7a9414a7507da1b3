#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace office {

// True for an identifier that may form a file name: one or more decimal digits.
bool isSafeIdentifier(const std::string &id);

// The lock a main window holds on the record on its card: a small file in KOSZ
// named after the record's identifier, holding the 32-bit integer 1. For as long
// as the record is held, its holder also keeps an operating-system lock on that
// file, so a file nobody holds any more (its program was killed, the power went)
// is known as such and taken over; the system lets go of the lock when the
// holder's process ends, however it ends. The lock file only ever appears under
// its name already locked, and a takeover happens under the lock, so two
// workstations never both get one record.
// Where the file system has no locks, the file alone decides, as it always did.
class RecordLock {
public:
    enum class Outcome {
        Taken,     // the record is ours
        TakenOver, // ours, from a holder that ended without giving it up (since())
        Refused,   // a live holder has it, since since()
    };

    RecordLock() = default;
    RecordLock(const RecordLock &) = delete;
    RecordLock &operator=(const RecordLock &) = delete;
    ~RecordLock(); // gives up what is held

    // Opens the record whose lock file is `lockPath`: the lock held before is given
    // up when it is another file; a lock file of a live holder refuses.
    // Throws IoError when the lock file cannot be created.
    Outcome open(const std::string &lockPath);

    // Deletes the held lock file (at the end of the program, or when the card
    // shows no record any more); nothing is held afterwards.
    void release();

    const std::string &held() const { return held_; }
    const std::string &own() const { return own_; }
    // After a refusal or a takeover: when the other holder took the record.
    std::time_t since() const { return since_; }

private:
    Outcome take(const std::string &lockPath);

    std::string held_;
    std::string own_;
    int fd_ = -1; // the held file, locked; -1 where locks do not work
    std::time_t since_ = 0;
};

constexpr const char *kRecordBusyNotice =
    "Rekord danych chwilowo zajęty przez innego użytkownika.\rPoczekaj na jego zwolnienie a "
    "następnie ponów operację";

// "YYYY-MM-DD HH:MM" in local time.
std::string lockTimeText(std::time_t when);
// The refusal, with the time the record has been held since.
std::string recordBusyNotice(std::time_t since);
// The takeover of a record whose holder ended without giving it up.
std::string recordTakenOverNotice(std::time_t since);

// A record lock file in KOSZ, as the boss's administration lists it.
struct HeldRecordLock {
    enum class Holder { Alive, Gone, Unknown };
    std::string name; // "27.k", "3-27.m"
    std::string path;
    std::time_t since = 0;
    Holder holder = Holder::Unknown;
};

// True for the name of a record lock file: "<id>.f", "<id>.p", "<id>.k", "<1..5>-<id>.m".
bool isRecordLockFileName(const std::string &name);
// What the program that holds such a lock works on ("Faktury", "Klienci", "Magazyn 3"), and the identifier.
std::string recordLockOwnerText(const std::string &name);

// The record lock files of a data directory, by name. Throws IoError when KOSZ cannot be read.
std::vector<HeldRecordLock> listRecordLocks(const std::string &dataDirectory);

// Deletes a lock file whose holder is gone. Alive: a program holds it, nothing is done.
enum class ClearOutcome { Cleared, HolderAlive, Missing, LocksUnsupported };
ClearOutcome clearStaleRecordLock(const std::string &lockPath);

} // namespace office
