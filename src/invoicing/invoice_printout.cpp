#include "invoicing/invoice_printout.h"

#include "browser/list_printouts.h"
#include "common/amount_words.h"
#include "common/codepage.h"
#include "common/numbers.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/verification_code.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace office::invoice {

std::string markingLine(const PrintChoices &choices)
{
    std::string line;
    if (choices.original)
        line += "oryginał ";
    if (choices.copy)
        line += "kopia ";
    if (choices.duplicate)
        line += "duplikat ";
    return line;
}

bool printsWithVat(int type)
{
    return type == 1 || type == 2 || type == 3 || type == kPriceOffer;
}

std::string printTitle(const InvoiceCard &card)
{
    const std::string title = documentType(card.type).printTitle;
    if (card.type == kPriceOffer)
        return title + card.text(numer);
    return title + documentNumberText(card);
}

namespace {

constexpr const char *kItemFace = "Courier New";

// The height of a line of text at a size in points, in print units, with room
// for the descenders (1.15 of the size); the printer's default height (size 0
// or less) is taken as 12 points.
int lineHeight(int points)
{
    if (points <= 0)
        points = 12;
    return (points * 25 * 115 + 72 * 100 - 1) / (72 * 100);
}

// A column of the item table: its cell, its header (one line at y + 2, or two
// at y + 1 and y + 5) and the grid column printed in it at x.
struct TableColumn {
    int cellX;
    int cellWidth;
    int headX;
    const char *head1;
    const char *head2;
    int gridColumn;
    int textX;
};

struct ItemTable {
    std::vector<TableColumn> columns;
    std::size_t nameCut; // characters of the name printed
};

const ItemTable &vatTable()
{
    static const ItemTable table{{{10, 55, 12, "Nazwa towaru lub usługi", nullptr, kName, 12},
                                  {65, 27, 66, "PKWiU", nullptr, kPkwiu, 66},
                                  {92, 15, 93, "Ilość", nullptr, kQuantity, 93},
                                  {105, 10, 106, "Jed.", "miary", kUnit, 106},
                                  {115, 15, 117, "Cena", "netto", kPrice, 117},
                                  {130, 20, 132, "Razem", "netto ", kNet, 132},
                                  {150, 10, 151, "Vat", "[%]", kRate, 151},
                                  {160, 15, 162, "Kwota", "  vat", kVatAmount, 162},
                                  {175, 20, 177, "Razem", "brutto", kGross, 177}},
                                 51};
    return table;
}

// Bills and WZ notes show the price column under "Cena brutto" whatever it
// holds (a WZ keeps net prices there) and the rows' gross values last.
const ItemTable &grossTable()
{
    static const ItemTable table{{{10, 100, 12, "Nazwa towaru lub usługi", nullptr, kName, 12},
                                  {110, 27, 112, "PKWiU", nullptr, kPkwiu, 111},
                                  {137, 15, 138, "Ilość", nullptr, kQuantity, 138},
                                  {152, 10, 153, "Jed.", "miary", kUnit, 153},
                                  {162, 15, 163, "Cena", "brutto", kPrice, 163},
                                  {177, 20, 178, "Razem", "brutto", kGross, 178}},
                                 85};
    return table;
}

// The page of a document being drawn. Positions are those of one long page;
// `shift` moves everything after a page break up to the top of the new page.
class Sheet {
public:
    Sheet(PrintCanvas &canvas, const CurrentFonts &fonts, const PrintChoices &choices, const PrintedDocument &doc)
        : canvas_(canvas), fonts_(fonts), choices_(choices), doc_(doc)
    {
        const PageMeasure &page = canvas.page();
        right_ = page.pixelsPerUnitX > 0 ? page.widthPixels / page.pixelsPerUnitX : page.widthUnits;
        bottom_ = page.pixelsPerUnitY > 0 ? page.heightPixels / page.pixelsPerUnitY : page.heightUnits;
    }

    const CurrentFonts &fonts() const { return fonts_; }
    const PrintChoices &choices() const { return choices_; }
    const PrintedDocument &doc() const { return doc_; }
    const InvoiceCard &card() const { return doc_.card; }

    void bold(int delta) { setSize(delta), canvas_.setBold(true); }
    void fileStyle(int delta) { setSize(delta), canvas_.setFontStyles(fonts_.font.styles); }
    void regular(int delta) { setSize(delta), canvas_.setBold(false); }
    void fileStyle() { canvas_.setFontStyles(fonts_.font.styles); }
    void setBold() { canvas_.setBold(true); }
    // The print face at the base size + delta, the style as it is.
    void setSize(int delta) { canvas_.setPrintFont(fonts_.printFace, fonts_.printSize + delta); }
    void itemFont() { canvas_.setPrintFont(kItemFace, fonts_.printSize - 3); }

    // A text kept within `right` (0: the page's right edge).
    void text(int x, int y, const std::string &text, int right = 0)
    {
        const int edge = right > 0 ? std::min(right, right_) : right_;
        canvas_.printTextWithin(x, y + shift_, std::max(1, edge - x), text);
    }
    void frame(int x, int y, int width, int height) { canvas_.frame(x, y + shift_, width, height); }

    // Whether what ends at `to` stays above the bottom of the page.
    bool fits(int to) const { return to + shift_ <= bottom_; }
    // A line of text at y in the current font: where it ends.
    int lineEnd(int y) const { return y + lineHeight(canvas_.font().size); }
    // What begins at `from` goes to a new page, under the heading again.
    void breakBefore(int from)
    {
        const PrintFont kept = canvas_.font();
        canvas_.newPage();
        shift_ = 0;
        const int top = heading_ ? heading_(*this) : 5;
        canvas_.setPrintFont(kept.face, kept.size);
        canvas_.setFontStyles(kept.styles);
        shift_ = top - from;
    }
    // Keeps what lies from `from` to `to` on one page.
    void keep(int from, int to)
    {
        if (!fits(to))
            breakBefore(from);
    }
    // What `draw` puts from `y` to y + height kept on one page: it gets the
    // canvas and where y lies on the page now.
    void place(int y, int height, const std::function<void(PrintCanvas &, int)> &draw)
    {
        keep(y, y + height);
        draw(canvas_, y + shift_);
    }
    // Draws the heading of the pages after the first at the top and gives the
    // y where the page goes on.
    void setHeading(std::function<int(Sheet &)> heading) { heading_ = std::move(heading); }

private:
    PrintCanvas &canvas_;
    const CurrentFonts &fonts_;
    const PrintChoices &choices_;
    const PrintedDocument &doc_;
    std::function<int(Sheet &)> heading_;
    int right_ = 0;
    int bottom_ = 0;
    int shift_ = 0;
};

Currency currencyOf(const InvoiceCard &card)
{
    return card.euro ? Currency::Euro : Currency::Zloty;
}

std::string codeOf(const InvoiceCard &card)
{
    return std::string(currencyCode(currencyOf(card)));
}

// The seller's and the buyer's blocks: captions at `y`, frames at y + 5, the
// lines from y + 7, tax number, account and bank from y + 35.
void drawParties(Sheet &sheet, int y)
{
    const InvoiceCard &card = sheet.card();
    const auto &seller = sheet.doc().company.texts;
    sheet.fileStyle(2);
    sheet.text(10, y, "Sprzedawca :");
    sheet.text(105, y, "Nabywca :");
    sheet.setSize(0);
    for (int i = 0; i < 3; ++i) {
        sheet.frame(10 + i, y + 5, 80 + i, 40 + i);
        sheet.frame(105 + i, y + 5, 80 + i, 40 + i);
    }
    sheet.setBold();
    for (int i = 0; i < 3; ++i)
        sheet.text(14, y + 7 + 4 * i, seller[std::size_t(i)], 90);
    int line = y + 7;
    for (const Field &f : {nazwa1, nazwa2, nazwa3, info1, info2}) {
        sheet.text(109, line, card.text(f), 185);
        line += 4;
    }
    sheet.fileStyle(0);
    const int n = y + 35;
    sheet.text(14, n, "Nip :", 24);
    sheet.text(25, n, seller[3], 90);
    sheet.text(109, n, "Nip :", 119);
    sheet.text(120, n, card.text(nip), 185);
    if (!seller[4].empty()) {
        sheet.text(14, n + 3, "Konto :", 24);
        sheet.text(25, n + 3, seller[4], 90);
    }
    if (!card.text(konto).empty()) {
        sheet.text(109, n + 3, "Konto :", 119);
        sheet.text(120, n + 3, card.text(konto), 185);
    }
    if (!seller[5].empty()) {
        sheet.text(14, n + 6, "Bank :", 24);
        sheet.text(25, n + 6, seller[5], 90);
    }
}

// "Forma zapłaty", "Termin płatności" and "Data usługi" from y; the date of
// service is bold in the layout with VAT.
void drawPaymentLines(Sheet &sheet, int y, bool boldServiceDate)
{
    const InvoiceCard &card = sheet.card();
    const std::pair<const char *, const Field *> lines[] = {
        {"Forma zapłaty :", &sposobzaplaty}, {"Termin płatności :", &terminzaplaty}, {"Data usługi :", &datauslugi}};
    for (const auto &[label, field] : lines) {
        sheet.setBold();
        sheet.text(10, y, label, 39);
        if (!(boldServiceDate && field == &datauslugi))
            sheet.fileStyle();
        sheet.text(40, y, card.text(*field));
        y += 4;
    }
    sheet.fileStyle();
}

// Where the head of a page lies: place and date, the parties, the title (a
// correction's line 7 below it), the marking line, the payment lines 10 below
// that, and the top of the item table after them.
struct HeadLayout {
    int placeY;   // "Miejscowość"; the issue date 5 below
    bool dateBold;
    int partiesY;
    int titleX;
    int titleY;
    int markX;
    int markY;
    bool paymentLines;
    bool boldServiceDate;
};

// The title and the marking line again at the top of a next page; gives the y
// where the page goes on.
int continuationHeading(Sheet &sheet, const HeadLayout &head)
{
    sheet.bold(4);
    sheet.text(head.titleX, 5, printTitle(sheet.card()));
    const int markY = 5 + lineHeight(sheet.fonts().printSize + 4) + 1;
    sheet.fileStyle(0);
    sheet.text(head.markX, markY, markingLine(sheet.choices()));
    return markY + lineHeight(sheet.fonts().printSize) + 3;
}

// The head of the first page; gives the top of the item table.
int drawHead(Sheet &sheet, const HeadLayout &head)
{
    const InvoiceCard &card = sheet.card();
    sheet.setHeading([head](Sheet &s) { return continuationHeading(s, head); });
    sheet.bold(0);
    sheet.text(10, head.placeY, "Miejscowość " + card.text(miejscowosc));
    if (!head.dateBold)
        sheet.regular(0);
    sheet.text(10, head.placeY + 5, "Data wystawienia " + card.text(data));
    drawParties(sheet, head.partiesY);
    sheet.bold(4);
    sheet.text(head.titleX, head.titleY, printTitle(card));
    if (isCorrection(card.type)) {
        sheet.bold(0);
        sheet.text(70, head.titleY + 7, "korekta dotyczy dokument nr " + card.text(nrkorekty));
    }
    sheet.fileStyle(0);
    sheet.text(head.markX, head.markY, markingLine(sheet.choices()));
    if (!head.paymentLines)
        return head.markY + 10;
    drawPaymentLines(sheet, head.markY + 10, head.boldServiceDate);
    return head.markY + 28;
}

void drawTableHeader(Sheet &sheet, const ItemTable &table, int y)
{
    sheet.setSize(0);
    for (const TableColumn &c : table.columns) {
        const int right = c.cellX + c.cellWidth;
        sheet.frame(c.cellX, y, c.cellWidth, 10);
        if (c.head2) {
            sheet.text(c.headX, y + 1, c.head1, right);
            sheet.text(c.headX, y + 5, c.head2, right);
        } else {
            sheet.text(c.headX, y + 2, c.head1, right);
        }
    }
}

void drawRowTexts(Sheet &sheet, const ItemTable &table, const ItemRow &row, int y)
{
    for (const TableColumn &c : table.columns) {
        std::string text = cp1250ToUtf8(row[std::size_t(c.gridColumn)]);
        if (c.gridColumn == kName)
            text = firstCharacters(text, table.nameCut);
        sheet.text(c.textX, y + 1, text, c.cellX + c.cellWidth);
    }
}

// The header at b and the item rows under it; gives the y under the last row.
int drawItems(Sheet &sheet, const ItemTable &table, int b)
{
    const ItemGrid &grid = sheet.card().items;
    const PrintChoices &choices = sheet.choices();
    if (choices.withoutGrid && !choices.withoutEmptyRows) {
        // One frame per column around all ten row places.
        sheet.keep(b, b + 60);
        drawTableHeader(sheet, table, b);
        for (const TableColumn &c : table.columns)
            sheet.frame(c.cellX, b + 10, c.cellWidth, 50);
        sheet.itemFont();
        for (int r = 0; r < kItemRows; ++r)
            drawRowTexts(sheet, table, grid[std::size_t(r)], b + 10 + 5 * r);
        return b + 60;
    }
    sheet.keep(b, b + 15);
    drawTableHeader(sheet, table, b);
    sheet.itemFont();
    int y = b + 10;
    for (const ItemRow &row : grid) {
        if (choices.withoutEmptyRows && row[kName].empty())
            continue;
        if (!sheet.fits(y + 5)) {
            sheet.breakBefore(y - 10);
            drawTableHeader(sheet, table, y - 10);
            sheet.itemFont();
        }
        for (const TableColumn &c : table.columns)
            sheet.frame(c.cellX, y, c.cellWidth, 5);
        drawRowTexts(sheet, table, row, y);
        y += 5;
    }
    return y;
}

// The lines of a correction from y, 5 apart: the gross before and after, the
// difference to pay or to return, and its words a size smaller.
void drawCorrectionAmounts(Sheet &sheet, int y)
{
    const InvoiceCard &card = sheet.card();
    const std::string code = codeOf(card);
    const Amount before = numberValue(sheet.doc().correctedGross);
    const Amount after = numberValue(card.text(brutto));
    const Amount difference = after - before;
    const Amount amount = difference < 0 ? -difference : difference;
    sheet.bold(0);
    sheet.keep(y, y + 15 + lineHeight(sheet.fonts().printSize - 2));
    sheet.text(10, y, "Przed korektą było : " + sheet.doc().correctedGross + " " + code);
    sheet.text(10, y + 5, "Po korekcie jest : " + card.text(brutto) + " " + code);
    sheet.text(10, y + 10,
               std::string(difference < 0 ? "Do zwrotu : " : "Do zapłaty : ") + formatNumber(amount, 10) + " " + code);
    sheet.setSize(-2);
    sheet.text(10, y + 15, std::string(kInvoiceWordsPrefix) + amountInWords(amount, currencyOf(card)));
}

// "Do zapłaty" with the gross total, and the words of the card a size smaller.
void drawAmountDue(Sheet &sheet, int y, bool wordsInFileStyle)
{
    const InvoiceCard &card = sheet.card();
    sheet.bold(0);
    sheet.keep(y, y + 5 + lineHeight(sheet.fonts().printSize - 2));
    sheet.text(10, y, "Do zapłaty : " + card.text(brutto) + " " + codeOf(card));
    if (wordsInFileStyle)
        sheet.fileStyle();
    sheet.setSize(-2);
    sheet.text(10, y + 5, std::string(kInvoiceWordsPrefix) + sheet.doc().words);
}

void drawNotice(Sheet &sheet, int y)
{
    sheet.setSize(-3);
    sheet.keep(y, sheet.lineEnd(y));
    sheet.text(10, y, kGeneratorNotice);
}

void drawWithVat(Sheet &sheet)
{
    const InvoiceCard &card = sheet.card();
    const int type = card.type;
    const int b = drawHead(sheet, {5, true, 18, type == 2 || type == 3 ? 70 : 80, 74, 87, 86, type != kPriceOffer,
                                   true});

    int y = drawItems(sheet, vatTable(), b);
    sheet.keep(y, y + 5);
    sheet.frame(130, y, 20, 5);
    sheet.text(132, y + 1, card.text(netto), 150);
    sheet.frame(160, y, 15, 5);
    sheet.text(162, y + 1, formatNumber(numberValue(card.text(vat)), 10), 175);
    sheet.frame(175, y, 20, 5);
    sheet.text(177, y + 1, card.text(brutto), 195);

    std::vector<VatRateRow> rates;
    for (const VatRateRow &row : buildVatTable(card.items).rows)
        if (!row.rate.empty())
            rates.push_back(row);
    const int B = y + 15 + 5 * int(rates.size());
    sheet.bold(0);
    sheet.keep(y + 5, B);
    sheet.text(10, y + 5, "Rozbicie kwot w/g stawek podatku Vat:");
    sheet.fileStyle();
    const char *const heads[] = {"Stawka", "Netto", "Vat", "Brutto"};
    for (int i = 0; i < 4; ++i) {
        sheet.frame(10 + 20 * i, y + 10, 20, 5);
        sheet.text(12 + 20 * i, y + 11, heads[i], 30 + 20 * i);
    }
    sheet.itemFont();
    int r = y + 15;
    for (const VatRateRow &row : rates) {
        const std::string cells[] = {cp1250ToUtf8(row.rate), row.net, row.vat, row.gross};
        for (int i = 0; i < 4; ++i) {
            sheet.frame(10 + 20 * i, r, 20, 5);
            sheet.text(12 + 20 * i, r + 1, cells[i], 30 + 20 * i);
        }
        r += 5;
    }

    int H = B + 25;
    if (type == 2) {
        drawCorrectionAmounts(sheet, B + 10);
        H = B + 35;
    } else {
        drawAmountDue(sheet, B + 10, false);
    }

    sheet.fileStyle(0);
    const bool invoice = type != kPriceOffer;
    sheet.keep(H, sheet.lineEnd(invoice ? H + 54 : H + 50));
    sheet.text(10, H, card.text(stopka1));
    sheet.text(10, H + 5, card.text(stopka2));
    sheet.text(150, H + 20, card.text(odbiorca));
    sheet.text(10, H + 24, card.text(wystawca), 149);
    sheet.text(150, H + 50, "Podpis osoby upoważnionej");
    sheet.text(10, H + 50, "Podpis osoby upoważnionej", 149);
    if (invoice) {
        sheet.text(150, H + 54, "do odbioru faktury/rachunku");
        sheet.text(10, H + 54, "do wystawienia faktury/rachunku", 149);
    }
    // KOD I in the free middle between the issuer's and the receiver's columns.
    if (const auto &code = sheet.doc().verification)
        sheet.place(H + 12, kVerificationBlockHeight, [&](PrintCanvas &c, int y) { drawVerificationCode(c, 105, y, *code); });
    drawNotice(sheet, H + 60);
}

void drawWithoutVat(Sheet &sheet)
{
    const InvoiceCard &card = sheet.card();
    const int type = card.type;
    const int b = drawHead(sheet, {15, false, 28, type == 4 ? 80 : 70, 104, 85, 116, type != 7, false});

    const int u = drawItems(sheet, grossTable(), b);
    sheet.keep(u, u + 5);
    sheet.frame(177, u, 20, 5);
    sheet.text(178, u + 1, card.text(brutto), 197);

    int W = u + 15;
    if (type == 5) {
        drawCorrectionAmounts(sheet, u + 15);
        W = u + 40;
    } else if (type != 7) {
        drawAmountDue(sheet, u + 15, true);
        W = u + 25;
    }

    sheet.regular(0);
    sheet.keep(W, sheet.lineEnd(W + 34));
    sheet.text(10, W, card.text(stopka1));
    sheet.text(10, W + 5, card.text(stopka2));
    sheet.text(150, W + 24, card.text(wystawca));
    sheet.text(150, W + 30, "Podpis osoby upoważnionej");
    sheet.text(150, W + 34, type == 7 ? "do wystawienia WZ" : "do wystawienia rachunku");
    drawNotice(sheet, W + 50);
}

} // namespace

CurrentFonts documentFonts(const CurrentFonts &fonts)
{
    CurrentFonts used = fonts;
    if (used.printFace.empty())
        used.printFace = kDefaultDocumentFace;
    if (used.printSize <= 0)
        used.printSize = kDefaultDocumentSize;
    return used;
}

void drawDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const PrintedDocument &document,
                  const PrintChoices &choices)
{
    const CurrentFonts used = documentFonts(fonts);
    Sheet sheet(canvas, used, choices, document);
    if (printsWithVat(document.card.type))
        drawWithVat(sheet);
    else
        drawWithoutVat(sheet);
}

} // namespace office::invoice
