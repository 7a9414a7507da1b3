#pragma once

#include "common/record.h"
#include "invoicing/invoice_card.h"

#include <optional>
#include <string>

namespace office {
class Dialogs;
}

namespace office::invoice {

// Whether a document of `documentType` can be what a correction of
// `correctionType` corrects: a corrective invoice corrects VAT invoices and
// their earlier corrections (1, 2), a corrective bill bills and theirs (4, 5).
// Pro formas, WZ notes and offers are never corrected, though their numbers
// may repeat the numbers of invoices.
bool correctable(int documentType, int correctionType);

// The number a correction names its document by: number "/" extension, as the
// record holds them.
std::string recordNumberText(const Record &record);
// The same in the record's own Windows-1250 bytes.
std::string storedRecordNumber(const Record &record);
// A number typed into `nrkorekty` as the register would store it; nullopt when
// it holds a character Windows-1250 cannot, so it names no document.
std::optional<std::string> storedNumberOf(const std::string &number);
// Whether the record's number "/" extension is `stored` (Windows-1250), letter
// case included.
bool hasStoredNumber(const Record &record, std::string_view stored);

// The documents of the register a correction may name by `number` (exactly,
// letter case included), leaving out the correction itself (`ownId`, empty for
// a new one). The first of them in the file is the one copied when the
// correction is started; the last one gives the gross amount before the
// correction at printing. Both nullopt when none matches. Throws IoError.
struct CorrectedDocuments {
    std::optional<Record> first;
    std::optional<Record> last;
};
CorrectedDocuments findCorrectedDocuments(const std::string &registerPath, const std::string &number,
                                          int correctionType, const std::string &ownId);

// PodstawTrescKorygowanegoDokumentu: the buyer, the place, the totals and the
// item rows of the corrected document onto the card, with each row's stock
// links; what was taken off the stock and the quantity saved are set to the
// row's quantity, so saving the correction moves only the change.
void PodstawTrescKorygowanegoDokumentu(const Record &corrected, InvoiceCard &card);

constexpr const char *kCorrectedSearchTitle = "Poszukiwanie korygowanego dokumentu";
constexpr const char *kCorrectedSearchPrompt = "Podaj numer";
constexpr const char *kNoSuchDocumentNotice = "Brak dokumentu o podanym numerze.";

// The question of "Nowy dokument" for a correction: asks for the corrected
// document's number; on OK `nrkorekty` takes the answer and the document found
// is copied onto the card (or "Brak dokumentu o podanym numerze." is shown and
// the card stays as it was). True when a document was copied; the caller then
// empties the card's VAT table. A file error is reported.
bool startCorrection(Dialogs &dialogs, const std::string &registerPath, InvoiceCard &card);

// The gross text of the document a correction on the card corrects, as the
// printout shows it "before the correction"; empty when none matches.
// Throws IoError.
std::string correctedGross(const std::string &registerPath, const InvoiceCard &card);

} // namespace office::invoice
