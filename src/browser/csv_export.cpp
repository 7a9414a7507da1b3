#include "browser/csv_export.h"

#include "browser/listed_records.h"
#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"

#include <algorithm>

namespace office {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kFlushAt = 1 << 20;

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

// The UTF-8 bytes of each Windows-1250 byte.
struct Utf8Table {
    char bytes[256][4];
    unsigned char length[256];
};

const Utf8Table &utf8Table()
{
    static const Utf8Table table = [] {
        Utf8Table t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 = cp1250ToUtf8(std::string(1, char(b)));
            t.length[b] = static_cast<unsigned char>(utf8.size());
            std::copy(utf8.begin(), utf8.end(), t.bytes[b]);
        }
        return t;
    }();
    return table;
}

// A Windows-1250 text as a UTF-8 field. The separator, quotes and line breaks
// are the same bytes in both, so the test for quotes is made on the stored text.
void appendStored(std::string &out, std::string_view stored, char separator)
{
    const Utf8Table &table = utf8Table();
    const bool quoted = needsQuotes(stored, separator);
    if (quoted)
        out += '"';
    std::size_t run = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(stored[i]);
        if (c < 0x80 && c != '"')
            continue;
        out.append(stored.data() + run, i - run);
        if (c == '"')
            out += "\"\"";
        else
            out.append(table.bytes[c], table.length[c]);
        run = i + 1;
    }
    out.append(stored.data() + run, stored.size() - run);
    if (quoted)
        out += '"';
}

} // namespace

std::string csvField(std::string_view text, char separator)
{
    std::string out;
    appendField(out, text, separator);
    return out;
}

CsvWriter::CsvWriter(const std::vector<CsvColumn> &columns, CsvFormat format) : columns_(columns), format_(format)
{
}

void CsvWriter::field(std::string_view utf8, bool decimal)
{
    if (decimal && asDecimal(utf8, format_.decimalPoint(), scratch_))
        appendField(text_, scratch_, format_.separator);
    else
        appendField(text_, utf8, format_.separator);
}

void CsvWriter::header()
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i)
            text_ += format_.separator;
        appendField(text_, columns_[i].header, format_.separator);
    }
    text_ += "\r\n";
}

void CsvWriter::row(const Record &record)
{
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (i)
            text_ += format_.separator;
        const CsvColumn &c = columns_[i];
        if (c.value) {
            field(c.value(record), c.decimal);
        } else {
            const std::string_view stored = record.rawView(c.offset, c.capacity);
            if (c.decimal && asDecimal(stored, format_.decimalPoint(), scratch_))
                appendField(text_, scratch_, format_.separator);
            else
                appendStored(text_, stored, format_.separator);
        }
    }
    text_ += "\r\n";
}

namespace {

template <typename Each>
std::size_t writeCsv(const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path, Each each)
{
    ReplacementFile file(path);
    CsvWriter writer(columns, format);
    writer.text().assign(kByteOrderMark);
    writer.header();
    std::size_t rows = 0;
    each([&](const Record &record) {
        writer.row(record);
        ++rows;
        if (writer.text().size() >= kFlushAt) {
            file.append(writer.text().data(), writer.text().size());
            writer.text().clear();
        }
    });
    file.append(writer.text().data(), writer.text().size());
    file.commit(false); // a derived file, made again at will: not flushed to the disk first
    return rows;
}

} // namespace

std::size_t exportListCsv(const ListTable &table, int mode, const RecordList &list, const std::string &mainFile,
                          const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path)
{
    return writeCsv(columns, format, path, [&](const auto &add) {
        forEachListedRecord(table, mode, list, mainFile, [&](const Record &record) { add(record); });
    });
}

std::size_t exportMainFileCsv(const std::string &mainFile, std::size_t recordSize,
                              const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path)
{
    return writeCsv(columns, format, path, [&](const auto &add) {
        const RewriteLock reading(mainFile, RewriteLock::Use::Read);
        auto file = RecordFile::openForReading(mainFile, recordSize);
        Record record(recordSize);
        forEachRecordBytes(file, [&](int, const std::uint8_t *bytes) {
            std::copy(bytes, bytes + recordSize, record.data());
            add(record);
            return true;
        });
    });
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
