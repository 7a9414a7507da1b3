#pragma once

#include "browser/list_table.h"
#include "common/record.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace office {

struct RecordList;

// One column of a list exported for a spreadsheet: a text field of the record,
// or (with `value`) something computed from it.
struct CsvColumn {
    std::string header;
    std::size_t offset = 0;
    std::size_t capacity = 0;
    bool decimal = false; // a number with a point: written with the decimal comma where asked
    std::function<std::string(const Record &)> value = {}; // UTF-8; replaces the field when given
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
    const std::string &text() const { return text_; }
    std::string &text() { return text_; }
    void header();
    void row(const Record &record);

private:
    void field(std::string_view utf8, bool decimal);

    const std::vector<CsvColumn> &columns_;
    CsvFormat format_;
    std::string text_;
    std::string scratch_;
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
