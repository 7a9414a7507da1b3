/*
 * Implements the record's text and integer accessors over its byte vector. Each accessor checks
 * that the field lies inside the record, and texts are converted between UTF-8 and Windows-1250 at
 * the edges.
 */
#include "common/record.h"

#include "common/codepage.h"

#include <algorithm>
#include <stdexcept>

namespace office {

std::string_view Record::rawView(std::size_t offset, std::size_t capacity) const
{
    if (offset >= bytes_.size())
        throw std::out_of_range("text field outside the record");
    // The capacity is also clamped to the bytes left after the length byte. A field whose length
    // byte is the record's last byte therefore reads as empty instead of reading past the end.
    return storedText(bytes_.data(), offset, std::min(capacity, bytes_.size() - offset - 1));
}

std::string Record::rawText(std::size_t offset, std::size_t capacity) const
{
    return std::string(rawView(offset, capacity));
}

std::string Record::text(std::size_t offset, std::size_t capacity) const
{
    return cp1250ToUtf8(rawView(offset, capacity));
}

void Record::setRawText(std::size_t offset, std::size_t capacity, std::string_view cp1250)
{
    // The length is held in one byte, hence a capacity of at most 255. Zero-filling the unused
    // tail clears any longer earlier text, so equal texts give equal bytes and operator== agrees.
    if (offset + capacity + 1 > bytes_.size() || capacity > 255)
        throw std::out_of_range("text field outside the record");
    const std::size_t length = std::min(cp1250.size(), capacity);
    bytes_[offset] = static_cast<std::uint8_t>(length);
    std::copy_n(cp1250.begin(), length, bytes_.begin() + static_cast<std::ptrdiff_t>(offset + 1));
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset + 1 + length),
                capacity - length, 0);
}

void Record::setText(std::size_t offset, std::size_t capacity, std::string_view utf8)
{
    setRawText(offset, capacity, utf8ToCp1250(utf8));
}

std::int32_t Record::int32(std::size_t offset) const
{
    if (offset + 4 > bytes_.size())
        throw std::out_of_range("integer outside the record");
    // Little-endian: the bytes 01 00 00 80 give 0x80000001, which reads as -2147483647.
    const std::uint32_t v = std::uint32_t(bytes_[offset]) | std::uint32_t(bytes_[offset + 1]) << 8 |
                            std::uint32_t(bytes_[offset + 2]) << 16 |
                            std::uint32_t(bytes_[offset + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

void Record::setInt32(std::size_t offset, std::int32_t value)
{
    if (offset + 4 > bytes_.size())
        throw std::out_of_range("integer outside the record");
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

} // namespace office
