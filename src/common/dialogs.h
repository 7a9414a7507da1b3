#pragma once

#include "common/fonts.h"
#include "common/print_canvas.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace office {

class IoError;

struct FileDialogRequest {
    std::string title;
    std::string filter;           // "Pliki profilów|*.pro"
    std::string defaultExtension; // "pro"
    std::string startFolder;      // full path
};

// Every question, notice and dialog a window shows goes through this interface:
// one Qt implementation for the programs, one scripted for the tests.
// Texts are UTF-8; "\r" in a message is a line break.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A Yes/No question; true for Yes.
    virtual bool ask(const std::string &text, const std::string &title = "Pytanie") = 0;
    // A notice with an OK button.
    virtual void inform(const std::string &text, const std::string &title = "Informacja") = 0;
    // A single value; nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string &title, const std::string &prompt,
                                             const std::string &value) = 0;
    // One of a short list of lines, by its index; nullopt when cancelled.
    virtual std::optional<std::size_t> choose(const std::string &title, const std::string &prompt,
                                              const std::vector<std::string> &lines) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest &request) = 0;
    // Asks before overwriting an existing file.
    virtual std::optional<std::string> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<FontSetting> chooseFont(const FontSetting &preset) = 0;
    // The report of a failed file operation: what failed, on which file and why.
    virtual void reportIoError(const IoError &error) = 0;
    // The print dialog: where to print (a printer or a PDF file). Returns the
    // canvas of the chosen printer, its job not begun yet; nullptr when cancelled.
    virtual std::unique_ptr<PrintCanvas> beginPrint(const std::string &jobName) = 0;
    // The print preview: `draw` lays the printout on the preview's canvas, which
    // stands for one output (its jobs follow one another on new pages), as often
    // as the preview needs it. True when the user asked to print from there.
    virtual bool preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw) = 0;

    // A folder to write into; nullopt when cancelled.
    virtual std::optional<std::string> chooseFolder(const std::string &title, const std::string &startFolder) = 0;

    // Long work shown while it runs, with a button to stop it.
    class Progress {
    public:
        virtual ~Progress() = default;
        // Shows `done` of `total`; false once the user has asked to stop.
        virtual bool advance(int done, int total) = 0;
    };
    // Shown until the returned object goes.
    virtual std::unique_ptr<Progress> showProgress(const std::string &title, const std::string &text) = 0;

    // The notice for an operation that only the boss may use.
    void denyToOrdinaryUser() { inform(kBossOnlyNotice, "Informacja"); }

    static constexpr const char *kBossOnlyNotice =
        "Nie masz uprawnień do tej operacji. Jest ona dostępna jedynie z poziomu Szefa.";
};

} // namespace office
