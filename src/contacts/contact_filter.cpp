/*
 * Turns the values of the contact filter panel into a RecordFilter that tests one record at a
 * time. contactFilterProblem checks the dates first. The closure holds copies of the values, the
 * data directory and the prefix, so later edits to the panel's values do not change a filter
 * already made.
 */
#include "contacts/contact_filter.h"

#include "browser/filter_criteria.h"
#include "contacts/contact_record.h"

namespace office {

std::optional<std::string> contactFilterProblem(const ContactFilterValues &values)
{
    // With dates switched off their texts are not checked at all, so bad dates then cause no
    // refusal.
    if (!values.useDates)
        return std::nullopt;
    return dateBoundsProblem({{"od daty", values.fromDate}, {"do daty", values.toDate}});
}

RecordFilter makeContactFilter(const ContactFilterValues &v, const std::string &dataDirectory,
                               const std::string &descriptionPrefix)
{
    return [v, dataDirectory, descriptionPrefix](const Record &r) {
        using namespace contact;
        auto contains = [&r](const Field &f, const std::string &text) {
            return fieldContains(r, f.offset, f.capacity, text);
        };
        // Each test returns false at once; the description test comes last, reached only by
        // records that passed every other test.
        if (v.useDates && !fieldWithin(r, data.offset, data.capacity, v.fromDate, v.toDate))
            return false;
        // Signed needs byte 0 and Terminated byte 1; with All neither test runs, so any byte
        // passes.
        if (v.contract == ContactFilterValues::Contract::Signed && r.byte(kUmowa) != 0)
            return false;
        if (v.contract == ContactFilterValues::Contract::Terminated && r.byte(kUmowa) != 1)
            return false;
        // v.groups has 19 entries against the record's 20 group flags.
        if (!allCheckedSet(r, kCategories, v.categories) || !allCheckedSet(r, kGroups, v.groups))
            return false;
        if (!contains(numer, v.code) || !contains(nazwa1, v.name1) || !contains(nazwa2, v.name2) ||
            !contains(miejscowosc, v.town) || !contains(adres, v.address) ||
            !contains(wojewodztwo, v.voivodeship) || !contains(telefon, v.phone) ||
            !contains(mail, v.mail))
            return false;
        return descriptionContains(dataDirectory, descriptionPrefix, r.text(id.offset, id.capacity),
                                   v.description);
    };
}

} // namespace office
