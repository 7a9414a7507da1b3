#include "browser/csv_export.h"

#include "browser/listed_records.h"
#include "common/codepage.h"
#include "common/files.h"
#include "common/large_buffer.h"
#include "common/other_core.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace office {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFlushAt = 256 << 10;
// Records are read a block this size at a time, small enough to be still in the
// processor's cache when their rows are made.
constexpr std::size_t kReadBlock = 256 << 10;

bool needsQuotes(std::string_view text, char separator)
{
    for (char c : text)
        if (c == separator || c == '"' || c == '\n' || c == '\r')
            return true;
    // Blanks at either end would be lost by some readers.
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

void appendField(std::string &out, std::string_view text, char separator)
{
    if (!needsQuotes(text, separator)) {
        out.append(text);
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// A decimal text ("  -12.50") as a number for the sheet: blanks dropped, the
// point as asked. Anything that is not such a number stays as it is.
bool asDecimal(std::string_view text, char point, std::string &out)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false, dot = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digits = true;
        else if (text[i] == '.' && !dot)
            dot = true;
        else
            return false;
    }
    if (!digits)
        return false;
    out.assign(text);
    if (point != '.')
        for (char &c : out)
            if (c == '.')
                c = point;
    return true;
}

// The UTF-8 bytes of each Windows-1250 byte inside a quoted field (a quote
// doubled), as four bytes written at once and the count of those that stay.
struct Utf8Table {
    char bytes[256][4];
    unsigned char length[256];
};

const Utf8Table &utf8Table()
{
    static const Utf8Table table = [] {
        Utf8Table t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = b == '"' ? std::string("\"\"") : cp1250ToUtf8(std::string(1, char(b)));
            t.length[b] = static_cast<unsigned char>(utf8.size());
            std::copy(utf8.begin(), utf8.end(), t.bytes[b]);
        }
        return t;
    }();
    return table;
}

// What a stored byte asks of the field it stands in.
enum : unsigned char {
    kQuotes = 1,  // the separator or a line break: the field goes in quotes
    kDoubled = 2, // a quote: doubled, and the field in quotes
    kConverted = 4, // above ASCII: written as its UTF-8 bytes
};

// The most bytes one stored byte becomes: three of UTF-8 (two for a quote).
constexpr std::size_t kMostPerByte = 3;

// Short texts are copied in chunks of this size; the room of a row allows a
// chunk to run past the end of its field.
constexpr std::size_t kChunk = 16;

} // namespace

std::string csvField(std::string_view text, char separator)
{
    std::string out;
    appendField(out, text, separator);
    return out;
}

CsvWriter::CsvWriter(const std::vector<CsvColumn> &columns, CsvFormat format) : columns_(columns), format_(format)
{
    // Room for the quotes of each field, its separator, the line end, a whole
    // table entry written at the last byte and a chunk run past it.
    mostPerRow_ = columns_.size() * 3 + 2 + sizeof(Utf8Table::bytes[0]) + kChunk;
    for (const CsvColumn &c : columns_) {
        if (c.word) {
            // The field of each value of the code, made once.
            auto &fields = words_.emplace_back(std::make_unique<std::string[]>(256));
            std::size_t longest = 0;
            for (int code = 0; code < 256; ++code) {
                fields[code] = csvField(c.word(std::uint8_t(code)), format_.separator);
                longest = std::max(longest, fields[code].size());
            }
            extent_ = std::max(extent_, c.offset + 1);
            mostPerRow_ += longest;
            steps_.push_back({std::uint32_t(c.offset), 0, false, false, words_.back().get()});
            continue;
        }
        if (c.capacity > 255)
            throw std::out_of_range("text field longer than its length byte can tell");
        extent_ = std::max(extent_, c.offset + c.capacity + 1);
        mostPerRow_ += c.capacity * kMostPerByte;
        steps_.push_back({std::uint32_t(c.offset), std::uint16_t(c.capacity), c.decimal, false, nullptr});
    }
    // A chunk may be read past a field when the record goes on at least as far.
    for (Step &step : steps_)
        step.wholeChunks = !step.words && step.offset + 1 + step.capacity + kChunk <= extent_;
    for (int b = 0x80; b < 256; ++b)
        kinds_[b] = kConverted;
    kinds_[static_cast<unsigned char>(format_.separator)] = kQuotes;
    kinds_['\n'] = kQuotes;
    kinds_['\r'] = kQuotes;
    kinds_['"'] = kDoubled;
}

char *CsvWriter::room(std::size_t size)
{
    if (capacity_ - used_ < size)
        reserve(std::max(capacity_ * 2, used_ + size));
    return buffer_.get() + used_;
}

void CsvWriter::reserve(std::size_t bytes)
{
    if (bytes <= capacity_)
        return;
    // Left unset: only the part written to is ever touched.
    std::unique_ptr<char[]> larger(new char[bytes]);
    if (used_)
        std::memcpy(larger.get(), buffer_.get(), used_);
    buffer_ = std::move(larger);
    capacity_ = bytes;
}

void CsvWriter::reserveRows(std::size_t rows)
{
    reserve(rows * mostPerRow_);
}

void CsvWriter::append(std::string_view bytes)
{
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    used_ += bytes.size();
}

void CsvWriter::field(std::string_view utf8, bool decimal)
{
    if (decimal && asDecimal(utf8, format_.decimalPoint(), scratch_)) {
        append(scratch_);
        return;
    }
    if (!needsQuotes(utf8, format_.separator)) {
        append(utf8);
        return;
    }
    std::string quoted;
    appendField(quoted, utf8, format_.separator);
    append(quoted);
}

// A Windows-1250 text as a UTF-8 field at `out`, which has room for it; returns
// where the field ends. The separator, quotes and line breaks are the same bytes
// in both, so what the field needs is read off the stored text.
inline char *CsvWriter::stored(char *out, const std::uint8_t *text, std::size_t size, bool wholeChunks) const
{
    unsigned char kinds = 0;
#ifdef __SSE2__
    if (wholeChunks) {
        // Sixteen bytes at a time: the marks of those above ASCII, of quotes and
        // of the bytes that ask for quotes, the bytes past the text left out.
        const __m128i separator = _mm_set1_epi8(format_.separator);
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i newLine = _mm_set1_epi8('\n');
        const __m128i carriageReturn = _mm_set1_epi8('\r');
        for (std::size_t at = 0; at < size; at += kChunk) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
            const unsigned inText = size - at >= kChunk ? 0xFFFFu : (1u << (size - at)) - 1;
            const unsigned high = unsigned(_mm_movemask_epi8(chunk)) & inText;
            const unsigned quotes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quote))) & inText;
            const unsigned breaks =
                unsigned(_mm_movemask_epi8(_mm_or_si128(
                    _mm_cmpeq_epi8(chunk, separator),
                    _mm_or_si128(_mm_cmpeq_epi8(chunk, newLine), _mm_cmpeq_epi8(chunk, carriageReturn))))) &
                inText;
            kinds |= (high ? kConverted : 0) | (quotes ? kDoubled : 0) | (breaks ? kQuotes : 0);
        }
    } else
#endif
    {
        // Four bytes a turn, each into its own mark, so that no turn waits for the last.
        unsigned char k0 = 0, k1 = 0, k2 = 0, k3 = 0;
        std::size_t i = 0;
        for (; i + 4 <= size; i += 4) {
            k0 |= kinds_[text[i]];
            k1 |= kinds_[text[i + 1]];
            k2 |= kinds_[text[i + 2]];
            k3 |= kinds_[text[i + 3]];
        }
        for (; i < size; ++i)
            k0 |= kinds_[text[i]];
        kinds = k0 | k1 | k2 | k3;
    }
    // Blanks at either end would be lost by some readers.
    const bool quoted = (kinds & (kQuotes | kDoubled)) || text[0] == ' ' || text[size - 1] == ' ';
    if (quoted)
        *out++ = '"';
    if (!(kinds & (kDoubled | kConverted))) {
        if (wholeChunks)
            for (std::size_t at = 0; at < size; at += kChunk)
                std::memcpy(out + at, text + at, kChunk);
        else
            std::memcpy(out, text, size);
        out += size;
    } else {
        const Utf8Table &table = utf8Table();
        for (std::size_t j = 0; j < size; ++j) {
            // Read before the write, which the compiler cannot tell apart from the text.
            const unsigned char c = text[j];
            const unsigned length = table.length[c];
            std::memcpy(out, table.bytes[c], sizeof(table.bytes[0]));
            out += length;
        }
    }
    if (quoted)
        *out++ = '"';
    return out;
}

void CsvWriter::header()
{
    append(kByteOrderMark);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i)
            append(std::string_view(&format_.separator, 1));
        field(columns_[i].header, false);
    }
    append("\r\n");
}

void CsvWriter::row(const Record &record)
{
    row(record.data(), record.size());
}

void CsvWriter::row(const std::uint8_t *bytes, std::size_t size)
{
    if (size < extent_)
        throw std::out_of_range("text field outside the record");
    char *out = room(mostPerRow_);
    bool first = true;
    for (const Step &step : steps_) {
        if (!first)
            *out++ = format_.separator;
        first = false;
        if (step.words) {
            const std::string &word = step.words[bytes[step.offset]];
            std::memcpy(out, word.data(), word.size());
            out += word.size();
            continue;
        }
        const std::string_view kept = storedText(bytes, step.offset, step.capacity);
        const std::size_t size = kept.size();
        if (size == 0)
            continue;
        const auto *text = reinterpret_cast<const std::uint8_t *>(kept.data());
        if (step.decimal && asDecimal(std::string_view(reinterpret_cast<const char *>(text), size),
                                      format_.decimalPoint(), scratch_)) {
            std::memcpy(out, scratch_.data(), scratch_.size());
            out += scratch_.size();
        } else {
            out = stored(out, text, size, step.wholeChunks);
        }
    }
    *out++ = '\r';
    *out++ = '\n';
    used_ = std::size_t(out - buffer_.get());
}

namespace {

// The rows of a whole main file, made on two cores. The records are read a
// block at a time and the blocks shared out as they come; a block's rows wait
// in one of a few slots until the blocks before them are in the file.
constexpr int kSlots = 4;

struct Slot {
    Slot(const std::vector<CsvColumn> &columns, CsvFormat format) : rows(columns, format) {}
    CsvWriter rows;
    bool done = false;
    std::exception_ptr error;
};

std::size_t writeRowsOfBlocks(const RecordFile &file, const std::vector<CsvColumn> &columns, CsvFormat format,
                              ReplacementFile &out)
{
    const int count = file.count();
    const std::size_t size = file.recordSize();
    const int perBlock = std::max<int>(1, int(kReadBlock / size));
    const int blocks = (count + perBlock - 1) / perBlock;
    std::vector<std::unique_ptr<Slot>> slots;
    for (int i = 0; i < kSlots; ++i) {
        slots.push_back(std::make_unique<Slot>(columns, format));
        slots.back()->rows.reserveRows(std::size_t(perBlock)); // taken once, touched as far as written
    }
    // The records read by this thread and by the helper, side by side.
    const std::size_t blockBytes = std::size_t(perBlock) * size;
    const LargeBuffer records(2 * blockBytes);
    auto *const mine = reinterpret_cast<std::uint8_t *>(records.data());
    auto *const helpers = mine + blockBytes;

    std::mutex mutex;
    std::condition_variable changed;
    int next = 0;    // the first block nobody has taken
    int written = 0; // the blocks whose rows are in the file
    bool stop = false;
    // Under the lock: the next block, when there is one and its slot is free; else -1.
    const auto take = [&] { return stop || next >= blocks || next >= written + kSlots ? -1 : next++; };
    // The rows of a block into its slot; a failure is kept for the one who writes them.
    const auto make = [&](int block, std::uint8_t *records) {
        Slot &slot = *slots[std::size_t(block % kSlots)];
        try {
            const int first = block * perBlock;
            const int howMany = std::min(perBlock, count - first);
            file.readBlockAt(first, records, howMany);
            for (int i = 0; i < howMany; ++i)
                slot.rows.row(records + std::size_t(i) * size, size);
        } catch (...) {
            slot.error = std::current_exception();
        }
    };
    const auto makeTaken = [&](std::unique_lock<std::mutex> &hold, int block, std::uint8_t *records) {
        hold.unlock();
        make(block, records);
        hold.lock();
        slots[std::size_t(block % kSlots)]->done = true;
        changed.notify_all();
    };

    // Both threads: the one that finishes the block next in the file writes it,
    // and the finished ones after it; otherwise each takes the next block whose
    // slot is free. A failure stops both and is given to the caller.
    std::exception_ptr failure;
    bool writing = false;
    const auto work = [&](std::uint8_t *records) {
        std::unique_lock<std::mutex> hold(mutex);
        for (;;) {
            if (stop || written >= blocks)
                return;
            Slot &due = *slots[std::size_t(written % kSlots)];
            if (!writing && due.done) {
                writing = true;
                hold.unlock();
                std::exception_ptr error = due.error;
                if (!error) {
                    try {
                        out.append(due.rows.text().data(), due.rows.text().size());
                    } catch (...) {
                        error = std::current_exception();
                    }
                }
                due.rows.clear();
                hold.lock();
                writing = false;
                if (error) {
                    failure = error;
                    stop = true;
                } else {
                    due.done = false;
                    ++written;
                }
                changed.notify_all();
            } else if (const int block = take(); block >= 0) {
                makeTaken(hold, block, records);
            } else {
                changed.wait(hold);
            }
        }
    };

    std::thread helper;
    try {
        if (blocks > 1) {
            helper = std::thread(work, helpers);
            startOnAnotherCore(helper);
        }
    } catch (const std::system_error &) {
        // No second thread to be had: this one does all.
    }
    try {
        work(mine);
    } catch (...) {
        // Only the lock can fail here: stop the helper before leaving.
        const std::lock_guard<std::mutex> hold(mutex);
        stop = true;
        failure = std::current_exception();
    }
    changed.notify_all();
    if (helper.joinable())
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
    return std::size_t(count);
}

} // namespace

std::size_t exportListCsv(const ListTable &table, int mode, const RecordList &list, const std::string &mainFile,
                          const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path)
{
    ReplacementFile file(path);
    CsvWriter writer(columns, format);
    writer.reserve(2 * kFlushAt); // grown once, not row by row up to the first flush
    writer.header();
    std::size_t rows = 0;
    forEachListedRecord(table, mode, list, mainFile, [&](const Record &record) {
        writer.row(record);
        ++rows;
        if (writer.text().size() >= kFlushAt) {
            file.append(writer.text().data(), writer.text().size());
            writer.clear();
        }
    });
    file.append(writer.text().data(), writer.text().size());
    file.commit(false); // a derived file, made again at will: not flushed to the disk first
    return rows;
}

std::size_t exportMainFileCsv(const std::string &mainFile, std::size_t recordSize,
                              const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path)
{
    ReplacementFile out(path);
    CsvWriter head(columns, format);
    head.header();
    out.append(head.text().data(), head.text().size());
    const RewriteLock reading(mainFile, RewriteLock::Use::Read);
    const auto file = RecordFile::openForReading(mainFile, recordSize);
    const std::size_t rows = writeRowsOfBlocks(file, columns, format, out);
    out.commit(false); // a derived file, made again at will: not flushed to the disk first
    return rows;
}

char csvSeparatorFromText(std::string_view text)
{
    if (text == ";" || text == "," || text == "\t")
        return text[0];
    if (text == "tab" || text == "\\t")
        return '\t';
    return 0;
}

} // namespace office
