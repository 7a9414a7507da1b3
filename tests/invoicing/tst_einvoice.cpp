/*
 * Builds e-invoice XML from invoice cards with makeEInvoice and checks the result against per-row
 * expectations, the XML schema and the expected refusals. Each data-driven test pairs a _data
 * method that adds rows with a test method that fetches them. source wraps a card, the seller and
 * an optional corrected card into the input that makeEInvoice takes. The helpers parse the
 * produced XML back with libxml2, so expected values are compared as a reader sees them, with
 * entities resolved. Besides each row's own expectations, validDocuments cross-checks the XML
 * totals and row count against the card itself.
 */
#include "common/codepage.h"
#include "common/numbers.h"
#include "invoicing/einvoice.h"
#include "invoicing/einvoice_schema.h"
#include "support/einvoice_documents.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <QtTest>

#include <map>

using namespace office;
using namespace office::invoice;
using office::testing::document;
using office::testing::seller;

namespace {

// Builds the makeEInvoice input with a fixed timestamp. When a corrected card is given, it is
// wrapped as a found register record with identifier "1". Otherwise the CorrectedDocument stays
// default-constructed, which refusals_data relies on to stand for a document missing from the
// register.
EInvoiceSource source(InvoiceCard card, std::optional<InvoiceCard> corrected = std::nullopt)
{
    CorrectedDocument found;
    if (corrected)
        found = CorrectedDocument::of(office::testing::recordOf(*corrected, "1"));
    return {std::move(card), seller(), found, "2026-03-05T10:00:00Z"};
}

// The texts of every element of that name, in document order, as a reader of
// the file sees them (entities resolved).
std::vector<std::string> texts(const std::string &xml, const std::string &element)
{
    std::vector<std::string> found;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while parsing. A
    // document that fails to parse yields an empty list, which text then reports as "(none)".
    xmlDocPtr doc = xmlReadMemory(xml.data(), int(xml.size()), "t.xml", "UTF-8", XML_PARSE_NONET);
    if (doc == nullptr)
        return found;
    std::vector<xmlNodePtr> pending{xmlDocGetRootElement(doc)};
    while (!pending.empty()) {
        xmlNodePtr node = pending.back();
        pending.pop_back();
        // Children are pushed last to first, so the first child is popped next. The walk therefore
        // visits elements in document order: a parent before its children, and siblings left to
        // right.
        for (xmlNodePtr child = node ? node->last : nullptr; child; child = child->prev)
            if (child->type == XML_ELEMENT_NODE)
                pending.push_back(child);
        if (node && element == reinterpret_cast<const char *>(node->name)) {
            // xmlNodeGetContent joins the text of all descendants, so an element with children
            // yields their texts run together. The returned buffer belongs to the caller and is
            // freed right after copying.
            xmlChar *content = xmlNodeGetContent(node);
            found.emplace_back(reinterpret_cast<const char *>(content));
            xmlFree(content);
        }
    }
    xmlFreeDoc(doc);
    return found;
}

// Absence is reported as the literal "(none)", which is how the expectation tables here ask for an
// element not to appear. When an element occurs several times, only the first occurrence counts.
std::string text(const std::string &xml, const std::string &element)
{
    const auto all = texts(xml, element);
    return all.empty() ? std::string("(none)") : all.front();
}

// Adds the numeric value of every occurrence of each listed element. Missing elements add nothing,
// so one list naming all possible rate fields works for any invoice.
Amount sum(const std::string &xml, std::initializer_list<const char *> elements)
{
    Amount total = 0;
    for (const char *e : elements)
        for (const std::string &t : texts(xml, e))
            total += numberValue(t);
    return total;
}

using Expected = std::map<std::string, std::string>;

} // namespace

// Registers these types with Qt's meta-type system so they can serve as columns of QTest data
// tables.
Q_DECLARE_METATYPE(InvoiceCard)
Q_DECLARE_METATYPE(std::optional<InvoiceCard>)
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(EInvoiceSource)

class TestEInvoice : public QObject {
    Q_OBJECT
private slots:
    void validDocuments_data();
    void validDocuments();
    void refusals_data();
    void refusals();
    void schemaCatchesWhatTheChecksMiss();
    void nipCheck_data();
    void nipCheck();
    void fileNames();
};

// Each row gives a card, the card it corrects (empty for a plain invoice) and a map from element
// name to the text of its first occurrence, where "(none)" means absent. Only the listed elements
// are checked per row; the totals are checked for every row in validDocuments.
void TestEInvoice::validDocuments_data()
{
    QTest::addColumn<InvoiceCard>("card");
    QTest::addColumn<std::optional<InvoiceCard>>("corrected");
    QTest::addColumn<Expected>("expected");

    // 3 × 10 gives the net 30.00, 23% of that gives 6.90, and together they make the gross 36.90.
    QTest::newRow("one rate") << document(1, {{"Papier A4", "3", "10", "23"}}) << std::optional<InvoiceCard>()
                              << Expected{{"RodzajFaktury", "VAT"}, {"P_13_1", "30.00"}, {"P_14_1", "6.90"},
                                          {"P_15", "36.90"}, {"P_12", "23"}, {"P_8B", "3.00"}, {"P_9A", "10.00"},
                                          {"KodWaluty", "PLN"}, {"P_2", "12/2026"}, {"P_6", "2026-03-04"},
                                          {"NIP", "7251000001"}, {"FormaPlatnosci", "6"}, {"BrakID", "(none)"},
                                          {"P_18A", "2"}, {"Ilosc", "14"}, {"Jednostka", "dni"},
                                          {"ZdarzeniePoczatkowe", "od daty wystawienia faktury"},
                                          {"Termin", "(none)"}, {"Zaplacono", "(none)"}, {"Klucz", "(none)"}};
    // Traced: 1 × 100 at 23% gives 100.00 and 23.00; 2 × 50 at 5% gives 100.00 and 5.00; 4 × 2.50
    // at 8% gives 10.00 and 0.80; 1 × 40 at 0 gives 40.00 with no tax. Each rate gets its own
    // P_13/P_14 field, and the gross is 250.00 + 28.80 = 278.80.
    QTest::newRow("four rates") << document(1, {{"Usługa", "1", "100", "23"},
                                                {"Książka", "2", "50", "5"},
                                                {"Chleb", "4", "2.50", "8"},
                                                {"Eksport usługi", "1", "40", "0"}})
                                << std::optional<InvoiceCard>()
                                << Expected{{"P_13_1", "100.00"}, {"P_14_1", "23.00"}, {"P_13_2", "10.00"},
                                            {"P_14_2", "0.80"}, {"P_13_3", "100.00"}, {"P_14_3", "5.00"},
                                            {"P_13_6_1", "40.00"}, {"P_15", "278.80"}};
    {
        InvoiceCard exempt = document(1, {{"Szkolenie", "2", "150", "zw"}});
        // The footer text is expected twice: as the exemption ground in P_19A and as
        // StopkaFaktury.
        exempt.text(stopka1) = "Zwolnienie z VAT: art. 43 ust. 1 pkt 29 ustawy o VAT";
        QTest::newRow("zw") << exempt << std::optional<InvoiceCard>()
                            << Expected{{"P_13_7", "300.00"}, {"P_13_1", "(none)"}, {"P_12", "zw"}, {"P_19", "1"},
                                        {"P_19A", "Zwolnienie z VAT: art. 43 ust. 1 pkt 29 ustawy o VAT"},
                                        {"P_19B", "(none)"}, {"P_15", "300.00"}, {"StopkaFaktury", exempt.text(stopka1)}};
        // A ground that cites the directive is expected in P_19B, with P_19A left out.
        exempt.text(stopka1) = "Zwolnienie: art. 132 ust. 1 lit. i Dyrektywy 2006/112/WE";
        QTest::newRow("zw on the directive's ground")
            << exempt << std::optional<InvoiceCard>()
            << Expected{{"P_19B", exempt.text(stopka1)}, {"P_19A", "(none)"}, {"P_19", "1"}};
    }
    {
        InvoiceCard split = document(1, {{"Stal", "1", "20000", "23"}});
        // The split-payment words make P_18A 1, where the first row has 2. The words work both in
        // a footer and, in the next row, inside the payment form text, which still maps to
        // FormaPlatnosci 6.
        split.text(stopka2) = "MECHANIZM PODZIELONEJ PŁATNOŚCI";
        QTest::newRow("split payment words in a footer") << split << std::optional<InvoiceCard>()
                                                         << Expected{{"P_18A", "1"}};
        split.text(stopka2).clear();
        split.text(sposobzaplaty) = "przelew - mechanizm podzielonej płatności";
        QTest::newRow("split payment words with the payment form")
            << split << std::optional<InvoiceCard>() << Expected{{"P_18A", "1"}, {"FormaPlatnosci", "6"}};
    }
    {
        InvoiceCard dates = document(1, {{"Abonament", "1", "100", "23"}});
        // A sale date equal to the issue date leaves out both P_6 and the period elements.
        dates.text(datauslugi) = dates.text(data);
        QTest::newRow("sale on the day of issue")
            << dates << std::optional<InvoiceCard>() << Expected{{"P_6", "(none)"}, {"P_6_Od", "(none)"}};
        // A period written as "from - to" is split into P_6_Od and P_6_Do. The next row checks
        // that an en dash without spaces is parsed the same way.
        dates.text(datauslugi) = "2026-02-01 - 2026-02-28";
        QTest::newRow("sale over a period") << dates << std::optional<InvoiceCard>()
                                            << Expected{{"P_6", "(none)"}, {"P_6_Od", "2026-02-01"},
                                                        {"P_6_Do", "2026-02-28"}};
        dates.text(datauslugi) = "2026-02-01–2026-02-28";
        QTest::newRow("period with an en dash") << dates << std::optional<InvoiceCard>()
                                                << Expected{{"P_6_Od", "2026-02-01"}, {"P_6_Do", "2026-02-28"}};
        // A due date in YYYY-MM-DD form goes into Termin, and no day count is written.
        dates.text(terminzaplaty) = "2026-03-19";
        QTest::newRow("term as a date") << dates << std::optional<InvoiceCard>()
                                        << Expected{{"Termin", "2026-03-19"}, {"Ilosc", "(none)"}};
        // A term given in days is split into its count, its unit and the event it runs from.
        dates.text(terminzaplaty) = "30 dni od daty dostawy";
        QTest::newRow("term in days from an event")
            << dates << std::optional<InvoiceCard>()
            << Expected{{"Ilosc", "30"}, {"Jednostka", "dni"}, {"ZdarzeniePoczatkowe", "od daty dostawy"}};
        // Payment on 2026-03-05 counts as by the day of issue and brings the paid mark and date.
        // Payment on 2026-03-06 leaves both out, and the 7-day term stays.
        dates.paid = true;
        dates.text(terminzaplaty) = "7 dni";
        dates.text(datazaplacenia) = "2026-03-05";
        QTest::newRow("paid by the day of issue")
            << dates << std::optional<InvoiceCard>()
            << Expected{{"Zaplacono", "1"}, {"DataZaplaty", "2026-03-05"}, {"Ilosc", "7"}};
        dates.text(datazaplacenia) = "2026-03-06";
        QTest::newRow("paid after the issue: no paid mark, the term stays")
            << dates << std::optional<InvoiceCard>()
            << Expected{{"Zaplacono", "(none)"}, {"DataZaplaty", "(none)"}, {"Ilosc", "7"}};
    }
    // The third argument of document makes a euro card. Amounts stay in euro, and the tax is also
    // given converted at KursWaluty: 230.00 × 4.3215 = 993.945, expected rounded to 993.95.
    QTest::newRow("euro") << document(1, {{"Licencja", "1", "1000", "23"}}, true) << std::optional<InvoiceCard>()
                          << Expected{{"KodWaluty", "EUR"}, {"P_13_1", "1000.00"}, {"P_14_1", "230.00"},
                                      {"P_14_1W", "993.95"}, {"KursWaluty", "4.3215"}, {"P_15", "1230.00"}};
    {
        // The correction goes from 10 to 8 packs at 10, so the net changes by −20.00, the tax by
        // −4.60 and the gross by −24.60. The corrected card's number and date are expected in
        // NrFaKorygowanej and DataWystFaKorygowanej, while the correction keeps its own number,
        // 3/2026.
        InvoiceCard before = document(1, {{"Papier A4", "10", "10", "23"}});
        InvoiceCard after = document(2, {{"Papier A4", "8", "10", "23"}});
        after.text(numer) = "3";
        after.text(nrkorekty) = "12/2026";
        QTest::newRow("correction") << after << std::optional<InvoiceCard>(before)
                                    << Expected{{"RodzajFaktury", "KOR"}, {"NrFaKorygowanej", "12/2026"},
                                                {"DataWystFaKorygowanej", "2026-03-05"}, {"NrKSeFN", "1"},
                                                {"P_13_1", "-20.00"}, {"P_14_1", "-4.60"}, {"P_15", "-24.60"},
                                                {"StanPrzed", "1"}, {"P_2", "3/2026"}};
    }
    {
        InvoiceCard anonymous = document(1, {{"Naprawa", "1", "80", "8"}});
        // With the NIP and two name lines cleared, the buyer is expected with BrakID set to 1 and
        // the address still written.
        anonymous.text(nip).clear();
        anonymous.text(nazwa2).clear();
        anonymous.text(nazwa3).clear();
        QTest::newRow("buyer without NIP") << anonymous << std::optional<InvoiceCard>()
                                           << Expected{{"BrakID", "1"}, {"AdresL1", "ul. Długa 5"}};
    }
    {
        // Quotes, angle brackets and ampersands must survive escaping. Because texts reads values
        // after libxml2 resolves entities, the expected values are the raw characters. The first
        // Nazwa in the document is expected to hold a name other than the one set here. 100 × 0.25
        // at 23% gives 30.75.
        InvoiceCard special = document(1, {{"Śruby \"M6\" <ocynk> & nakrętki", "100", "0.25", "23"}});
        special.text(nazwa1) = "Zakład „Gęś” & Synowie <Kraków> \"ŻÓŁĆ\"";
        QTest::newRow("Polish letters and & < > \"")
            << special << std::optional<InvoiceCard>()
            << Expected{{"P_7", "Śruby \"M6\" <ocynk> & nakrętki"}, {"Nazwa", "Biuro Rachunkowe „Ćma” & Syn"},
                        {"P_15", "30.75"}};
    }
    {
        InvoiceCard eu = document(1, {{"Maszyna", "1", "5000", "0"}});
        eu.eu = true;
        // A "DE " prefix on the buyer's NIP, together with the eu flag, is split into KodUE and
        // NrVatUE. The 0 rate is then expected as "0 WDT", in its own P_13_6_2 field.
        eu.text(nip) = "DE 123456789";
        QTest::newRow("EU buyer, intra-Community supply")
            << eu << std::optional<InvoiceCard>()
            << Expected{{"KodUE", "DE"}, {"NrVatUE", "123456789"}, {"P_12", "0 WDT"}, {"P_13_6_2", "5000.00"},
                        {"KodKraju", "PL"}};
    }
}

// Besides the row's own expectations, checks that the document's totals equal the card's: P_15
// against the gross, the sum of all P_13 fields against the net, and the sum of all P_14 fields
// against the tax. For a correction, the corrected card's totals are subtracted first, so the XML
// must carry the change: 80 − 100 = −20.00 net.
void TestEInvoice::validDocuments()
{
    QFETCH(InvoiceCard, card);
    QFETCH(std::optional<InvoiceCard>, corrected);
    QFETCH(Expected, expected);

    const EInvoice made = makeEInvoice(source(card, corrected));
    // On failure, the refusal text is shown as the message.
    QVERIFY2(made.made(), made.refusal.c_str());
    // An empty string from schemaProblem means the XML met the schema.
    QCOMPARE(schemaProblem(made.xml), std::string());
    for (const auto &[element, value] : expected)
        QCOMPARE(text(made.xml, element), value);

    // What the card shows is what the e-invoice says: the totals, and for a
    // correction their change.
    Amount net = numberValue(card.text(netto)), tax = numberValue(card.text(vat)),
           gross = numberValue(card.text(brutto));
    if (corrected) {
        net -= numberValue(corrected->text(netto));
        tax -= numberValue(corrected->text(vat));
        gross -= numberValue(corrected->text(brutto));
    }
    QCOMPARE(text(made.xml, "P_15"), formatNumber(gross, 0));
    QCOMPARE(formatNumber(sum(made.xml, {"P_13_1", "P_13_2", "P_13_3", "P_13_4", "P_13_6_1", "P_13_6_2",
                                         "P_13_6_3", "P_13_7", "P_13_8", "P_13_9", "P_13_10"}),
                          0),
             formatNumber(net, 0));
    QCOMPARE(formatNumber(sum(made.xml, {"P_14_1", "P_14_2", "P_14_3", "P_14_4"}), 0), formatNumber(tax, 0));
    // Each named row becomes one FaWiersz, and for a correction the rows of both cards are
    // counted. Rows with an empty name are skipped, because a card keeps slots past its filled
    // rows.
    QCOMPARE(texts(made.xml, "FaWiersz").size(),
             std::size_t(std::count_if(card.items.begin(), card.items.end(),
                                       [](const ItemRow &r) { return !r[kName].empty(); }) +
                         (corrected ? std::count_if(corrected->items.begin(), corrected->items.end(),
                                                    [](const ItemRow &r) { return !r[kName].empty(); })
                                    : 0)));
}

// Each row gives an input that must be refused and a piece of the expected reason. Because the
// test only checks that the refusal contains this piece, rows quote just its distinctive part.
void TestEInvoice::refusals_data()
{
    QTest::addColumn<EInvoiceSource>("from");
    QTest::addColumn<QString>("reason");

    const InvoiceCard plain = document(1, {{"Papier", "1", "10", "23"}});
    {
        EInvoiceSource s = source(plain);
        // Clears the seller's text slot 3, which this row's name treats as the NIP.
        s.seller.texts[3].clear();
        QTest::newRow("seller NIP missing") << s << "NIP sprzedawcy jest pusty";
    }
    {
        EInvoiceSource s = source(plain);
        s.seller.texts[3] = "725-100-00-02";
        QTest::newRow("seller NIP with a wrong check digit") << s << "NIP sprzedawcy „725-100-00-02” nie jest";
    }
    // Every card type from 3 to 8 must be refused as not a VAT invoice. Types 1 and 2 are the
    // invoice and correction accepted in validDocuments.
    for (int type : {3, 4, 5, 6, 7, 8}) {
        InvoiceCard other = plain;
        other.type = type;
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << source(other) << "nie jest fakturą VAT";
    }
    // The refusal shows the rate normalized to "15.00" and numbers the rows from 1.
    QTest::newRow("a rate without a field") << source(document(1, {{"Papier", "1", "10", "15"}}))
                                           << "Wiersz 1: Stawka VAT „15.00” nie ma pola";
    QTest::newRow("no rows") << source(document(1, {})) << "nie ma pozycji";
    {
        InvoiceCard nameless = plain;
        // Slot 3 of a one-row card gets a quantity but no name, so it counts as a row and is
        // refused for lacking a name.
        nameless.items[2][kQuantity] = "2";
        QTest::newRow("a row without a name") << source(nameless) << "Wiersz 3: brak nazwy";
    }
    // An exempt rate with no ground in the footer is refused, unlike the "zw" row of
    // validDocuments, whose footer gives one.
    QTest::newRow("zw without its legal ground") << source(document(1, {{"Kurs", "1", "10", "zw"}}))
                                                << "podstawy prawnej zwolnienia";
    {
        InvoiceCard stale = plain;
        // The rows give 10.00 + 2.30 = 12.30, so the card's gross of 99.00 no longer matches them.
        stale.text(brutto) = "99.00";
        QTest::newRow("totals the rows do not give") << source(stale) << "Suma brutto na karcie (99.00)";
    }
    {
        InvoiceCard wrong = plain;
        wrong.text(nip) = "5260250275";
        QTest::newRow("buyer NIP with a wrong check digit") << source(wrong) << "NIP nabywcy (nip)";
    }
    {
        // No corrected card is passed to source, so the CorrectedDocument stays default, which is
        // reported as the document not being in the register.
        InvoiceCard correction = document(2, {{"Papier", "1", "10", "23"}});
        correction.text(nrkorekty) = "7/2026";
        QTest::newRow("correction of a document not in the register")
            << source(correction) << "Korygowanego dokumentu „7/2026” (nrkorekty) nie ma w rejestrze";
    }
    {
        // The correction is in euro, while the corrected card is not.
        InvoiceCard correction = document(2, {{"Papier", "1", "10", "23"}}, true);
        correction.text(nrkorekty) = "12/2026";
        QTest::newRow("correction in another currency than its document")
            << source(correction, document(1, {{"Papier", "2", "10", "23"}})) << "są w różnych walutach";
    }
    {
        InvoiceCard correction = document(2, {{"Papier", "1", "10", "23"}});
        correction.text(nrkorekty) = "12/2026";
        EInvoiceSource s = source(correction);
        // The outcome and candidates are set by hand. The reason must list each candidate with its
        // type, number, date, buyer and gross, where 2 × 10 at 23% gives 24.60.
        s.corrected.outcome = CorrectedDocument::Outcome::Ambiguous;
        InvoiceCard one = document(1, {{"Papier", "2", "10", "23"}});
        one.text(nazwa1) = "Gamma";
        InvoiceCard two = one;
        two.text(nazwa1) = "Delta";
        s.corrected.candidates = {office::testing::recordOf(one, "1"), office::testing::recordOf(two, "2")};
        QTest::newRow("correction of a number several documents have")
            << s << "„12/2026” (nrkorekty) ma kilka dokumentów, które korekta może dotyczyć: Faktura Vat 12/2026 z "
                    "2026-03-05, Gamma, brutto 24.60 PLN; Faktura Vat 12/2026 z 2026-03-05, Delta";
        // Reuses the same source, keeping one candidate and switching the outcome.
        s.corrected.outcome = CorrectedDocument::Outcome::DatedAfter;
        s.corrected.candidates.pop_back();
        QTest::newRow("correction dated before its document")
            << s << "Korekta z dnia 2026-03-05 jest wcześniejsza niż dokument „12/2026”";
    }
    {
        InvoiceCard dated = plain;
        dated.text(datauslugi) = "marzec 2026";
        QTest::newRow("sale date as free text")
            << source(dated) << "Data usługi (datauslugi) „marzec 2026” nie jest ani datą RRRR-MM-DD, ani okresem";
        dated.text(datauslugi) = "2026-03-31 - 2026-03-01";
        QTest::newRow("sale period ending before it starts") << source(dated) << "kończy się przed początkiem";
    }
    {
        // The eu flag with a Polish buyer, and an "0 WDT" rate without the flag, must each be
        // refused.
        InvoiceCard eu = document(1, {{"Maszyna", "1", "5000", "0"}});
        eu.eu = true;
        QTest::newRow("EU mark for a Polish buyer") << source(eu) << "ma znacznik „dokument unijny”, a nabywca nie ma";
        eu.eu = false;
        eu.items[0][kRate] = "0 WDT";
        QTest::newRow("0 WDT for a Polish buyer") << source(eu) << "Stawka 0 WDT dokumentu, a nabywca nie ma";
    }
    QTest::newRow("VAT invoice with a negative total")
        << source(document(1, {{"Zwrot", "-1", "10", "23"}})) << "ujemną wartość brutto (-12.30)";
    {
        InvoiceCard euro = document(1, {{"Papier", "1", "10", "23"}}, true);
        euro.text(przelicznik).clear();
        QTest::newRow("euro without a rate") << source(euro) << "Kurs euro (przelicznik)";
    }
    {
        InvoiceCard undated = plain;
        // 30 February is not a calendar date, so the date is refused though its form is right.
        undated.text(data) = "2026-02-30";
        QTest::newRow("issue date not in the calendar") << source(undated) << "Data wystawienia (data)";
    }
}

// A refused document must come with no XML, and its reason must contain the row's text. On
// failure, the full refusal is shown.
void TestEInvoice::refusals()
{
    QFETCH(EInvoiceSource, from);
    QFETCH(QString, reason);
    const EInvoice made = makeEInvoice(from);
    QVERIFY(!made.made());
    QVERIFY(made.xml.empty());
    QVERIFY2(QString::fromStdString(made.refusal).contains(reason), made.refusal.c_str());
}

void TestEInvoice::schemaCatchesWhatTheChecksMiss()
{
    // A buyer's name too long for the schema gets past the field checks; the
    // schema check refuses it and names the element.
    InvoiceCard card = document(1, {{std::string(600, 'x'), "1", "10", "23"}});
    const EInvoice made = makeEInvoice(source(card));
    QVERIFY(!made.made());
    QVERIFY2(made.refusal.find("P_7") != std::string::npos, made.refusal.c_str());

    const std::string valid = makeEInvoice(source(document(1, {{"Papier", "1", "10", "23"}}))).xml;
    std::string broken = valid;
    // Renames the first P_2 element of a valid document to P_3. The reported schema problem must
    // then name P_3.
    broken.replace(broken.find("<P_2>"), 5, "<P_3>").replace(broken.find("</P_2>"), 6, "</P_3>");
    QVERIFY(schemaProblem(broken).find("P_3") != std::string::npos);
    // A truncated document that does not parse is also reported as a problem.
    QVERIFY(!schemaProblem("<Faktura").empty());
}

// validNip must accept a PL prefix, a "NIP:" label, spaces and dashes, and return the bare ten
// digits. Any refused input is expected as "".
void TestEInvoice::nipCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("digits");
    QTest::newRow("plain") << "7251000001" << "7251000001";
    QTest::newRow("dashes and PL") << "PL 725-100-00-01" << "7251000001";
    QTest::newRow("with its label") << "NIP: 725 100 00 01" << "7251000001";
    QTest::newRow("wrong check digit") << "7251000002" << "";
    QTest::newRow("nine digits") << "725100000" << "";
    QTest::newRow("letters") << "725100000A" << "";
    // 0000000000 adds up, but no NIP begins with a zero.
    QTest::newRow("zeros") << "0000000000" << "";
}

void TestEInvoice::nipCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, digits);
    // value_or("") turns a refused NIP into an empty string for the comparison.
    QCOMPARE(QString::fromStdString(validNip(typed.toStdString()).value_or("")), digits);
}

// The file name joins a type prefix (FV for type 1, KOR for type 2), the number and, when present,
// the extension, all with underscores. "/" and ":" in "2026/A:b" also become underscores.
void TestEInvoice::fileNames()
{
    InvoiceCard card;
    card.type = 1;
    card.text(numer) = "12";
    card.text(rozszerzenie) = "2026/A:b";
    QCOMPARE(eInvoiceFileName(card), std::string("FV_12_2026_A_b.xml"));
    card.type = 2;
    card.text(rozszerzenie).clear();
    QCOMPARE(eInvoiceFileName(card), std::string("KOR_12.xml"));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestEInvoice)
#include "tst_einvoice.moc"
