/*
 * Checks the filter panel's date bounds and turns the panel's values into a test of one register
 * record. The test checks the payment state first, then the text fields, then the two date ranges,
 * and the description last. It stops at the first check that fails.
 */
#include "invoicing/invoice_filter.h"

#include "browser/filter_criteria.h"
#include "invoicing/invoice_list.h"

namespace office {

std::optional<std::string> invoiceFilterProblem(const InvoiceFilterValues &values)
{
    // Each bound is paired with the caption of its edit, for dateBoundsProblem to name in the
    // message it gives.
    return dateBoundsProblem({{"Data wystawienia, od daty", values.issuedFrom},
                              {"Data wystawienia, do daty", values.issuedTo},
                              {"Data zapłaty, od daty", values.paidFrom},
                              {"Data zapłaty, do daty", values.paidTo}});
}

RecordFilter makeInvoiceFilter(const InvoiceFilterValues &v, const std::string &dataDirectory,
                               const std::string &descriptionPrefix)
{
    // Captured by value, so the filter keeps working after the caller's values, directory and
    // prefix change or go away.
    return [v, dataDirectory, descriptionPrefix](const Record &r) {
        using namespace invoice;
        auto contains = [&r](const Field &f, const std::string &text) {
            return fieldContains(r, f.offset, f.capacity, text);
        };
        auto within = [&r](const Field &f, const std::string &from, const std::string &to) {
            // If either end of a range is empty, every record passes the range; only a range with
            // both ends filled is tested.
            return from.empty() || to.empty() || fieldWithin(r, f.offset, f.capacity, from, to);
        };
        // Paid keeps only a byte of exactly 1 and Unpaid only exactly 0, so a record with any
        // other byte passes only under All.
        if (v.payment == InvoiceFilterValues::Payment::Unpaid && r.byte(kUregulowana) != 0)
            return false;
        if (v.payment == InvoiceFilterValues::Payment::Paid && r.byte(kUregulowana) != 1)
            return false;
        if (!contains(numer, v.number) || !contains(nazwa1, v.name1) || !contains(nazwa2, v.name2) ||
            !contains(nip, v.nip))
            return false;
        if (!within(data, v.issuedFrom, v.issuedTo) || !within(datazaplacenia, v.paidFrom, v.paidTo))
            return false;
        // Reached only by records that passed every other test; it is given the data directory,
        // the prefix and the record's id text.
        return descriptionContains(dataDirectory, descriptionPrefix, r.text(id.offset, id.capacity),
                                   v.description);
    };
}

} // namespace office
