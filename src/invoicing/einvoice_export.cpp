#include "invoicing/einvoice_export.h"

#include "common/codepage.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_record.h"

#include <algorithm>
#include <ctime>
#include <set>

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

EInvoiceRegister EInvoiceRegister::read(const std::string &registerPath)
{
    const RewriteLock reading(registerPath, RewriteLock::Use::Read);
    return EInvoiceRegister(readAllRecords(registerPath, kRecordSize));
}

std::vector<InvoiceCard> EInvoiceRegister::issued(const std::string &from, const std::string &to) const
{
    std::vector<InvoiceCard> found;
    for (const Record &record : records_) {
        if (!isEInvoiceRecord(record))
            continue;
        const std::string date = record.text(data.offset, data.capacity);
        if ((!from.empty() && date < from) || (!to.empty() && date > to))
            continue;
        found.push_back(cardOf(record));
    }
    return found;
}

std::vector<InvoiceCard> EInvoiceRegister::withIdentifiers(const std::vector<std::string> &identifiers) const
{
    std::vector<InvoiceCard> found;
    for (const std::string &wanted : identifiers) {
        const std::string raw = utf8ToCp1250(wanted);
        for (const Record &record : records_)
            if (record.rawView(id.offset, id.capacity) == raw) {
                if (isEInvoiceRecord(record))
                    found.push_back(cardOf(record));
                break;
            }
    }
    return found;
}

std::optional<InvoiceCard> EInvoiceRegister::corrected(const InvoiceCard &correction) const
{
    // The register holds Windows-1250: a number it cannot hold names no document.
    const std::string named = correction.text(nrkorekty);
    const std::string wanted = utf8ToCp1250(named);
    if (cp1250ToUtf8(wanted) != named)
        return std::nullopt;
    const std::string own = utf8ToCp1250(correction.text(id));
    const Record *last = nullptr;
    for (const Record &record : records_) {
        if (!isEInvoiceRecord(record) || (!own.empty() && record.rawView(id.offset, id.capacity) == own))
            continue;
        const std::string number = record.rawText(numer.offset, numer.capacity) + "/" +
                                   record.rawText(rozszerzenie.offset, rozszerzenie.capacity);
        if (number == wanted)
            last = &record;
    }
    if (last == nullptr)
        return std::nullopt;
    return cardOf(*last);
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

ExportSummary exportEInvoices(const std::vector<InvoiceCard> &documents, const EInvoiceRegister &documentRegister,
                              const CompanyData &seller, const std::string &createdAt,
                              EInvoiceDestination &destination,
                              const std::function<bool(int done, int total)> &progress)
{
    ExportSummary summary;
    const int total = int(documents.size());
    for (int done = 0; done < total; ++done) {
        if (progress && !progress(done, total)) {
            summary.cancelled = true;
            return summary;
        }
        const InvoiceCard &document = documents[std::size_t(done)];
        EInvoiceSource source{document, seller, std::nullopt, createdAt};
        if (isCorrection(document.type))
            source.corrected = documentRegister.corrected(document);
        const EInvoice made = makeEInvoice(source);
        if (!made.made()) {
            summary.refusals.push_back(documentLabel(document) + ": " + made.refusal);
            continue;
        }
        try {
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
