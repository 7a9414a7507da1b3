#pragma once

#include "common/record.h"

#include <array>
#include <string>

namespace office {

// One of the four fields the main file can be sorted by.
struct SortField {
    std::string item;        // the menu item's name, "s1" … "s4"
    std::string caption;     // the menu item's caption
    std::string displayName; // the name in the question "Sortować dane w/g pola … ?"
    std::size_t offset = 0;
    std::size_t capacity = 0;
};

// What a program tells the record browser about its main file and its list.
// Texts handed back here are Windows-1250 bytes: the list line is counted in
// characters, and one byte is one character there.
class ListTable {
public:
    virtual ~ListTable() = default;

    virtual std::size_t recordSize() const = 0;
    // How many leading bytes of the record the list line and `listed` read. A
    // build without a filter hands them only these bytes (the rest are zero),
    // which spares copying the whole of a long record for every line.
    virtual std::size_t listedBytes() const { return recordSize(); }
    // The display text of mode 1..5, at most 100 characters.
    virtual std::string displayText(const Record &record, int mode) const = 0;
    // What follows column 120 of the line (empty when the program has no tail).
    virtual std::string hiddenTail(const Record &) const { return {}; }
    // The list's tooltip while a mouse button is held over it, from the record on
    // the card (UTF-8, "\n" between lines); empty for none.
    virtual std::string heldTooltip(const Record &) const { return {}; }
    // The program's view settings may leave a record out of every build.
    virtual bool listed(const Record &) const { return true; }
    virtual int defaultMode() const { return 1; }
    // The five items of the menu "&Widok", in the order of modes 1..5: name and caption.
    virtual std::array<std::pair<std::string, std::string>, 5> modeItems() const = 0;
    // The items of the submenu "W/g jakiego pola sortować", fields 1..4.
    virtual std::array<SortField, 4> sortFields() const = 0;
    // The identifier field of the record (the first field, capacity 10).
    std::string identifier(const Record &record) const { return record.text(0, 10); }
};

} // namespace office
