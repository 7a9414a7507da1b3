/*
 * Keeps the user's company data as one fixed 306-byte record in the data directory. The record has
 * six 51-byte slots of 50 characters plus one byte each, so slot i starts at 51·i, and 6 × 51 =
 * 306. Writing replaces the whole file with that record.
 */
#include "common/company.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/record_file.h"

namespace office {

std::string companyFilePath(const std::string &dataDirectory)
{
    return joinPath(dataDirectory, kCompanyFile);
}

void ensureCompanyFile(const std::string &dataDirectory)
{
    // A fresh folder thus has a record of full size, which readCompanyData reads at offset 0; an
    // existing file is not touched.
    createIfMissing(companyFilePath(dataDirectory), std::string(CompanyData::kSize, '\0'));
}

CompanyData readCompanyData(const std::string &dataDirectory)
{
    const Record r = readRecordAt(companyFilePath(dataDirectory), CompanyData::kSize, 0);
    CompanyData data;
    for (std::size_t i = 0; i < data.texts.size(); ++i)
        data.texts[i] = r.text(i * (CompanyData::kTextCapacity + 1), CompanyData::kTextCapacity);
    return data;
}

void writeCompanyData(const std::string &dataDirectory, const CompanyData &data)
{
    Record r(CompanyData::kSize);
    for (std::size_t i = 0; i < data.texts.size(); ++i)
        r.setText(i * (CompanyData::kTextCapacity + 1), CompanyData::kTextCapacity, data.texts[i]);
    writeAllRecords(companyFilePath(dataDirectory), {r});
}

} // namespace office
