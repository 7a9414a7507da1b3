#pragma once

#include "common/company.h"
#include "invoicing/corrections.h"
#include "invoicing/invoice_card.h"

#include <optional>
#include <string>
#include <string_view>

namespace office::invoice {

// A document of the register as a structured e-invoice FA(3): the XML text a
// user uploads to the national e-invoice system or a sender passes on. Plain
// data in, text out: no file, no window.

// What an e-invoice is made of.
struct EInvoiceSource {
    InvoiceCard document;
    CompanyData seller; // Admini/firma.dat
    // For a correction: its corrected document as findCorrectedDocument found
    // it in the register; a correction is refused unless it was found.
    CorrectedDocument corrected;
    // When the file is made, UTC, as "2026-01-31T09:15:00Z".
    std::string createdAt;
    // The KSeF number of the corrected document, when the system gave it one
    // (the e-invoice register); empty for one issued outside the system.
    std::string correctedKsefNumber;
};

struct EInvoice {
    std::string xml;     // UTF-8, valid against the FA(3) schema; empty when refused
    std::string refusal; // why the document cannot be sent, naming the field; empty when made
    bool made() const { return refusal.empty(); }
};

// VAT invoices (type 1) and their corrections (type 2) are e-invoices; pro
// formas, bills, WZ notes and offers are not.
bool isEInvoiceType(int documentType);
// The notice for a document of another type.
std::string notEInvoiceNotice(int documentType);

// The e-invoice of a document, checked field by field and then against the
// schema. A refusal says which field is at fault: the seller's NIP missing or
// with a wrong check digit, a VAT rate the schema has no field for, a row
// without a name or rate, totals that differ from the rows, a sale date that
// is neither a date nor a period, an EU mark without an EU buyer, a VAT
// invoice with a negative total, and so on.
EInvoice makeEInvoice(const EInvoiceSource &source);

// A Polish NIP as its ten digits: blanks, dashes and a leading "NIP:" or
// "PL" are allowed around them, and the last digit must be the check digit of the nine
// before it. nullopt for anything else.
std::optional<std::string> validNip(std::string_view text);

// The number an e-invoice gives the document (P_2): its number, and "/" with
// the extension when there is one, blanks as the schema reads them. The
// national system tells a duplicate by it and the kind of invoice.
std::string eInvoiceNumber(const InvoiceCard &document);

// A file name for the document's e-invoice: "FV_" for an invoice, "KOR_" for
// a correction, then the number with every character that a file name on a
// shared folder cannot hold (/ \ : * ? " < > | and controls) as "_"; ".xml".
std::string eInvoiceFileName(const InvoiceCard &document);

} // namespace office::invoice
