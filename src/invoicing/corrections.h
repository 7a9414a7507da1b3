#pragma once

#include "common/record.h"
#include "invoicing/invoice_card.h"

#include <optional>
#include <string>
#include <vector>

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

// findCorrectedDocument: the one rule by which the card, the printout and the e-invoice find what a correction corrects.
//
// The candidates are the documents of a kind the correction can correct whose
// number "/" extension is its `nrkorekty` exactly (letter case included),
// dated no later than the correction, never the correction itself (its `id`).
// Of them a VAT invoice or bill wins over an earlier correction, and then one
// of the correction's buyer (the same NIP, or without a NIP the same name)
// over the others. Numbers repeat across the number series of the types, so
// where more than one remains the rule does not guess: the card lets the user
// pick, the printout and the e-invoice refuse and name them.
struct CorrectedDocument {
    enum class Outcome {
        Found,      // `document` is the corrected document
        Missing,    // no document of the kind has that number
        Ambiguous,  // `candidates` are what the preferences left, in register order
        DatedAfter, // `candidates` have the number but are dated after the correction
    };
    Outcome outcome = Outcome::Missing;
    std::optional<Record> document;
    std::vector<Record> candidates;

    bool found() const { return outcome == Outcome::Found; }
    static CorrectedDocument of(const Record &document) { return {Outcome::Found, document, {}}; }
};

// Of `records`, the register's documents in file order (or those of them with
// the correction's number).
CorrectedDocument findCorrectedDocument(const InvoiceCard &correction, const std::vector<Record> &records);
// The same, reading the register file under the lock of whole-file readers.
// Throws IoError.
CorrectedDocument findCorrectedDocument(const InvoiceCard &correction, const std::string &registerPath);

// A document as candidates are named to the user:
// "Faktura Vat 8/2026 z 2026-01-05, Hurtownia Żuraw, brutto 123.00 PLN".
std::string describedDocument(const Record &document);

// Why the corrected document of `correction` cannot be used, naming the number
// and the candidates; empty when it was found.
std::string correctedDocumentProblem(const CorrectedDocument &found, const InvoiceCard &correction);

// PodstawTrescKorygowanegoDokumentu: the buyer, the place, the totals and the
// item rows of the corrected document onto the card, with each row's stock
// links; what was taken off the stock and the quantity saved are set to the
// row's quantity, so saving the correction moves only the change.
void PodstawTrescKorygowanegoDokumentu(const Record &corrected, InvoiceCard &card);

constexpr const char *kCorrectedSearchTitle = "Poszukiwanie korygowanego dokumentu";
constexpr const char *kCorrectedSearchPrompt = "Podaj numer";
constexpr const char *kNoSuchDocumentNotice = "Brak dokumentu o podanym numerze.";

constexpr const char *kCorrectedChoiceTitle = "Wybór korygowanego dokumentu";

// The question of "Nowy dokument" for a correction: asks for the corrected
// document's number; on OK `nrkorekty` takes the answer and the document found
// is copied onto the card. Where several documents have that number the user
// picks one from their list; where none (or only one dated after the
// correction) does, a notice says so and the card stays as it was. True when a
// document was copied; the caller then empties the card's VAT table. A file
// error is reported.
bool startCorrection(Dialogs &dialogs, const std::string &registerPath, InvoiceCard &card);

} // namespace office::invoice
