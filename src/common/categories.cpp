/*
 * Stores the category and group names as one fixed 640-byte record, categories first and groups
 * from byte 320. Saving replaces the whole file with that record. Loading first writes the
 * defaults when the file is missing, so a first run reads forty default names.
 */
#include "common/categories.h"

#include "common/files.h"
#include "common/record_file.h"

namespace office {
namespace {

constexpr std::size_t kGroupsOffset = 320;
// Each slot holds at most 15 characters plus one more byte, so slot i starts at 16·i. Twenty slots
// take 20 × 16 = 320 bytes, which is where the groups begin.
constexpr std::size_t kStride = CategoryNames::kNameCapacity + 1;

Record toRecord(const CategoryNames &names)
{
    Record r(CategoryNames::kSize);
    for (std::size_t i = 0; i < 20; ++i) {
        r.setText(kStride * i, CategoryNames::kNameCapacity, names.categories[i]);
        r.setText(kGroupsOffset + kStride * i, CategoryNames::kNameCapacity, names.groups[i]);
    }
    return r;
}

} // namespace

CategoryNames CategoryNames::defaults()
{
    CategoryNames names;
    names.categories.fill("nieznana");
    names.groups.fill("nieznana");
    return names;
}

CategoryNames loadCategoryNames(const std::string &path)
{
    // Only a missing file gets the defaults; an existing file is read as it stands.
    if (!fileExists(path))
        writeAllRecords(path, {toRecord(CategoryNames::defaults())});
    const Record r = readRecordAt(path, CategoryNames::kSize, 0);
    CategoryNames names;
    for (std::size_t i = 0; i < 20; ++i) {
        names.categories[i] = r.text(kStride * i, CategoryNames::kNameCapacity);
        names.groups[i] = r.text(kGroupsOffset + kStride * i, CategoryNames::kNameCapacity);
    }
    return names;
}

void saveCategoryNames(const std::string &path, const CategoryNames &names)
{
    writeAllRecords(path, {toRecord(names)});
}

} // namespace office
