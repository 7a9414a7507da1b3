/*
 * Lists the stock card's fields as spreadsheet columns in card order, each naming its header and
 * the record bytes it reads.
 */
#include "stock/stock_csv.h"

#include "stock/stock_record.h"

namespace office {

const std::vector<CsvColumn> &stockCsvColumns()
{
    using namespace stock;
    // Text columns take the field's offset and capacity; number columns are the same with the
    // extra flag set to true.
    auto text = [](const char *header, const Field &f) { return CsvColumn{header, f.offset, f.capacity}; };
    auto number = [](const char *header, const Field &f) { return CsvColumn{header, f.offset, f.capacity, true}; };
    // Built once on the first call and returned by reference from then on. The kind column reads
    // the single byte at kRodzaj: the service code gives "usługa", and any other byte, 0 included,
    // gives "towar".
    static const std::vector<CsvColumn> columns = {
        text("ID", id),
        text("Kod", numer),
        text("Data", data),
        text("Nazwa", nazwa1),
        text("Jednostka miary", nazwa2),
        text("PKWiU", pkwiu),
        {"Rodzaj", kRodzaj, 0, false, [](std::uint8_t code) { return std::string(code == kService ? "usługa" : "towar"); }},
        number("Cena netto w magazynie", cena),
        number("VAT", vat),
        number("Marża 1", marza1),
        number("Marża 2", marza2),
        number("Marża 3", marza3),
        number("Netto 1", netto1),
        number("Netto 2", netto2),
        number("Netto 3", netto3),
        number("Brutto 1", brutto1),
        number("Brutto 2", brutto2),
        number("Brutto 3", brutto3),
        number("Stan krytyczny", stankrytyczny),
        number("Stan ilościowy", stanilosciowy),
        number("Stan wartościowy", stanwartosciowy),
        number("Cena zakupu", cena_zakupu),
        number("Marża zakupu", marza_zakupu),
        text("Producent", producent1),
        text("Producent, druga linia", producent2),
        text("Kod producenta", kodproducenta),
        text("Adres 1", adres1),
        text("Adres 2", adres2),
        text("Adres 3", adres3),
    };
    return columns;
}

} // namespace office
