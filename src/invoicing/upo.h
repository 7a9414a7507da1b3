#pragma once

#include "invoicing/ksef_register.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace office::invoice {

// The official receipt (UPO) of the national e-invoice system: one entry per
// accepted invoice, with its KSeF number and the hash of the file sent.

struct UpoEntry {
    std::string sellerNip;     // NipSprzedawcy
    std::string ksefNumber;    // NumerKSeFDokumentu
    std::string invoiceNumber; // NumerFaktury, the P_2 text
    std::string issueDate;     // DataWystawieniaFaktury
    std::string assignedAt;    // DataNadaniaNumeruKSeF, as given
    std::string hash;          // SkrotDokumentu, standard Base64
};

struct Upo {
    std::string receiver; // NazwaPodmiotuPrzyjmujacego: the production name or a test/demo one
    std::vector<UpoEntry> entries;
    std::string problem;  // why the file is not a receipt; empty when it is
    bool valid() const { return problem.empty(); }
};

// Reads a receipt and checks it against the built-in receipt schema. A
// receipt of the test or demo environment, whose receiver name differs from
// the production one the schema fixes, is accepted as well.
Upo readUpo(std::string_view xml);

// What importing receipts did.
struct UpoImportSummary {
    int stored = 0;    // numbers newly stored
    int known = 0;     // entries whose document already had that number
    std::vector<std::string> unmatched; // entries no kept file has the hash of
    std::vector<std::string> conflicts; // entries matching a document with another number, and the like
    std::vector<std::string> refusedFiles; // "<file>: <reason>"
    // "Zapisane numery KSeF: 3, już znane: 1, bez dopasowania: 0, sprzeczne: 0."
    std::string countsLine() const;
};

// Matches every entry to a kept file by its hash (never by the invoice number,
// which repeats across series) and stores the KSeF number and the date it was
// given, in one replacement of the register under its lock. Entries that match
// nothing, or a document that already has another number, are reported and
// change nothing. Throws IoError.
UpoImportSummary importUpoEntries(KsefRegister &ksef, const std::vector<UpoEntry> &entries,
                                  UpoImportSummary summary = {});

// Reads and imports receipt files: each file is read and checked first (a
// refused file is named with its reason and left out), then all entries go in
// at once. `progress(done, total)` before each file; false stops before
// anything is stored. Throws IoError for the register.
UpoImportSummary importUpoFiles(KsefRegister &ksef, const std::vector<std::string> &paths,
                                const std::function<bool(int done, int total)> &progress = {},
                                bool *cancelled = nullptr);

} // namespace office::invoice
