#include "invoicing/einvoice.h"

#include "common/codepage.h"
#include "common/numbers.h"
#include "common/xml_writer.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice_schema.h"
#include "invoicing/invoice_totals.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <vector>

namespace office::invoice {
namespace {

constexpr const char *kNamespace = "http://crd.gov.pl/wzor/2025/06/25/13775/";
constexpr const char *kSystemInfo = "Biuro - Fakturowanie";

// A refusal on its way out of the building of a document.
struct Refused {
    std::string reason;
};

// A text for a field of the schema: controls become blanks, blanks at the ends
// go and runs of blanks inside become one, as the schema reads its texts.
std::string clean(std::string_view utf8)
{
    std::string text;
    bool blank = false;
    for (char c : utf8) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == ' ') {
            blank = true;
            continue;
        }
        if (blank && !text.empty())
            text += ' ';
        blank = false;
        text += c;
    }
    return text;
}

std::string cell(const ItemRow &row, ItemColumn column)
{
    return clean(cp1250ToUtf8(row[std::size_t(column)]));
}

std::string lowerAscii(std::string text)
{
    for (char &c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string quoted(const std::string &text)
{
    return "„" + text + "”";
}

// A date written YYYY-MM-DD that the calendar has, within the years given.
bool isDate(const std::string &text, int firstYear, int lastYear)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    const int year = std::stoi(text.substr(0, 4));
    const int month = std::stoi(text.substr(5, 2));
    const int day = std::stoi(text.substr(8, 2));
    if (year < firstYear || year > lastYear || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// Dates of the invoice itself: the schema takes 2006-01-01 to 2050-01-01.
bool isInvoiceDate(const std::string &text)
{
    return isDate(text, 2006, 2050) && text <= "2050-01-01";
}

// Payment dates and terms: the schema takes 2016-07-01 to 2050-01-01.
bool isPaymentDate(const std::string &text)
{
    return isDate(text, 2016, 2050) && text >= "2016-07-01" && text <= "2050-01-01";
}

std::string amount(Amount value)
{
    return formatNumber(value, 0);
}

// The sums of the schema by kind of rate, in the order the schema lists them:
// net, VAT and VAT in zloty for a foreign currency (only the taxed rates).
struct SumFields {
    const char *net;
    const char *vat;
    const char *vatInZloty;
};
constexpr std::array<SumFields, 11> kSums = {{
    {"P_13_1", "P_14_1", "P_14_1W"}, // 23 or 22
    {"P_13_2", "P_14_2", "P_14_2W"}, // 8 or 7
    {"P_13_3", "P_14_3", "P_14_3W"}, // 5
    {"P_13_4", "P_14_4", "P_14_4W"}, // 4 or 3, the flat rates
    {"P_13_6_1", nullptr, nullptr},  // 0 % at home
    {"P_13_6_2", nullptr, nullptr},  // 0 % intra-Community supply
    {"P_13_6_3", nullptr, nullptr},  // 0 % export
    {"P_13_7", nullptr, nullptr},    // exempt
    {"P_13_8", nullptr, nullptr},    // outside the country
    {"P_13_9", nullptr, nullptr},    // services of art. 100
    {"P_13_10", nullptr, nullptr},   // reverse charge
}};
enum SumKind { kBasic, kReduced, kSecondReduced, kFlat, kZero, kZeroEu, kZeroExport, kExempt, kOutside,
               kOutsideServices, kReverseCharge };

// What a rate of the card is in the schema: the mark of P_12 and its sum.
struct RateMark {
    std::string mark;
    SumKind sum;
};

// A rate as the card holds it ("22.00", "zw"); an EU document's 0 % is an
// intra-Community supply.
std::optional<RateMark> rateMark(std::string_view rate, bool euDocument)
{
    const std::string text = lowerAscii(clean(cp1250ToUtf8(rate)));
    if (const auto value = wholeNumber(text)) {
        struct Numeric {
            Amount value;
            const char *mark;
            SumKind sum;
        };
        static constexpr Numeric kNumeric[] = {{23, "23", kBasic}, {22, "22", kBasic}, {8, "8", kReduced},
                                               {7, "7", kReduced},  {5, "5", kSecondReduced}, {4, "4", kFlat},
                                               {3, "3", kFlat}};
        for (const Numeric &n : kNumeric)
            if (*value == n.value)
                return RateMark{n.mark, n.sum};
        if (*value == 0)
            return euDocument ? RateMark{"0 WDT", kZeroEu} : RateMark{"0 KR", kZero};
        return std::nullopt;
    }
    struct Named {
        const char *text;
        const char *mark;
        SumKind sum;
    };
    static constexpr Named kNamed[] = {{"zw", "zw", kExempt},         {"oo", "oo", kReverseCharge},
                                       {"np", "np I", kOutside},      {"np i", "np I", kOutside},
                                       {"np ii", "np II", kOutsideServices}, {"0 kr", "0 KR", kZero},
                                       {"0 wdt", "0 WDT", kZeroEu},   {"0 ex", "0 EX", kZeroExport}};
    for (const Named &n : kNamed)
        if (text == n.text)
            return RateMark{n.mark, n.sum};
    return std::nullopt;
}

std::string noRateField(const std::string &rate)
{
    return "Stawka VAT " + quoted(rate) +
           " nie ma pola w e-fakturze (są: 23, 22, 8, 7, 5, 4, 3, 0, zw, oo, np).";
}

// One item row of a document, as the schema takes it.
struct Line {
    std::string name, pkwiu, unit, quantity, price, net;
    RateMark rate;
};

struct DocumentAmounts {
    std::vector<Line> lines;
    std::array<Amount, kSums.size()> net{};
    std::array<Amount, kSums.size()> vat{};
    std::array<bool, kSums.size()> used{};
    Amount gross = 0;
};

// The rows and sums of a document, with the card's own computations. `whose`
// names the document in refusals ("" for the exported one).
DocumentAmounts amountsOf(const InvoiceCard &card, const std::string &whose)
{
    DocumentAmounts a;
    for (int r = 0; r < kItemRows; ++r) {
        const ItemRow &row = card.items[std::size_t(r)];
        const std::string name = cell(row, kName);
        const std::string rate = cell(row, kRate);
        const bool used = !name.empty() || !rate.empty() || !cell(row, kQuantity).empty() ||
                          !cell(row, kPrice).empty() || !cell(row, kNet).empty();
        if (!used)
            continue;
        const std::string where = "Wiersz " + std::to_string(r + 1) + whose;
        if (name.empty())
            throw Refused{where + ": brak nazwy towaru lub usługi."};
        if (rate.empty())
            throw Refused{where + " (" + quoted(name) + "): brak stawki VAT."};
        const auto mark = rateMark(row[kRate], card.eu);
        if (!mark)
            throw Refused{where + ": " + noRateField(rate)};
        Line line{name, cell(row, kPkwiu), cell(row, kUnit), {}, {}, {}, *mark};
        if (!cell(row, kQuantity).empty())
            line.quantity = amount(numberValue(row[kQuantity]));
        if (!cell(row, kPrice).empty())
            line.price = amount(numberValue(row[kPrice]));
        if (!cell(row, kNet).empty())
            line.net = amount(numberValue(row[kNet]));
        a.lines.push_back(std::move(line));
    }
    if (a.lines.empty())
        throw Refused{"Dokument" + whose + " nie ma pozycji: wiersze tabeli są puste."};

    const TotalsOutcome totals = computeTotals(card.items, card.type);
    if (!totals.totals)
        throw Refused{"Pozycje dokumentu" + whose + ": " + (totals.notice ? totals.notice->text : "")};
    // The card's totals are what was printed; the e-invoice must say the same.
    const struct {
        const Field &field;
        const std::string &computed;
    } checks[] = {{netto, totals.totals->netto}, {vat, totals.totals->vat}, {brutto, totals.totals->brutto}};
    for (const auto &check : checks) {
        const std::string shown = amount(numberValue(card.text(check.field)));
        const std::string computed = amount(numberValue(check.computed));
        if (shown != computed)
            throw Refused{"Suma " + std::string(check.field.name) + whose + " na karcie (" + shown +
                          ") nie zgadza się z pozycjami (" + computed +
                          "): otwórz „Przygotuj dokument”, zamknij „Powrót” i zapisz dokument."};
    }
    for (const VatRateRow &row : buildVatTable(card.items).rows) {
        if (row.rate.empty())
            continue;
        const auto mark = rateMark(row.rate, card.eu);
        if (!mark)
            throw Refused{"Dokument" + whose + ": " + noRateField(clean(cp1250ToUtf8(row.rate)))};
        a.used[mark->sum] = true;
        a.net[mark->sum] += numberValue(row.net);
        a.vat[mark->sum] += numberValue(row.vat);
    }
    a.gross = numberValue(totals.totals->brutto);
    return a;
}

// The seller's NIP, name and address from the company data.
struct Party {
    std::string nip, name, line1, line2;
};

Party sellerOf(const CompanyData &company)
{
    Party p;
    const std::string nip = clean(company.texts[3]);
    if (nip.empty())
        throw Refused{"NIP sprzedawcy jest pusty: wpisz go w danych firmy (czwarta linia, „Dodatki”)."};
    const auto digits = validNip(nip);
    if (!digits)
        throw Refused{"NIP sprzedawcy " + quoted(nip) +
                      " nie jest poprawnym NIP-em (dziesięć cyfr z cyfrą kontrolną): popraw dane firmy."};
    p.nip = *digits;
    p.name = clean(company.texts[0]);
    if (p.name.empty())
        throw Refused{"Nazwa sprzedawcy jest pusta: wpisz ją w danych firmy (pierwsza linia)."};
    const std::string second = clean(company.texts[1]);
    const std::string third = clean(company.texts[2]);
    p.line1 = second.empty() ? third : second;
    p.line2 = second.empty() ? std::string() : third;
    if (p.line1.empty())
        throw Refused{"Adres sprzedawcy jest pusty: wpisz go w danych firmy (druga i trzecia linia)."};
    return p;
}

bool isEuCountry(const std::string &code)
{
    static constexpr const char *kCodes[] = {"AT", "BE", "BG", "CY", "CZ", "DK", "EE", "FI", "FR", "DE",
                                             "EL", "HR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                             "PT", "RO", "SK", "SI", "ES", "SE", "XI"};
    for (const char *c : kCodes)
        if (code == c)
            return true;
    return false;
}

// The buyer's identification of Podmiot2: a Polish NIP, an EU VAT number with
// its country, another tax number, or the mark that there is none.
void writeBuyerIdentity(XmlWriter &w, const std::string &nipText, std::string &country)
{
    country = "PL";
    std::string compact;
    for (char c : nipText)
        if (c != ' ' && c != '-' && c != '.')
            compact += char(std::toupper(static_cast<unsigned char>(c)));
    if (compact.empty()) {
        w.leaf("BrakID", "1");
        return;
    }
    const bool digitsOnly = compact.find_first_not_of("0123456789") == std::string::npos;
    const bool prefixed = compact.size() > 2 && std::isalpha(static_cast<unsigned char>(compact[0])) &&
                          std::isalpha(static_cast<unsigned char>(compact[1]));
    if (digitsOnly || (prefixed && compact.compare(0, 2, "PL") == 0)) {
        const auto nip = validNip(compact);
        if (!nip)
            throw Refused{"NIP nabywcy (nip) " + quoted(nipText) +
                          " nie jest poprawnym NIP-em (dziesięć cyfr z cyfrą kontrolną)."};
        w.leaf("NIP", *nip);
        return;
    }
    const std::string code = prefixed ? compact.substr(0, 2) : std::string();
    const std::string rest = prefixed ? compact.substr(2) : std::string();
    if (isEuCountry(code) && !rest.empty() && rest.size() <= 12 &&
        rest.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+*") == std::string::npos) {
        w.leaf("KodUE", code);
        w.leaf("NrVatUE", rest);
        // The country list of addresses knows Greece by its ISO code.
        country = code == "EL" ? "GR" : code;
        return;
    }
    w.leaf("NrID", clean(nipText));
}

// The payment form as the schema numbers it, from the text of the card.
int paymentFormCode(const std::string &form)
{
    const std::string text = lowerAscii(form);
    static constexpr std::pair<const char *, int> kForms[] = {
        {"gotów", 1}, {"kart", 2}, {"bon", 3}, {"czek", 4}, {"kredyt", 5}, {"przelew", 6}, {"blik", 7}, {"mobil", 7}};
    for (const auto &[word, code] : kForms)
        if (text.find(word) != std::string::npos)
            return code;
    return 0;
}

std::string exchangeRate(const std::string &text)
{
    const auto value = wholeNumber(text);
    if (!value || *value <= 0)
        throw Refused{"Kurs euro (przelicznik) " + quoted(text) +
                      " nie jest liczbą większą od zera: wpisz go w panelu „Waluta”."};
    std::string rate = formatDecimal(*value, 6);
    while (rate.size() > 4 && rate.back() == '0' && rate[rate.size() - 3] != '.')
        rate.pop_back();
    return rate;
}

// The legal ground of an exempt sale, which the user writes in a footer.
std::string exemptionGround(const InvoiceCard &card)
{
    for (const Field &f : {stopka1, stopka2}) {
        const std::string footer = clean(card.text(f));
        if (lowerAscii(footer).find("art") != std::string::npos)
            return footer;
    }
    throw Refused{"Stawka „zw”: e-faktura wymaga podstawy prawnej zwolnienia. Wpisz ją w stopce dokumentu "
                  "(stopka1 lub stopka2), np. „Zwolnienie z VAT: art. 43 ust. 1 pkt 37 ustawy o VAT”."};
}

void writeLines(XmlWriter &w, const std::vector<Line> &lines, int &number, const std::string &rate, bool before)
{
    for (const Line &line : lines) {
        w.open("FaWiersz");
        w.leaf("NrWierszaFa", std::to_string(++number));
        w.leaf("P_7", line.name);
        w.optionalLeaf("PKWiU", line.pkwiu);
        w.optionalLeaf("P_8A", line.unit);
        w.optionalLeaf("P_8B", line.quantity);
        w.optionalLeaf("P_9A", line.price);
        w.optionalLeaf("P_11", line.net);
        w.leaf("P_12", line.rate.mark);
        w.optionalLeaf("KursWaluty", rate);
        if (before)
            w.leaf("StanPrzed", "1");
        w.close("FaWiersz");
    }
}

// Everything an e-invoice says, checked: a document that gets this far is
// written whole.
struct Checked {
    Checked(const InvoiceCard &document, const CompanyData &seller) : doc(document), company(seller) {}

    const InvoiceCard &doc;
    const CompanyData &company;
    bool correction = false;
    std::string number, issued, buyerName, rate;
    Party seller;
    DocumentAmounts after, before;
    std::string correctedNumber, correctedDate, correctedKsefNumber;
    bool exempt = false, reverseCharge = false;
    std::string exemptionGround;
};

Checked check(const EInvoiceSource &source)
{
    const InvoiceCard &doc = source.document;
    if (!isEInvoiceType(doc.type))
        throw Refused{notEInvoiceNotice(doc.type)};
    Checked c{doc, source.seller};
    c.correction = isCorrection(doc.type);
    c.number = clean(eInvoiceNumber(doc));
    if (clean(doc.text(numer)).empty())
        throw Refused{"Dokument nie ma numeru (numer)."};
    c.issued = clean(doc.text(data));
    if (!isInvoiceDate(c.issued))
        throw Refused{"Data wystawienia (data) " + quoted(c.issued) + " nie jest datą RRRR-MM-DD."};
    c.seller = sellerOf(source.seller);
    c.buyerName = clean(doc.text(nazwa1));
    if (c.buyerName.empty())
        throw Refused{"Nazwa nabywcy (nazwa1) jest pusta."};
    c.rate = doc.euro ? exchangeRate(clean(doc.text(przelicznik))) : std::string();
    c.after = amountsOf(doc, "");
    if (c.correction) {
        const std::string named = clean(doc.text(nrkorekty));
        if (named.empty())
            throw Refused{"Korekta nie podaje numeru korygowanego dokumentu (nrkorekty)."};
        if (!source.corrected)
            throw Refused{"Korygowanego dokumentu " + quoted(named) +
                          " (nrkorekty) nie ma w rejestrze: e-faktura korygująca wymaga jego daty wystawienia."};
        const InvoiceCard &old = *source.corrected;
        c.correctedNumber = clean(eInvoiceNumber(old));
        c.correctedDate = clean(old.text(data));
        c.correctedKsefNumber = source.correctedKsefNumber;
        if (!isInvoiceDate(c.correctedDate))
            throw Refused{"Data wystawienia korygowanego dokumentu " + quoted(named) + " " +
                          quoted(c.correctedDate) + " nie jest datą RRRR-MM-DD."};
        if (old.euro != doc.euro)
            throw Refused{"Korekta i korygowany dokument " + quoted(named) + " są w różnych walutach."};
        c.before = amountsOf(old, " korygowanego dokumentu " + quoted(named));
    }
    for (const DocumentAmounts *a : {&c.after, &c.before})
        for (const Line &line : a->lines) {
            c.exempt = c.exempt || line.rate.sum == kExempt;
            c.reverseCharge = c.reverseCharge || line.rate.sum == kReverseCharge;
        }
    if (c.exempt)
        c.exemptionGround = exemptionGround(doc);
    return c;
}

void writeAddress(XmlWriter &w, const std::string &country, const std::string &first, const std::string &second)
{
    w.open("Adres");
    w.leaf("KodKraju", country);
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
    writeBuyerIdentity(w, c.doc.text(nip), country);
    w.leaf("Nazwa", c.buyerName);
    w.close("DaneIdentyfikacyjne");
    const std::string second = clean(c.doc.text(nazwa2));
    const std::string third = clean(c.doc.text(nazwa3));
    if (!second.empty() || !third.empty())
        writeAddress(w, country, second, third);
    w.leaf("JST", "2");
    w.leaf("GV", "2");
    w.close("Podmiot2");
}

// A correction states its sums as the change against the corrected document.
void writeSums(XmlWriter &w, const Checked &c)
{
    const Amount exchange = c.doc.euro ? numberValue(c.rate) : 0;
    for (std::size_t s = 0; s < kSums.size(); ++s) {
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
    w.leaf("P_18A", "2");
    w.open("Zwolnienie");
    if (c.exempt) {
        w.leaf("P_19", "1");
        w.leaf("P_19A", c.exemptionGround);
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

// What the card says that the schema has no field for goes in as key and value.
void writeNotes(XmlWriter &w, const Checked &c)
{
    std::vector<std::pair<std::string, std::string>> notes;
    const std::string delivered = clean(c.doc.text(datauslugi));
    if (!delivered.empty() && !isInvoiceDate(delivered))
        notes.emplace_back("Data dostawy lub wykonania usługi", delivered);
    const std::string term = clean(c.doc.text(terminzaplaty));
    if (!term.empty() && !isPaymentDate(term))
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
    const std::string paidOn = clean(c.doc.text(datazaplacenia));
    const bool paid = c.doc.paid && isPaymentDate(paidOn);
    const std::string term = clean(c.doc.text(terminzaplaty));
    const std::string form = clean(c.doc.text(sposobzaplaty));
    std::string account;
    for (char ch : c.company.texts[4])
        if (ch != ' ' && ch != '-')
            account += ch;
    if (!account.empty() && (account.size() < 10 || account.size() > 34))
        throw Refused{"Konto sprzedawcy " + quoted(clean(c.company.texts[4])) +
                      " nie jest numerem rachunku (10 do 34 znaków): popraw dane firmy (piąta linia)."};
    if (!paid && !isPaymentDate(term) && form.empty() && account.empty())
        return;
    w.open("Platnosc");
    if (paid) {
        w.leaf("Zaplacono", "1");
        w.leaf("DataZaplaty", paidOn);
    }
    if (isPaymentDate(term)) {
        w.open("TerminPlatnosci");
        w.leaf("Termin", term);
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
    const Checked c = check(source);
    XmlWriter w;
    w.open("Faktura", std::string(" xmlns=\"") + kNamespace + "\"");
    writeParties(w, c, source.createdAt);
    w.open("Fa");
    w.leaf("KodWaluty", c.doc.euro ? "EUR" : "PLN");
    w.leaf("P_1", c.issued);
    w.optionalLeaf("P_1M", clean(c.doc.text(miejscowosc)));
    w.leaf("P_2", c.number);
    const std::string delivered = clean(c.doc.text(datauslugi));
    if (isInvoiceDate(delivered) && delivered != c.issued)
        w.leaf("P_6", delivered);
    writeSums(w, c);
    writeAnnotations(w, c);
    writeNotes(w, c);
    int lineNumber = 0;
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
        result.xml.clear();
        result.refusal = "E-faktura nie przechodzi kontroli schematu FA(3): " + problem;
    }
    return result;
}

std::optional<std::string> validNip(std::string_view text)
{
    std::string digits;
    std::size_t i = 0;
    const auto skip = [&](std::string_view word) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::string_view at = text.substr(i, word.size());
        if (at.size() == word.size() && lowerAscii(std::string(at)) == word)
            i += word.size();
    };
    // "NIP: PL 725-100-00-01" as well as the digits alone.
    skip("nip");
    skip(":");
    skip("pl");
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ' && c != '-')
            return std::nullopt;
    }
    if (digits.size() != 10)
        return std::nullopt;
    static constexpr int kWeights[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    int sum = 0;
    for (std::size_t d = 0; d < 9; ++d)
        sum += kWeights[d] * (digits[d] - '0');
    if (sum % 11 == 10 || sum % 11 != digits[9] - '0')
        return std::nullopt;
    // The schema's form of a NIP: the first three digits are not "0" nor two zeros together.
    if (digits[0] == '0' || (digits[1] == '0' && digits[2] == '0'))
        return std::nullopt;
    return digits;
}

std::string eInvoiceNumber(const InvoiceCard &document)
{
    const std::string extension = document.text(rozszerzenie);
    return extension.empty() ? document.text(numer) : document.text(numer) + "/" + extension;
}

std::string eInvoiceFileName(const InvoiceCard &document)
{
    std::string name = document.type == 2 ? "KOR_" : "FV_";
    for (char c : clean(eInvoiceNumber(document))) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool unfit = u < 0x20 || std::string_view("/\\:*?\"<>| ").find(c) != std::string_view::npos;
        name += unfit ? '_' : c;
    }
    return name + ".xml";
}

} // namespace office::invoice
