#pragma once

#include "browser/list_builder.h"

#include <optional>
#include <string>

namespace office {

// The values of the register's information filter panel (Panel12), kept
// between uses of the panel and emptied at the initialisation.
struct InvoiceFilterValues {
    enum class Payment { All, Unpaid, Paid }; // zap1, zap2, zap3

    Payment payment = Payment::All;
    std::string number;                  // kod_s, in numer
    std::string name1, name2;            // nazwa1_s, nazwa2_s "Dla"
    std::string nip;                     // nip_s
    std::string issuedFrom, issuedTo;    // oddaty, dodaty: the issue date
    std::string paidFrom, paidTo;        // oddatyp, dodatyp: the date of payment
    std::string description;             // opis_s
};

// Why the values cannot make a filter: a date bound that is neither empty nor
// a date written YYYY-MM-DD.
std::optional<std::string> invoiceFilterProblem(const InvoiceFilterValues &values);

// SprKlucz of the register: the filter as a test of one document. A date range
// counts only when both of its edits are filled.
RecordFilter makeInvoiceFilter(const InvoiceFilterValues &values, const std::string &dataDirectory,
                               const std::string &descriptionPrefix);

} // namespace office
