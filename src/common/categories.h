#pragma once

#include <array>
#include <string>

namespace office {

// The names of the twenty categories and twenty groups a record can carry.
struct CategoryNames {
    static constexpr std::size_t kSize = 640;
    static constexpr std::size_t kNameCapacity = 15;
    std::array<std::string, 20> categories;
    std::array<std::string, 20> groups;

    static CategoryNames defaults(); // all forty "nieznana"
};

// path: the full path of the program's names file. Creates it with the defaults
// when missing, then reads it.
CategoryNames loadCategoryNames(const std::string &path);
void saveCategoryNames(const std::string &path, const CategoryNames &names);

} // namespace office
