#pragma once

#include <string>

namespace office {

// True for an identifier that may form a file name: one or more decimal digits.
bool isSafeIdentifier(const std::string &id);

// The lock a main window holds on the record on its card: a small file in KOSZ
// named after the record's identifier. Creating it is atomic (exclusive create),
// so two workstations opening one record at the same moment never both get it.
class RecordLock {
public:
    enum class Outcome { Taken, Refused };

    // Opens the record whose lock file is `lockPath`: the lock held before is given
    // up when it is another file; a lock file of another workstation refuses.
    // Throws IoError when the lock file cannot be created.
    Outcome open(const std::string &lockPath);

    // Deletes the held lock file (at the end of the program, or when the card
    // shows no record any more); nothing is held afterwards.
    void release();

    const std::string &held() const { return held_; }
    const std::string &own() const { return own_; }

private:
    std::string held_;
    std::string own_;
};

} // namespace office
