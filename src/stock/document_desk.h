#pragma once

#include "common/fonts.h"
#include "stock/reservations.h"
#include "stock/stock_documents.h"

#include <optional>
#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::stock {

// The document panel without its widgets: which document it serves, the four
// pending documents, printing and storing the numbering.
class DocumentDesk {
public:
    DocumentDesk(Dialogs &dialogs, CurrentFonts &fonts) : dialogs_(dialogs), fonts_(fonts) {}

    // The data directory and the print font file (FONT/font_kwedo_2007.dat).
    void setFiles(std::string dataDirectory, std::string fontPath)
    {
        dataDirectory_ = std::move(dataDirectory);
        fontPath_ = std::move(fontPath);
    }

    PendingDocuments &pending() { return pending_; }
    const PendingDocuments &pending() const { return pending_; }

    // What the panel shows when it opens.
    struct Opened {
        std::string heading; // "Dokument PZ"
        std::string date;
        std::string number;
        std::string extension;
        std::vector<DocumentRow> grid; // 200 rows
    };
    // From the menu "Dokumenty": the kind's pending document, no number shown.
    Opened open(DocumentKind kind, const std::string &today);
    // For a fulfilled reservation: a WZ of that item alone, apart from the
    // pending WZ, with the number last read or written in this run.
    Opened openFulfilment(const Reservations::Fulfilment &fulfilment, const DocumentRow &item,
                          const std::string &today);
    DocumentKind kind() const { return kind_; }
    bool servesFulfilment() const { return fulfilment_.has_value(); }
    // "Powrót": a fulfilment not printed leaves its reservation in place.
    void back() { fulfilment_.reset(); }

    // "Drukuj dokument" with the grid as the user left it: the document with the
    // next number of its kind. Printed, the pending document of the kind is
    // emptied, or for a fulfilment its reservation row; the pending WZ stays.
    // The number printed; nullopt when cancelled or failed (nothing changed).
    std::optional<DocumentNumber> print(const std::vector<DocumentRow> &grid, const std::string &date);

    // "Zapisz parametry": the boss stores the number and extension typed; the
    // next document of the kind bears that number plus 1. False when refused or failed.
    bool storeParameters(bool boss, const DocumentNumber &number);

private:
    Dialogs &dialogs_;
    CurrentFonts &fonts_;
    std::string dataDirectory_;
    std::string fontPath_;
    PendingDocuments pending_;
    DocumentKind kind_ = DocumentKind::PZ;
    std::optional<Reservations::Fulfilment> fulfilment_;
    DocumentNumber last_;
};

// "Dokument PZ", the heading of the panel.
std::string documentHeading(DocumentKind kind);

} // namespace office::stock
