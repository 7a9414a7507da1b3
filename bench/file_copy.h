#pragma once

// The yardstick of the benchmarks: copying a file the way a program copies
// one, through its own 1 MiB buffer (read, then write, block by block). The
// measured work also moves every byte through the program, so the two compare.
#include <chrono>
#include <cstdio>
#include <functional>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace bench {

inline void copyFile(const std::string &from, const std::string &to)
{
    const int in = ::open(from.c_str(), O_RDONLY);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        throw std::runtime_error("cannot open " + from + " or " + to);
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n <= 0)
            break;
        if (::write(out, buffer.data(), std::size_t(n)) != n)
            throw std::runtime_error("cannot write " + to);
    }
    ::close(in);
    ::close(out);
}

// The time of one piece of work in seconds; each measure starts with no earlier
// writes still waiting for the disk.
inline double seconds(const std::function<void()> &run)
{
    ::sync();
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
