/*
 * Finds which register document a correction corrects, and turns the outcome into messages and
 * card contents. Numbers are compared in the register's Windows-1250 bytes, so a typed number is
 * converted first and refused if the conversion does not round-trip. findCorrectedDocument narrows
 * the records by kind, number, own id and date. It then applies preferences, each of which narrows
 * the pool only when some record passes it. The register-path overload pre-filters by number under
 * a read lock. startCorrection drives the search from a dialog and copies the chosen document onto
 * the card.
 */
#include "invoicing/corrections.h"

#include "common/calendar.h"
#include "common/codepage.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/rewrite_lock.h"
#include "invoicing/document_types.h"
#include "common/dialogs.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>

namespace office::invoice {

// Only correction types 2 and 5 correct anything; any other correction type gives false for every
// document type.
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
    // A number holding a character that Windows-1250 lacks does not survive the round trip, and
    // then no record can match it.
    if (cp1250ToUtf8(stored) != number)
        return std::nullopt;
    return stored;
}

bool hasStoredNumber(const Record &record, std::string_view stored)
{
    const std::string_view n = record.rawView(numer.offset, numer.capacity);
    const std::string_view e = record.rawView(rozszerzenie.offset, rozszerzenie.capacity);
    // The size test runs first, so the substr calls and the index never go past stored. For
    // example, a number of 1 byte and an extension of 4 need a stored text of 6 bytes, with '/' at
    // index 1.
    return stored.size() == n.size() + 1 + e.size() && stored.substr(0, n.size()) == n && stored[n.size()] == '/' &&
           stored.substr(n.size() + 1) == e;
}

namespace {

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    // An all-blank text is caught by the npos test, so a last non-blank always exists here and the
    // length is at least 1.
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A NIP as typed, compared by its letters and digits alone ("725-100-00-01", "7251000001").
std::string nipKey(std::string_view text)
{
    std::string key;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            key += char(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Keeps of `pool` those `keep` holds for, unless it holds for none.
void prefer(std::vector<Record> &pool, const std::function<bool(const Record &)> &keep)
{
    std::vector<Record> kept;
    std::copy_if(pool.begin(), pool.end(), std::back_inserter(kept), keep);
    // An empty result leaves the pool as it was, so a preference can narrow the candidates but
    // never empty them.
    if (!kept.empty())
        pool = std::move(kept);
}

bool isOriginal(int type)
{
    return type == 1 || type == 4;
}

} // namespace

CorrectedDocument findCorrectedDocument(const InvoiceCard &correction, const std::vector<Record> &records)
{
    CorrectedDocument found;
    const std::optional<std::string> wanted = storedNumberOf(correction.text(nrkorekty));
    if (!wanted)
        return found;
    const std::string own = utf8ToCp1250(correction.text(id));
    std::vector<Record> named;
    // A record whose id bytes equal the correction's own is dropped, so a saved correction never
    // finds itself. An empty own id turns this test off.
    for (const Record &record : records)
        if (correctable(record.byte(kTyp), correction.type) && hasStoredNumber(record, *wanted) &&
            (own.empty() || record.rawView(id.offset, id.capacity) != own))
            named.push_back(record);
    // Missing is the default outcome, so returning found unchanged reports no document.
    if (named.empty())
        return found;

    // Dates are YYYY-MM-DD, so they compare as texts; a correction without a
    // date of the calendar is not held against its documents' dates.
    const std::string dated = trimmed(correction.text(data));
    std::vector<Record> pool;
    // For a correction of 2026-01-05, a document of 2026-01-05 is kept and one of 2026-01-06 is
    // dropped. If the correction's date is not a calendar date, every named record is kept.
    for (const Record &record : named)
        if (!isCalendarDate(dated) || trimmed(record.text(data.offset, data.capacity)) <= dated)
            pool.push_back(record);
    // DatedAfter is reported only when every named document is later, and then all of them are
    // listed, since the pool is empty.
    if (pool.empty()) {
        found.outcome = CorrectedDocument::Outcome::DatedAfter;
        found.candidates = std::move(named);
        return found;
    }
    // Originals are preferred before the buyer, so an original of another buyer wins over an
    // earlier correction for the same buyer.
    prefer(pool, [](const Record &r) { return isOriginal(r.byte(kTyp)); });
    const std::string buyerNip = nipKey(correction.text(invoice::nip));
    const std::string buyerName = trimmed(correction.text(nazwa1));
    // The NIP decides when the correction has one; the name counts only without a NIP, and with
    // neither the pool is not narrowed by buyer.
    if (!buyerNip.empty())
        prefer(pool, [&](const Record &r) { return nipKey(r.text(nip.offset, nip.capacity)) == buyerNip; });
    else if (!buyerName.empty())
        prefer(pool, [&](const Record &r) { return trimmed(r.text(nazwa1.offset, nazwa1.capacity)) == buyerName; });
    // The candidates keep the order of records, which for the path overload is file order.
    if (pool.size() == 1)
        return CorrectedDocument::of(pool.front());
    found.outcome = CorrectedDocument::Outcome::Ambiguous;
    found.candidates = std::move(pool);
    return found;
}

CorrectedDocument findCorrectedDocument(const InvoiceCard &correction, const std::string &registerPath)
{
    std::vector<Record> named;
    if (const std::optional<std::string> wanted = storedNumberOf(correction.text(nrkorekty))) {
        // The lock lives only inside this block; the remaining filters run on the copied records
        // after it is released.
        const RewriteLock reading(registerPath, RewriteLock::Use::Read);
        forEachRecord(registerPath, kRecordSize, [&](int, const Record &record) {
            if (hasStoredNumber(record, *wanted))
                named.push_back(record);
            return true;
        });
    }
    // When the number has no Windows-1250 form the file is never opened, and the empty list gives
    // Missing.
    return findCorrectedDocument(correction, named);
}

std::string describedDocument(const Record &document)
{
    const int type = document.byte(kTyp);
    std::string text = std::string(documentType(type).caption) + " " + recordNumberText(document);
    if (const std::string date = trimmed(document.text(data.offset, data.capacity)); !date.empty())
        text += " z " + date;
    if (const std::string buyer = trimmed(document.text(nazwa1.offset, nazwa1.capacity)); !buyer.empty())
        text += ", " + buyer;
    // An empty gross is shown as 0.00; currency byte 2 is shown as EUR, and any other value as
    // PLN.
    const std::string gross = trimmed(document.text(brutto.offset, brutto.capacity));
    text += ", brutto " + (gross.empty() ? std::string("0.00") : gross) +
            (document.byte(kWaluta) == 2 ? " EUR" : " PLN");
    return text;
}

std::string correctedDocumentProblem(const CorrectedDocument &found, const InvoiceCard &correction)
{
    const std::string named = "„" + trimmed(correction.text(nrkorekty)) + "”";
    const auto list = [&] {
        std::string text;
        for (const Record &candidate : found.candidates)
            text += (text.empty() ? "" : "; ") + describedDocument(candidate);
        return text;
    };
    switch (found.outcome) {
    case CorrectedDocument::Outcome::Found:
        // An empty text is how callers tell that there is no problem.
        return {};
    case CorrectedDocument::Outcome::Missing:
        return "Korygowanego dokumentu " + named + " (nrkorekty) nie ma w rejestrze.";
    case CorrectedDocument::Outcome::Ambiguous:
        return "Numer " + named + " (nrkorekty) ma kilka dokumentów, które korekta może dotyczyć: " + list() +
               ". Nie wiadomo, który z nich jest korygowany.";
    case CorrectedDocument::Outcome::DatedAfter:
        return "Korekta z dnia " + trimmed(correction.text(data)) + " jest wcześniejsza niż dokument " + named +
               ", który koryguje (" + list() + "): korekta nie może poprzedzać korygowanego dokumentu.";
    }
    // Reached only for a value outside the listed outcomes.
    return {};
}

void PodstawTrescKorygowanegoDokumentu(const Record &corrected, InvoiceCard &card)
{
    // Only these eleven fields are copied here, each at its own offset and capacity; the item rows
    // and the stock links follow.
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
    // findCorrectedDocument reads the number from the card, so it is stored there before the
    // search.
    card.text(nrkorekty) = *number;
    CorrectedDocument found;
    try {
        found = findCorrectedDocument(card, registerPath);
    } catch (const IoError &error) {
        dialogs.reportIoError(error);
        return false;
    }
    std::optional<Record> chosen = found.document;
    switch (found.outcome) {
    case CorrectedDocument::Outcome::Found:
        break;
    case CorrectedDocument::Outcome::Missing:
        dialogs.inform(kNoSuchDocumentNotice, "Informacja");
        return false;
    case CorrectedDocument::Outcome::DatedAfter:
        dialogs.inform(correctedDocumentProblem(found, card), "Informacja");
        return false;
    case CorrectedDocument::Outcome::Ambiguous: {
        std::vector<std::string> lines;
        for (const Record &candidate : found.candidates)
            lines.push_back(describedDocument(candidate));
        const auto pick = dialogs.choose(kCorrectedChoiceTitle,
                                         "Numer „" + *number + "” ma kilka dokumentów. Który korygujesz?", lines);
        // A cancelled choice, or an index past the list, ends without copying anything.
        if (!pick || *pick >= found.candidates.size())
            return false;
        chosen = found.candidates[*pick];
        break;
    }
    }
    PodstawTrescKorygowanegoDokumentu(*chosen, card);
    card.text(id).clear();
    return true;
}

} // namespace office::invoice
