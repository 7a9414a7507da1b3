#pragma once

#include <string>

namespace office {

// Every operating-system file lock of the suite goes through lockFile(), so that
// a test can play a file system without locks (a share mounted without byte-range
// locks): flock() of the system, or what replaceLockCall() put in its place.
using LockCall = int (*)(int fd, int operation);
// Puts `call` in place of flock() (nullptr: flock() again); returns the one before.
LockCall replaceLockCall(LockCall call);

// flock() through the call in place, retried when a signal interrupts it.
// Returns 0 or -1 with errno set.
int lockFile(int fd, int operation);

// True for the errors of a file system that has no locks at all (as opposed to
// a lock held by someone else).
bool locksUnsupported(int error);

// Whether locks work in a folder: a scratch file is created there, locked and removed.
enum class LockSupport { Works, Unsupported, Unknown };
struct LockProbe {
    LockSupport support = LockSupport::Unknown;
    std::string detail; // the system's account when not Works
};
LockProbe probeLocks(const std::string &folder);

// The notice every start shows when locks do not work in the data folder.
std::string locksUnsupportedNotice(const std::string &dataDirectory);

} // namespace office
