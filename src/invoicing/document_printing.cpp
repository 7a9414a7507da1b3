/*
 * Prints an invoice card. printDocument first gathers the company data, checks the print font, and
 * gets the corrected document's gross amount for a correction or the verification code for an
 * e-invoice; a file error is reported and stops the printout. It then hands a print routine to the
 * preview or to the print dialog. printCopies draws each copy either as a job of its own or as a
 * page of one shared job, as the canvas decides.
 */
#include "invoicing/document_printing.h"

#include "common/io_error.h"
#include "invoicing/corrections.h"
#include "invoicing/document_types.h"
#include "invoicing/ksef_register.h"
#include "common/dialogs.h"

#include <algorithm>

namespace office::invoice {

void printCopies(PrintCanvas &canvas, Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                 const PrintedDocument &document, const PrintChoices &choices)
{
    // Counts outside 1..3 are clamped: 0 prints one copy, and 5 prints three.
    const int copies = std::clamp(choices.copies, 1, 3);
    const bool separate = canvas.separateJobs();
    for (int copy = 1; copy <= copies; ++copy) {
        CzytajFonty(fontPath, fonts);
        canvas.setFontStyles(fonts.font.styles);
        canvas.setTextColour(fonts.font.colour);
        // In a shared job, copy 1 opens the job and later copies only start a new page; the job
        // ends after the last copy.
        if (copy == 1 || separate) {
            canvas.setPortrait();
            canvas.beginJob();
        } else {
            canvas.newPage();
        }
        drawDocument(canvas, fonts, document, choices);
        // The sheet notice comes after copy 2 or 3 is drawn but before its job ends.
        if (copy >= 2 && separate && !choices.automaticFeeder)
            dialogs.inform(kNewSheetNotice, kNewSheetTitle);
        if (separate || copy == copies)
            canvas.endJob();
    }
}

void printDocument(Dialogs &dialogs, CurrentFonts &fonts, const PrintSources &sources, const InvoiceCard &card,
                   const std::string &words, const PrintChoices &choices, bool preview)
{
    PrintedDocument document{card, words, {}, {}, {}};
    CorrectedDocument corrected;
    try {
        document.company = readCompanyData(sources.dataDirectory);
        // Said once, before the preview or the print dialog: the layout falls
        // back to a readable size (documentFonts) for every copy and every page.
        CurrentFonts stored = fonts;
        // The font is read into a copy, so the fonts passed in are not changed by this check;
        // printCopies reads the font again for each copy.
        CzytajFonty(sources.fontPath, stored);
        if (const std::string notice = useReadablePrintFont(stored); !notice.empty())
            dialogs.inform(notice, "Informacja");
        if (isCorrection(card.type))
            corrected = findCorrectedDocument(card, sources.registerPath);
        if (isEInvoiceType(card.type) && !card.text(id).empty())
            document.verification = verificationCodeOf(KsefRegister(sources.dataDirectory), card.text(id),
                                                       readKsefEnvironment(sources.dataDirectory));
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return;
    }
    if (isCorrection(card.type)) {
        // Amounts of a guessed document would mislead the buyer and the tax
        // office alike: several candidates stop the printout, a missing one is
        // printed as nothing before the correction only after saying so.
        switch (corrected.outcome) {
        case CorrectedDocument::Outcome::Found:
            // document is set whenever the outcome is Found, since of() fills it.
            document.correctedGross = corrected.document->text(brutto.offset, brutto.capacity);
            break;
        case CorrectedDocument::Outcome::Ambiguous:
            dialogs.inform(correctedDocumentProblem(corrected, card) + kAmbiguousPrintNotice, "Informacja");
            return;
        case CorrectedDocument::Outcome::Missing:
        case CorrectedDocument::Outcome::DatedAfter:
            // Both outcomes go on to print, leaving correctedGross empty.
            dialogs.inform(correctedDocumentProblem(corrected, card) + kMissingPrintNotice, "Informacja");
            break;
        }
    }
    const std::string jobName = printTitle(card);
    const auto print = [&](PrintCanvas &canvas) {
        try {
            printCopies(canvas, dialogs, fonts, sources.fontPath, document, choices);
        } catch (const IoError &error) {
            dialogs.reportIoError(error);
        }
    };
    // A preview closed without printing ends here; otherwise the print dialog follows, and without
    // a canvas nothing is printed.
    if (preview && !dialogs.preview(jobName, print))
        return;
    auto canvas = dialogs.beginPrint(jobName);
    if (canvas)
        print(*canvas);
}

} // namespace office::invoice
