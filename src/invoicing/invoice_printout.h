#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "common/printout.h"
#include "invoicing/printed_document.h"

#include <string>

namespace office::invoice {

// The marking line: the ticked texts "oryginał ", "kopia ", "duplikat " in that
// order, the same on every copy.
std::string markingLine(const PrintChoices &choices);

// Types 1, 2, 3 and 8 print with VAT columns and a VAT breakdown; bills and WZ
// notes (4–7) without.
bool printsWithVat(int type);

// The title of the printout: "Faktura Vat nr : 12/2024"; an offer names its
// number alone ("Oferta cenowa : Of....").
std::string printTitle(const InvoiceCard &card);

// The last line of every document, in small print.
inline constexpr const char *kGeneratorNotice = "Dokument wystawiono programem Fakturowanie z pakietu Biuro.";

// The fonts a document is printed with: the suite's print font made readable
// like every printout's (Arial at 10 points where none has been chosen yet or
// the stored size is unusable), so that the sizes of the layout, from 3 points
// below the base size to 4 above it, stay legible.
inline constexpr const char *kDefaultDocumentFace = kDefaultPrintFace;
inline constexpr int kDefaultDocumentSize = kDefaultPrintSize;
CurrentFonts documentFonts(const CurrentFonts &fonts);

// One copy of the document on a started job, in its layout, positions in print
// units. The print font (face, base size, style and colour) is the suite's
// print font as read into `fonts`. What does not fit above the bottom of the
// page goes on to a next page under the document's title and marking again
// (item rows with the table's header row).
void drawDocument(PrintCanvas &canvas, const CurrentFonts &fonts, const PrintedDocument &document,
                  const PrintChoices &choices);

} // namespace office::invoice
