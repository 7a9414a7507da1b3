#pragma once

#include "common/fonts.h"
#include "common/program.h"

#include <optional>
#include <string>
#include <vector>

namespace office {

class Dialogs;

// The captions and the place of a program's description panel.
struct DescriptionCaptions {
    std::string openButton;
    std::string heading;
    std::string closeButton;
    std::string printButton;
    int left = 8;
    int top = 8;
    int width = 984;
    int height = 644;
};
DescriptionCaptions descriptionCaptions(Program program);

// The heading of the printed description: the name, in invoicing the code
// (number "/" extension), a blank and the name.
std::string descriptionHeading(Program program, const std::string &code, const std::string &name);

// OPISY/<prefix>_<identifier>.dat under the data directory (prefix as kept by
// the program: "OPISY/opis_pr"). An empty identifier (a record being entered)
// gives the file no record owns, "OPISY/opis_pr_.dat". nullopt for an
// identifier with anything but decimal digits: such a text never forms a path.
std::optional<std::string> descriptionPath(const std::string &dataDirectory, const std::string &prefix,
                                           const std::string &identifier);

// The description of a record without its widgets: it opens the file of the
// identifier on the card, saves the box to it on closing and prints it.
// File errors are reported through the dialogs.
class DescriptionEditor {
public:
    DescriptionEditor(Dialogs &dialogs, CurrentFonts &fonts);

    // The folder holding FONT; empty (the default): the process's current directory.
    void setFontDirectory(std::string directory) { fontDirectory_ = std::move(directory); }

    // Opening: the lines of the description (none when there is no file yet).
    // nullopt when the identifier is refused (with a notice) or the file cannot
    // be read (reported): the panel is not shown then.
    std::optional<std::vector<std::string>> open(const std::string &dataDirectory, const std::string &prefix,
                                                 const std::string &identifier);
    // Closing: the box replaces the file of the identifier opened (created when
    // missing, also for an empty box). False when saving failed (reported): the
    // panel stays open so the text is not lost.
    bool close(const std::vector<std::string> &lines);
    // The file opened last; empty when none.
    const std::string &path() const { return path_; }

    // "Drukuj zawartość okna": the print dialog (for a job of that name), then
    // the heading and the lines.
    void print(const std::string &heading, const std::vector<std::string> &lines,
               const std::string &jobName = "Opis");

private:
    Dialogs &dialogs_;
    CurrentFonts &fonts_;
    std::string fontDirectory_;
    std::string path_;
};

} // namespace office
