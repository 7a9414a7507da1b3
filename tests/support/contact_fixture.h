/*
 * Builds contact records and a temporary data directory for tests. contactRecord fills a blank
 * record of contact::kRecordSize with an identifier and any listed fields, and names reads the
 * nazwa1 text back from each record in the same order. Together they let a test write records and
 * compare the file's contents against expected names.
 */
#pragma once

#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_record.h"

#include <QDir>
#include <QTemporaryDir>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace office::testing {

// A contact record with the given fields set (name, value) and an identifier.
inline Record contactRecord(const std::string &id,
                            std::initializer_list<std::pair<contact::Field, std::string>> fields = {})
{
    Record r(contact::kRecordSize);
    r.setText(contact::id.offset, contact::id.capacity, id);
    // Fields are written in list order, so a later entry for the same field is written over an
    // earlier one.
    for (const auto &[field, value] : fields)
        r.setText(field.offset, field.capacity, value);
    return r;
}

// A data directory with the usual folders.
struct DataDirectoryFixture {
    QTemporaryDir dir;
    DataDirectoryFixture()
    {
        // QTemporaryDir removes the whole tree, these folders included, when the fixture is
        // destroyed.
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI", "FONT"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
    }
    std::string path(const std::string &relative = "") const
    {
        return joinPath(dir.path().toStdString(), relative);
    }
};

inline std::vector<std::string> names(const std::vector<Record> &records)
{
    std::vector<std::string> result;
    for (const auto &r : records)
        result.push_back(r.text(contact::nazwa1.offset, contact::nazwa1.capacity));
    return result;
}

} // namespace office::testing
