#pragma once

#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace office::testing {

// Runs `work` in a child process of its own (another workstation, as far as
// file locks go); the child ends at once with status 0 when the work ran
// without an exception, 1 otherwise.
inline pid_t startChild(const std::function<void()> &work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int status = 0;
        try {
            work();
        } catch (...) {
            status = 1;
        }
        ::_exit(status);
    }
    return pid;
}

// The exit status of a child started above; -1 when it did not end normally.
inline int waitChild(pid_t pid)
{
    int status = -1;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A child that works until it is killed: killed and waited for at the end of
// the scope, also when a failed check leaves the test early.
class KilledAtEnd {
public:
    explicit KilledAtEnd(pid_t pid) : pid_(pid) {}
    ~KilledAtEnd() { kill(); }
    KilledAtEnd(const KilledAtEnd &) = delete;
    KilledAtEnd &operator=(const KilledAtEnd &) = delete;

    void kill()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            waitChild(pid_);
            pid_ = -1;
        }
    }

private:
    pid_t pid_;
};

inline int inChild(const std::function<void()> &work)
{
    return waitChild(startChild(work));
}

} // namespace office::testing
