/*
 * Reserves an anonymous private mapping rounded up to whole 2 MiB pages, asks the kernel for huge
 * pages on it, and unmaps it on destruction.
 */
#include "common/large_buffer.h"

#include <new>
#include <sys/mman.h>

namespace office {

namespace {
constexpr std::size_t kLargePage = 2 << 20;
}

// Rounds up to a multiple of the page, so 5 MiB asks for 6 MiB; 0 rounds to 0, which the next line
// raises to one page.
LargeBuffer::LargeBuffer(std::size_t bytes) : size_((bytes + kLargePage - 1) / kLargePage * kLargePage)
{
    if (size_ == 0)
        size_ = kLargePage;
    void *memory = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(memory, size_, MADV_HUGEPAGE);
    data_ = static_cast<char *>(memory);
}

LargeBuffer::~LargeBuffer()
{
    ::munmap(data_, size_);
}

} // namespace office
