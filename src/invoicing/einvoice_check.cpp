/*
 * Checks a document and its seller field by field before an e-invoice is made, and gathers what
 * passed into a Checked value. Any field at fault throws Refused with a Polish message naming it.
 * check goes in a fixed order: type, number, issue date, seller, buyer, euro rate, sale date and
 * amounts. For a correction the corrected document follows, and the exemption ground comes last,
 * because it depends on the lines of both documents. The shared text helpers (clean, mentions,
 * quoted, date ranges) are defined here, and so is the public NIP check validNip.
 */
#include "invoicing/einvoice_parts.h"

#include "common/calendar.h"
#include "common/codepage.h"
#include "invoicing/document_types.h"
#include "invoicing/einvoice.h"

#include <cctype>

namespace office::invoice {
namespace einvoice {
namespace {

// A Windows-1250 text in lower case, Polish letters included, for finding
// words the user may have written in capitals.
std::string foldedCp1250(std::string text)
{
    // tolower does not reach Windows-1250's Polish capitals above 0x7F, so each listed capital
    // byte is swapped for its small letter.
    static constexpr std::pair<unsigned char, unsigned char> kPolish[] = {
        {0xA5, 0xB9}, {0xC6, 0xE6}, {0xCA, 0xEA}, {0xA3, 0xB3}, {0xD1, 0xF1},
        {0xD3, 0xF3}, {0x8C, 0x9C}, {0x8F, 0x9F}, {0xAF, 0xBF}};
    for (char &c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Only ASCII bytes go through tolower, whose result for higher bytes would depend on the
        // locale.
        if (u < 0x80)
            c = char(std::tolower(u));
        for (const auto &[upper, lower] : kPolish)
            if (u == upper)
                c = char(lower);
    }
    return text;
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

Party sellerOf(const CompanyData &company)
{
    Party p;
    // Company lines are read by position: 0 name, 1 and 2 address, 3 NIP.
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
    // When the second line is empty, the third becomes the first address line and the second stays
    // empty.
    p.line1 = second.empty() ? third : second;
    p.line2 = second.empty() ? std::string() : third;
    if (p.line1.empty())
        throw Refused{"Adres sprzedawcy jest pusty: wpisz go w danych firmy (druga i trzecia linia)."};
    return p;
}

std::string exchangeRate(const std::string &text)
{
    const auto value = wholeNumber(text);
    if (!value || *value <= 0)
        throw Refused{"Kurs euro (przelicznik) " + quoted(text) +
                      " nie jest liczbą większą od zera: wpisz go w panelu „Waluta”."};
    // Trailing zeros are cut while two decimals remain: a text of 4.305000 becomes 4.305, and
    // 4.300000 becomes 4.30.
    std::string rate = formatDecimal(*value, 6);
    while (rate.size() > 4 && rate.back() == '0' && rate[rate.size() - 3] != '.')
        rate.pop_back();
    return rate;
}

ExemptionGround exemptionGround(const InvoiceCard &card)
{
    // The first footer that mentions the directive or "art" wins; these are substring tests, and
    // `directive` records whether the directive was cited.
    for (const Field &f : {stopka1, stopka2}) {
        const std::string footer = clean(card.text(f));
        const bool directive = mentions(footer, "dyrektyw") || mentions(footer, "2006/112");
        if (directive || mentions(footer, "art"))
            return {footer, directive};
    }
    throw Refused{"Stawka „zw”: e-faktura wymaga podstawy prawnej zwolnienia. Wpisz ją w stopce dokumentu "
                  "(stopka1 lub stopka2), np. „Zwolnienie z VAT: art. 43 ust. 1 pkt 37 ustawy o VAT”."};
}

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
    // The shortest period is two ten-character dates around a bare dash; an en dash is three UTF-8
    // bytes, so "2026-03-01 – 2026-03-31" is 25 bytes and its middle cleans to the dash alone.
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
    // A single date equal to the issue date leaves saleDate empty; only a different date is kept.
    if (isInvoiceDate(delivered)) {
        if (delivered != c.issued)
            c.saleDate = delivered;
        return;
    }
    const auto range = period(delivered);
    if (!range || !isInvoiceDate(range->first) || !isInvoiceDate(range->second))
        throw Refused{"Data usługi (datauslugi) " + quoted(delivered) +
                      " nie jest ani datą RRRR-MM-DD, ani okresem „RRRR-MM-DD - RRRR-MM-DD”."};
    // String order is date order here, since both passed isInvoiceDate in YYYY-MM-DD form.
    if (range->first > range->second)
        throw Refused{"Okres w dacie usługi (datauslugi) " + quoted(delivered) + " kończy się przed początkiem."};
    c.saleFrom = range->first;
    c.saleTo = range->second;
}
} // namespace

std::string clean(std::string_view utf8)
{
    std::string text;
    bool blank = false;
    for (char c : utf8) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Controls, DEL and spaces count as blanks; a run becomes one space and leading or
        // trailing blanks vanish, so "  a\t\tb " gives "a b". Bytes from 0x80 pass unchanged,
        // keeping UTF-8 intact.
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

bool mentions(const std::string &utf8, const char *words)
{
    // Both sides are converted to Windows-1250 and folded, so the test ignores case, Polish
    // letters included; it matches any substring, not whole words.
    return foldedCp1250(utf8ToCp1250(utf8)).find(foldedCp1250(utf8ToCp1250(words))) != std::string::npos;
}

std::string amount(Amount value)
{
    return formatNumber(value, 0);
}

BuyerId buyerIdOf(const std::string &nipText)
{
    std::string compact;
    // Blanks, dashes and dots are dropped and letters raised: "de 123.456.789" compacts to
    // "DE123456789".
    for (char c : nipText)
        if (c != ' ' && c != '-' && c != '.')
            compact += char(std::toupper(static_cast<unsigned char>(c)));
    if (compact.empty())
        return {};
    const bool digitsOnly = compact.find_first_not_of("0123456789") == std::string::npos;
    // More than two characters are needed, so a bare "DE" is not prefixed.
    const bool prefixed = compact.size() > 2 && std::isalpha(static_cast<unsigned char>(compact[0])) &&
                          std::isalpha(static_cast<unsigned char>(compact[1]));
    // Digits alone, or a "PL" prefix, mean a Polish NIP that must pass validNip or the document is
    // refused; validNip accepts the "PL" itself.
    if (digitsOnly || (prefixed && compact.compare(0, 2, "PL") == 0)) {
        const auto nip = validNip(compact);
        if (!nip)
            throw Refused{"NIP nabywcy (nip) " + quoted(nipText) +
                          " nie jest poprawnym NIP-em (dziesięć cyfr z cyfrą kontrolną)."};
        return {BuyerId::kPolishNip, *nip, {}};
    }
    const std::string code = prefixed ? compact.substr(0, 2) : std::string();
    const std::string rest = prefixed ? compact.substr(2) : std::string();
    // Another prefix makes an EU VAT number only for a listed member state followed by one to
    // twelve digits, capitals, "+" or "*"; the number is kept without its prefix. Anything else is
    // kept as typed, cleaned.
    if (isEuCountry(code) && !rest.empty() && rest.size() <= 12 &&
        rest.find_first_not_of("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ+*") == std::string::npos)
        return {BuyerId::kEuVat, rest, code};
    return {BuyerId::kOther, clean(nipText), {}};
}

// An intra-Community supply at 0 % is one only to a buyer registered for VAT
// in another member state; the EU mark of a document says it is such a sale.
void checkEuBuyer(const InvoiceCard &card, bool zeroEuRows, const std::string &whose)
{
    // Either the EU mark or a 0 WDT row alone demands a buyer with an EU VAT number; with neither
    // there is nothing to check.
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
    // The euro rate is read and checked only for a euro document; otherwise `rate` stays empty.
    c.rate = doc.euro ? exchangeRate(clean(doc.text(przelicznik))) : std::string();
    checkSaleDate(c);
    c.after = amountsOf(doc, "");
    // Only a VAT invoice (type 1) is refused below zero; a correction's gross may be negative.
    if (doc.type == 1 && c.after.gross < 0)
        throw Refused{"Faktura VAT ma ujemną wartość brutto (" + amount(c.after.gross) +
                      "): zmniejszenie należności wystawia się fakturą korygującą."};
    c.splitPayment = splitPaymentOf(doc);
    if (c.correction) {
        const std::string named = clean(doc.text(nrkorekty));
        if (named.empty())
            throw Refused{"Korekta nie podaje numeru korygowanego dokumentu (nrkorekty)."};
        // When the corrected document was not found, correctedDocumentProblem gives the reason; if
        // it is missing altogether, a note on the needed number and date is added.
        if (!source.corrected.found()) {
            const bool missing = source.corrected.outcome == CorrectedDocument::Outcome::Missing;
            throw Refused{correctedDocumentProblem(source.corrected, doc) +
                          (missing ? " E-faktura korygująca wymaga jego numeru i daty wystawienia." : "")};
        }
        InvoiceCard old;
        // The corrected record is loaded onto a card so its number and date are read the same way
        // as the correction's.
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
    // The corrected document's lines count too, so a correction that drops every exempt row still
    // needs an exemption ground; `before` has no lines for an invoice.
    for (const DocumentAmounts *a : {&c.after, &c.before})
        for (const Line &line : a->lines) {
            c.exempt = c.exempt || line.rate.sum == kExempt;
            c.reverseCharge = c.reverseCharge || line.rate.sum == kReverseCharge;
        }
    if (c.exempt)
        c.exemptionGround = exemptionGround(doc);
    return c;
}

} // namespace einvoice

std::optional<std::string> validNip(std::string_view text)
{
    std::string digits;
    std::size_t i = 0;
    // Skips spaces, then consumes `word` only when the text there matches it case-insensitively,
    // so each prefix is optional.
    const auto skip = [&](std::string_view word) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        const std::string_view at = text.substr(i, word.size());
        if (at.size() == word.size() && einvoice::lowerAscii(std::string(at)) == word)
            i += word.size();
    };
    // "NIP: PL 725-100-00-01" as well as the digits alone.
    skip("nip");
    skip(":");
    skip("pl");
    // After the prefixes only digits, spaces and dashes may follow; any other character rejects
    // the text.
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (c != ' ' && c != '-')
            return std::nullopt;
    }
    if (digits.size() != 10)
        return std::nullopt;
    // The check digit is the weighted sum of the first nine digits modulo 11, and remainder 10
    // rejects. For 7251000001: 7*6+2*5+5*7+1*2 = 89, and 89 mod 11 = 1, the last digit.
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

} // namespace office::invoice
