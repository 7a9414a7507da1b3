/*
 * Defines the two register printouts of the document list as data for the shared list-printing
 * code: a detailed landscape layout with fixed cells, headings and per-record texts, and a
 * definable layout of captioned field entries. Each text is a function of a Record, mostly made by
 * text() from an invoice field's offset and capacity, while the "Uwagi" lines are computed from
 * the currency byte. Both layouts are built on the first call into function-local statics and then
 * handed out by const reference.
 */
#include "invoicing/invoice_printouts.h"

#include "invoicing/invoice_list.h"

namespace office {
namespace {

// Turns a record field into the reader the layouts store, from the field's offset and capacity.
RecordText text(const invoice::Field &f)
{
    return fieldText(f.offset, f.capacity);
}

// The "Uwagi" column: the currency, and under it the rate of a euro document.
std::string currencyLine(const Record &r)
{
    // Only bytes 1 and 2 name a currency; any other value, such as the 0 of a fresh record, gives
    // an empty line.
    switch (r.byte(invoice::kWaluta)) {
    case 1: return "Waluta PLN";
    case 2: return "Waluta EUR";
    default: return {};
    }
}

std::string rateLine(const Record &r)
{
    // Only a euro document (byte 2) prints its rate, as "Przelicznik " followed by the stored
    // text.
    if (r.byte(invoice::kWaluta) != 2)
        return {};
    return "Przelicznik " + r.text(invoice::przelicznik.offset, invoice::przelicznik.capacity);
}

DetailedListLayout makeDetailed()
{
    using namespace invoice;
    DetailedListLayout l;
    l.title = "Rejestr dokumentów";
    l.headerY = 15;
    l.rowHeight = 13;
    l.rowsPerPage = 12;
    l.landscape = true;
    l.numberDy = 5;
    // Each cell starts where the one before it ends: 10+10=20, 20+50=70, and so on up to
    // 220+50=270.
    l.cells = {{10, 10}, {20, 50}, {70, 40}, {110, 40}, {150, 40}, {190, 30}, {220, 50}};
    // Three headings are stacked in each column at 16, 20 and 24, matching the three text lines of
    // a record.
    l.headings = {{11, 20, "LP"},
                  {21, 20, "Odbiorca"},
                  {71, 16, "NIP"},
                  {71, 20, "Konto bankowe"},
                  {71, 24, "Odbierający"},
                  {111, 16, "Numer"},
                  {111, 20, "Rozszerzenie"},
                  {111, 24, "Data wystawienia"},
                  {151, 16, "Data usługi"},
                  {151, 20, "Sposób płatności"},
                  {151, 24, "Termin płatności"},
                  {191, 16, "Netto"},
                  {191, 20, "Kwota Vat"},
                  {191, 24, "Brutto"},
                  {221, 20, "Uwagi"}};
    // Each record fills three lines at 1, 5 and 9 within its cell, 4 units apart like the
    // headings. Only netto, vat and brutto carry the trailing true.
    l.texts = {{21, 1, text(nazwa1), 40, {}, 0},         {21, 5, text(nazwa2), 40, {}, 0},
               {21, 9, text(nazwa3), 40, {}, 0},         {71, 1, text(nip), 35, {}, 0},
               {71, 5, text(konto), 35, {}, 0},          {71, 9, text(odbiorca), 35, {}, 0},
               {111, 1, text(numer), 35, {}, 0},         {111, 5, text(rozszerzenie), 35, {}, 0},
               {111, 9, text(data), 35, {}, 0},          {151, 1, text(datauslugi), 35, {}, 0},
               {151, 5, text(sposobzaplaty), 35, {}, 0}, {151, 9, text(terminzaplaty), 35, {}, 0},
               {191, 1, text(netto), 0, {}, 0, true},    {191, 5, text(vat), 0, {}, 0, true},
               {191, 9, text(brutto), 0, {}, 0, true},         {221, 1, currencyLine, 0, {}, 0},
               {221, 5, rateLine, 0, {}, 0}};
    return l;
}

DefinableListLayout makeDefinable()
{
    using namespace invoice;
    DefinableListLayout l;
    l.title = "Rejestr dokumentów";
    l.titleSizeDelta = 0;
    l.area2Heading = "Numer dokumentu";
    // The number and its extension are joined by one space and then cut to 35 characters as a
    // whole.
    l.area2 = [](const Record &r) {
        return firstCharacters(r.text(numer.offset, numer.capacity) + " " +
                                   r.text(rozszerzenie.offset, rozszerzenie.capacity),
                               35);
    };
    // The first entry has an empty caption and no reader. It comes ahead of the eleven field
    // entries, twelve in all.
    l.entries = {{"", {}},
                 {"Nazwa 1", text(nazwa1)},
                 {"Nazwa 2", text(nazwa2)},
                 {"Nazwa 3", text(nazwa3)},
                 {"Odbierający", text(odbiorca)},
                 {"Numer", text(numer)},
                 {"Nip", text(nip)},
                 {"Konto", text(konto)},
                 {"Netto", text(netto)},
                 {"Vat", text(vat)},
                 {"Brutto", text(brutto)},
                 {"Termin zapłaty", text(terminzaplaty)}};
    return l;
}

} // namespace

const DetailedListLayout &invoiceDetailedLayout()
{
    // A function-local static is initialised once, even when the first calls happen concurrently,
    // so every caller shares one layout.
    static const DetailedListLayout layout = makeDetailed();
    return layout;
}

const DefinableListLayout &invoiceDefinableLayout()
{
    static const DefinableListLayout layout = makeDefinable();
    return layout;
}

} // namespace office
