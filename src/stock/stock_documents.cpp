/*
 * Keeps the four kinds of stock document being collected in memory, their number counters on disk,
 * and the movement that adds a row to one of them. moveOnCard checks the typed quantity, the issue
 * control and the free rows, lets the card move, and only then adds the row to the PendingDocument
 * of its kind. The counters are one 32-byte record each; they are read, advanced and rewritten
 * under a lock when a document is printed.
 */
#include "stock/stock_documents.h"

#include "browser/list_printouts.h"
#include "common/files.h"
#include "common/file_lock.h"
#include "common/io_error.h"
#include "common/record_file.h"
#include "common/dialogs.h"
#include "stock/warehouse_files.h"

#include <algorithm>

namespace office::stock {

std::string documentSymbol(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::PZ: return "PZ";
    case DocumentKind::WZ: return "WZ";
    case DocumentKind::PW: return "PW";
    // RW breaks out to the final return, which also answers for any value outside the four
    // enumerators.
    case DocumentKind::RW: break;
    }
    return "RW";
}

bool isReceipt(DocumentKind kind)
{
    return kind == DocumentKind::PZ || kind == DocumentKind::PW;
}

bool PendingDocument::add(const DocumentRow &row)
{
    // Rows are freed only through clear, so the first free row always follows the last one added.
    const auto free = std::find_if(rows_.begin(), rows_.end(), [](const DocumentRow &r) { return r.free(); });
    if (free == rows_.end())
        return false;
    for (int c = 0; c < DocumentRow::kColumns; ++c)
        free->cells[std::size_t(c)] = firstCharacters(row.cells[std::size_t(c)], kCellCapacity);
    return true;
}

bool PendingDocument::full() const
{
    return std::none_of(rows_.begin(), rows_.end(), [](const DocumentRow &r) { return r.free(); });
}

bool PendingDocument::empty() const
{
    return std::all_of(rows_.begin(), rows_.end(), [](const DocumentRow &r) { return r.free(); });
}

void PendingDocument::clear()
{
    rows_.assign(kRows, DocumentRow{});
}

void PendingDocuments::clear()
{
    for (auto &document : documents_)
        document.clear();
}

std::vector<DocumentKind> PendingDocuments::unprinted() const
{
    std::vector<DocumentKind> kinds;
    for (const DocumentKind kind : kDocumentKinds)
        if (!(*this)[kind].empty())
            kinds.push_back(kind);
    return kinds;
}

std::string unprintedDocumentsQuestion(const PendingDocuments &documents)
{
    const auto kinds = documents.unprinted();
    if (kinds.empty())
        return {};
    std::string list;
    for (const DocumentKind kind : kinds)
        list += (list.empty() ? "" : ", ") + documentSymbol(kind);
    // PZ and RW pending give "Dokumenty PZ, RW nie zostały wydrukowane…"; PZ alone takes the
    // singular text.
    return kinds.size() == 1
               ? "Dokument " + list + " nie został wydrukowany.\rJego pozycje zostaną utracone. Kontynuować ?"
               : "Dokumenty " + list + " nie zostały wydrukowane.\rIch pozycje zostaną utracone. Kontynuować ?";
}

std::string documentCounterPath(const std::string &dataDirectory, DocumentKind kind)
{
    std::string name = documentSymbol(kind);
    // Lower-cases the symbol letter by letter, "PZ" to "pz"; the symbols hold only capitals.
    std::transform(name.begin(), name.end(), name.begin(), [](char c) { return char(c - 'A' + 'a'); });
    return joinPath(dataDirectory, documentCounterFile(name));
}

void ensureDocumentCounters(const std::string &dataDirectory)
{
    Record first(DocumentNumber::kSize);
    // An existing counter is left as it is; only a missing file gets this record.
    first.setText(0, DocumentNumber::kNumberCapacity, "1");
    for (const DocumentKind kind : kDocumentKinds)
        createRecordFileIfMissing(documentCounterPath(dataDirectory, kind), first);
}

namespace {

// The number fills bytes 0 to 9, one byte is skipped, and the extension fills bytes 11 to 30,
// within the 32-byte record.
constexpr std::size_t kExtensionOffset = DocumentNumber::kNumberCapacity + 1;

DocumentNumber numberIn(const Record &r)
{
    return {r.text(0, DocumentNumber::kNumberCapacity), r.text(kExtensionOffset, DocumentNumber::kExtensionCapacity)};
}

void putNumber(Record &r, const DocumentNumber &number)
{
    r.setText(0, DocumentNumber::kNumberCapacity, number.number);
    r.setText(kExtensionOffset, DocumentNumber::kExtensionCapacity, number.extension);
}

} // namespace

DocumentNumber takeDocumentNumber(const std::string &path)
{
    DocumentNumber taken;
    // For a counter holding "41", the record gets "42" and "42" is returned with the extension
    // unchanged.
    changeLockedRecord(path, DocumentNumber::kSize, [&](Record &r) {
        taken = numberIn(r);
        const std::int64_t last = readInteger(taken.number);
        // Cut to its ten characters, a longer number would start the count again.
        constexpr std::int64_t kLargest = 9'999'999'999;
        // The throw comes before putNumber, so the record is not advanced.
        if (last >= kLargest)
            throw IoError(path, "numeracja dokumentu",
                          "następny numer nie mieści się w pliku numeracji; zapisz nowy numer przyciskiem "
                          "Zapisz parametry");
        taken.number = std::to_string(last + 1);
        putNumber(r, taken);
    });
    return taken;
}

DocumentNumber nextDocumentNumber(const std::string &path)
{
    // Reads record 0 without the lock and writes nothing back.
    DocumentNumber next = numberIn(readRecordAt(path, DocumentNumber::kSize, 0));
    next.number = std::to_string(readInteger(next.number) + 1);
    return next;
}

void storeDocumentNumber(const std::string &path, const DocumentNumber &number)
{
    changeLockedRecord(path, DocumentNumber::kSize, [&](Record &r) { putNumber(r, number); });
}

Amount quantityAsShown(std::string_view text)
{
    // Parsing, formatting and parsing again rounds the value the way the card prints it, so sums
    // agree with the printed figures.
    return numberValue(formatNumber(numberValue(text, NumberForm::WithExponent), 0));
}

MovementOutcome moveOnCard(DocumentKind kind, MovementCard &card, bool issueControl, PendingDocument &document,
                          Dialogs &dialogs, const std::string &today)
{
    // A text that is no number moves nothing and stays in "Ile ?" for correcting.
    const std::optional<Amount> typed = fieldNumber(card.movedQuantity(), NumberForm::WithExponent);
    if (!typed) {
        dialogs.inform(unreadableNumberNotice("Ile ?", card.movedQuantity()), "Informacja");
        return MovementOutcome::Refused;
    }
    // What is printed is what moves, so receipts and issues of one quantity
    // cancel out exactly.
    const Amount moved = numberValue(formatNumber(*typed, 0));
    const Amount quantity = numberValue(card.quantity(), NumberForm::WithExponent);
    // The issue control applies to WZ and RW only: with it on, an "Ile ?" of 2.5 against a
    // quantity of 2 stops here, and the card is not changed.
    if (!isReceipt(kind) && issueControl && moved > quantity) {
        dialogs.inform(kAboveStockNotice, "Informacja");
        return MovementOutcome::AboveStock;
    }
    // The full check comes before the card moves, so the later add cannot fail for want of a free
    // row.
    if (document.full()) {
        dialogs.inform("Dokument " + documentSymbol(kind) + " ma już " + std::to_string(PendingDocument::kRows) +
                           " pozycji.\rWydrukuj go z menu Dokumenty i ponów operację. Stan towaru nie został "
                           "zmieniony.",
                       "Informacja");
        return MovementOutcome::DocumentFull;
    }
    // The row shows the card's texts as they were typed, before the computation
    // rewrites them; it is added only once the movement went through.
    DocumentRow row;
    row.cells[DocumentRow::Name] = card.name();
    row.cells[DocumentRow::Pkwiu] = card.pkwiu();
    row.cells[DocumentRow::Price] = card.price();
    row.cells[DocumentRow::Vat] = card.vat();
    row.cells[DocumentRow::Quantity] = formatNumber(moved, 10);
    // Issues pass the quantity negated; a refusal leaves the card as it was and no row is added.
    if (const std::string refusal = card.move(isReceipt(kind) ? moved : -moved, today); !refusal.empty()) {
        dialogs.inform(refusal, "Informacja");
        return MovementOutcome::Refused;
    }
    document.add(row);
    card.clearMovedQuantity();
    return MovementOutcome::Moved;
}

} // namespace office::stock
