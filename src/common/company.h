#pragma once

#include <array>
#include <string>

namespace office {

// Admini/firma.dat: the user's own company as six texts of at most 50 characters:
// name, name or address, address, NIP, bank account, bank name.
struct CompanyData {
    static constexpr std::size_t kSize = 306;
    static constexpr std::size_t kTextCapacity = 50;
    std::array<std::string, 6> texts;
};

std::string companyFilePath(const std::string &dataDirectory);
// Creates the file as 306 zero bytes when missing.
void ensureCompanyFile(const std::string &dataDirectory);
CompanyData readCompanyData(const std::string &dataDirectory);
void writeCompanyData(const std::string &dataDirectory, const CompanyData &data);

} // namespace office
