#include "contacts/contact_list.h"

#include "contacts/contact_record.h"

namespace office {

namespace {
std::string raw(const Record &r, const contact::Field &f)
{
    return r.rawText(f.offset, f.capacity);
}
} // namespace

std::size_t ContactListTable::recordSize() const
{
    return contact::kRecordSize;
}

std::string ContactListTable::displayText(const Record &r, int mode) const
{
    const std::string shortName = leftPart(raw(r, contact::nazwa1), 35);
    switch (mode) {
    case 2: return shortName + " " + raw(r, contact::numer);
    case 3: return raw(r, contact::numer) + " " + shortName;
    case 4: return shortName + " " + raw(r, contact::telefon);
    case 5: return shortName + " " + raw(r, contact::mail);
    default: return shortName;
    }
}

std::string ContactListTable::hiddenTail(const Record &r) const
{
    return std::string(31, ' ') + raw(r, contact::nazwa2) + " " + raw(r, contact::nip);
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
    return {{{"s1", "Nazwa pierwsza", "Nazwa I", contact::nazwa1.offset, contact::nazwa1.capacity},
             {"s2", "Nazwa druga", "Nazwa II", contact::nazwa2.offset, contact::nazwa2.capacity},
             {"s3", "Data", "Data", contact::data.offset, contact::data.capacity},
             {"s4", "Kod", "Kod", contact::numer.offset, contact::numer.capacity}}};
}

} // namespace office
