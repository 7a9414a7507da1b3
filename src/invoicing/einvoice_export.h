#pragma once

#include "common/company.h"
#include "common/record.h"
#include "invoicing/einvoice.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace office::invoice {

// Where made e-invoices go. Today a folder the user uploads from; a sender to
// the national e-invoice system can take the same place later.
class EInvoiceDestination {
public:
    virtual ~EInvoiceDestination() = default;
    // Throws IoError.
    virtual void deliver(const InvoiceCard &document, const std::string &xml) = 0;
};

// The file a document's e-invoice was kept in: the first export keeps what
// `make` gives, every later one gets the kept bytes back unchanged.
struct KeptOutcome {
    std::string xml;     // the kept bytes; empty when refused
    std::string refusal; // why there is no file
    std::string path;    // where it is kept
    bool fresh = false;  // kept by this call
};
class EInvoiceKeeper {
public:
    virtual ~EInvoiceKeeper() = default;
    // Throws IoError.
    virtual KeptOutcome keep(const InvoiceCard &document, const std::function<EInvoice()> &make) = 0;
    // The KSeF number of a document, when known; called from `make`. Throws IoError.
    virtual std::string ksefNumberOf(const std::string &identifier) = 0;
};

// One file per document in a folder, named by eInvoiceFileName. A second
// document of the same name in one export (numbers that differ only in
// characters a file name cannot hold) gets "-2", "-3" before
// ".xml", so no export writes over its own files; a file of an earlier export
// is replaced.
// Each file is written whole under a temporary name and then put in place.
class FolderDestination : public EInvoiceDestination {
public:
    explicit FolderDestination(std::string folder) : folder_(std::move(folder)) {}
    void deliver(const InvoiceCard &document, const std::string &xml) override;
    const std::vector<std::string> &written() const { return written_; }

private:
    std::string folder_;
    std::vector<std::string> written_;
};

// The VAT invoices and corrections of the register as one export reads them,
// once; the other documents are left out as the file is read.
class EInvoiceRegister {
public:
    explicit EInvoiceRegister(const std::vector<Record> &records);
    // DANE/spis_fa.dat, sharing the lock of whole-file readers. Throws IoError.
    static EInvoiceRegister read(const std::string &registerPath);

    std::size_t size() const { return documents_.size(); }
    // Document i (0 .. size() - 1) as the card shows it.
    InvoiceCard document(std::size_t i) const;

    // The documents issued from `from` to `to` (YYYY-MM-DD, either empty for
    // no bound), in register order.
    std::vector<std::size_t> issued(const std::string &from, const std::string &to) const;
    // The documents with these identifiers, in the order given; identifiers of
    // other documents, or of none, are left out.
    std::vector<std::size_t> withIdentifiers(const std::vector<std::string> &identifiers) const;

    // The document a correction corrects, by findCorrectedDocument among the
    // documents of its number.
    CorrectedDocument corrected(const InvoiceCard &correction) const;

    // The other documents of the register that the national system would take
    // for duplicates of document i: of the same kind (VAT invoice or
    // correction) with the same number (P_2), in register order.
    std::vector<std::size_t> sameNumber(std::size_t i) const;
    // The same for a document on the card, itself (by `id`) left out.
    std::vector<std::size_t> sameNumber(const InvoiceCard &document) const;
    // Why document i may not go with its duplicates, naming them; empty when it has none.
    std::string duplicateNotice(const std::vector<std::size_t> &others) const;

private:
    EInvoiceRegister() = default;
    void add(const Record &record);

    std::vector<Record> documents_;
    std::unordered_map<std::string, std::size_t> byIdentifier_;         // Windows-1250 `id`
    std::unordered_map<std::string, std::vector<std::size_t>> byNumber_; // "numer/rozszerzenie"
    std::unordered_map<std::string, std::vector<std::size_t>> byKindAndNumber_; // type, "|", P_2
};

// The moment an export makes its files, UTC, as the schema writes it.
std::string currentUtcTimestamp();

// How one document is named in messages: "Faktura Vat 12/2006".
std::string documentLabel(const InvoiceCard &document);

struct ExportSummary {
    int written = 0;
    std::vector<std::string> refusals; // "Faktura Vat 12/2006: <reason>"
    bool cancelled = false;
    std::string failure; // the file error that stopped the export, if one did
    // "Zapisane e-faktury: 3, odrzucone: 1." and, when stopped, why.
    std::string countsLine() const;
};

// Makes and delivers the e-invoice of each document (of the register) in turn. `progress(done,
// total)` is asked before each document and after the last; false stops the
// export there. A refused document is listed and the export goes on; a file
// error stops it. Documents that share their kind and number with another of
// the register are all refused, each naming the others: the national system
// takes only the first it gets, and which one that ought to be is the user's call.
// With a `keeper` each document's file is the kept one.
ExportSummary exportEInvoices(const std::vector<std::size_t> &documents, const EInvoiceRegister &documentRegister,
                              const CompanyData &seller, const std::string &createdAt,
                              EInvoiceDestination &destination,
                              const std::function<bool(int done, int total)> &progress = {},
                              EInvoiceKeeper *keeper = nullptr);

} // namespace office::invoice
