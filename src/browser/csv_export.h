#pragma once

#include "browser/list_table.h"
#include "common/record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace office {

struct RecordList;

// One column of a list exported for a spreadsheet: a text field of the record,
// or (with `word`) a code kept in the byte at `offset`, shown as a word.
struct CsvColumn {
    std::string header;
    std::size_t offset = 0;
    std::size_t capacity = 0;
    bool decimal = false; // a number with a point: written with the decimal comma where asked
    std::function<std::string(std::uint8_t code)> word = {}; // UTF-8
};

// How the file is written: UTF-8 (with the byte-order mark that spreadsheets
// take as the sign of UTF-8), a header row, lines ended by CR LF, every field
// quoted as RFC 4180 says when it holds the separator, a quote or a line break.
// By default ";" between fields and "," in decimal numbers, as spreadsheets set
// up for Polish read them; with "," between fields numbers keep their point.
struct CsvFormat {
    char separator = ';';
    char decimalPoint() const { return separator == ',' ? '.' : ','; }
};

// A field quoted when it must be: inside quotes, each quote doubled.
std::string csvField(std::string_view text, char separator);

// Writes rows into a buffer; `row` takes the record whose columns go next.
class CsvWriter {
public:
    CsvWriter(const std::vector<CsvColumn> &columns, CsvFormat format);
    std::string_view text() const { return std::string_view(buffer_.get(), used_); }
    void clear() { used_ = 0; }
    void reserve(std::size_t bytes); // room for this much text before the buffer grows
    void reserveRows(std::size_t rows); // room for as many rows as long as they can be
    void append(std::string_view bytes);
    void header(); // the byte-order mark and the header row
    void row(const Record &record);
    // The same for a record's bytes as they were read.
    void row(const std::uint8_t *bytes, std::size_t size);

private:
    // What the writer does with one column, kept small and side by side.
    struct Step {
        std::uint32_t offset;
        std::uint16_t capacity;
        bool decimal;
        bool wholeChunks; // the field's bytes may be copied in whole chunks without leaving the record
        const std::string *words; // a code's column: the field of each of its 256 values; else null
    };

    char *room(std::size_t size); // at least `size` bytes free after the text
    void field(std::string_view utf8, bool decimal);
    char *stored(char *out, const std::uint8_t *text, std::size_t size, bool wholeChunks) const;

    const std::vector<CsvColumn> &columns_;
    CsvFormat format_;
    std::vector<Step> steps_;
    std::size_t extent_ = 0;        // the bytes a record must have for every stored field
    std::size_t mostPerRow_ = 0;    // the most bytes the stored fields of a row become
    unsigned char kinds_[256] = {}; // what each stored byte asks of its field
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
    std::string scratch_;
    std::vector<std::unique_ptr<std::string[]>> words_; // the fields of the codes' columns
};

// The records of a workstation's list, in list order (found as the list
// printouts find them), written to `path` whole or not at all. Returns the rows
// written. Throws IoError.
std::size_t exportListCsv(const ListTable &table, int mode, const RecordList &list, const std::string &mainFile,
                          const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path);

// Every record of a main file, in file order, under the file's read lock.
// Returns the rows written. Throws IoError.
std::size_t exportMainFileCsv(const std::string &mainFile, std::size_t recordSize,
                              const std::vector<CsvColumn> &columns, CsvFormat format, const std::string &path);

// The separator from an option's text: ";" "," or "\t" (also "tab"); 0 when none of them.
char csvSeparatorFromText(std::string_view text);

} // namespace office
