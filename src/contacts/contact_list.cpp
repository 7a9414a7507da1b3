/*
 * Supplies the contact bases' list view: the record size, the line shown for a record in each
 * display mode, a hidden tail used by the quick search, a tooltip, and the mode and sort choices.
 * The display line and the tail are built from raw views of the record's fields.
 */
#include "contacts/contact_list.h"

#include "contacts/contact_record.h"

namespace office {

namespace {
std::string_view raw(const Record &r, const contact::Field &f)
{
    return r.rawView(f.offset, f.capacity);
}
} // namespace

std::size_t ContactListTable::recordSize() const
{
    return contact::kRecordSize;
}

// Every list build composes these for each record: one allocation each.
std::string ContactListTable::displayText(const Record &r, int mode) const
{
    // substr counts bytes of the raw field, so the cut is at 35 bytes.
    const std::string_view shortName = raw(r, contact::nazwa1).substr(0, 35);
    std::string_view first = shortName;
    std::string_view second;
    // Mode 2 is name then code, 3 code then name, 4 name then telephone, 5 name then e-mail; any
    // other mode shows the short name alone. Mode 3 with code "A1" and name "Alfa" gives "A1
    // Alfa".
    switch (mode) {
    case 2: second = raw(r, contact::numer); break;
    case 3: first = raw(r, contact::numer); second = shortName; break;
    case 4: second = raw(r, contact::telefon); break;
    case 5: second = raw(r, contact::mail); break;
    default: return std::string(shortName);
    }
    std::string text;
    // The reserve is exactly the final length, so the appends need no further allocation.
    text.reserve(first.size() + 1 + second.size());
    text.append(first).append(1, ' ').append(second);
    return text;
}

std::string ContactListTable::hiddenTail(const Record &r) const
{
    const std::string_view second = raw(r, contact::nazwa2);
    const std::string_view nip = raw(r, contact::nip);
    std::string tail;
    // Reserved for the 31 blanks, nazwa2, one blank and the NIP that are appended next.
    tail.reserve(31 + second.size() + 1 + nip.size());
    tail.append(31, ' ').append(second).append(1, ' ').append(nip);
    return tail;
}

std::string ContactListTable::heldTooltip(const Record &r) const
{
    // Unlike the list line, the tooltip uses the converted texts of both name lines, one per line.
    return r.text(contact::nazwa1.offset, contact::nazwa1.capacity) + "\n" +
           r.text(contact::nazwa2.offset, contact::nazwa2.capacity);
}

std::array<std::pair<std::string, std::string>, 5> ContactListTable::modeItems() const
{
    return {{{"l1", "Nazwa"},
             {"l4", "Nazwa i kod"},
             {"l2", "Kod i nazwa"},
             {"l3", "Nazwa i telefon"},
             {"l5", "Nazwa i E-mail"}}};
}

std::array<SortField, 4> ContactListTable::sortFields() const
{
    // Each sort choice carries its key, two captions and the offset and capacity of the field it
    // sorts by.
    return {{{"s1", "Nazwa pierwsza", "Nazwa I", contact::nazwa1.offset, contact::nazwa1.capacity},
             {"s2", "Nazwa druga", "Nazwa II", contact::nazwa2.offset, contact::nazwa2.capacity},
             {"s3", "Data", "Data", contact::data.offset, contact::data.capacity},
             {"s4", "Kod", "Kod", contact::numer.offset, contact::numer.capacity}}};
}

} // namespace office
