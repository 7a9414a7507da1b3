/*
 * Reads and writes fixed-size records through a POSIX descriptor. RecordFile keeps a current
 * record number; reads and writes work at that number times the record size and then advance it by
 * the records moved, while seek only sets it. The free functions either open a file themselves or
 * take a RecordFile. They stream files in blocks of about 4 MiB, read or replace whole files, and
 * find records by their stored identifier, trying the expected position before scanning.
 */
#include "common/record_file.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/io_error.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace office {
namespace {

int openFile(const std::string &path, int flags, const char *operation)
{
    // O_CLOEXEC keeps the descriptor out of child processes, and the mode 0666 matters only with
    // O_CREAT. A failure throws with the errno of the open.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        throw IoError::fromErrno(path, operation, errno);
    return fd;
}

std::string recordOperation(const char *what, int recordNumber)
{
    // Gives the operation text of an error, such as "odczyt rekordu 7".
    return std::string(what) + " rekordu " + std::to_string(recordNumber);
}

} // namespace

RecordFile::RecordFile(std::string path, std::size_t recordSize, int fd)
    : path_(std::move(path)), recordSize_(recordSize), fd_(fd)
{
}

RecordFile RecordFile::open(const std::string &path, std::size_t recordSize)
{
    return RecordFile(path, recordSize, openFile(path, O_RDWR, "otwarcie pliku"));
}

RecordFile RecordFile::openForReading(const std::string &path, std::size_t recordSize)
{
    return RecordFile(path, recordSize, openFile(path, O_RDONLY, "otwarcie pliku do odczytu"));
}

RecordFile RecordFile::create(const std::string &path, std::size_t recordSize)
{
    return RecordFile(path, recordSize,
                      openFile(path, O_RDWR | O_CREAT | O_TRUNC, "utworzenie pliku"));
}

RecordFile::RecordFile(RecordFile &&other) noexcept
    : path_(std::move(other.path_)), recordSize_(other.recordSize_), fd_(other.fd_),
      position_(other.position_)
{
    // The moved-from object gives up the descriptor, so its destructor cannot close the one now
    // owned here.
    other.fd_ = -1;
}

RecordFile &RecordFile::operator=(RecordFile &&other) noexcept
{
    if (this != &other) {
        // Closes the descriptor held so far before taking the other one; the self check keeps a
        // self-move from closing its own descriptor.
        close();
        path_ = std::move(other.path_);
        recordSize_ = other.recordSize_;
        fd_ = other.fd_;
        position_ = other.position_;
        other.fd_ = -1;
    }
    return *this;
}

RecordFile::~RecordFile()
{
    close();
}

void RecordFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

void RecordFile::checkOpen() const
{
    if (fd_ < 0)
        throw IoError(path_, "dostęp do pliku", "plik nie jest otwarty");
}

int RecordFile::count() const
{
    checkOpen();
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw IoError::fromErrno(path_, "odczyt rozmiaru pliku", errno);
    // Counts whole records only: a 3000-byte file of 1407-byte records counts 2, and the trailing
    // partial bytes are ignored.
    return static_cast<int>(static_cast<std::size_t>(st.st_size) / recordSize_);
}

void RecordFile::seek(int recordNumber)
{
    checkOpen();
    if (recordNumber < 0)
        throw IoError(path_, recordOperation("ustawienie na", recordNumber),
                      "ujemny numer rekordu");
    // Only negative numbers are refused. A position past the end is accepted, and a later read
    // there throws once fewer bytes arrive.
    position_ = recordNumber;
}

Record RecordFile::read()
{
    // readMany(1) either returns one record or throws, so front() always exists.
    auto records = readMany(1);
    return std::move(records.front());
}

std::vector<Record> RecordFile::readMany(int howMany)
{
    checkOpen();
    std::vector<Record> records;
    // A count of zero or less reads nothing and leaves the position where it was.
    if (howMany <= 0)
        return records;
    std::vector<std::uint8_t> buffer(recordSize_ * static_cast<std::size_t>(howMany));
    readInto(buffer.data(), howMany);
    records.reserve(static_cast<std::size_t>(howMany));
    for (int i = 0; i < howMany; ++i) {
        auto first = buffer.begin() + static_cast<std::ptrdiff_t>(recordSize_ * i);
        records.emplace_back(std::vector<std::uint8_t>(first, first + recordSize_));
    }
    return records;
}

void RecordFile::readInto(std::uint8_t *buffer, int howMany)
{
    readBlockAt(position_, buffer, howMany);
    // The position moves only after the whole block is read; a short read throws first and leaves
    // it unchanged.
    position_ += std::max(howMany, 0);
}

void RecordFile::readBlockAt(int first, std::uint8_t *buffer, int howMany) const
{
    checkOpen();
    if (howMany <= 0)
        return;
    const std::size_t total = recordSize_ * static_cast<std::size_t>(howMany);
    const std::size_t start = recordSize_ * static_cast<std::size_t>(first);
    const std::size_t done = readAt(fd_, path_, buffer, total, start, recordOperation("odczyt", first));
    // The error names the first record that did not arrive whole. Reading from record 10 with
    // 1407-byte records, 2000 bytes read report record 11.
    if (done < total)
        throw IoError(path_, recordOperation("odczyt", first + int(done / recordSize_)), "odczyt poza końcem pliku");
}

void RecordFile::write(const Record &record)
{
    writeMany({record});
}

void RecordFile::writeMany(const std::vector<Record> &records)
{
    checkOpen();
    std::vector<std::uint8_t> buffer;
    buffer.reserve(recordSize_ * records.size());
    for (const auto &r : records) {
        // Every size is checked before anything is written, so one record of the wrong size writes
        // none of the batch.
        if (r.size() != recordSize_)
            throw IoError(path_, recordOperation("zapis", position_), "zły rozmiar rekordu");
        buffer.insert(buffer.end(), r.bytes().begin(), r.bytes().end());
    }
    writeAt(fd_, path_, buffer.data(), buffer.size(), recordSize_ * static_cast<std::size_t>(position_),
            recordOperation("zapis", position_));
    position_ += static_cast<int>(records.size());
}

namespace {
// About 4 MiB per read; with 1407-byte records a block holds 4194304 / 1407 = 2981 records.
constexpr std::size_t kBlockBytes = 4 << 20;
}

void forEachRecord(RecordFile &file, const std::function<bool(int position, const Record &record)> &visit)
{
    // The count is taken once, so records appended during the visit are not visited. A visitor
    // that returns false stops at once, leaving the position after the last block read.
    const int count = file.count();
    // A block holds at least one record, even when a record is larger than the block size.
    const int perBlock = std::max<int>(1, int(kBlockBytes / file.recordSize()));
    file.seek(0);
    while (file.position() < count) {
        const int first = file.position();
        const auto block = file.readMany(std::min(perBlock, count - first));
        for (std::size_t i = 0; i < block.size(); ++i)
            if (!visit(first + int(i), block[i]))
                return;
    }
}

void forEachRecordBytes(RecordFile &file, const std::function<bool(int position, const std::uint8_t *bytes)> &visit)
{
    const int count = file.count();
    const std::size_t size = file.recordSize();
    const int perBlock = std::max<int>(1, int((4u << 20) / size));
    // One buffer serves every block and holds at least one record, even for an empty file. The
    // next block overwrites it, so the pointer passed to visit is valid only during that call.
    std::vector<std::uint8_t> block(std::size_t(std::min(perBlock, std::max(count, 1))) * size);
    file.seek(0);
    while (file.position() < count) {
        const int first = file.position();
        const int howMany = std::min(perBlock, count - first);
        file.readInto(block.data(), howMany);
        for (int i = 0; i < howMany; ++i)
            if (!visit(first + i, block.data() + std::size_t(i) * size))
                return;
    }
}

std::vector<Record> readAllRecords(const std::string &path, std::size_t recordSize)
{
    auto file = RecordFile::openForReading(path, recordSize);
    const int count = file.count();
    std::vector<Record> records;
    records.reserve(static_cast<std::size_t>(count));
    const int perBlock = std::max<int>(1, int(kBlockBytes / recordSize));
    while (file.position() < count) {
        auto block = file.readMany(std::min(perBlock, count - file.position()));
        for (auto &r : block)
            records.push_back(std::move(r));
    }
    return records;
}

void forEachRecord(const std::string &path, std::size_t recordSize,
                   const std::function<bool(int position, const Record &record)> &visit)
{
    // The file is closed by its destructor when forEachRecord returns or throws.
    auto file = RecordFile::openForReading(path, recordSize);
    forEachRecord(file, visit);
}

Record readRecordAt(const std::string &path, std::size_t recordSize, int recordNumber)
{
    auto file = RecordFile::openForReading(path, recordSize);
    file.seek(recordNumber);
    // A record number at or past the end throws from the read.
    return file.read();
}

void writeAllRecords(const std::string &path, const std::vector<Record> &records)
{
    std::string content;
    // The bytes of all records are joined in order and handed to writeFileAtomically in one call.
    for (const auto &r : records)
        content.append(reinterpret_cast<const char *>(r.data()), r.size());
    writeFileAtomically(path, content);
}

bool createRecordFileIfMissing(const std::string &path, const Record &record)
{
    return createIfMissing(path, std::string_view(reinterpret_cast<const char *>(record.data()), record.size()));
}

std::vector<int> locateRecords(int fd, const std::string &path, std::size_t recordSize,
                               const std::vector<WantedRecord> &wanted)
{
    // Compared as stored: the identifiers are Windows-1250 in the file.
    std::vector<std::string> stored;
    for (const auto &w : wanted)
        stored.push_back(utf8ToCp1250(w.id));
    // Each wanted record gets its position, or -1 when no record holds its identifier.
    std::vector<int> found(wanted.size(), -1);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw IoError::fromErrno(path, "odczyt rozmiaru pliku", errno);
    const int count = int(std::size_t(st.st_size) / recordSize);
    std::size_t missing = 0;
    std::vector<std::uint8_t> buffer(recordSize);
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        const int expected = wanted[k].expected;
        // First comes a single read at the expected position. A mismatch, an out-of-range position
        // or a short read counts the record as missing rather than throwing. For example, wanted
        // {5, "A"} with record 5 holding A resolves without a scan.
        if (expected >= 0 && expected < count &&
            readAt(fd, path, buffer.data(), recordSize, std::size_t(expected) * recordSize,
                   recordOperation("odczyt", expected)) == recordSize &&
            storedText(buffer.data(), kIdentifierField) == stored[k])
            found[k] = expected;
        else
            ++missing;
    }
    const int perBlock = std::max<int>(1, int(kBlockBytes / recordSize));
    // The buffer grows to block size only when a scan is needed. With no records the count is 0
    // and the scan never runs. Unlike the first pass, a short read in the scan throws.
    if (missing > 0)
        buffer.resize(std::size_t(std::min(perBlock, count)) * recordSize);
    for (int first = 0; missing > 0 && first < count; first += perBlock) {
        const int howMany = std::min(perBlock, count - first);
        const std::size_t bytes = std::size_t(howMany) * recordSize;
        const std::size_t done = readAt(fd, path, buffer.data(), bytes, std::size_t(first) * recordSize,
                                        recordOperation("odczyt", first));
        if (done < bytes)
            throw IoError(path, recordOperation("odczyt", first + int(done / recordSize)), "odczyt poza końcem pliku");
        // The scan stops as soon as nothing is missing. The first record in file order that holds
        // an identifier wins, so two wanted entries with the same identifier can both get that
        // record.
        for (int i = 0; missing > 0 && i < howMany; ++i) {
            const std::string_view id = storedText(buffer.data() + std::size_t(i) * recordSize, kIdentifierField);
            for (std::size_t k = 0; k < wanted.size(); ++k)
                if (found[k] < 0 && id == stored[k]) {
                    found[k] = first + i;
                    --missing;
                }
        }
    }
    return found;
}

int locateRecord(int fd, const std::string &path, std::size_t recordSize, int expected, const std::string &id)
{
    return locateRecords(fd, path, recordSize, {{expected, id}}).front();
}

int locateRecord(const std::string &path, std::size_t recordSize, int expected, const std::string &id)
{
    // The descriptor is closed both on success and on an exception, which is then rethrown.
    const int fd = openFile(path, O_RDONLY, "otwarcie pliku do odczytu");
    try {
        const int position = locateRecord(fd, path, recordSize, expected, id);
        ::close(fd);
        return position;
    } catch (...) {
        ::close(fd);
        throw;
    }
}

} // namespace office
