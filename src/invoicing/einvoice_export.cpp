/*
 * Reads the register's VAT invoices and corrections once into EInvoiceRegister, indexed by
 * identifier, by stored number, and by kind with number. exportEInvoices walks a list of register
 * indexes. It refuses a document sharing its kind and number with another, finds a correction's
 * corrected document, and makes the XML directly or through an EInvoiceKeeper. It hands the XML to
 * an EInvoiceDestination. FolderDestination writes each file atomically and remembers the names it
 * wrote, so one export never overwrites its own files.
 */
#include "invoicing/einvoice_export.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/corrections.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_record.h"

#include <algorithm>
#include <ctime>

namespace office::invoice {
namespace {

bool isEInvoiceRecord(const Record &record)
{
    return isEInvoiceType(record.byte(kTyp));
}

// What the national system tells duplicates by: the kind and P_2.
std::string kindAndNumber(const Record &record)
{
    // Only type, number and extension are copied onto an empty card, which is enough for
    // eInvoiceNumber to give the full card's P_2; a key looks like "1|12/2006".
    InvoiceCard numbered;
    numbered.type = record.byte(kTyp);
    numbered.text(numer) = record.text(numer.offset, numer.capacity);
    numbered.text(rozszerzenie) = record.text(rozszerzenie.offset, rozszerzenie.capacity);
    return std::to_string(numbered.type) + "|" + eInvoiceNumber(numbered);
}

InvoiceCard cardOf(const Record &record)
{
    InvoiceCard card;
    PodstawDoFormatki(record, card);
    return card;
}

} // namespace

void FolderDestination::deliver(const InvoiceCard &document, const std::string &xml)
{
    const std::string name = eInvoiceFileName(document);
    // The stem drops the four characters of ".xml"; when FV_12_A.xml was already written, the next
    // becomes FV_12_A-2.xml, then -3.
    const std::string stem = name.substr(0, name.size() - 4);
    std::string chosen = name;
    for (int n = 2; std::find(written_.begin(), written_.end(), chosen) != written_.end(); ++n)
        chosen = stem + "-" + std::to_string(n) + ".xml";
    // Only names this destination wrote are avoided; a file of an earlier export with the same
    // name is replaced.
    writeFileAtomically(joinPath(folder_, chosen), xml);
    written_.push_back(chosen);
}

EInvoiceRegister::EInvoiceRegister(const std::vector<Record> &records)
{
    for (const Record &record : records)
        add(record);
}

EInvoiceRegister EInvoiceRegister::read(const std::string &registerPath)
{
    EInvoiceRegister found;
    // The read lock is held for the whole scan and released when `reading` goes out of scope on
    // return.
    const RewriteLock reading(registerPath, RewriteLock::Use::Read);
    RecordFile file = RecordFile::openForReading(registerPath, kRecordSize);
    forEachRecord(file, [&](int, const Record &record) {
        found.add(record);
        return true;
    });
    return found;
}

void EInvoiceRegister::add(const Record &record)
{
    if (!isEInvoiceRecord(record))
        return;
    // Every index refers to a position in documents_, so records are only appended, never removed
    // or reordered.
    const std::size_t i = documents_.size();
    documents_.push_back(record);
    // emplace keeps the first record of a raw identifier; a later one with the same identifier is
    // stored but unreachable through withIdentifiers.
    byIdentifier_.emplace(record.rawText(id.offset, id.capacity), i);
    byNumber_[storedRecordNumber(record)].push_back(i);
    byKindAndNumber_[kindAndNumber(record)].push_back(i);
}

InvoiceCard EInvoiceRegister::document(std::size_t i) const
{
    return cardOf(documents_.at(i));
}

std::vector<std::size_t> EInvoiceRegister::issued(const std::string &from, const std::string &to) const
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        // The stored YYYY-MM-DD text is compared as a string, and an empty bound leaves that side
        // open.
        const std::string date = documents_[i].text(data.offset, data.capacity);
        if ((from.empty() || date >= from) && (to.empty() || date <= to))
            found.push_back(i);
    }
    return found;
}

std::vector<std::size_t> EInvoiceRegister::withIdentifiers(const std::vector<std::string> &identifiers) const
{
    std::vector<std::size_t> found;
    for (const std::string &wanted : identifiers)
        if (const auto at = byIdentifier_.find(utf8ToCp1250(wanted)); at != byIdentifier_.end())
            found.push_back(at->second);
    return found;
}

CorrectedDocument EInvoiceRegister::corrected(const InvoiceCard &correction) const
{
    // Without a stored number or any document of it, findCorrectedDocument gets an empty list and
    // decides from that.
    std::vector<Record> named;
    if (const std::optional<std::string> wanted = storedNumberOf(correction.text(nrkorekty)))
        if (const auto same = byNumber_.find(*wanted); same != byNumber_.end())
            for (std::size_t i : same->second)
                named.push_back(documents_[i]);
    return findCorrectedDocument(correction, named);
}

std::vector<std::size_t> EInvoiceRegister::sameNumber(std::size_t i) const
{
    std::vector<std::size_t> others;
    // The lookup cannot miss, because add filed document i under this same key.
    const auto same = byKindAndNumber_.find(kindAndNumber(documents_.at(i)));
    for (std::size_t other : same->second)
        if (other != i)
            others.push_back(other);
    return others;
}

std::vector<std::size_t> EInvoiceRegister::sameNumber(const InvoiceCard &document) const
{
    std::vector<std::size_t> others;
    const auto same = byKindAndNumber_.find(std::to_string(document.type) + "|" + eInvoiceNumber(document));
    if (same == byKindAndNumber_.end())
        return others;
    // The card's own record is left out by its identifier; a card with an empty identifier
    // excludes nothing.
    const std::string own = utf8ToCp1250(document.text(id));
    for (std::size_t other : same->second)
        if (own.empty() || documents_[other].rawView(id.offset, id.capacity) != own)
            others.push_back(other);
    return others;
}

std::string EInvoiceRegister::duplicateNotice(const std::vector<std::size_t> &others) const
{
    if (others.empty())
        return {};
    std::string text = "Ten sam rodzaj i numer ma w rejestrze także: ";
    for (std::size_t n = 0; n < others.size(); ++n)
        text += (n ? "; " : "") + describedDocument(documents_[others[n]]);
    return text + ". System e-faktur przyjmie tylko pierwszą z faktur o jednym numerze: nadaj im różne numery.";
}

std::string currentUtcTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills a local tm; the 20-character result fits the 32-byte buffer.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string documentLabel(const InvoiceCard &document)
{
    return std::string(documentType(document.type).caption) + " " + eInvoiceNumber(document);
}

std::string ExportSummary::countsLine() const
{
    std::string line = "Zapisane e-faktury: " + std::to_string(written) +
                       ", odrzucone: " + std::to_string(refusals.size()) + ".";
    if (cancelled)
        line += " Eksport przerwano na życzenie.";
    if (!failure.empty())
        line += " Eksport przerwał błąd zapisu: " + failure;
    return line;
}

ExportSummary exportEInvoices(const std::vector<std::size_t> &documents, const EInvoiceRegister &documentRegister,
                              const CompanyData &seller, const std::string &createdAt,
                              EInvoiceDestination &destination,
                              const std::function<bool(int done, int total)> &progress, EInvoiceKeeper *keeper)
{
    ExportSummary summary;
    const int total = int(documents.size());
    for (int done = 0; done < total; ++done) {
        // Cancelling returns at once, without the final progress call.
        if (progress && !progress(done, total)) {
            summary.cancelled = true;
            return summary;
        }
        const std::size_t at = documents[std::size_t(done)];
        const InvoiceCard document = documentRegister.document(at);
        // Duplicates are refused before anything is made or kept, and each member of a group is
        // refused, since each finds the others.
        if (const auto others = documentRegister.sameNumber(at); !others.empty()) {
            summary.refusals.push_back(documentLabel(document) + ": " + documentRegister.duplicateNotice(others));
            continue;
        }
        EInvoiceSource source{document, seller, {}, createdAt, {}};
        if (isCorrection(document.type))
            source.corrected = documentRegister.corrected(document);
        try {
            KeptOutcome made;
            if (keeper) {
                // The KSeF number is looked up inside `make`, so only when the keeper calls it;
                // kept bytes come back without that lookup.
                made = keeper->keep(document, [&] {
                    if (source.corrected.found())
                        source.correctedKsefNumber =
                            keeper->ksefNumberOf(source.corrected.document->text(id.offset, id.capacity));
                    return makeEInvoice(source);
                });
            } else {
                const EInvoice fresh = makeEInvoice(source);
                made.xml = fresh.xml;
                made.refusal = fresh.refusal;
            }
            if (!made.refusal.empty()) {
                summary.refusals.push_back(documentLabel(document) + ": " + made.refusal);
                continue;
            }
            destination.deliver(document, made.xml);
            ++summary.written;
        } catch (const IoError &error) {
            summary.failure = error.what();
            return summary;
        }
    }
    if (progress)
        progress(total, total);
    return summary;
}

} // namespace office::invoice
