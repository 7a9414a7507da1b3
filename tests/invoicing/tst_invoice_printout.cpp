/*
 * Checks invoice printing through drawDocument and printCopies. Each test builds a card with
 * cardOf, whose rows are computed by enterRow and whose totals by computeTotals. It adds the
 * seller's texts and the amount in words as a PrintedDocument and draws it onto a RecordingCanvas.
 * The canvas fills a shared PrintLog with every text and frame: page, position, font, width and
 * alignment, plus counts of pages and jobs and whether the job ended. Tests compare these records
 * to exact places, or print a PDF through QtPrintCanvas, or draw the widest values to find
 * collisions.
 */
#include "common/amount_words.h"
#include "common/codepage.h"
#include "common/files.h"
#include "invoicing/document_printing.h"
#include "invoicing/invoice_items.h"
#include "invoicing/invoice_printout.h"
#include "invoicing/invoice_totals.h"
#include "platform/qt_print_canvas.h"
#include "platform/scripted_dialogs.h"
#include "support/page_geometry.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include <set>
#include <tuple>

using namespace office;
using namespace office::invoice;
using office::testing::pdfText;

namespace {

// The print font of the tests: Arial 10, italic, dark blue.
CurrentFonts printFont()
{
    // Every text in a log printed with this font must carry its colour, and the captions its
    // italic style, which kFileStyle repeats for the comparisons.
    CurrentFonts fonts;
    fonts.set({0x00800000, "Arial", 10, FontSetting::Italic});
    return fonts;
}

constexpr std::uint8_t kFileStyle = FontSetting::Italic;

// Rows as typed: name, PKWiU, quantity, unit, net price, rate; computed with Enter.
struct TypedRow {
    const char *name;
    const char *pkwiu;
    const char *quantity;
    const char *unit;
    const char *price;
    const char *rate;
};

// Header fields are set as UTF-8 text, while item cells hold code page 1250, so names and units
// are converted here and s() converts them back for comparison. Each row is computed with enterRow
// in net-price mode as soon as it is filled, and the totals are taken only after the last row, so
// computeTotals sees every row's computed cells.
InvoiceCard cardOf(int type, const std::vector<TypedRow> &rows)
{
    InvoiceCard card;
    card.type = type;
    card.text(numer) = "12";
    card.text(rozszerzenie) = "2024";
    card.text(data) = "2024-03-05";
    card.text(miejscowosc) = "Kraków";
    card.text(nazwa1) = "Hurtownia „Żuraw” Sp. z o.o.";
    card.text(nazwa2) = "ul. Łąkowa 7";
    card.text(nazwa3) = "30-001 Kraków";
    card.text(nip) = "677-00-00-000";
    card.text(sposobzaplaty) = "przelew";
    card.text(terminzaplaty) = "14 dni";
    card.text(datauslugi) = "2024-03-04";
    card.text(wystawca) = "Anna Wiśniewska";
    card.text(odbiorca) = "Piotr Żak";
    card.text(stopka1) = "Dziękujemy za zakupy.";
    card.text(stopka2) = "Towar pozostaje własnością sprzedawcy do chwili zapłaty.";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ItemRow &row = card.items[r];
        row[kName] = utf8ToCp1250(rows[r].name);
        row[kPkwiu] = rows[r].pkwiu;
        row[kQuantity] = rows[r].quantity;
        row[kUnit] = utf8ToCp1250(rows[r].unit);
        row[kPrice] = rows[r].price;
        row[kRate] = rows[r].rate;
        enterRow(card.items, int(r), PriceMode::Net, type);
    }
    // The three totals are copied into the card's fields; the corrections' "Po korekcie jest" line
    // is read from brutto.
    const TotalsOutcome totals = computeTotals(card.items, type);
    card.text(netto) = totals.totals->netto;
    card.text(vat) = totals.totals->vat;
    card.text(brutto) = totals.totals->brutto;
    return card;
}

// A VAT invoice of three rows at two rates: net 131.00, VAT 13.82, gross 144.82.
PrintedDocument vatInvoice(int type = 1)
{
    // 3 × 10.00 and 2 × 0.50 at 22% make 31.00 net and 6.82 VAT; 1 × 100.00 at 7% makes 7.00 VAT.
    // That gives the totals above and the two breakdown lines.
    PrintedDocument d;
    d.card = cardOf(type, {{"Śruba M6 ocynkowana", "25.93.14", "3", "szt", "10", "22"},
                           {"Usługa montażu", "", "1", "godz", "100", "7"},
                           {"Podkładka", "", "2", "szt", "0.5", "22"}});
    // The words are given, not derived from the amount; a correction printout leaves them out and
    // spells the difference instead.
    d.words = "sto czterdzieści cztery złotych osiemdziesiąt dwa grosze";
    // Six texts in the order the header prints them: name, owner and address in the seller's
    // frame, then the tax number, account and bank on the lines at 50, 54 and 58.
    d.company.texts = {"Zakład Usług Różnych", "Jan Kowalski", "80-001 Gdańsk, ul. Długa 1", "583-00-00-000",
                       "12 3456 7890 1234", "Bank Śląski"};
    return d;
}

// A finished printout of one copy on A4 at 600 dpi.
std::shared_ptr<PrintLog> print(const PrintedDocument &d, const PrintChoices &choices = {},
                                DeviceMetrics page = {600, 600, 4960, 7015})
{
    // The log is shared with the canvas, so it can still be read after the canvas is destroyed at
    // return. Styles and colour are set before the job begins, and one job is opened and closed,
    // so log->pages counts the pages of a single copy.
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log, page);
    const CurrentFonts fonts = printFont();
    canvas.setFontStyles(fonts.font.styles);
    canvas.setTextColour(fonts.font.colour);
    canvas.beginJob();
    drawDocument(canvas, fonts, d, choices);
    canvas.endJob();
    return log;
}

using Placed = std::tuple<int, int, std::string>; // x, y, text

// A multiset ignores the order the texts were drawn in but keeps repeats, so a whole page can be
// compared, and count() tells how often a text sits at one place.
std::multiset<Placed> textsOn(const PrintLog &log, int page)
{
    std::multiset<Placed> placed;
    for (const auto &t : log.textsOn(page))
        placed.insert({t.x, t.y, t.text});
    return placed;
}

// The same for the frames of one page, as x, y, width and height.
std::multiset<std::tuple<int, int, int, int>> framesOn(const PrintLog &log, int page)
{
    std::multiset<std::tuple<int, int, int, int>> frames;
    for (const auto &b : log.boxes)
        if (b.page == page)
            frames.insert({b.x, b.y, b.width, b.height});
    return frames;
}

// Returns the first text in drawing order, over all pages, that matches exactly, or nullptr.
const PrintLog::Text *find(const PrintLog &log, const std::string &text)
{
    for (const auto &t : log.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// rfind from position 0 can only match at the start, so this is a prefix test.
const PrintLog::Text *findStarting(const PrintLog &log, const std::string &start)
{
    for (const auto &t : log.texts)
        if (t.text.rfind(start, 0) == 0)
            return &t;
    return nullptr;
}

// Grid cells hold code page 1250 and the log holds UTF-8, so a cell is converted before it is
// compared.
std::string s(const std::string &cp1250)
{
    return cp1250ToUtf8(cp1250);
}

// A document of the widest values its fields and cells hold: every text at its
// capacity in a broad letter, every amount the largest a document takes.
PrintedDocument widestDocument(int type)
{
    // Counts letters, not bytes, so every text gets as many Ż as the field's capacity.
    const auto broad = [](std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += "Ż";
        return text;
    };
    // Eleven digits, a point and two decimals. The value goes into every amount cell and every
    // total.
    const std::string largest = "99999999999.99";
    PrintedDocument d;
    d.card.type = type;
    for (const Field &f : kCardFields)
        d.card.text(f) = broad(f.capacity);
    for (const Field *f : {&netto, &vat, &brutto})
        d.card.text(*f) = largest;
    for (ItemRow &row : d.card.items) {
        for (int c : {kName, kPkwiu, kUnit})
            row[std::size_t(c)] = utf8ToCp1250(broad(kItemCapacity));
        for (int c : {kQuantity, kPrice, kNet, kVatAmount, kGross})
            row[std::size_t(c)] = largest;
        row[kRate] = "22";
    }
    // Four rates: the breakdown at its longest.
    const char *const rates[] = {"22", "7", "3", "zw"};
    // The first four rows get different rates, so the VAT breakdown has four lines; the other rows
    // keep 22.
    for (std::size_t r = 0; r < 4; ++r)
        d.card.items[r][kRate] = rates[r];
    d.words = broad(80);
    d.correctedGross = largest;
    for (auto &text : d.company.texts)
        text = broad(50);
    return d;
}

// The line heights the page break allows for (lineUnits): text at y must end
// above the bottom.

} // namespace

class TestInvoicePrintout : public QObject {
    Q_OBJECT
private slots:
    void invoiceWithVatAtItsPlaces();
    void billWithoutVatColumns();
    void wzNoteHeadsItsNetPrices();
    void rowOptions_data();
    void rowOptions();
    void marking_data();
    void marking();
    void correctionBeforeAndAfter_data();
    void correctionBeforeAndAfter();
    void fullCorrectionGoesOnToASecondPage();
    void rowsGoOnUnderTheHeaderAgain();
    void legibleBeforeAPrintFontIsChosen();
    void copiesAndPaperPrompts_data();
    void copiesAndPaperPrompts();
    void polishInvoiceInPdf();
    void valuesStayInsideTheirFrames_data();
    void valuesStayInsideTheirFrames();
};

void TestInvoicePrintout::invoiceWithVatAtItsPlaces()
{
    const PrintedDocument d = vatInvoice();
    const auto log = print(d);
    QCOMPARE(log->pages, 1);
    const ItemGrid &g = d.card.items;

    std::multiset<Placed> expected = {
        {10, 5, "Miejscowość Kraków"},
        {10, 10, "Data wystawienia 2024-03-05"},
        {10, 18, "Sprzedawca :"},
        {105, 18, "Nabywca :"},
        {14, 25, "Zakład Usług Różnych"},
        {14, 29, "Jan Kowalski"},
        {14, 33, "80-001 Gdańsk, ul. Długa 1"},
        {109, 25, "Hurtownia „Żuraw” Sp. z o.o."},
        {109, 29, "ul. Łąkowa 7"},
        {109, 33, "30-001 Kraków"},
        {109, 37, ""},
        {109, 41, ""},
        // Tax number, account and bank a line of the face (4) apart, the last
        // one ending a margin above the frame's foot at 63.
        {14, 50, "Nip :"},
        {25, 50, "583-00-00-000"},
        {109, 50, "Nip :"},
        {120, 50, "677-00-00-000"},
        {14, 54, "Konto :"},
        {25, 54, "12 3456 7890 1234"},
        {14, 58, "Bank :"},
        {25, 58, "Bank Śląski"},
        {80, 74, "Faktura Vat nr : 12/2024"},
        {87, 86, "oryginał kopia duplikat "},
        {10, 96, "Forma zapłaty :"},
        {40, 96, "przelew"},
        {10, 100, "Termin płatności :"},
        {40, 100, "14 dni"},
        {10, 104, "Data usługi :"},
        {40, 104, "2024-03-04"},
        {12, 116, "Nazwa towaru lub usługi"},
        {66, 116, "PKWiU"},
        {93, 116, "Ilość"},
        {106, 115, "Jed."},
        {106, 119, "miary"},
        {117, 115, "Cena"},
        {117, 119, "netto"},
        {132, 115, "Razem"},
        {132, 119, "netto "},
        {151, 115, "Vat"},
        {151, 119, "[%]"},
        {162, 115, "Kwota"},
        {162, 119, "  vat"},
        {177, 115, "Razem"},
        {177, 119, "brutto"},
        {132, 175, "      131.00"},
        {162, 175, "     13.82"},
        {177, 175, "      144.82"},
        {10, 179, "Rozbicie kwot w/g stawek podatku Vat:"},
        {12, 185, "Stawka"},
        {32, 185, "Netto"},
        {52, 185, "Vat"},
        {72, 185, "Brutto"},
        {12, 190, "22.00"},
        {32, 190, "       31.00"},
        {52, 190, "        6.82"},
        {72, 190, "       37.82"},
        {12, 195, " 7.00"},
        {32, 195, "      100.00"},
        {52, 195, "        7.00"},
        {72, 195, "      107.00"},
        {10, 209, "Do zapłaty :       144.82 PLN"},
        {10, 214, "Słownie : sto czterdzieści cztery złotych osiemdziesiąt dwa grosze"},
        {10, 224, "Dziękujemy za zakupy."},
        {10, 229, "Towar pozostaje własnością sprzedawcy do chwili zapłaty."},
        {150, 244, "Piotr Żak"},
        {10, 248, "Anna Wiśniewska"},
        {150, 274, "Podpis osoby upoważnionej"},
        {10, 274, "Podpis osoby upoważnionej"},
        {150, 278, "do odbioru faktury/rachunku"},
        {10, 278, "do wystawienia faktury/rachunku"},
        {10, 284, kGeneratorNotice},
    };
    // Each column's text starts 1 or 2 units right of its cell's edge in cellX below, and each
    // row's text 1 unit below its row frame.
    const int textX[] = {12, 66, 93, 106, 117, 132, 151, 162, 177};
    // All ten grid rows are printed. The untyped ones add the texts their cells hold, so the
    // expected set includes them too.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 9; ++c)
            expected.insert({textX[c], 125 + 5 * r, s(g[std::size_t(r)][std::size_t(c)])});
    QCOMPARE(textsOn(*log, 1), expected);

    // Each of the seller's and buyer's frames is drawn three times from the same top, each one
    // unit wider and taller. After them come the three total cells under the net, VAT and gross
    // columns.
    std::multiset<std::tuple<int, int, int, int>> frames = {
        {10, 23, 80, 40},  {11, 23, 81, 41},  {12, 23, 82, 42}, {105, 23, 80, 40}, {106, 23, 81, 41},
        {107, 23, 82, 42}, {130, 174, 20, 5}, {160, 174, 15, 5}, {175, 174, 20, 5}};
    // Each x plus its width in cellW is the next x, from 10 to 195: 10 + 55 = 65, 65 + 27 = 92,
    // and so on, so the cells tile the row.
    const int cellX[] = {10, 65, 92, 105, 115, 130, 150, 160, 175};
    // "Ilość" ends where "Jed. miary" begins.
    const int cellW[] = {55, 27, 13, 10, 15, 20, 10, 15, 20};
    // Each column has a header cell of height 10 at 114, then ten row cells of 5 from 124, which
    // puts the total line at 174.
    for (int c = 0; c < 9; ++c) {
        frames.insert({cellX[c], 114, cellW[c], 10});
        for (int r = 0; r < 10; ++r)
            frames.insert({cellX[c], 124 + 5 * r, cellW[c], 5});
    }
    // The breakdown grid has four columns of 20 from x 10, with a heading row at 184 and one row
    // for each of the two rates.
    for (int i = 0; i < 4; ++i)
        for (int y : {184, 189, 194})
            frames.insert({10 + 20 * i, y, 20, 5});
    QCOMPARE(framesOn(*log, 1), frames);

    // Fonts: headings bold, captions in the file's style, rows in Courier three points smaller.
    QCOMPARE(find(*log, "Faktura Vat nr : 12/2024")->font.size, 14);
    QCOMPARE(find(*log, "Faktura Vat nr : 12/2024")->font.styles, std::uint8_t(FontSetting::Bold));
    QCOMPARE(find(*log, "Sprzedawca :")->font.size, 12);
    QCOMPARE(find(*log, "Sprzedawca :")->font.styles, kFileStyle);
    QCOMPARE(find(*log, "Hurtownia „Żuraw” Sp. z o.o.")->font.styles, std::uint8_t(FontSetting::Bold));
    QCOMPARE(find(*log, "przelew")->font.styles, kFileStyle);
    QCOMPARE(find(*log, "2024-03-04")->font.styles, std::uint8_t(FontSetting::Bold));
    const auto *row = find(*log, "Śruba M6 ocynkowana");
    QCOMPARE(row->font.face, std::string("Courier New"));
    QCOMPARE(row->font.size, 7);
    QCOMPARE(findStarting(*log, "Słownie")->font.size, 8);
    QCOMPARE(find(*log, "Rozbicie kwot w/g stawek podatku Vat:")->font.face, std::string("Arial"));
    for (const auto &t : log->texts) {
        QCOMPARE(t.font.colour, 0x00800000);
        // Each text is kept within its cell or frame, or the page.
        QVERIFY2(t.width > 0 && t.x + t.width <= 206, t.text.c_str());
    }
    // Within the cell or the frame, a margin before its right side.
    QCOMPARE(row->width, 52);
    // The name starts at 12 and ends at 64, one unit before its cell's edge at 65. The buyer's
    // name runs from 109 to 184, one unit before its frame ends at 185.
    QCOMPARE(find(*log, "Hurtownia „Żuraw” Sp. z o.o.")->width, 75);
    // The numbers are set against that end.
    const auto *price = find(*log, s(g[0][kPrice]));
    // The price cell runs from 115 to 130, and the price is right-aligned to end at 129. The names
    // are left-aligned.
    QVERIFY(price->right);
    QCOMPARE(price->x + price->width, 129);
    QVERIFY(!row->right);
}

void TestInvoicePrintout::billWithoutVatColumns()
{
    // Type 4 prints without VAT. The header sits 10 units lower than on the invoice, and
    // everything from the title down 30 lower: the title at 104 instead of 74, the grid header at
    // 146 instead of 116.
    PrintedDocument d = vatInvoice();
    d.card = cardOf(4, {{"Naprawa kosiarki spalinowej z wymianą gaźnika i świecy", "", "1", "szt", "250", ""}});
    // A name longer than the grid keeps: the printout without VAT shows it whole.
    d.card.items[0][kName] = utf8ToCp1250("Naprawa kosiarki spalinowej z wymianą gaźnika, świecy i filtra powietrza");
    d.words = "dwieście pięćdziesiąt złotych";
    const auto log = print(d);
    QCOMPARE(log->pages, 1);

    QVERIFY(find(*log, "Miejscowość Kraków") && find(*log, "Miejscowość Kraków")->y == 15);
    QCOMPARE(find(*log, "Data wystawienia 2024-03-05")->font.styles, std::uint8_t(0));
    QCOMPARE(find(*log, "Sprzedawca :")->y, 28);
    QCOMPARE(find(*log, "Rachunek nr : 12/2024")->x, 80);
    QCOMPARE(find(*log, "Rachunek nr : 12/2024")->y, 104);
    QCOMPARE(find(*log, "oryginał kopia duplikat ")->x, 85);
    QCOMPARE(find(*log, "oryginał kopia duplikat ")->y, 116);
    QCOMPARE(find(*log, "583-00-00-000")->y, 60);
    QCOMPARE(find(*log, "Forma zapłaty :")->y, 126);
    QCOMPARE(find(*log, "przelew")->font.styles, kFileStyle);

    // Without the net and VAT columns the other columns take the width: PKWiU moves to 112 and the
    // price to 163, headed Cena brutto.
    const std::set<Placed> headers = {{12, 146, "Nazwa towaru lub usługi"},
                                      {112, 146, "PKWiU"},
                                      {138, 146, "Ilość"},
                                      {153, 145, "Jed."},
                                      {153, 149, "miary"},
                                      {163, 145, "Cena"},
                                      {163, 149, "brutto"},
                                      {178, 145, "Razem"},
                                      {178, 149, "brutto"}};
    for (const auto &h : headers)
        QVERIFY2(textsOn(*log, 1).count(h), std::get<2>(h).c_str());
    const auto *name = findStarting(*log, "Naprawa kosiarki");
    QCOMPARE(name->text, std::string("Naprawa kosiarki spalinowej z wymianą gaźnika, świecy i filtra powietrza"));
    // The first row's text lies one unit below the row frame at 144 + 10.
    QCOMPARE(name->y, 155);
    QCOMPARE(find(*log, s(d.card.items[0][kPrice]))->x, 163);
    QCOMPARE(find(*log, s(d.card.items[0][kPrice]))->y, 155);

    // Only the gross total, at u = 144 + 10 + 50; no breakdown and no VAT.
    QCOMPARE(framesOn(*log, 1).count({177, 204, 20, 5}), std::size_t(1));
    QCOMPARE(textsOn(*log, 1).count({178, 205, "      250.00"}), std::size_t(1));
    QVERIFY(!find(*log, "Rozbicie kwot w/g stawek podatku Vat:"));
    QVERIFY(!findStarting(*log, "Vat"));
    QCOMPARE(textsOn(*log, 1).count({10, 219, "Do zapłaty :       250.00 PLN"}), std::size_t(1));
    // The words keep the file's style here; a correction prints its words bold.
    const auto *words = find(*log, "Słownie : dwieście pięćdziesiąt złotych");
    QVERIFY(words);
    QCOMPARE(words->y, 224);
    QCOMPARE(words->font.styles, kFileStyle);
    // Footer at W = u + 25, the issuer on the right, no receiver.
    QCOMPARE(find(*log, "Dziękujemy za zakupy.")->y, 229);
    QCOMPARE(find(*log, "Anna Wiśniewska")->x, 150);
    // Measured from the footer at 229, the issuer is 24 below, at x 150; the signature caption is
    // 34 below and the notice 50.
    QCOMPARE(find(*log, "Anna Wiśniewska")->y, 253);
    QVERIFY(!find(*log, "Piotr Żak"));
    QCOMPARE(find(*log, "do wystawienia rachunku")->y, 263);
    QCOMPARE(find(*log, kGeneratorNotice)->y, 279);
}

void TestInvoicePrintout::wzNoteHeadsItsNetPrices()
{
    // A WZ keeps the unit net price in the price column, beside the gross value
    // of the row: 12 × 29.34 is 352.08 net, 433.06 gross.
    PrintedDocument d = vatInvoice();
    // The rate is 23 here. Both totals come from enterRow and computeTotals, and brutto is padded
    // to 12 characters.
    d.card = cardOf(7, {{"Farba elewacyjna 10 l", "", "12", "szt", "29.34", "23"}});
    QCOMPARE(d.card.text(brutto), std::string("      433.06"));
    const auto log = print(d);
    const auto *price = find(*log, "Cena");
    QVERIFY(price);
    QCOMPARE(price->x, 163);
    const auto texts = textsOn(*log, 1);
    // The price header sits at 163 as in the no-VAT layout, but its second line reads netto. The
    // gross header stays in the last column at 178.
    QCOMPARE(texts.count({163, price->y + 4, "netto"}), std::size_t(1));
    QCOMPARE(texts.count({163, price->y + 4, "brutto"}), std::size_t(0));
    QCOMPARE(texts.count({178, price->y + 4, "brutto"}), std::size_t(1));
    QCOMPARE(find(*log, "     29.34")->x, 163);
    QCOMPARE(find(*log, "      433.06")->x, 178);
}

void TestInvoicePrintout::rowOptions_data()
{
    QTest::addColumn<bool>("withoutGrid");
    QTest::addColumn<bool>("withoutEmptyRows");
    QTest::addColumn<int>("rowFrames");  // frames of height 5 in the item columns
    QTest::addColumn<int>("tallFrames"); // frames of height 50
    QTest::addColumn<int>("rowTexts");   // texts printed in the name column
    QTest::addColumn<int>("totalY");

    // 90 row frames are 9 columns × 10 rows. Dropping empty rows leaves the three typed ones, 27
    // frames, and moves the total to 124 + 3 × 5 = 139. Without the grid each column gets one
    // frame of 50 over all ten rows.
    QTest::newRow("all rows framed") << false << false << 90 << 0 << 10 << 174;
    QTest::newRow("bez pustych wierszy") << false << true << 27 << 0 << 3 << 139;
    QTest::newRow("bez siatki") << true << false << 0 << 9 << 10 << 174;
    // Both ticked between two refreshes of the panel: the rows without empty ones win.
    QTest::newRow("both ticked") << true << true << 27 << 0 << 3 << 139;
}

void TestInvoicePrintout::rowOptions()
{
    QFETCH(bool, withoutGrid);
    QFETCH(bool, withoutEmptyRows);
    QFETCH(int, rowFrames);
    QFETCH(int, tallFrames);
    QFETCH(int, rowTexts);
    QFETCH(int, totalY);
    PrintChoices choices;
    choices.withoutGrid = withoutGrid;
    choices.withoutEmptyRows = withoutEmptyRows;
    const auto log = print(vatInvoice(), choices);

    int small = 0;
    int tall = 0;
    for (const auto &b : log->boxes) {
        // Only height-5 frames from the first row at 124 up to the total line count, so the total
        // line's own frames at totalY are left out.
        if (b.y >= 124 && b.y < totalY && b.height == 5)
            ++small;
        if (b.height == 50) {
            QCOMPARE(b.y, 124);
            ++tall;
        }
    }
    QCOMPARE(small, rowFrames);
    QCOMPARE(tall, tallFrames);
    int names = 0;
    // Name texts sit at x 12, one unit below their row frames, so they are strictly after 124.
    for (const auto &t : log->texts)
        if (t.x == 12 && t.y > 124 && t.y < totalY)
            ++names;
    QCOMPARE(names, rowTexts);
    // The total line right under the last row printed.
    QCOMPARE(textsOn(*log, 1).count({177, totalY + 1, "      144.82"}), std::size_t(1));
    QCOMPARE(framesOn(*log, 1).count({175, totalY, 20, 5}), std::size_t(1));
}

void TestInvoicePrintout::marking_data()
{
    QTest::addColumn<bool>("original");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("line");
    // Each chosen word is followed by one space. With none chosen the line is empty but is still
    // drawn at 87, 86, where marking() looks for it.
    QTest::newRow("all three") << true << true << true << "oryginał kopia duplikat ";
    QTest::newRow("copy alone") << false << true << false << "kopia ";
    QTest::newRow("original and duplicate") << true << false << true << "oryginał duplikat ";
    QTest::newRow("none") << false << false << false << "";
}

void TestInvoicePrintout::marking()
{
    QFETCH(bool, original);
    QFETCH(bool, copy);
    QFETCH(bool, duplicate);
    QFETCH(QString, line);
    PrintChoices choices;
    choices.original = original;
    choices.copy = copy;
    choices.duplicate = duplicate;
    // markingLine on its own must give the same line the printout draws.
    QCOMPARE(QString::fromStdString(invoice::markingLine(choices)), line);
    const auto log = print(vatInvoice(), choices);
    const auto marked = std::find_if(log->texts.begin(), log->texts.end(),
                                     [](const auto &t) { return t.x == 87 && t.y == 86; });
    QVERIFY(marked != log->texts.end());
    QCOMPARE(QString::fromStdString(marked->text), line);
    QCOMPARE(marked->font.styles, kFileStyle);
}

void TestInvoicePrintout::correctionBeforeAndAfter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("difference");

    // The invoice's gross is 144.82 now.
    QTest::newRow("invoice lowered") << 2 << "      164.82" << "Do zwrotu :      20.00 PLN" << 20.0;
    QTest::newRow("invoice raised") << 2 << "      114.82" << "Do zapłaty :      30.00 PLN" << 30.0;
    QTest::newRow("no change pays nothing") << 2 << "      144.82" << "Do zapłaty :       0.00 PLN" << 0.0;
    QTest::newRow("corrected document not found") << 2 << "" << "Do zapłaty :     144.82 PLN" << 144.82;
    QTest::newRow("bill lowered") << 5 << "      200.00" << "Do zwrotu :      55.18 PLN" << 55.18;
}

void TestInvoicePrintout::correctionBeforeAndAfter()
{
    QFETCH(int, type);
    QFETCH(QString, before);
    QFETCH(QString, line);
    QFETCH(double, difference);
    PrintedDocument d = vatInvoice(type);
    // The corrective bill has one row priced at the invoice's gross, so both types end at 144.82.
    if (type == 5)
        d.card = cardOf(5, {{"Naprawa", "", "1", "szt", "144.82", ""}});
    d.card.text(nrkorekty) = "7/2024";
    d.correctedGross = before.toStdString();
    const auto log = print(d);

    // B = 199 with two rates; u = 144 + 60 without VAT.
    const int first = type == 2 ? 209 : 219;
    // Correction titles start at 70, ten left of a plain title, and the corrected document's
    // number is 7 below the title.
    const int titleY = type == 2 ? 74 : 104;
    const std::string title = type == 2 ? "Faktura Vat korygująca nr : 12/2024" : "Rachunek korygujący nr : 12/2024";
    QCOMPARE(textsOn(*log, 1).count({70, titleY, title}), std::size_t(1));
    QCOMPARE(textsOn(*log, 1).count({70, titleY + 7, "korekta dotyczy dokument nr 7/2024"}), std::size_t(1));
    QCOMPARE(textsOn(*log, 1).count({10, first, "Przed korektą było : " + before.toStdString() + " PLN"}),
             std::size_t(1));
    const std::string after = "Po korekcie jest : " + d.card.text(brutto) + " PLN";
    QCOMPARE(textsOn(*log, 1).count({10, first + 5, after}), std::size_t(1));
    QCOMPARE(textsOn(*log, 1).count({10, first + 10, line.toStdString()}), std::size_t(1));
    // The words spell the difference, not the gross, and print bold in 8 points.
    const std::string words = "Słownie : " + amountInWords(Amount(difference), Currency::Zloty);
    QCOMPARE(textsOn(*log, 1).count({10, first + 15, words}), std::size_t(1));
    QCOMPARE(find(*log, words)->font.styles, std::uint8_t(FontSetting::Bold));
    QCOMPARE(find(*log, words)->font.size, 8);
    // The correction's own words on the card are not printed.
    QVERIFY(!find(*log, "Słownie : " + d.words));
    // When the footer still fits on page 1, it comes 25 below the first line.
    if (findStarting(*log, "Dziękujemy")->page == 1)
        QCOMPARE(findStarting(*log, "Dziękujemy")->y, first + 25);
}

void TestInvoicePrintout::fullCorrectionGoesOnToASecondPage()
{
    std::vector<TypedRow> rows;
    const char *const rates[] = {"22", "7", "3", "0"};
    // Ten rows of 10.00 cycle through four rates: three at 22, three at 7, two at 3 and two at 0.
    for (int r = 0; r < 10; ++r)
        rows.push_back({"Towar", "", "1", "szt", "10", rates[r % 4]});
    PrintedDocument d = vatInvoice(2);
    d.card = cardOf(2, rows);
    d.card.text(nrkorekty) = "11/2024";
    d.correctedGross = "      150.00";
    const auto log = print(d);

    // Four rates: B = 209, the footer would reach H + 54 = 298, beyond the page's 292 units.
    QCOMPARE(log->pages, 2);
    // Nothing on either page reaches below 292, counting each text's line height for its font
    // size.
    for (const auto &t : log->texts)
        QVERIFY2(t.y + lineUnits(t.font.size) <= 292, t.text.c_str());
    for (const auto &b : log->boxes)
        QVERIFY(b.y + b.height <= 292);
    QCOMPARE(find(*log, "Przed korektą było :       150.00 PLN")->page, 1);
    QCOMPARE(findStarting(*log, "Słownie")->page, 1);
    // The footer and the notice go on together under the title and the marking.
    const auto page2 = log->textsOn(2);
    QVERIFY(page2.size() >= 4);
    QCOMPARE(page2[0].text, std::string("Faktura Vat korygująca nr : 12/2024"));
    QCOMPARE(std::make_pair(page2[0].x, page2[0].y), std::make_pair(70, 5));
    QCOMPARE(page2[0].font.styles, std::uint8_t(FontSetting::Bold));
    QCOMPARE(page2[1].text, std::string("oryginał kopia duplikat "));
    const auto *footer = find(*log, "Dziękujemy za zakupy.");
    QCOMPARE(footer->page, 2);
    QVERIFY(footer->y > page2[1].y);
    QCOMPARE(footer->font.styles, kFileStyle);
    QCOMPARE(footer->font.face, std::string("Arial"));
    // The footer block keeps its offsets on the new page: the receiver 20 below it, the caption 54
    // and the notice 60.
    QCOMPARE(find(*log, "Piotr Żak")->y, footer->y + 20);
    QCOMPARE(find(*log, "do odbioru faktury/rachunku")->y, footer->y + 54);
    QCOMPARE(find(*log, kGeneratorNotice)->page, 2);
    QCOMPARE(find(*log, kGeneratorNotice)->y, footer->y + 60);
}

void TestInvoicePrintout::rowsGoOnUnderTheHeaderAgain()
{
    // A page of 166 units: the first eight rows fit under the header at 114.
    const auto log = print(vatInvoice(), {}, {600, 600, 4960, 4000});
    QVERIFY(log->pages >= 2);
    int rowsOnFirst = 0;
    // Counts only the name column's row frames on page 1: x 10, width 55, height 5.
    for (const auto &b : log->boxes)
        if (b.page == 1 && b.x == 10 && b.width == 55 && b.height == 5)
            ++rowsOnFirst;
    QCOMPARE(rowsOnFirst, 8);
    const auto page2 = log->textsOn(2);
    QCOMPARE(page2[0].text, std::string("Faktura Vat nr : 12/2024"));
    const auto header = std::find_if(page2.begin(), page2.end(),
                                     [](const auto &t) { return t.text == "Nazwa towaru lub usługi"; });
    QVERIFY(header != page2.end());
    // Rows 9 and 10 right under the header again, then the total line.
    const int top = header->y - 2;
    QCOMPARE(framesOn(*log, 2).count({10, top, 55, 10}), std::size_t(1));
    QCOMPARE(framesOn(*log, 2).count({10, top + 10, 55, 5}), std::size_t(1));
    QCOMPARE(framesOn(*log, 2).count({10, top + 15, 55, 5}), std::size_t(1));
    QCOMPARE(textsOn(*log, 2).count({177, top + 21, "      144.82"}), std::size_t(1));
    for (const auto &t : log->texts)
        QVERIFY2(t.y + lineUnits(t.font.size) <= 166, t.text.c_str());
}

void TestInvoicePrintout::legibleBeforeAPrintFontIsChosen()
{
    // No print font file yet: face and size unknown, the printer's defaults.
    auto log = std::make_shared<PrintLog>();
    // No page metrics and no print font, so the canvas and CurrentFonts keep their defaults.
    RecordingCanvas canvas(log);
    canvas.beginJob();
    drawDocument(canvas, CurrentFonts{}, vatInvoice(), {});
    const auto *title = find(*log, "Faktura Vat nr : 12/2024");
    // Sizes are still set per part: title 14, captions 12, rows 7 and footer 10.
    QCOMPARE(title->font.size, 14);
    QCOMPARE(title->font.face, std::string("Arial"));
    QCOMPARE(find(*log, "Sprzedawca :")->font.size, 12);
    QCOMPARE(find(*log, "Śruba M6 ocynkowana")->font.size, 7);
    // After the rows in Courier the footer is in the document's face again.
    QCOMPARE(find(*log, "Dziękujemy za zakupy.")->font.face, std::string("Arial"));
    QCOMPARE(find(*log, "Dziękujemy za zakupy.")->font.size, 10);
}

void TestInvoicePrintout::copiesAndPaperPrompts_data()
{
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("feeder");
    QTest::addColumn<bool>("separate"); // a printer, not a file
    QTest::addColumn<int>("prompts");
    QTest::addColumn<int>("jobs");

    // On a printer without a feeder, each copy after the first is preceded by a prompt: copies − 1
    // prompts. A feeder needs none. Into a file, all copies go as pages of one job with no prompt.
    QTest::newRow("one copy") << 1 << false << true << 0 << 1;
    QTest::newRow("three copies") << 3 << false << true << 2 << 3;
    QTest::newRow("three copies, automatic feeder") << 3 << true << true << 0 << 3;
    QTest::newRow("two copies") << 2 << false << true << 1 << 2;
    QTest::newRow("three copies into one file") << 3 << false << false << 0 << 1;
}

void TestInvoicePrintout::copiesAndPaperPrompts()
{
    QFETCH(int, copies);
    QFETCH(bool, feeder);
    QFETCH(bool, separate);
    QFETCH(int, prompts);
    QFETCH(int, jobs);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("FONT"));
    const std::string fontPath = fontFilePath(dir.path().toStdString(), kPrintFontFile);
    // printCopies reads the print font from this file under FONT. The checks at the end confirm
    // that fonts was filled from it.
    writeFontFile(fontPath, printFont().font);

    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log, {600, 600, 4960, 7015}, separate);
    ScriptedDialogs dialogs;
    // The prompt comes while the copy's job is still open, before it ends.
    std::vector<int> openJobs;
    // Called while each prompt is shown. The job must not have ended yet, and the number of jobs
    // begun so far is recorded.
    dialogs.whileShown = [&](const ScriptedDialogs::Shown &) {
        QVERIFY(!log->ended);
        openJobs.push_back(log->jobs);
    };
    CurrentFonts fonts;
    PrintChoices choices;
    choices.copies = copies;
    choices.automaticFeeder = feeder;
    printCopies(canvas, dialogs, fonts, fontPath, vatInvoice(), choices);

    QCOMPARE(int(dialogs.shown.size()), prompts);
    for (const auto &shown : dialogs.shown) {
        QCOMPARE(shown.text, std::string("Włóż nową kartkę papieru."));
        QCOMPARE(shown.title, std::string("Wydruk dokymentu"));
    }
    // With three copies the prompts come when two and then three jobs have begun, so each prompt
    // falls inside the open job of the copy it announces.
    if (prompts == 2)
        QCOMPARE(openJobs, (std::vector<int>{2, 3}));
    QCOMPARE(log->jobs, jobs);
    // There is one page per copy in every case, also when all copies share one job.
    QCOMPARE(log->pages, copies);
    QVERIFY(log->ended);
    // Every copy is the whole document with the same marking, in the file's font.
    for (int page = 1; page <= copies; ++page) {
        QCOMPARE(textsOn(*log, page).count({87, 86, "oryginał kopia duplikat "}), std::size_t(1));
        QCOMPARE(textsOn(*log, page).count({10, 284, kGeneratorNotice}), std::size_t(1));
    }
    QCOMPARE(find(*log, "Sprzedawca :")->font.styles, kFileStyle);
    QCOMPARE(fonts.printFace, std::string("Arial"));
}

void TestInvoicePrintout::polishInvoiceInPdf()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("faktura.pdf"));
    // The printer is set to high resolution, PDF output and A4 before setUpPdfPrinter. The canvas
    // then takes it over and, since it writes to a file, reports no separate jobs.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    printer->setPageSize(QPageSize(QPageSize::A4));
    setUpPdfPrinter(*printer);
    QtPrintCanvas canvas(std::move(printer));
    QVERIFY(!canvas.separateJobs());

    QDir(dir.path()).mkpath(QStringLiteral("FONT"));
    const std::string fontPath = fontFilePath(dir.path().toStdString(), kPrintFontFile);
    // A plain Arial 10 with no styles and colour 0, unlike the tests' italic print font.
    writeFontFile(fontPath, {0, "Arial", 10, 0});
    PrintedDocument d = vatInvoice();
    // A buyer's line as long as the field holds, in bold: it stays inside its frame.
    d.card.text(nazwa1) = "Przedsiębiorstwo Handlowo-Usługowe „Źdźbło” Spółka Jawna Łódź";
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    PrintChoices choices;
    choices.copies = 2;
    printCopies(canvas, dialogs, fonts, fontPath, d, choices);
    QVERIFY(dialogs.shown.empty());

    const QString text = pdfText(pdf);
    // pdfText returns a null string when pdftotext is missing. In that case the test is skipped
    // after the PDF has been written.
    if (text.isNull())
        QSKIP("pdftotext is not installed; the PDF was written");
    // pdftotext separates pages with form feeds. Two copies in one job must give two pages, each
    // with the whole document.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    for (const QString &page : pages) {
        for (const char *expected :
             {"Miejscowość Kraków", "Sprzedawca :", "Zakład Usług Różnych", "Bank Śląski", "Faktura Vat nr : 12/2024",
              "oryginał kopia duplikat", "Śruba M6 ocynkowana", "Usługa montażu", "Rozbicie kwot w/g stawek podatku Vat:",
              "Do zapłaty :", "144.82 PLN", "Słownie : sto czterdzieści cztery złotych osiemdziesiąt dwa grosze",
              "Towar pozostaje własnością sprzedawcy do chwili zapłaty.", "Podpis osoby upoważnionej",
              "do wystawienia faktury/rachunku"})
            QVERIFY2(page.contains(QString::fromUtf8(expected)), expected);
        QVERIFY(page.contains(QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe")));
    }
}

void TestInvoicePrintout::valuesStayInsideTheirFrames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("withoutGrid");
    QTest::addColumn<bool>("withoutEmptyRows");
    // Each type is drawn at four font sizes with framed rows. The two grid options are added only
    // at 10 points, which gives six rows per type.
    for (int type : {1, 2, 3, 8, 4, 5, 6, 7})
        for (int size : {8, 10, 12, 14}) {
            const QByteArray name = "type " + QByteArray::number(type) + ", " + QByteArray::number(size) + " pt";
            QTest::newRow(name + ", framed rows") << type << size << false << false;
            if (size == 10) {
                QTest::newRow(name + ", bez siatki") << type << size << true << false;
                QTest::newRow(name + ", bez pustych wierszy") << type << size << false << true;
            }
        }
}

void TestInvoicePrintout::valuesStayInsideTheirFrames()
{
    QFETCH(int, type);
    QFETCH(int, size);
    QFETCH(bool, withoutGrid);
    QFETCH(bool, withoutEmptyRows);
    PrintChoices choices;
    choices.withoutGrid = withoutGrid;
    choices.withoutEmptyRows = withoutEmptyRows;
    CurrentFonts fonts;
    // Only the size changes between data rows; the face and the italic style stay the same.
    fonts.set({0, "Arial", size, FontSetting::Italic});
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    canvas.beginJob();
    drawDocument(canvas, fonts, widestDocument(type), choices);

    // The cells of a row tile it, every text keeps a margin from the frame
    // lines beside it and crosses none, and no two texts overlap.
    const std::vector<std::string> faults = office::testing::collisions(*log);
    for (const auto &fault : faults)
        qWarning("%s", fault.c_str());
    QVERIFY(faults.empty());
    // The prices end at their cells' right sides, less the margin.
    const int priceX = printsWithVat(type) ? 117 : 163;
    int prices = 0;
    for (const auto &t : log->texts)
        if (t.x == priceX && t.text == "99999999999.99") {
            QVERIFY(t.right);
            QCOMPARE(t.x + t.width, printsWithVat(type) ? 129 : 176);
            ++prices;
        }
    QCOMPARE(prices, withoutEmptyRows ? 10 : kItemRows);
}

// QTEST_MAIN creates an application object, which the printer, the fonts and the PDF writing use.
QTEST_MAIN(TestInvoicePrintout)
#include "tst_invoice_printout.moc"
