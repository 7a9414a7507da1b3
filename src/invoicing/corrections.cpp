#include "invoicing/corrections.h"

#include "common/codepage.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/document_types.h"
#include "common/dialogs.h"

namespace office::invoice {

bool correctable(int documentType, int correctionType)
{
    switch (correctionType) {
    case 2: return documentType == 1 || documentType == 2;
    case 5: return documentType == 4 || documentType == 5;
    default: return false;
    }
}

std::string recordNumberText(const Record &record)
{
    return cp1250ToUtf8(storedRecordNumber(record));
}

std::string storedRecordNumber(const Record &record)
{
    return record.rawText(numer.offset, numer.capacity) + "/" + record.rawText(rozszerzenie.offset, rozszerzenie.capacity);
}

std::optional<std::string> storedNumberOf(const std::string &number)
{
    std::string stored = utf8ToCp1250(number);
    if (cp1250ToUtf8(stored) != number)
        return std::nullopt;
    return stored;
}

bool hasStoredNumber(const Record &record, std::string_view stored)
{
    const std::string_view n = record.rawView(numer.offset, numer.capacity);
    const std::string_view e = record.rawView(rozszerzenie.offset, rozszerzenie.capacity);
    return stored.size() == n.size() + 1 + e.size() && stored.substr(0, n.size()) == n && stored[n.size()] == '/' &&
           stored.substr(n.size() + 1) == e;
}

CorrectedDocuments findCorrectedDocuments(const std::string &registerPath, const std::string &number,
                                          int correctionType, const std::string &ownId)
{
    CorrectedDocuments found;
    const std::optional<std::string> wanted = storedNumberOf(number);
    if (!wanted)
        return found;
    const std::string own = utf8ToCp1250(ownId);
    const RewriteLock reading(registerPath, RewriteLock::Use::Read);
    forEachRecord(registerPath, kRecordSize, [&](int, const Record &record) {
        if (!correctable(record.byte(kTyp), correctionType))
            return true;
        if (!own.empty() && record.rawView(id.offset, id.capacity) == own)
            return true;
        if (!hasStoredNumber(record, *wanted))
            return true;
        if (!found.first)
            found.first = record;
        found.last = record;
        return true;
    });
    return found;
}

void PodstawTrescKorygowanegoDokumentu(const Record &corrected, InvoiceCard &card)
{
    for (const Field &f : {nazwa1, nazwa2, nazwa3, info1, info2, nip, konto, miejscowosc, netto, vat, brutto})
        card.text(f) = corrected.text(f.offset, f.capacity);
    takeItemRows(corrected, card);
    takeStockLinks(corrected, card);
}

bool startCorrection(Dialogs &dialogs, const std::string &registerPath, InvoiceCard &card)
{
    const auto number = dialogs.input(kCorrectedSearchTitle, kCorrectedSearchPrompt, "");
    if (!number)
        return false;
    card.text(nrkorekty) = *number;
    CorrectedDocuments found;
    try {
        found = findCorrectedDocuments(registerPath, *number, card.type, card.text(id));
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return false;
    }
    if (!found.first) {
        dialogs.inform(kNoSuchDocumentNotice, "Informacja");
        return false;
    }
    PodstawTrescKorygowanegoDokumentu(*found.first, card);
    card.text(id).clear();
    return true;
}

std::string correctedGross(const std::string &registerPath, const InvoiceCard &card)
{
    const CorrectedDocuments found =
        findCorrectedDocuments(registerPath, card.text(nrkorekty), card.type, card.text(id));
    return found.last ? found.last->text(brutto.offset, brutto.capacity) : std::string();
}

} // namespace office::invoice
