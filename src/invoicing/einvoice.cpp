#include "invoicing/einvoice.h"

#include "common/calendar.h"
#include "common/codepage.h"
#include "common/numbers.h"
#include "common/xml_writer.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice_schema.h"
#include "invoicing/invoice_totals.h"

#include <algorithm>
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

// Dates of the invoice itself: the schema takes 2006-01-01 to 2050-01-01.
bool isInvoiceDate(const std::string &text)
{
    return isCalendarDate(text) && text >= "2006-01-01" && text <= "2050-01-01";
}

// Payment dates and terms: the schema takes 2016-07-01 to 2050-01-01.
bool isPaymentDate(const std::string &text)
{
    return isCalendarDate(text) && text >= "2016-07-01" && text <= "2050-01-01";
}

// A Windows-1250 text in lower case, Polish letters included, for finding
// words the user may have written in capitals.
std::string foldedCp1250(std::string text)
{
    static constexpr std::pair<unsigned char, unsigned char> kPolish[] = {
        {0xA5, 0xB9}, {0xC6, 0xE6}, {0xCA, 0xEA}, {0xA3, 0xB3}, {0xD1, 0xF1},
        {0xD3, 0xF3}, {0x8C, 0x9C}, {0x8F, 0x9F}, {0xAF, 0xBF}};
    for (char &c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80)
            c = char(std::tolower(u));
        for (const auto &[upper, lower] : kPolish)
            if (u == upper)
                c = char(lower);
    }
    return text;
}

bool mentions(const std::string &utf8, const char *words)
{
    return foldedCp1250(utf8ToCp1250(utf8)).find(foldedCp1250(utf8ToCp1250(words))) != std::string::npos;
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

// The buyer's identification of Podmiot2, from the NIP field of the card.
struct BuyerId {
    enum Kind { kNone, kPolishNip, kEuVat, kOther };
    Kind kind = kNone;
    std::string number;  // the ten digits, the EU number without its prefix, or the other number as typed
    std::string country; // the EU country of an EU VAT number
};

BuyerId buyerIdOf(const std::string &nipText)
{
    std::string compact;
    for (char c : nipText)
        if (c != ' ' && c != '-' && c != '.')
            compact += char(std::toupper(static_cast<unsigned char>(c)));
    if (compact.empty())
        return {};
    const bool digitsOnly = compact.find_first_not_of("0123456789") == std::string::npos;
    const bool prefixed = compact.size() > 2 && std::isalpha(static_cast<unsigned char>(compact[0])) &&
                          std::isalpha(static_cast<unsigned char>(compact[1]));
    if (digitsOnly || (prefixed && compact.compare(0, 2, "PL") == 0)) {
        const auto nip = validNip(compact);
        if (!nip)
            throw Refused{"NIP nabywcy (nip) " + quoted(nipText) +
                          " nie jest poprawnym NIP-em (dziesięć cyfr z cyfrą kontrolną)."};
        return {BuyerId::kPolishNip, *nip, {}};
    }
    const std::string code = prefixed ? compact.substr(0, 2) : std::string();
    const std::string rest = prefixed ? compact.substr(2) : std::string();
    if (isEuCountry(code) && !rest.empty() && rest.size() <= 12 &&
        rest.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+*") == std::string::npos)
        return {BuyerId::kEuVat, rest, code};
    return {BuyerId::kOther, clean(nipText), {}};
}

// An intra-Community supply at 0 % is one only to a buyer registered for VAT
// in another member state; the EU mark of a document says it is such a sale.
void checkEuBuyer(const InvoiceCard &card, bool zeroEuRows, const std::string &whose)
{
    if (!card.eu && !zeroEuRows)
        return;
    const std::string typed = clean(card.text(nip));
    if (buyerIdOf(typed).kind == BuyerId::kEuVat)
        return;
    throw Refused{std::string(card.eu ? "Dokument" + whose + " ma znacznik „dokument unijny”"
                                      : "Stawka 0 WDT dokumentu" + whose) +
                  ", a nabywca nie ma numeru VAT UE innego państwa członkowskiego (nip " + quoted(typed) +
                  "): dostawa wewnątrzwspólnotowa (0 WDT) wymaga numeru z przedrostkiem kraju, np. DE123456789."};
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
    checkEuBuyer(card, std::any_of(a.lines.begin(), a.lines.end(), [](const Line &l) { return l.rate.sum == kZeroEu; }),
                 whose);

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

// The buyer's identification of Podmiot2: a Polish NIP, an EU VAT number with
// its country, another tax number, or the mark that there is none.
void writeBuyerIdentity(XmlWriter &w, const std::string &nipText, std::string &country)
{
    const BuyerId buyer = buyerIdOf(nipText);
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

// The legal ground of an exempt sale, which the user writes in a footer: one
// citing the EU VAT directive goes to P_19B, one citing an article of the
// Polish act to P_19A.
struct ExemptionGround {
    std::string text;
    bool directive = false;
};

ExemptionGround exemptionGround(const InvoiceCard &card)
{
    for (const Field &f : {stopka1, stopka2}) {
        const std::string footer = clean(card.text(f));
        const bool directive = mentions(footer, "dyrektyw") || mentions(footer, "2006/112");
        if (directive || mentions(footer, "art"))
            return {footer, directive};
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
    bool exempt = false, reverseCharge = false, splitPayment = false;
    ExemptionGround exemptionGround;
    // The sale date: one day (P_6) or a period (OkresFa); empty when not given or the issue date.
    std::string saleDate, saleFrom, saleTo;
};

// The words the law requires on an invoice paid by split payment, found in
// any text the document prints besides its rows.
bool splitPaymentOf(const InvoiceCard &card)
{
    for (const Field &f : {sposobzaplaty, terminzaplaty, stopka1, stopka2, info1, info2})
        if (mentions(clean(card.text(f)), "mechanizm podzielonej płatności"))
            return true;
    return false;
}

// "2026-03-01 - 2026-03-31" (also with an en or em dash, blanks optional) as
// its two dates; nullopt for anything else.
std::optional<std::pair<std::string, std::string>> period(const std::string &text)
{
    if (text.size() < 21)
        return std::nullopt;
    const std::string from = text.substr(0, 10);
    const std::string to = text.substr(text.size() - 10);
    const std::string between = clean(text.substr(10, text.size() - 20));
    if (between != "-" && between != "–" && between != "—")
        return std::nullopt;
    if (!isCalendarDate(from) || !isCalendarDate(to))
        return std::nullopt;
    return std::make_pair(from, to);
}

void checkSaleDate(Checked &c)
{
    const std::string delivered = clean(c.doc.text(datauslugi));
    if (delivered.empty())
        return;
    if (isInvoiceDate(delivered)) {
        if (delivered != c.issued)
            c.saleDate = delivered;
        return;
    }
    const auto range = period(delivered);
    if (!range || !isInvoiceDate(range->first) || !isInvoiceDate(range->second))
        throw Refused{"Data usługi (datauslugi) " + quoted(delivered) +
                      " nie jest ani datą RRRR-MM-DD, ani okresem „RRRR-MM-DD - RRRR-MM-DD”."};
    if (range->first > range->second)
        throw Refused{"Okres w dacie usługi (datauslugi) " + quoted(delivered) + " kończy się przed początkiem."};
    c.saleFrom = range->first;
    c.saleTo = range->second;
}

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
    checkSaleDate(c);
    c.after = amountsOf(doc, "");
    if (doc.type == 1 && c.after.gross < 0)
        throw Refused{"Faktura VAT ma ujemną wartość brutto (" + amount(c.after.gross) +
                      "): zmniejszenie należności wystawia się fakturą korygującą."};
    c.splitPayment = splitPaymentOf(doc);
    if (c.correction) {
        const std::string named = clean(doc.text(nrkorekty));
        if (named.empty())
            throw Refused{"Korekta nie podaje numeru korygowanego dokumentu (nrkorekty)."};
        if (!source.corrected.found()) {
            const bool missing = source.corrected.outcome == CorrectedDocument::Outcome::Missing;
            throw Refused{correctedDocumentProblem(source.corrected, doc) +
                          (missing ? " E-faktura korygująca wymaga jego numeru i daty wystawienia." : "")};
        }
        InvoiceCard old;
        PodstawDoFormatki(*source.corrected.document, old);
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
    while (i < term.size() && std::isdigit(static_cast<unsigned char>(term[i])))
        ++i;
    if (i == 0 || i > 4)
        return std::nullopt;
    TermDescription d;
    d.count = std::to_string(std::stoi(term.substr(0, i)));
    const std::string rest = clean(term.substr(i));
    const std::size_t unitEnd = std::min(rest.find(' '), rest.size());
    d.unit = rest.substr(0, unitEnd);
    while (!d.unit.empty() && (d.unit.back() == '.' || d.unit.back() == ','))
        d.unit.pop_back();
    // A unit is a word: "dni", "tygodnie", "miesiąc" (a letter of Polish begins with a byte above 0x7f).
    const unsigned char first = d.unit.empty() ? 0 : static_cast<unsigned char>(d.unit[0]);
    if ((first < 0x80 && !std::isalpha(first)) || d.unit.size() > 50)
        return std::nullopt;
    d.from = unitEnd < rest.size() ? clean(rest.substr(unitEnd)) : std::string("od daty wystawienia faktury");
    return d;
}

// What the card says that the schema has no field for goes in as key and value.
void writeNotes(XmlWriter &w, const Checked &c)
{
    std::vector<std::pair<std::string, std::string>> notes;
    const std::string term = clean(c.doc.text(terminzaplaty));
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
    const bool paid = c.doc.paid && isPaymentDate(paidOn) && paidOn <= c.issued;
    const std::string term = clean(c.doc.text(terminzaplaty));
    const auto described = termDescription(term);
    const std::string form = clean(c.doc.text(sposobzaplaty));
    std::string account;
    for (char ch : c.company.texts[4])
        if (ch != ' ' && ch != '-')
            account += ch;
    if (!account.empty() && (account.size() < 10 || account.size() > 34))
        throw Refused{"Konto sprzedawcy " + quoted(clean(c.company.texts[4])) +
                      " nie jest numerem rachunku (10 do 34 znaków): popraw dane firmy (piąta linia)."};
    if (!paid && !isPaymentDate(term) && !described && form.empty() && account.empty())
        return;
    w.open("Platnosc");
    if (paid) {
        w.leaf("Zaplacono", "1");
        w.leaf("DataZaplaty", paidOn);
    }
    if (isPaymentDate(term) || described) {
        w.open("TerminPlatnosci");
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
    return clean(extension.empty() ? document.text(numer) : document.text(numer) + "/" + extension);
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
