/*
 * Builds, on the first call only, the fixed list of spreadsheet columns for invoice records, then
 * hands back the same list on every later call. Each text or number column copies the byte offset
 * and capacity of one invoice field, and number columns also carry the extra true flag. Three
 * columns read a single byte (document type, currency, paid flag) and turn its code into words
 * through their own converter.
 */
#include "invoicing/invoice_csv.h"

#include "invoicing/document_types.h"
#include "invoicing/invoice_record.h"

namespace office {

const std::vector<CsvColumn> &invoiceCsvColumns()
{
    using namespace invoice;
    auto text = [](const char *header, const Field &f) { return CsvColumn{header, f.offset, f.capacity}; };
    auto number = [](const char *header, const Field &f) { return CsvColumn{header, f.offset, f.capacity, true}; };
    // Static local, so the list is built once and the returned reference stays valid afterwards;
    // its order is the order of the exported columns.
    static const std::vector<CsvColumn> columns = {
        text("ID", id),
        text("Numer", numer),
        text("Rozszerzenie numeru", rozszerzenie),
        {"Rodzaj dokumentu", kTyp, 0, false,
         [](std::uint8_t type) {
             // A type code with no known document type is written as its decimal number, e.g. 42
             // gives "42".
             return isDocumentType(type) ? std::string(documentType(type).caption) : std::to_string(type);
         }},
        text("Data wystawienia", data),
        text("Data usługi", datauslugi),
        text("Miejscowość", miejscowosc),
        text("Nabywca", nazwa1),
        text("Nabywca, druga linia", nazwa2),
        text("Nabywca, trzecia linia", nazwa3),
        text("NIP", nip),
        text("Konto", konto),
        number("Netto", netto),
        number("VAT", vat),
        number("Brutto", brutto),
        {"Waluta", kWaluta, 0, false, [](std::uint8_t code) { return std::string(code == 2 ? "EUR" : "PLN"); }},
        number("Przelicznik", przelicznik),
        text("Sposób zapłaty", sposobzaplaty),
        text("Termin zapłaty", terminzaplaty),
        {"Zapłacona", kUregulowana, 0, false, [](std::uint8_t code) { return std::string(code == 1 ? "tak" : "nie"); }},
        text("Data zapłaty", datazaplacenia),
        text("Korygowany dokument", nrkorekty),
        text("Wystawił", wystawca),
        text("Odebrał", odbiorca),
    };
    return columns;
}

} // namespace office
