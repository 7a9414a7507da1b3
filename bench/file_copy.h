#pragma once

// The yardstick of the benchmarks: copying a file the way a program copies
// one, through its own 1 MiB buffer (read, then write, block by block). The
// measured work also moves every byte through the program, so the two compare.
#include <cstdio>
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

} // namespace bench
