#pragma once

#include <cstddef>

namespace office {

// Working memory for a pass over long files, asked for in large pages where the
// system gives them: a few faults for all of it instead of one for every 4 KiB
// touched. Its size is rounded up to whole large pages; its bytes start unset.
class LargeBuffer {
public:
    explicit LargeBuffer(std::size_t bytes);
    ~LargeBuffer();
    LargeBuffer(const LargeBuffer &) = delete;
    LargeBuffer &operator=(const LargeBuffer &) = delete;

    char *data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    char *data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace office
