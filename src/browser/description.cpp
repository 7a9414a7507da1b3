/*
 * Gives each program its description panel's captions and placement, builds the printed heading
 * and the description file's path, and carries one record's description through open, close and
 * print. `open` clears `path_` and sets it again only after a refused-or-read check succeeds, so
 * `close` writes only to the file the last successful `open` chose, and does nothing after a
 * failed one. Every `IoError` from reading, saving or printing is caught and reported through the
 * dialogs instead of leaving these methods.
 */
#include "browser/description.h"

#include "common/data_files.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/record_lock.h"
#include "common/text_file.h"
#include "common/dialogs.h"

namespace office {

DescriptionCaptions descriptionCaptions(Program program)
{
    // Stock breaks out of the switch, so it shares the return after it with any program value no
    // case names.
    switch (program) {
    case Program::Invoicing:
        return {"Opis dokumentu", "Opis dokumentu", "Powrót", "Drukuj zawartość okna", 8, 8, 984, 645};
    case Program::Producers:
    case Program::Clients:
        return {"Opis firmy", "Opis firmy", "Zamknij okno opisu", "Drukuj zawartość okna", 8, 8, 984, 644};
    case Program::Stock:
        break;
    }
    return {"Opis towaru", "Opis towaru", "Zamknij okno opisu", "Drukuj zawartość okna", 8, 4, 986, 648};
}

std::string descriptionHeading(Program program, const std::string &code, const std::string &name)
{
    if (program == Program::Invoicing)
        return code + " " + name;
    return name;
}

std::optional<std::string> descriptionPath(const std::string &dataDirectory, const std::string &prefix,
                                           const std::string &identifier)
{
    // Only a non-empty identifier is checked, so a record still being entered gets a path too.
    if (!identifier.empty() && !isSafeIdentifier(identifier))
        return std::nullopt;
    return joinPath(dataDirectory, descriptionFileOf(prefix, identifier));
}

DescriptionEditor::DescriptionEditor(Dialogs &dialogs, CurrentFonts &fonts)
    : dialogs_(dialogs), fonts_(fonts)
{
}

std::optional<std::vector<std::string>> DescriptionEditor::open(const std::string &dataDirectory,
                                                                const std::string &prefix,
                                                                const std::string &identifier)
{
    // Cleared first so a refused or failed opening leaves no earlier file for `close` to
    // overwrite.
    path_.clear();
    const auto path = descriptionPath(dataDirectory, prefix, identifier);
    if (!path) {
        dialogs_.inform("Wpis ma niepoprawny identyfikator \"" + identifier +
                            "\" (dozwolone są tylko cyfry).\rOpisu nie można otworzyć.",
                        "Informacja");
        return std::nullopt;
    }
    std::vector<std::string> lines;
    try {
        // A missing file is no error: `lines` stays empty and `path_` is still set, so closing
        // creates the file.
        if (fileExists(*path))
            lines = loadLines(*path);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return std::nullopt;
    }
    path_ = *path;
    return lines;
}

bool DescriptionEditor::close(const std::vector<std::string> &lines)
{
    // With nothing opened, closing writes nothing and reports success, so the panel can close.
    if (path_.empty())
        return true;
    try {
        saveLines(path_, lines);
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
        return false;
    }
    return true;
}

void DescriptionEditor::print(const std::string &heading, const std::vector<std::string> &lines,
                              const std::string &jobName)
{
    auto canvas = dialogs_.beginPrint(jobName);
    // No canvas from the print dialog means nothing is printed and nothing reported.
    if (!canvas)
        return;
    try {
        startPrintout(*canvas, fonts_, printFontPath(fontDirectory_), &dialogs_);
        printTextPages(*canvas, fonts_, heading, lines);
        // The job is ended only when both printing steps succeeded; an `IoError` from either skips
        // this and is reported.
        canvas->endJob();
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    }
}

} // namespace office
