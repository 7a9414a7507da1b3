#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "invoicing/invoice_printout.h"

#include <string>

namespace office {
class Dialogs;
}

namespace office::invoice {

// The paper prompt between copies.
constexpr const char *kNewSheetNotice = "Włóż nową kartkę papieru.";
constexpr const char *kNewSheetTitle = "Wydruk dokymentu";

// Every copy of the document on the canvas. On a printer each copy is a job
// of its own, and before the jobs of copies 2 and 3 end the user is asked to
// put in a new sheet, unless the printer feeds paper itself; in a PDF file or a
// preview the copies follow one another on new pages. The print font is read
// before each copy. Throws IoError.
void printCopies(PrintCanvas &canvas, Dialogs &dialogs, CurrentFonts &fonts, const std::string &fontPath,
                 const PrintedDocument &document, const PrintChoices &choices);

// Where printing the card takes its files from.
struct PrintSources {
    std::string dataDirectory; // the company data, Admini/firma.dat
    std::string registerPath;  // the corrected document of a correction
    std::string fontPath;      // the print font
};

// What a correction's printout says after the reason its corrected document
// is not known (findCorrectedDocument).
constexpr const char *kAmbiguousPrintNotice =
    " Dokumentu nie wydrukowano: kwota „Przed korektą było” byłaby zgadywana.";
constexpr const char *kMissingPrintNotice = " Na wydruku „Przed korektą było” pozostanie bez kwoty (0).";

// "Drukuj dokument" of the preparation panel: the company data read again and,
// for a correction, the corrected document's gross amount (several candidates
// stop the printout with their list, a missing one is printed as 0 after a
// notice); then the print dialog, or (`preview`) the preview, from which the
// user may go on to print. File errors are reported.
void printDocument(Dialogs &dialogs, CurrentFonts &fonts, const PrintSources &sources, const InvoiceCard &card,
                   const std::string &words, const PrintChoices &choices, bool preview);

} // namespace office::invoice
