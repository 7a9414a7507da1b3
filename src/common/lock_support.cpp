/*
 * Routes every file lock through a replaceable call, probes whether a folder supports locks, and
 * words the notice for when it does not. lockFile uses whatever replaceLockCall last stored, so a
 * test can play a file system without locks. probeLocks locks a scratch file through lockFile and
 * sorts any failure with locksUnsupported.
 */
#include "common/lock_support.h"

#include "common/files.h"
#include "common/io_error.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace office {
namespace {

// This is atomic so that replacing the call and locking from other threads do not race; null means
// the system flock().
std::atomic<LockCall> currentCall{nullptr};

} // namespace

LockCall replaceLockCall(LockCall call)
{
    return currentCall.exchange(call);
}

int lockFile(int fd, int operation)
{
    // The call is loaded once, so every retry of one lock uses the same call even if it is
    // replaced meanwhile.
    const LockCall call = currentCall.load();
    for (;;) {
        const int result = call ? call(fd, operation) : ::flock(fd, operation);
        // errno is looked at only after a failure; EINTR repeats the call, and any other error
        // returns -1 to the caller.
        if (result == 0 || errno != EINTR)
            return result;
    }
}

bool locksUnsupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOTSUP || error == EINVAL || error == ENOSYS;
}

LockProbe probeLocks(const std::string &folder)
{
    LockProbe probe;
    std::string pattern = joinPath(folder, ".proba_blokad.XXXXXX");
    // mkostemp fills in the X's with a unique name, so concurrent probes do not collide; the name
    // is unlinked at once, leaving nothing behind, while the open descriptor can still be locked.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        probe.detail = "nie można utworzyć pliku próbnego: " + describeErrno(errno);
        return probe;
    }
    ::unlink(pattern.c_str());
    // The lock is non-blocking, and the file is brand new, so a refusal points at the file system
    // rather than at another holder.
    if (lockFile(fd, LOCK_EX | LOCK_NB) == 0) {
        probe.support = LockSupport::Works;
    } else {
        // errno is saved before describeErrno and close can change it.
        const int error = errno;
        probe.support = locksUnsupported(error) ? LockSupport::Unsupported : LockSupport::Unknown;
        probe.detail = describeErrno(error);
    }
    ::close(fd);
    return probe;
}

std::string locksUnsupportedNotice(const std::string &dataDirectory)
{
    return "Blokady plików nie działają w folderze danych " + dataDirectory +
           ".\rGdy na tych danych pracuje kilka stanowisk naraz, dwa z nich mogą otworzyć ten sam rekord, nadać "
           "ten sam numer dokumentu lub identyfikator albo zapisać plik jednocześnie i utracić zmiany drugiego; "
           "kopia zapasowa może nie być spójna.\rPraca na jednym stanowisku jest bezpieczna. Dla pracy "
           "wielostanowiskowej umieść dane na dysku lokalnym serwera udostępnionym przez NFS lub SMB z "
           "blokadami zakresów bajtów.";
}

} // namespace office
