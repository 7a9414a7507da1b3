/*
 * Draws a cash receipt or payment on a print canvas twice on one page, the second copy
 * kSecondCopyOffset units below the first. printCashDocument sets black text and pen and records
 * the canvas font once. It then calls printCopy for each copy, which lays out the title line, the
 * issuer and party boxes, the ten title rows, the amount column with its total, the words of the
 * total and the signature boxes. Inside a copy every colour change goes through inColour, so it
 * happens only when data.colour is set.
 */
#include "contacts/cash_printout.h"

#include "common/print_canvas.h"
#include "common/printout.h"

namespace office::contact {

namespace {

// Colour values of the print fonts, 0x00BBGGRR.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kTeal = 0x808000;

// The print font's face again after Courier New: when no print font was
// chosen that is the printer's own face, which setPrintFont cannot name.
void useFaceOf(PrintCanvas &canvas, const PrintFont &start)
{
    // Only the face is replaced; the size and style last set on the canvas are kept.
    PrintFont font = canvas.font();
    font.face = start.face;
    canvas.setFont(font);
}

void printCopy(PrintCanvas &canvas, const CurrentFonts &fonts, const CashPrintData &data, int top,
               const PrintFont &start)
{
    useFaceOf(canvas, start);
    const CashKindTexts &texts = cashTexts(data.kind);
    // `set` is a pointer to a PrintCanvas colour setter; with data.colour false nothing changes,
    // so a monochrome printout stays in the black set by printCashDocument.
    const auto inColour = [&](auto set, std::int32_t colour) {
        if (data.colour)
            (canvas.*set)(colour);
    };

    inColour(&PrintCanvas::setPenColour, kRed);
    useHeadingFont(canvas, fonts);
    canvas.frame(10, top + 3, 170, 1);
    inColour(&PrintCanvas::setTextColour, kTeal);
    // The slash is printed even for an empty extension: number "12" with extension "A" gives the
    // title followed by "12/A", and with no extension "12/".
    canvas.printText(10, top + 6, texts.printedTitle + data.number + "/" + data.extension);
    canvas.printText(155, top + 6, data.date);

    useBodyFont(canvas, fonts);
    inColour(&PrintCanvas::setTextColour, kBlack);
    canvas.printText(10, top + 12, "Wystawił :");
    canvas.printText(100, top + 12, texts.printedParty);

    canvas.frame(10, top + 16, 80, 20);
    inColour(&PrintCanvas::setTextColour, kRed);
    for (int i = 0; i < 4; ++i)
        canvas.printText(12, top + 17 + 4 * i, data.issuer[std::size_t(i)]);
    canvas.frame(100, top + 16, 80, 20);
    for (int i = 0; i < 4; ++i)
        canvas.printText(102, top + 17 + 4 * i, data.party[std::size_t(i)]);

    canvas.setBold(true);
    inColour(&PrintCanvas::setTextColour, kBlack);
    canvas.printText(12, top + 40, "Tytułem");
    canvas.printText(152, top + 40, "Kwota");
    canvas.setBold(false);

    // Row r spans top+45+5r to top+50+5r with its text 1 unit lower, so row 9 ends at top+95.
    for (int r = 0; r < kCashRows; ++r) {
        canvas.frame(10, top + 45 + 5 * r, 140, 5);
        canvas.printText(12, top + 46 + 5 * r, data.grid.titles[std::size_t(r)]);
    }

    // A fixed-width face keeps the 8-character right-aligned amounts lined up in their column.
    canvas.setPrintFont("Courier New", 9);
    // `<=` draws eleven boxes: the ten amount rows and an eleventh at top+95 that holds the total.
    for (int r = 0; r <= kCashRows; ++r)
        canvas.frame(150, top + 45 + 5 * r, 30, 5);
    for (int r = 0; r < kCashRows; ++r)
        canvas.printText(152, top + 46 + 5 * r, data.grid.amounts[std::size_t(r)]);
    canvas.printText(135, top + 96, "Razem");
    canvas.printText(152, top + 96, data.total);

    // setPrintFont replaced the face with Courier New, so the starting face is restored before the
    // words of the total are printed at top+95, below the title rows.
    useFaceOf(canvas, start);
    useBodyFont(canvas, fonts);
    canvas.printText(12, top + 95, data.words);

    static constexpr int kSignatureX[] = {10, 35, 60, 85};
    static constexpr const char *kSignatureCaptions[] = {"wystawił", "sprawdził", "zatwierdził", "raport kasowy"};
    // A 5-high caption row at top+105 and a 10-high signing row at top+110, each made of four
    // 25-wide boxes at x 10, 35, 60, 85 and one 70-wide box at 110.
    for (const int height : {5, 10}) {
        const int y = top + (height == 5 ? 105 : 110);
        for (const int x : kSignatureX)
            canvas.frame(x, y, 25, height);
        canvas.frame(110, y, 70, height);
    }
    inColour(&PrintCanvas::setTextColour, kRed);
    for (int i = 0; i < 4; ++i)
        canvas.printText(kSignatureX[i] + 1, top + 106, kSignatureCaptions[i]);
    canvas.printText(111, top + 106, "pokwitowanie kwoty");

    inColour(&PrintCanvas::setTextColour, kBlack);
    inColour(&PrintCanvas::setPenColour, kBlack);
}

} // namespace

void printCashDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const CashPrintData &data)
{
    // These calls are not tied to data.colour, so a monochrome printout is black whatever colours
    // the canvas held before.
    canvas.setTextColour(kBlack);
    canvas.setPenColour(kBlack);
    // The font is taken once, before either copy, so both copies go back to the same face.
    const PrintFont start = canvas.font();
    printCopy(canvas, fonts, data, 0, start);
    printCopy(canvas, fonts, data, kSecondCopyOffset, start);
}

} // namespace office::contact
