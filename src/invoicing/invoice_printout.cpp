#include "invoicing/invoice_printout.h"

#include "browser/list_printouts.h"
#include "common/amount_words.h"
#include "common/codepage.h"
#include "common/numbers.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_totals.h"
#include "invoicing/printout_items.h"
#include "invoicing/printout_sheet.h"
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

using namespace printout;

Currency currencyOf(const InvoiceCard &card)
{
    return card.euro ? Currency::Euro : Currency::Zloty;
}

std::string codeOf(const InvoiceCard &card)
{
    return std::string(currencyCode(currencyOf(card)));
}

// The seller's and the buyer's blocks: captions at `y`, frames at y + 5, the
// lines from y + 7, tax number, account and bank at the foot of the frames.
// Every line keeps a face's height from the next and stays inside the
// innermost frame; a print font too large for the blocks is made smaller
// there, the rest of the page keeps it.
void drawParties(Sheet &sheet, int y)
{
    const InvoiceCard &card = sheet.card();
    const auto &seller = sheet.doc().company.texts;
    constexpr int kSellerRight = 90 - kMargin;
    constexpr int kBuyerRight = 185 - kMargin;
    sheet.fileStyle();
    sheet.fitSize(2, 5);
    sheet.text(10, y, "Sprzedawca :", 105 - kMargin);
    sheet.text(105, y, "Nabywca :");
    sheet.setSize(0);
    for (int i = 0; i < 3; ++i) {
        sheet.frame(10 + i, y + 5, 80 + i, 40 + i);
        sheet.frame(105 + i, y + 5, 80 + i, 40 + i);
    }
    // Seven lines under each other on the buyer's side (five name lines, the
    // tax number and the account), from y + 7 to a margin above the frame's
    // foot at y + 45: the names 4 apart, the last three lines one face's line
    // apart, ending there.
    sheet.fitSize(0, 4);
    const int line = lineUnits(sheet.fontSize());
    sheet.setBold();
    for (int i = 0; i < 3; ++i)
        sheet.text(14, y + 7 + 4 * i, seller[std::size_t(i)], kSellerRight);
    int name = y + 7;
    for (const Field &f : {nazwa1, nazwa2, nazwa3, info1, info2}) {
        sheet.text(109, name, card.text(f), kBuyerRight);
        name += 4;
    }
    sheet.fileStyle();
    const int n = y + 45 - kMargin - 3 * line;
    sheet.text(14, n, "Nip :", 25 - kMargin);
    sheet.text(25, n, seller[3], kSellerRight);
    sheet.text(109, n, "Nip :", 120 - kMargin);
    sheet.text(120, n, card.text(nip), kBuyerRight);
    if (!seller[4].empty()) {
        sheet.text(14, n + line, "Konto :", 25 - kMargin);
        sheet.text(25, n + line, seller[4], kSellerRight);
    }
    if (!card.text(konto).empty()) {
        sheet.text(109, n + line, "Konto :", 120 - kMargin);
        sheet.text(120, n + line, card.text(konto), kBuyerRight);
    }
    if (!seller[5].empty()) {
        sheet.text(14, n + 2 * line, "Bank :", 25 - kMargin);
        sheet.text(25, n + 2 * line, seller[5], kSellerRight);
    }
    sheet.setSize(0);
}

// "Forma zapłaty", "Termin płatności" and "Data usługi" from y; the date of
// service is bold in the layout with VAT.
// Gives the y under them.
int drawPaymentLines(Sheet &sheet, int y, bool boldServiceDate)
{
    const InvoiceCard &card = sheet.card();
    const int step = sheet.step(0, 4);
    const std::pair<const char *, const Field *> lines[] = {
        {"Forma zapłaty :", &sposobzaplaty}, {"Termin płatności :", &terminzaplaty}, {"Data usługi :", &datauslugi}};
    for (const auto &[label, field] : lines) {
        sheet.setBold();
        sheet.text(10, y, label, 40 - kMargin);
        if (!(boldServiceDate && field == &datauslugi))
            sheet.fileStyle();
        sheet.text(40, y, card.text(*field));
        y += step;
    }
    sheet.fileStyle();
    return y;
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
    const int markY = 5 + lineUnits(sheet.fonts().printSize + 4) + 1;
    sheet.fileStyle(0);
    sheet.text(head.markX, markY, markingLine(sheet.choices()));
    return markY + lineUnits(sheet.fonts().printSize) + 3;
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
    sheet.text(10, head.placeY + sheet.step(0, 5), "Data wystawienia " + card.text(data));
    drawParties(sheet, head.partiesY);
    sheet.bold(4);
    sheet.text(head.titleX, head.titleY, printTitle(card));
    // A larger print font moves the lines under the title down by what it
    // grows, so that none of them runs into the one above.
    int under = sheet.lineEnd(head.titleY);
    if (isCorrection(card.type)) {
        sheet.bold(0);
        const int y = std::max(head.titleY + 7, under);
        sheet.text(70, y, "korekta dotyczy dokument nr " + card.text(nrkorekty));
        under = sheet.lineEnd(y);
    }
    sheet.fileStyle(0);
    const int markY = std::max(head.markY, under);
    sheet.text(head.markX, markY, markingLine(sheet.choices()));
    if (!head.paymentLines)
        return markY + 10;
    const int end = drawPaymentLines(sheet, markY + 10, head.boldServiceDate);
    return end + 6;
}

// The lines of a correction from y, 5 apart (more for a face taller than
// that): the gross before and after, the difference to pay or to return, and
// its words a size smaller. Gives the y of the words.
int drawCorrectionAmounts(Sheet &sheet, int y)
{
    const InvoiceCard &card = sheet.card();
    const std::string code = codeOf(card);
    const Amount before = numberValue(sheet.doc().correctedGross);
    const Amount after = numberValue(card.text(brutto));
    const Amount difference = after - before;
    const Amount amount = difference < 0 ? -difference : difference;
    const int step = sheet.step(0, 5);
    sheet.bold(0);
    sheet.keep(y, y + 3 * step + lineUnits(sheet.fonts().printSize - 2));
    sheet.text(10, y, "Przed korektą było : " + sheet.doc().correctedGross + " " + code);
    sheet.text(10, y + step, "Po korekcie jest : " + card.text(brutto) + " " + code);
    sheet.text(10, y + 2 * step,
               std::string(difference < 0 ? "Do zwrotu : " : "Do zapłaty : ") + formatNumber(amount, 10) + " " + code);
    sheet.setSize(-2);
    sheet.text(10, y + 3 * step, std::string(kInvoiceWordsPrefix) + amountInWords(amount, currencyOf(card)));
    return y + 3 * step;
}

// "Do zapłaty" with the gross total, and the words of the card a size smaller
// on the next line. Gives the y of the words.
int drawAmountDue(Sheet &sheet, int y, bool wordsInFileStyle)
{
    const InvoiceCard &card = sheet.card();
    const int step = sheet.step(0, 5);
    sheet.bold(0);
    sheet.keep(y, y + step + lineUnits(sheet.fonts().printSize - 2));
    sheet.text(10, y, "Do zapłaty : " + card.text(brutto) + " " + codeOf(card));
    if (wordsInFileStyle)
        sheet.fileStyle();
    sheet.setSize(-2);
    sheet.text(10, y + step, std::string(kInvoiceWordsPrefix) + sheet.doc().words);
    return y + step;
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
    // The totals in the rows' face, each ending a margin before its cell's right side.
    sheet.keep(y, y + 5);
    sheet.frame(130, y, 20, 5);
    sheet.number(132, y + 1, card.text(netto), 150 - kMargin);
    sheet.frame(160, y, 15, 5);
    sheet.number(162, y + 1, formatNumber(numberValue(card.text(vat)), 10), 175 - kMargin);
    sheet.frame(175, y, 20, 5);
    sheet.number(177, y + 1, card.text(brutto), 195 - kMargin);

    std::vector<VatRateRow> rates;
    for (const VatRateRow &row : buildVatTable(card.items).rows)
        if (!row.rate.empty())
            rates.push_back(row);
    sheet.bold(0);
    const int heads = std::max(y + 10, sheet.lineEnd(y + 5));
    const int B = heads + 5 + 5 * int(rates.size());
    sheet.keep(y + 5, B);
    sheet.text(10, y + 5, "Rozbicie kwot w/g stawek podatku Vat:");
    sheet.fileStyle();
    sheet.fitSize(0, 5 - kMargin);
    const char *const headTexts[] = {"Stawka", "Netto", "Vat", "Brutto"};
    for (int i = 0; i < 4; ++i) {
        sheet.frame(10 + 20 * i, heads, 20, 5);
        sheet.text(12 + 20 * i, heads + 1, headTexts[i], 30 + 20 * i - kMargin);
    }
    sheet.itemFont();
    int r = heads + 5;
    for (const VatRateRow &row : rates) {
        const std::string cells[] = {cp1250ToUtf8(row.rate), row.net, row.vat, row.gross};
        for (int i = 0; i < 4; ++i) {
            sheet.frame(10 + 20 * i, r, 20, 5);
            if (i == 0)
                sheet.text(12, r + 1, cells[i], 30 - kMargin);
            else
                sheet.number(12 + 20 * i, r + 1, cells[i], 30 + 20 * i - kMargin);
        }
        r += 5;
    }

    const int words = type == 2 ? drawCorrectionAmounts(sheet, B + 10) : drawAmountDue(sheet, B + 10, false);
    const int H = words + 10;

    sheet.fileStyle(0);
    const bool invoice = type != kPriceOffer;
    const int signature = H + 50;
    const int office = signature + sheet.step(0, 4);
    sheet.keep(H, sheet.lineEnd(invoice ? office : signature));
    sheet.text(10, H, card.text(stopka1));
    sheet.text(10, H + sheet.step(0, 5), card.text(stopka2));
    sheet.text(150, H + 20, card.text(odbiorca));
    sheet.text(10, H + 24, card.text(wystawca), 150 - kMargin);
    sheet.text(150, signature, "Podpis osoby upoważnionej");
    sheet.text(10, signature, "Podpis osoby upoważnionej", 150 - kMargin);
    if (invoice) {
        sheet.text(150, office, "do odbioru faktury/rachunku");
        sheet.text(10, office, "do wystawienia faktury/rachunku", 150 - kMargin);
    }
    // KOD I in the free middle between the issuer's and the receiver's columns.
    if (const auto &code = sheet.doc().verification)
        sheet.place(H + sheet.step(0, 5) + 7, kVerificationBlockHeight, [&](PrintCanvas &c, int y) { drawVerificationCode(c, 105, y, *code); });
    drawNotice(sheet, std::max(H + 60, sheet.lineEnd(office)));
}

void drawWithoutVat(Sheet &sheet)
{
    const InvoiceCard &card = sheet.card();
    const int type = card.type;
    const int b = drawHead(sheet, {15, false, 28, type == 4 ? 80 : 70, 104, 85, 116, type != 7, false});

    const int u = drawItems(sheet, type == 7 ? wzNoteTable() : grossTable(), b);
    sheet.keep(u, u + 5);
    sheet.frame(177, u, 20, 5);
    sheet.number(178, u + 1, card.text(brutto), 197 - kMargin);

    int W = u + 15;
    if (type == 5)
        W = drawCorrectionAmounts(sheet, u + 15) + 10;
    else if (type != 7)
        W = drawAmountDue(sheet, u + 15, true) + 5;

    sheet.regular(0);
    const int signature = W + 30;
    const int office = signature + sheet.step(0, 4);
    sheet.keep(W, sheet.lineEnd(office));
    sheet.text(10, W, card.text(stopka1));
    sheet.text(10, W + sheet.step(0, 5), card.text(stopka2));
    sheet.text(150, W + 24, card.text(wystawca));
    sheet.text(150, signature, "Podpis osoby upoważnionej");
    sheet.text(150, office, type == 7 ? "do wystawienia WZ" : "do wystawienia rachunku");
    drawNotice(sheet, std::max(W + 50, sheet.lineEnd(office)));
}

} // namespace

CurrentFonts documentFonts(const CurrentFonts &fonts)
{
    return readablePrintFonts(fonts);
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
