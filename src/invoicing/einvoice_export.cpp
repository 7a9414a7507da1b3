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
    const std::string stem = name.substr(0, name.size() - 4);
    std::string chosen = name;
    for (int n = 2; std::find(written_.begin(), written_.end(), chosen) != written_.end(); ++n)
        chosen = stem + "-" + std::to_string(n) + ".xml";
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
    const std::size_t i = documents_.size();
    documents_.push_back(record);
    byIdentifier_.emplace(record.rawText(id.offset, id.capacity), i);
    byNumber_[storedRecordNumber(record)].push_back(i);
}

InvoiceCard EInvoiceRegister::document(std::size_t i) const
{
    return cardOf(documents_.at(i));
}

std::vector<std::size_t> EInvoiceRegister::issued(const std::string &from, const std::string &to) const
{
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < documents_.size(); ++i) {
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

std::optional<InvoiceCard> EInvoiceRegister::corrected(const InvoiceCard &correction) const
{
    // The same rule as when the correction was started, the last match winning
    // as at printing: a document of a kind the correction can correct, never
    // the correction itself.
    const std::optional<std::string> wanted = storedNumberOf(correction.text(nrkorekty));
    if (!wanted)
        return std::nullopt;
    const auto same = byNumber_.find(*wanted);
    if (same == byNumber_.end())
        return std::nullopt;
    const std::string own = utf8ToCp1250(correction.text(id));
    for (auto i = same->second.rbegin(); i != same->second.rend(); ++i) {
        const Record &document = documents_[*i];
        if (correctable(document.byte(kTyp), correction.type) &&
            (own.empty() || document.rawView(id.offset, id.capacity) != own))
            return cardOf(document);
    }
    return std::nullopt;
}

std::string currentUtcTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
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
        if (progress && !progress(done, total)) {
            summary.cancelled = true;
            return summary;
        }
        const InvoiceCard document = documentRegister.document(documents[std::size_t(done)]);
        EInvoiceSource source{document, seller, std::nullopt, createdAt, {}};
        if (isCorrection(document.type))
            source.corrected = documentRegister.corrected(document);
        try {
            KeptOutcome made;
            if (keeper) {
                made = keeper->keep(document, [&] {
                    if (source.corrected)
                        source.correctedKsefNumber = keeper->ksefNumberOf(source.corrected->text(id));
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
