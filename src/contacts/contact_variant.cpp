/*
 * Supplies the two builds of the contact program, producers and clients, as Variant values chosen
 * by Program. It also assembles the contact list's part of the shared program setup. The two
 * variants differ in files, captions, extensions and three flags: whether the documents menu needs
 * an id, whether the id is greyed, and whether the modification date is editable.
 */
#include "contacts/contact_variant.h"
#include "contacts/contact_csv.h"

#include "contacts/contact_card.h"
#include "contacts/contact_list.h"

namespace office::contact {

// Both variants are function-local statics built on the first call. Any Program other than
// Producers returns the clients variant.
const Variant &variant(Program program)
{
    static const Variant producers{Program::Producers,
                                   programFiles(Program::Producers),
                                   "Producenci - bazy lokalne",
                                   "Producenci - bazy sieciowe",
                                   "Baza producentów",
                                   ".p",
                                   ".dos",
                                   true,
                                   true,
                                   true};
    static const Variant clients{Program::Clients,
                                 programFiles(Program::Clients),
                                 "Klienci - bazy lokalne",
                                 "Klienci - bazy sieciowe",
                                 "Baza klientów",
                                 ".k",
                                 ".kli",
                                 false,
                                 false,
                                 false};
    return program == Program::Producers ? producers : clients;
}

bool documentsMenuEnabled(const Variant &variant, const std::string &cardIdentifier)
{
    // With documentsMenuNeedsId false (clients), the menu is always enabled. With it true
    // (producers), only a non-empty card identifier enables it.
    return !variant.documentsMenuNeedsId || !cardIdentifier.empty();
}

ProgramSetup programSetup(Program program)
{
    ProgramSetup setup;
    setup.program = program;
    setup.table = std::make_shared<ContactListTable>();
    setup.csvColumns = &contactCsvColumns();
    // The lambda only forwards to stampModificationDate, so each save stamps the given day through
    // that function.
    setup.stampSaved = [](Record &record, const std::string &today) { stampModificationDate(record, today); };
    return setup;
}

} // namespace office::contact
