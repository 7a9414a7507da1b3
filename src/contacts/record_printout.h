#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"
#include "contacts/contact_card.h"

#include <string>
#include <vector>

namespace office {
class Dialogs;
}

namespace office::contact {

// One section of a firm's record as printed: its heading and its value lines.
struct RecordSection {
    std::string heading;
    std::vector<std::string> values;
};

// The six sections of the record from the card's current texts (unsaved edits included).
std::vector<RecordSection> recordSections(const ContactCard &card);

// "Na drukarce" on a canvas whose job has not begun: the print font read from
// `fontPath`, a portrait page, the two name lines in bold at (5, 10) and
// (5, 20), then each section's heading in bold and its values in normal weight
// at x 5, from y 45 on, 5 units a line and 5 more between sections. Throws
// IoError (the font file).
void printRecord(PrintCanvas &canvas, CurrentFonts &fonts, const std::string &fontPath, const ContactCard &card,
                 Dialogs *notices = nullptr);

// "Do pliku": the two name lines, an empty line, then each section's heading
// and values with an empty line between sections; Windows-1250, each line
// ended by CR LF.
std::string recordTextFile(const ContactCard &card);

} // namespace office::contact
