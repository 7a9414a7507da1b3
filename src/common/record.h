#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace office {

// A text field of a record layout: its name, its offset (where its length byte
// is) and its capacity in characters, and for a field the card shows, its
// caption there.
struct Field {
    const char *name;
    std::size_t offset;
    std::size_t capacity;
    const char *caption = "";
};

// The stored Windows-1250 text of a field, read from a record's raw bytes
// without a copy. A length byte above the capacity (a foreign or damaged file)
// reads only the capacity: the next field is never taken for text.
inline std::string_view storedText(const std::uint8_t *record, std::size_t offset, std::size_t capacity)
{
    const std::size_t length = std::min<std::size_t>(record[offset], capacity);
    return {reinterpret_cast<const char *>(record + offset + 1), length};
}

inline std::string_view storedText(const std::uint8_t *record, const Field &field)
{
    return storedText(record, field.offset, field.capacity);
}

// One fixed-size record as raw bytes, with the field accessors every layout uses.
// Text fields of capacity N take N + 1 bytes: a length byte, then Windows-1250 text.
// Integers are signed 32-bit little-endian. A new record is all zero bytes.
class Record {
public:
    Record() = default;
    explicit Record(std::size_t size) : bytes_(size, 0) {}
    explicit Record(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::size_t size() const { return bytes_.size(); }
    const std::uint8_t *data() const { return bytes_.data(); }
    std::uint8_t *data() { return bytes_.data(); }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }
    void clear() { std::fill(bytes_.begin(), bytes_.end(), 0); }

    // The text as UTF-8. A length byte above the capacity (a foreign or damaged
    // file) reads only the capacity: the next field is never taken for text.
    std::string text(std::size_t offset, std::size_t capacity) const;
    // The text as its stored Windows-1250 bytes, same bounds.
    std::string rawText(std::size_t offset, std::size_t capacity) const;
    // The same without a copy; valid while the record is unchanged.
    std::string_view rawView(std::size_t offset, std::size_t capacity) const;
    // Stores a UTF-8 text cut to the capacity; the rest of the field is zeroed.
    void setText(std::size_t offset, std::size_t capacity, std::string_view utf8);
    void setRawText(std::size_t offset, std::size_t capacity, std::string_view cp1250);

    std::int32_t int32(std::size_t offset) const;
    void setInt32(std::size_t offset, std::int32_t value);

    std::uint8_t byte(std::size_t offset) const { return bytes_.at(offset); }
    void setByte(std::size_t offset, std::uint8_t value) { bytes_.at(offset) = value; }
    // A flag is set only when its byte is 1.
    bool flag(std::size_t offset) const { return byte(offset) == 1; }
    void setFlag(std::size_t offset, bool on) { setByte(offset, on ? 1 : 0); }

    bool operator==(const Record &) const = default;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace office
