#pragma once

#include "common/files.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace office {

// The list copy as a build writes it. Blocks of records read from the main file
// are handed over with the byte ranges to keep; on a long file they are written
// on a thread of their own while the caller composes the list lines, since the
// two take about the same time. Nothing else is shared with that thread.
class ListCopyWriter {
public:
    using Ranges = std::vector<std::pair<std::size_t, std::size_t>>; // [first, last) in the block

    ListCopyWriter(const std::string &path, bool background);
    ListCopyWriter(const ListCopyWriter &) = delete;
    ListCopyWriter &operator=(const ListCopyWriter &) = delete;
    // Without commit() the copy is dropped and the old file stays.
    ~ListCopyWriter();

    // A buffer of `size` bytes to read the next block into (a written one when free).
    std::vector<std::uint8_t> takeBuffer(std::size_t size);
    // Queues the ranges of the block for writing. Throws the IoError of an earlier write.
    void write(std::vector<std::uint8_t> block, Ranges ranges);
    // Waits for every queued write and puts the file in place. Throws IoError.
    void commit();

private:
    struct Job {
        std::vector<std::uint8_t> block;
        Ranges ranges;
    };
    void writeJob(const Job &job);
    void run();
    void stop();
    void rethrowFailure();

    std::string target_;
    ReplacementFile file_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    std::vector<std::vector<std::uint8_t>> spare_;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace office
