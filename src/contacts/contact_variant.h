#pragma once

#include "browser/main_session.h"
#include "common/program.h"

#include <string>

namespace office::contact {

// What differs between the two builds of the contact base. The record layout,
// the list, the icons and everything else are the same in both.
struct Variant {
    Program program;
    ProgramFiles files;             // main file, list copy, category names, counter, descriptions, font
    const char *captionLocal;       // main window caption, data directory mode 1
    const char *captionNetwork;     // mode 2
    const char *heading;            // the card's heading
    const char *lockExtension;      // KOSZ/<id> + this
    const char *companionExtension; // file argument of the companion programs: <id> + this
    bool documentsMenuNeedsId;      // menu "Dokumenty" enabled only while the card's id is not empty
    bool idGreyed;                  // edit `id`: read-only in both; disabled (greyed) or not
    bool modificationDateEditable;  // edit `datamodyfikacji`: editable or disabled
};

const Variant &variant(Program program);

// The 100 ms timer's rule for the menu "Dokumenty".
bool documentsMenuEnabled(const Variant &variant, const std::string &cardIdentifier);

// The contact program's part of the shared start-up and lifecycle: its list table,
// the new main file's one record and the modification date stamped at each save.
ProgramSetup programSetup(Program program);

} // namespace office::contact
