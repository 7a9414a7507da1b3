#pragma once

#include "common/data_files.h"
#include "invoicing/einvoice.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ksef.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace office::invoice {

// The e-invoice register: what was sent of each document. The first export of
// a VAT invoice or correction keeps its file byte for byte in
// DOKUMENTY/<identifier>/<file name> (the hash a receipt and the printed code
// are built on is the hash of exactly those bytes), and the register
// DANE/ksef.dat holds one record per kept file: the document's identifier,
// the file's name and SHA-256, the KSeF number once known and its date.
//
// DANE/ksef.dat: records of 256 bytes, no header; texts Windows-1250 with a
// length byte before them (capacity + 1 bytes):
//   0 identifier (10)            55 issue date P_1 (10)     183 KSeF number (35)
//  11 state: 0 kept, 1 set aside 66 seller's NIP (10)       219 date of the number (10)
//  12 document type (1 or 2)     77 file name (60)          230..255 zeros
//  13 number P_2 (41)           138 SHA-256, Base64 (44)
// Records are only appended, or changed in place under the file's lock (a
// number typed, a file set aside); a receipt's numbers are written in one
// whole-file replacement under the same lock.
inline constexpr std::size_t kKsefRecordSize = 256;
using office::kKsefRegisterFile;
inline constexpr const char *kKeptFolder = "DOKUMENTY";

struct KsefEntry {
    int position = -1; // record number in the register
    std::string identifier;
    bool setAside = false;
    int type = 0;
    std::string number, issueDate, sellerNip, fileName, hash, ksefNumber, ksefDate;
    bool hasFile() const { return !fileName.empty(); }
};

Record ksefRecord(const KsefEntry &entry);
KsefEntry ksefEntry(const Record &record, int position);

// What the kept file itself says: the seller's NIP (Podmiot1), P_1 and P_2.
struct KeptFileFacts {
    std::string sellerNip, issueDate, number;
};
KeptFileFacts keptFileFacts(std::string_view xml);

// The register of one data directory. Reading does not need the file: no
// register is an empty one.
class KsefRegister : public EInvoiceKeeper {
public:
    explicit KsefRegister(std::string dataDirectory);

    const std::string &dataDirectory() const { return dataDirectory_; }
    std::string registerPath() const;
    // DOKUMENTY/<identifier>/<name> of an entry.
    std::string keptPath(const KsefEntry &entry) const;

    // Every record, read under a shared lock. Throws IoError.
    std::vector<KsefEntry> entries() const;
    // The entry of a document that counts (the last one not set aside).
    std::optional<KsefEntry> entryOf(const std::string &identifier) const;

    // The document's kept file; when it has none yet, `make` gives it, and it
    // is kept and registered. A later call returns the kept bytes unchanged.
    // Throws IoError naming the file.
    KeptOutcome keep(const InvoiceCard &document, const std::function<EInvoice()> &make) override;
    // The KSeF number of a document as the register holds it now; safe to
    // call from keep()'s `make`, which runs under the register's lock.
    std::string ksefNumberOf(const std::string &identifier) override;

    // The KSeF number the boss typed for a document (checked before). A
    // document without a kept file gets an entry without one (an invoice sent
    // from elsewhere, which corrections name). The refusal when the document
    // already has another number; empty when stored. Throws IoError.
    std::string storeKsefNumber(const InvoiceCard &document, const std::string &sellerNip,
                                const std::string &ksefNumber, const std::string &date);

    // A document changed after its file was kept (and before a number is
    // known): the kept file is renamed beside it to "<name>.zmieniony" ("-2",
    // ... when taken) and its entry marked set aside, so the next export keeps
    // the document as it is now. Returns the new name of the file, empty when
    // the document had none. Throws IoError.
    std::string setAside(const std::string &identifier);

    // Under the register's exclusive lock: all records, changed by `change`
    // and written back in one whole-file replacement when it returns true.
    void rewrite(const std::function<bool(std::vector<KsefEntry> &)> &change);

private:
    void ensureFile() const;
    // The index of the records read so far, brought up to date under the lock `fd`.
    void refresh(int fd);

    std::string dataDirectory_;
    std::vector<KsefEntry> cache_;
    std::unordered_map<std::string, std::size_t> current_; // identifier -> cache_ index
    std::uint64_t device_ = 0, inode_ = 0;
};

// What saving changes to a document means for its e-invoice.
struct SentState {
    bool kept = false;         // a kept file exists
    std::string keptFile;      // its path
    std::string ksefNumber;    // the number, when known
};
SentState sentState(const KsefRegister &ksef, const std::string &identifier);
// The refusal for a document with a number: only a correction changes it.
std::string sentDocumentRefusal(const SentState &state);
// The question before saving a document with a kept file and no number.
std::string keptDocumentQuestion(const SentState &state);

// The environment of the printed codes: Admini/ksef.dat, one byte (0
// production, 1 demo, 2 test); no file is production.
using office::kKsefSettingsFile;
KsefEnvironment readKsefEnvironment(const std::string &dataDirectory);
void writeKsefEnvironment(const std::string &dataDirectory, KsefEnvironment environment);

// The verification code of a document's printout: its link and the text
// under it (the KSeF number, or "OFFLINE"). Nothing for a document without a
// kept file. Throws IoError.
std::optional<VerificationCode> verificationCodeOf(const KsefRegister &ksef, const std::string &identifier,
                                                   KsefEnvironment environment);

// The VAT invoices and corrections of the register that have no KSeF number
// yet, in register order.
std::vector<std::size_t> withoutKsefNumber(const EInvoiceRegister &documents, const KsefRegister &ksef);

} // namespace office::invoice
