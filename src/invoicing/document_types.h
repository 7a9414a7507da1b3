#pragma once

#include <optional>
#include <string>

namespace office::invoice {

// The eight kinds of document the program issues (the record's `typ`).
struct DocumentType {
    int number;             // 1..8
    const char *radio;      // the radio of the type panel: name and caption
    const char *caption;
    const char *heading1;   // the card heading, Label1 and Label28
    const char *heading2;
    const char *hint1;      // the two lines of the hint of "Nowy dokument"
    const char *hint2;
    const char *printTitle; // the title of the printout, followed by the number
};

inline constexpr int kPriceOffer = 8;

bool isDocumentType(int type);
// The description of a type 1..8; type 1 for anything else.
const DocumentType &documentType(int type);

// Corrective documents (2, 5) name the document they correct.
inline bool isCorrection(int type) { return type == 2 || type == 5; }
// Types 1..7 have a running number and an extension; a price offer has neither.
inline bool isNumbered(int type) { return type >= 1 && type <= 7; }

// The heading the card shows at start-up: the type setting's, except that
// setting 7 shows the second line as the program always showed it then.
std::string startUpHeading2(int type);

// The notice for a document of the register whose `typ` is outside 1..8; empty
// for a document of a known type.
std::string unknownTypeNotice(int type, int recordNumber);

} // namespace office::invoice
