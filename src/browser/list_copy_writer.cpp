#include "browser/list_copy_writer.h"

namespace office {

namespace {
// Blocks waiting to be written at most; the reader waits beyond that.
constexpr std::size_t kQueued = 2;
} // namespace

ListCopyWriter::ListCopyWriter(const std::string &path, bool background) : target_(path), file_(path)
{
    if (background)
        thread_ = std::thread([this] { run(); });
}

ListCopyWriter::~ListCopyWriter()
{
    stop();
}

void ListCopyWriter::stop()
{
    if (!thread_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void ListCopyWriter::writeJob(const Job &job)
{
    for (const auto &[first, last] : job.ranges)
        file_.append(job.block.data() + first, last - first);
}

void ListCopyWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            if (!failure_)
                writeJob(job);
        } catch (...) {
            std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            spare_.push_back(std::move(job.block));
        }
        changed_.notify_all();
    }
}

void ListCopyWriter::rethrowFailure()
{
    std::lock_guard lock(mutex_);
    if (failure_)
        std::rethrow_exception(failure_);
}

std::vector<std::uint8_t> ListCopyWriter::takeBuffer(std::size_t size)
{
    std::vector<std::uint8_t> buffer;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            buffer = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    buffer.resize(size);
    return buffer;
}

void ListCopyWriter::write(std::vector<std::uint8_t> block, Ranges ranges)
{
    if (!thread_.joinable()) {
        Job job{std::move(block), std::move(ranges)};
        writeJob(job);
        spare_.push_back(std::move(job.block));
        return;
    }
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < kQueued || failure_; });
        if (failure_)
            std::rethrow_exception(failure_);
        queue_.push_back({std::move(block), std::move(ranges)});
    }
    changed_.notify_all();
}

void ListCopyWriter::commit()
{
    // The thread writes what is queued before it ends.
    stop();
    rethrowFailure();
    // Renaming over an existing file makes some file systems (ext4) push the new
    // file's data to the disk at once, which costs as much as the whole build.
    // The list copy is a snapshot for printouts: with the old one removed first,
    // a reader may miss it for a moment but never sees it half-written.
    removeFile(target_);
    file_.commit(false);
}

} // namespace office
