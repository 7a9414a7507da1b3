/*
 * Keeps the document panel's state between calls: the kind served, an optional reservation
 * fulfilment and the last number. open and openFulfilment set the kind and the fulfilment that
 * print acts on later. A printed fulfilment is finished and dropped; otherwise, the kind's pending
 * document is cleared. storeParameters and print both update last_, which openFulfilment shows.
 */
#include "stock/document_desk.h"

#include "browser/list_printouts.h"
#include "common/io_error.h"
#include "common/dialogs.h"
#include "stock/stock_document_printout.h"

namespace office::stock {

std::string documentHeading(DocumentKind kind)
{
    return "Dokument " + documentSymbol(kind);
}

DocumentDesk::Opened DocumentDesk::open(DocumentKind kind, const std::string &today)
{
    kind_ = kind;
    // Dropping a fulfilment left from before makes a later print clear the pending document
    // instead of finishing a reservation.
    fulfilment_.reset();
    return {documentHeading(kind), today, {}, {}, pending_[kind].rows()};
}

DocumentDesk::Opened DocumentDesk::openFulfilment(const Reservations::Fulfilment &fulfilment, const DocumentRow &item,
                                                  const std::string &today)
{
    kind_ = DocumentKind::WZ;
    fulfilment_ = fulfilment;
    // The grid is kRows empty rows. The item goes in the first row, with its quantity replaced by
    // the fulfilled quantity.
    Opened opened{documentHeading(kind_), today, last_.number, last_.extension,
                  std::vector<DocumentRow>(PendingDocument::kRows)};
    opened.grid[0] = item;
    opened.grid[0].cells[DocumentRow::Quantity] = fulfilment.quantity;
    return opened;
}

std::optional<DocumentNumber> DocumentDesk::print(const std::vector<DocumentRow> &grid, const std::string &date)
{
    const auto number = runStockDocumentPrintout(dialogs_, fonts_, fontPath_, dataDirectory_, kind_, date, grid);
    // On cancel or failure, last_, the pending document and the fulfilment stay as they were.
    if (!number)
        return std::nullopt;
    last_ = *number;
    if (fulfilment_) {
        finishFulfilment(dialogs_, *fulfilment_);
        fulfilment_.reset();
    } else {
        pending_[kind_].clear();
    }
    return number;
}

bool DocumentDesk::storeParameters(bool boss, const DocumentNumber &number)
{
    if (!boss) {
        dialogs_.denyToOrdinaryUser();
        return false;
    }
    try {
        // The counter is written first, so a failed write leaves last_ unchanged.
        storeDocumentNumber(documentCounterPath(dataDirectory_, kind_), number);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    // last_ keeps the typed values cut by firstCharacters to the field capacities, which is what a
    // later openFulfilment shows.
    last_ = {firstCharacters(number.number, DocumentNumber::kNumberCapacity),
             firstCharacters(number.extension, DocumentNumber::kExtensionCapacity)};
    return true;
}

} // namespace office::stock
