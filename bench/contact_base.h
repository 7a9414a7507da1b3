#pragma once

// A base of firms for the benchmarks, the same in every run.
#include "common/record_file.h"
#include "contacts/contact_record.h"

#include <string>
#include <vector>

namespace bench {

// `count` firms with identifiers 1 to `count`, Polish names and a town each.
inline void writeContactBase(const std::string &path, int count)
{
    using namespace office;
    std::vector<Record> records;
    records.reserve(std::size_t(count));
    for (int i = 1; i <= count; ++i) {
        Record r(contact::kRecordSize);
        const std::string n = std::to_string(i);
        r.setText(contact::id.offset, contact::id.capacity, n);
        r.setText(contact::numer.offset, contact::numer.capacity, "K-" + n);
        r.setText(contact::nazwa1.offset, contact::nazwa1.capacity, "Przedsiębiorstwo Handlowe Żuraw nr " + n);
        r.setText(contact::nazwa2.offset, contact::nazwa2.capacity, "Spółka z ograniczoną odpowiedzialnością");
        r.setText(contact::miejscowosc.offset, contact::miejscowosc.capacity, "Łódź");
        r.setText(contact::telefon.offset, contact::telefon.capacity, "42 " + n);
        r.setText(contact::nip.offset, contact::nip.capacity, "725-00-" + n);
        records.push_back(std::move(r));
    }
    writeAllRecords(path, records);
}

} // namespace bench
