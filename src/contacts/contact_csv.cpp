/*
 * Lists the columns of the contact bases' CSV export. Each text column takes a header and a record
 * field's offset and capacity. The table is built on the first call and the same vector is
 * returned afterwards.
 */
#include "contacts/contact_csv.h"

#include "contacts/contact_record.h"

namespace office {

const std::vector<CsvColumn> &contactCsvColumns()
{
    using namespace contact;
    // Builds a text column from a header and a field's offset and capacity.
    auto text = [](const char *header, const Field &f) { return CsvColumn{header, f.offset, f.capacity}; };
    // The last column reads the single byte kUmowa rather than a text field: code 1 becomes "tak",
    // and any other byte, 0 included, becomes "nie".
    static const std::vector<CsvColumn> columns = {
        text("ID", id),
        text("Kod", numer),
        text("Data", data),
        text("Nazwa", nazwa1),
        text("Nazwa, druga linia", nazwa2),
        text("Miejscowość", miejscowosc),
        text("Adres", adres),
        text("Województwo", wojewodztwo),
        text("Telefon", telefon),
        text("E-mail", mail),
        text("Miejscowość do korespondencji", miejscowosck),
        text("Adres do korespondencji", adresk),
        text("Województwo do korespondencji", wojewodztwok),
        text("Osoba kontaktowa", personaliao),
        text("Miejscowość osoby kontaktowej", miejscowosco),
        text("Adres osoby kontaktowej", adreso),
        text("Województwo osoby kontaktowej", wojewodztwoo),
        text("Telefon osoby kontaktowej", telefono),
        text("E-mail osoby kontaktowej", mailo),
        text("Bank", bank),
        text("Konto", konto),
        text("NIP", nip),
        text("PESEL", pesel),
        text("REGON", regon),
        text("Data ostatniej modyfikacji", datamodyfikacji),
        {"Umowa rozwiązana", kUmowa, 0, false, [](std::uint8_t code) { return std::string(code == 1 ? "tak" : "nie"); }},
    };
    return columns;
}

} // namespace office
