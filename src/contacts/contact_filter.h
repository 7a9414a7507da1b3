#pragma once

#include "browser/list_builder.h"

#include <array>
#include <optional>
#include <string>

namespace office {

// The values of the contact bases' information filter panel (Panel12), kept
// between uses of the panel and emptied at the initialisation.
struct ContactFilterValues {
    enum class Contract { All, Signed, Terminated }; // um1, um2, um3

    bool useDates = false; // da1 "uwzględniaj daty" / da2 "nie uwzględniaj dat"
    std::string fromDate;  // oddaty_k
    std::string toDate;    // dodaty_k
    Contract contract = Contract::All;
    std::array<bool, 20> categories{}; // kat1 … kat20
    std::array<bool, 19> groups{};     // zaw1 … zaw19
    std::string code;                  // kod_s
    std::string name1, name2;          // nazwa1_s, nazwa2_s
    std::string town, address, voivodeship, phone, mail; // miejscowosc_s … mail_s
    std::string description;           // opis_s
};

// Why the values cannot make a filter: a date that is not one while the
// dates count ("od daty", "do daty" empty or YYYY-MM-DD).
std::optional<std::string> contactFilterProblem(const ContactFilterValues &values);

// SprKlucz of the contact bases: the filter as a test of one record.
RecordFilter makeContactFilter(const ContactFilterValues &values, const std::string &dataDirectory,
                               const std::string &descriptionPrefix);

} // namespace office
