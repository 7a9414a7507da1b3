/*
 * Builds the FA(3) e-invoice XML for a VAT invoice or correction card. check turns the source into
 * a Checked bundle, and build writes the document with XmlWriter in schema order: header and
 * parties, the Fa block with sums, annotations, notes, lines and payment, then the footers. Any
 * Refused thrown while building becomes the refusal text. A finished document must also pass
 * schemaProblem, or its XML is dropped and the schema problem is reported instead.
 */
#include "invoicing/einvoice.h"

#include "common/xml_writer.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice_parts.h"
#include "invoicing/einvoice_schema.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace office::invoice {

using namespace einvoice;

namespace {

constexpr const char *kNamespace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
constexpr const char *kSystemInfo = "Biuro - Fakturowanie";

// The buyer's identification of Podmiot2: a Polish NIP, an EU VAT number with
// its country, another tax number, or the mark that there is none.
void writeBuyerIdentity(XmlWriter &w, const std::string &nipText, std::string &country)
{
    const BuyerId buyer = buyerIdOf(nipText);
    // The address country defaults to PL; only an EU VAT buyer changes it.
    country = "PL";
    switch (buyer.kind) {
    case BuyerId::kNone: w.leaf("BrakID", "1"); break;
    case BuyerId::kPolishNip: w.leaf("NIP", buyer.number); break;
    case BuyerId::kEuVat:
        w.leaf("KodUE", buyer.country);
        w.leaf("NrVatUE", buyer.number);
        // The country list of addresses knows Greece by its ISO code.
        country = buyer.country == "EL" ? "GR" : buyer.country;
        break;
    case BuyerId::kOther: w.leaf("NrID", buyer.number); break;
    }
}

// The payment form as the schema numbers it, from the text of the card.
int paymentFormCode(const std::string &form)
{
    // Forms are matched by a word fragment after ASCII lowering, and the first hit in table order
    // wins. "Przelew 14 dni" gives 6, but "karta kredytowa" gives 2 because "kart" comes before
    // "kredyt". Both "blik" and "mobil" give 7.
    const std::string text = lowerAscii(form);
    static constexpr std::pair<const char *, int> kForms[] = {
        {"gotów", 1}, {"kart", 2}, {"bon", 3}, {"czek", 4}, {"kredyt", 5}, {"przelew", 6}, {"blik", 7}, {"mobil", 7}};
    for (const auto &[word, code] : kForms)
        if (text.find(word) != std::string::npos)
            return code;
    // Zero means no known form; writePayment then writes the text as a free description.
    return 0;
}

void writeLines(XmlWriter &w, const std::vector<Line> &lines, int &number, const std::string &rate, bool before)
{
    for (const Line &line : lines) {
        w.open("FaWiersz");
        // `number` carries on across calls. With two rows before correction and three after, the
        // rows are numbered 1–2 and then 3–5.
        w.leaf("NrWierszaFa", std::to_string(++number));
        w.leaf("P_7", line.name);
        w.optionalLeaf("PKWiU", line.pkwiu);
        w.optionalLeaf("P_8A", line.unit);
        w.optionalLeaf("P_8B", line.quantity);
        w.optionalLeaf("P_9A", line.price);
        w.optionalLeaf("P_11", line.net);
        w.leaf("P_12", line.rate.mark);
        w.optionalLeaf("KursWaluty", rate);
        // Rows showing the state before correction are marked StanPrzed.
        if (before)
            w.leaf("StanPrzed", "1");
        w.close("FaWiersz");
    }
}

void writeAddress(XmlWriter &w, const std::string &country, const std::string &first, const std::string &second)
{
    w.open("Adres");
    w.leaf("KodKraju", country);
    // When the first line is empty, the second line moves up to AdresL1 and AdresL2 is given an
    // empty value.
    w.leaf("AdresL1", first.empty() ? second : first);
    w.optionalLeaf("AdresL2", first.empty() ? std::string() : second);
    w.close("Adres");
}

void writeParties(XmlWriter &w, const Checked &c, const std::string &createdAt)
{
    w.open("Naglowek");
    w.leaf("KodFormularza", "FA", " kodSystemowy=\"FA (3)\" wersjaSchemy=\"1-0E\"");
    w.leaf("WariantFormularza", "3");
    w.leaf("DataWytworzeniaFa", createdAt);
    w.leaf("SystemInfo", kSystemInfo);
    w.close("Naglowek");

    w.open("Podmiot1");
    // The PL prefix of the seller is written only for a card carrying the EU mark.
    if (c.doc.eu)
        w.leaf("PrefiksPodatnika", "PL");
    w.open("DaneIdentyfikacyjne");
    w.leaf("NIP", c.seller.nip);
    w.leaf("Nazwa", c.seller.name);
    w.close("DaneIdentyfikacyjne");
    writeAddress(w, "PL", c.seller.line1, c.seller.line2);
    w.close("Podmiot1");

    w.open("Podmiot2");
    w.open("DaneIdentyfikacyjne");
    std::string country;
    // writeBuyerIdentity sets `country`, which the buyer address below then uses.
    writeBuyerIdentity(w, c.doc.text(nip), country);
    w.leaf("Nazwa", c.buyerName);
    w.close("DaneIdentyfikacyjne");
    const std::string second = clean(c.doc.text(nazwa2));
    const std::string third = clean(c.doc.text(nazwa3));
    if (!second.empty() || !third.empty())
        writeAddress(w, country, second, third);
    // JST and GV are always written with the value 2.
    w.leaf("JST", "2");
    w.leaf("GV", "2");
    w.close("Podmiot2");
}

// A correction states its sums as the change against the corrected document.
void writeSums(XmlWriter &w, const Checked &c)
{
    // The exchange rate applies only to euro cards; in zloty it stays 0 and is never used.
    const Amount exchange = c.doc.euro ? numberValue(c.rate) : 0;
    for (std::size_t s = 0; s < kSums.size(); ++s) {
        // Sums that are used neither before nor after are left out entirely.
        if (!c.after.used[s] && !c.before.used[s])
            continue;
        w.leaf(kSums[s].net, amount(c.after.net[s] - c.before.net[s]));
        if (kSums[s].vat == nullptr)
            continue;
        const std::string tax = amount(c.after.vat[s] - c.before.vat[s]);
        w.leaf(kSums[s].vat, tax);
        if (c.doc.euro)
            w.leaf(kSums[s].vatInZloty, amount(numberValue(tax) * exchange));
    }
    w.leaf("P_15", amount(c.after.gross - c.before.gross));
}

void writeAnnotations(XmlWriter &w, const Checked &c)
{
    w.open("Adnotacje");
    w.leaf("P_16", "2");
    w.leaf("P_17", "2");
    w.leaf("P_18", c.reverseCharge ? "1" : "2");
    w.leaf("P_18A", c.splitPayment ? "1" : "2");
    w.open("Zwolnienie");
    if (c.exempt) {
        w.leaf("P_19", "1");
        w.leaf(c.exemptionGround.directive ? "P_19B" : "P_19A", c.exemptionGround.text);
    } else {
        w.leaf("P_19N", "1");
    }
    w.close("Zwolnienie");
    w.open("NoweSrodkiTransportu");
    w.leaf("P_22N", "1");
    w.close("NoweSrodkiTransportu");
    w.leaf("P_23", "2");
    w.open("PMarzy");
    w.leaf("P_PMarzyN", "1");
    w.close("PMarzy");
    w.close("Adnotacje");

    // Only a correction writes DaneFaKorygowanej; a plain invoice has no reference to another
    // document.
    w.leaf("RodzajFaktury", c.correction ? "KOR" : "VAT");
    if (c.correction) {
        w.open("DaneFaKorygowanej");
        w.leaf("DataWystFaKorygowanej", c.correctedDate);
        w.leaf("NrFaKorygowanej", c.correctedNumber);
        // The corrected invoice named by its national number once the system
        // gave it one; NrKSeFN only for one issued outside the system.
        if (!c.correctedKsefNumber.empty()) {
            w.leaf("NrKSeF", "1");
            w.leaf("NrKSeFFaKorygowanej", c.correctedKsefNumber);
        } else {
            w.leaf("NrKSeFN", "1");
        }
        w.close("DaneFaKorygowanej");
    }
}

// A term given as a number of days (weeks, months) rather than a date: "14 dni",
// "30 dni od daty dostawy". Without its starting event it runs from the issue.
struct TermDescription {
    std::string count, unit, from;
};

std::optional<TermDescription> termDescription(const std::string &term)
{
    std::size_t i = 0;
    // The term must start with 1 to 4 digits. "12345 dni", "dni 14" and a term of only digits all
    // give nullopt (the last because its unit is empty).
    while (i < term.size() && std::isdigit(static_cast<unsigned char>(term[i])))
        ++i;
    if (i == 0 || i > 4)
        return std::nullopt;
    TermDescription d;
    // stoi drops leading zeros, so "014 dni" gives the count "14".
    d.count = std::to_string(std::stoi(term.substr(0, i)));
    const std::string rest = clean(term.substr(i));
    const std::size_t unitEnd = std::min(rest.find(' '), rest.size());
    d.unit = rest.substr(0, unitEnd);
    // Trailing dots and commas are stripped, so "14 dni." still gives the unit "dni".
    while (!d.unit.empty() && (d.unit.back() == '.' || d.unit.back() == ','))
        d.unit.pop_back();
    // A unit is a word: "dni", "tygodnie", "miesiąc" (a letter of Polish begins with a byte above 0x7f).
    const unsigned char first = d.unit.empty() ? 0 : static_cast<unsigned char>(d.unit[0]);
    if ((first < 0x80 && !std::isalpha(first)) || d.unit.size() > 50)
        return std::nullopt;
    // "30 dni od daty dostawy" gives count 30, unit "dni" and from "od daty dostawy". "14 dni"
    // alone takes the default starting event.
    d.from = unitEnd < rest.size() ? clean(rest.substr(unitEnd)) : std::string("od daty wystawienia faktury");
    return d;
}

// What the card says that the schema has no field for goes in as key and value.
void writeNotes(XmlWriter &w, const Checked &c)
{
    std::vector<std::pair<std::string, std::string>> notes;
    const std::string term = clean(c.doc.text(terminzaplaty));
    // A term that is neither a date nor a recognised description has no schema field, so it is
    // kept only as a note.
    if (!term.empty() && !isPaymentDate(term) && !termDescription(term))
        notes.emplace_back("Termin płatności", term);
    const std::string paidOn = clean(c.doc.text(datazaplacenia));
    if (c.doc.paid && !paidOn.empty() && !isPaymentDate(paidOn))
        notes.emplace_back("Data zapłaty", paidOn);
    for (const Field &f : {info1, info2})
        if (const std::string line = clean(c.doc.text(f)); !line.empty())
            notes.emplace_back("Nabywca", line);
    if (const std::string issuer = clean(c.doc.text(wystawca)); !issuer.empty())
        notes.emplace_back("Wystawca", issuer);
    for (const auto &[key, value] : notes) {
        w.open("DodatkowyOpis");
        w.leaf("Klucz", key);
        w.leaf("Wartosc", value);
        w.close("DodatkowyOpis");
    }
}

void writePayment(XmlWriter &w, const Checked &c)
{
    // Paid means paid by the time the invoice was issued; a later payment is
    // no mark of the e-invoice, whose term still stands.
    const std::string paidOn = clean(c.doc.text(datazaplacenia));
    // `paidOn` and `c.issued` are compared as text.
    const bool paid = c.doc.paid && isPaymentDate(paidOn) && paidOn <= c.issued;
    const std::string term = clean(c.doc.text(terminzaplaty));
    const auto described = termDescription(term);
    const std::string form = clean(c.doc.text(sposobzaplaty));
    std::string account;
    // Spaces and dashes are removed from the fifth company line before its length is checked.
    for (char ch : c.company.texts[4])
        if (ch != ' ' && ch != '-')
            account += ch;
    if (!account.empty() && (account.size() < 10 || account.size() > 34))
        throw Refused{"Konto sprzedawcy " + quoted(clean(c.company.texts[4])) +
                      " nie jest numerem rachunku (10 do 34 znaków): popraw dane firmy (piąta linia)."};
    // The Platnosc block is left out when there is no payment, no usable term, no form and no
    // account.
    if (!paid && !isPaymentDate(term) && !described && form.empty() && account.empty())
        return;
    w.open("Platnosc");
    if (paid) {
        w.leaf("Zaplacono", "1");
        w.leaf("DataZaplaty", paidOn);
    }
    if (isPaymentDate(term) || described) {
        w.open("TerminPlatnosci");
        // A described term takes precedence; a plain date is written as Termin only when the term
        // does not parse as a description.
        if (described) {
            w.open("TerminOpis");
            w.leaf("Ilosc", described->count);
            w.leaf("Jednostka", described->unit);
            w.leaf("ZdarzeniePoczatkowe", described->from);
            w.close("TerminOpis");
        } else {
            w.leaf("Termin", term);
        }
        w.close("TerminPlatnosci");
    }
    if (const int code = paymentFormCode(form); code != 0) {
        w.leaf("FormaPlatnosci", std::to_string(code));
    } else if (!form.empty()) {
        w.leaf("PlatnoscInna", "1");
        w.leaf("OpisPlatnosci", form);
    }
    if (!account.empty()) {
        w.open("RachunekBankowy");
        w.leaf("NrRB", account);
        w.optionalLeaf("NazwaBanku", clean(c.company.texts[5]));
        w.close("RachunekBankowy");
    }
    w.close("Platnosc");
}

void writeFooters(XmlWriter &w, const Checked &c)
{
    std::vector<std::string> footers;
    for (const Field &f : {stopka1, stopka2})
        if (const std::string footer = clean(c.doc.text(f)); !footer.empty())
            footers.push_back(footer);
    // The Stopka block is written only when at least one footer is non-empty.
    if (footers.empty())
        return;
    w.open("Stopka");
    for (const std::string &footer : footers) {
        w.open("Informacje");
        w.leaf("StopkaFaktury", footer);
        w.close("Informacje");
    }
    w.close("Stopka");
}

std::string build(const EInvoiceSource &source)
{
    // check runs before any XML is written, so whatever it rejects leaves no partial output.
    const Checked c = check(source);
    XmlWriter w;
    w.open("Faktura", std::string(" xmlns=\"") + kNamespace + "\"");
    writeParties(w, c, source.createdAt);
    w.open("Fa");
    w.leaf("KodWaluty", c.doc.euro ? "EUR" : "PLN");
    w.leaf("P_1", c.issued);
    w.optionalLeaf("P_1M", clean(c.doc.text(miejscowosc)));
    w.leaf("P_2", c.number);
    if (!c.saleDate.empty()) {
        w.leaf("P_6", c.saleDate);
    } else if (!c.saleFrom.empty()) {
        w.open("OkresFa");
        w.leaf("P_6_Od", c.saleFrom);
        w.leaf("P_6_Do", c.saleTo);
        w.close("OkresFa");
    }
    writeSums(w, c);
    writeAnnotations(w, c);
    writeNotes(w, c);
    int lineNumber = 0;
    // The rows before correction are written first, so their numbers come before the rows after
    // correction.
    writeLines(w, c.before.lines, lineNumber, c.rate, true);
    writeLines(w, c.after.lines, lineNumber, c.rate, false);
    writePayment(w, c);
    w.close("Fa");
    writeFooters(w, c);
    w.close("Faktura");
    return w.text();
}

} // namespace

bool isEInvoiceType(int documentType)
{
    // Only VAT invoices (1) and VAT corrections (2) get an e-invoice.
    return documentType == 1 || documentType == 2;
}

std::string notEInvoiceNotice(int type)
{
    return std::string("Dokument typu „") + documentType(type).caption +
           "” nie jest fakturą VAT: e-fakturę wystawia się tylko dla faktur VAT i faktur korygujących.";
}

EInvoice makeEInvoice(const EInvoiceSource &source)
{
    EInvoice result;
    try {
        result.xml = build(source);
    } catch (const Refused &refused) {
        result.refusal = refused.reason;
        return result;
    }
    if (std::string problem = schemaProblem(result.xml); !problem.empty()) {
        // Either the XML or the refusal is filled in the result, never both.
        result.xml.clear();
        result.refusal = "E-faktura nie przechodzi kontroli schematu FA(3): " + problem;
    }
    return result;
}

std::string eInvoiceNumber(const InvoiceCard &document)
{
    const std::string extension = document.text(rozszerzenie);
    // The extension is appended after a slash, so number "12" with extension "A" gives "12/A".
    return clean(extension.empty() ? document.text(numer) : document.text(numer) + "/" + extension);
}

std::string eInvoiceFileName(const InvoiceCard &document)
{
    std::string name = document.type == 2 ? "KOR_" : "FV_";
    for (char c : clean(eInvoiceNumber(document))) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control bytes, path and shell characters, and spaces become '_'; bytes above 0x7f are
        // kept. For example, "12/A" on a type 1 card gives "FV_12_A.xml".
        const bool unfit = u < 0x20 || std::string_view("/\\:*?\"<>| ").find(c) != std::string_view::npos;
        name += unfit ? '_' : c;
    }
    return name + ".xml";
}

} // namespace office::invoice
