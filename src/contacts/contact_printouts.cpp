/*
 * Describes the two list printouts of the contact bases as data: a detailed landscape table and a
 * definable list. Each layout is built on the first call of its accessor, and the same object is
 * returned afterwards.
 */
#include "contacts/contact_printouts.h"

#include "contacts/contact_record.h"

namespace office {
namespace {

RecordText text(const contact::Field &f)
{
    return fieldText(f.offset, f.capacity);
}

DetailedListLayout makeDetailed()
{
    using namespace contact;
    DetailedListLayout l;
    l.title = "Lista firm";
    l.headerY = 15;
    // Three lines 4 apart with a margin above and below: 13 high.
    l.rowHeight = 13;
    l.rowsPerPage = 12;
    l.landscape = true;
    l.numberDy = 4;
    // The pairs chain: each first number is the previous pair's sum (10+10=20, 20+50=70, …
    // 190+30=220), and the last ends at 270.
    l.cells = {{10, 10}, {20, 50}, {70, 40}, {110, 40}, {150, 40}, {190, 30}, {220, 50}};
    // Each heading sits 1 unit right of its column's first number; NIP, PESEL and REGON share one
    // column at heights 16, 20 and 24.
    l.headings = {{11, 20, "LP"},
                  {21, 20, "Nazwa"},
                  {71, 20, "Adres siedziby"},
                  {111, 20, "Adres do korespondencji"},
                  {151, 20, "Osoba kontaktowa"},
                  {191, 16, "NIP"},
                  {191, 20, "PESEL"},
                  {191, 24, "REGON"},
                  {221, 20, "Bank i konto"}};
    l.texts = {{21, 1, text(nazwa1), 40, {}, 0},       {21, 5, text(nazwa2), 40, {}, 0},
               {71, 1, text(miejscowosc), 35, {}, 0},  {71, 5, text(adres), 35, {}, 0},
               {71, 9, text(wojewodztwo), 35, {}, 0},  {111, 1, text(miejscowosck), 35, {}, 0},
               {111, 5, text(adresk), 35, {}, 0},      {111, 9, text(wojewodztwok), 35, {}, 0},
               {151, 1, text(personaliao), 35, {}, 0}, {151, 5, text(miejscowosco), 35, {}, 0},
               {151, 9, text(adreso), 35, {}, 0},      {191, 1, text(nip), 0, {}, 0},
               {191, 5, text(pesel), 0, {}, 0},        {191, 9, text(regon), 0, {}, 0},
               {221, 1, text(bank), 45, {}, 0},        {221, 5, text(konto), 45, {}, 0}};
    return l;
}

DefinableListLayout makeDefinable()
{
    using namespace contact;
    DefinableListLayout l;
    l.title = "Lista firm";
    l.titleSizeDelta = 5;
    l.area2Heading = "Personalia";
    // The second area shows only the first 35 UTF-8 characters of the first name line.
    l.area2 = [](const Record &r) { return firstCharacters(r.text(nazwa1.offset, nazwa1.capacity), 35); };
    // The first entry has an empty caption and no field, ahead of the eleven field entries.
    l.entries = {{"", {}},
                 {"Miejscowość", text(miejscowosc)},
                 {"Adres", text(adres)},
                 {"Telefon", text(telefon)},
                 {"E-mail", text(mail)},
                 {"Kod", text(numer)},
                 {"Bank", text(bank)},
                 {"Konto", text(konto)},
                 {"NIP", text(nip)},
                 {"PESEL", text(pesel)},
                 {"REGON", text(regon)},
                 {"Odpowiedzialny", text(personaliao)}};
    return l;
}

} // namespace

const DetailedListLayout &contactDetailedLayout()
{
    // A function-local static is initialised once, on first use, and C++ makes that initialisation
    // thread-safe.
    static const DetailedListLayout layout = makeDetailed();
    return layout;
}

const DefinableListLayout &contactDefinableLayout()
{
    static const DefinableListLayout layout = makeDefinable();
    return layout;
}

} // namespace office
