#pragma once

#include "common/fonts.h"
#include "common/program.h"

#include <string>
#include <vector>

namespace office {

class Dialogs;

// What an opener gives the text window before showing it.
struct TextWindowRequest {
    enum Mode { View = 1, Edit = 2 };
    std::string file; // relative to the data directory ("POMOC/faktura.dat"); empty at program start
    int mode = View;  // View: typing is not saved; Edit: "Powrót" saves the box
    std::string title;
};

// "Pomoc" of each program.
TextWindowRequest helpRequest(Program program);
// "Informacja o dokumentach" of the stock program.
TextWindowRequest documentsInfoRequest();
// "Edytor form płatności" of the invoicing program.
TextWindowRequest paymentFormsRequest();

// The text window without its widgets: which file it shows, the network check
// made at every preparation, loading (a missing file is created empty), saving
// in edit mode, printing. File errors are reported through the dialogs.
class TextWindowLogic {
public:
    // startDirectory: where the data directory is resolved from.
    TextWindowLogic(Dialogs &dialogs, CurrentFonts &fonts, std::string startDirectory);

    // The folder holding FONT; empty (the default): the process's current directory.
    void setFontDirectory(std::string directory) { fontDirectory_ = std::move(directory); }

    enum class Prepared { Shown, Empty, EndProgram };
    // Preparing the window for a request: caption, data directory and network
    // check (EndProgram: the program must end now), the print font for the box,
    // the file created when missing and its lines loaded. Empty: nothing loaded
    // (no file asked for, or a file error that was reported).
    Prepared prepare(const TextWindowRequest &request);

    const std::string &caption() const { return request_.title; }
    const TextWindowRequest &request() const { return request_; }
    const std::vector<std::string> &lines() const { return lines_; }
    // The font of the box: the current values after the print font was read.
    const FontSetting &boxFont() const { return fonts_.font; }
    // The full path of the file shown; empty when none.
    const std::string &path() const { return path_; }

    // "Powrót": in edit mode the box replaces the file. False when saving failed
    // (reported); the window then stays open so the text is not lost.
    bool close(const std::vector<std::string> &boxLines);

    // "Drukuj": the print dialog, then the heading and the lines of the box.
    void print(const std::vector<std::string> &boxLines);

private:
    Dialogs &dialogs_;
    CurrentFonts &fonts_;
    std::string startDirectory_;
    std::string fontDirectory_;
    TextWindowRequest request_;
    std::string path_;
    std::vector<std::string> lines_;
    bool loaded_ = false;
};

} // namespace office
