#pragma once

// Documents as the invoicing card makes them, and a seller, for the tests of
// the e-invoice export.
#include "common/codepage.h"
#include "common/company.h"
#include "invoicing/invoice_card.h"
#include "invoicing/invoice_totals.h"

#include <string>
#include <vector>

namespace office::testing {

struct Row {
    std::string name;
    std::string quantity;
    std::string price;
    std::string rate;
};

// A document as the card makes it: the rows computed on Enter, the totals as
// "Powrót" sets them.
inline invoice::InvoiceCard document(int type, const std::vector<Row> &rows, bool euro = false)
{
    using namespace invoice;
    InvoiceCard card;
    card.type = type;
    card.euro = euro;
    card.text(numer) = "12";
    card.text(rozszerzenie) = "2026";
    card.text(data) = "2026-03-05";
    card.text(datauslugi) = "2026-03-04";
    card.text(miejscowosc) = "Łódź";
    card.text(nazwa1) = "Hurtownia Żuraw sp. z o.o.";
    card.text(nazwa2) = "ul. Piotrkowska 12";
    card.text(nazwa3) = "90-001 Łódź";
    card.text(nip) = "526-025-02-74";
    card.text(sposobzaplaty) = "przelew";
    card.text(terminzaplaty) = "14 dni";
    if (euro)
        card.text(przelicznik) = "4.3215";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ItemRow &cells = card.items[r];
        cells[kName] = utf8ToCp1250(rows[r].name);
        cells[kQuantity] = rows[r].quantity;
        cells[kUnit] = "szt.";
        cells[kPrice] = rows[r].price;
        cells[kRate] = rows[r].rate;
        enterRow(card.items, int(r), PriceMode::Net, type);
    }
    if (const auto totals = computeTotals(card.items, type).totals) {
        card.text(netto) = totals->netto;
        card.text(vat) = totals->vat;
        card.text(brutto) = totals->brutto;
    }
    return card;
}

inline CompanyData seller()
{
    CompanyData company;
    company.texts = {"Biuro Rachunkowe „Ćma” & Syn", "ul. Długa 5", "00-950 Warszawa", "PL 725-100-00-01",
                     "61 1090 1014 0000 0712 1981 2874", "Bank Śląski"};
    return company;
}

// The document as the register stores it, under an identifier.
inline Record recordOf(invoice::InvoiceCard card, const std::string &identifier)
{
    card.text(invoice::id) = identifier;
    Record record(invoice::kRecordSize);
    invoice::PodstawDoPliku(card, record, true);
    return record;
}

} // namespace office::testing
