#pragma once

#include "common/recording_canvas.h"
#include "common/dialogs.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace office {

// Dialogs for tests: answers come from queues filled beforehand, in order, and
// everything shown is recorded. An unexpected question is answered No (and
// recorded), so a test that forgot an answer fails on its checks, not by hanging.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string kind; // "ask", "inform", "input", "choose" (text: prompt and lines, "\n" apart), "open", "save", "font", "error", "print",
                          // "preview", "folder", "progress"
        std::string title;
        std::string text;
    };

    std::deque<bool> answers;
    std::deque<std::optional<std::string>> inputs;
    // Answers of the list choice, by index; with none queued it is cancelled.
    std::deque<std::optional<std::size_t>> choices;
    std::deque<std::optional<std::string>> files;
    std::deque<std::optional<FontSetting>> fonts;
    // Print dialog answers: true prints on a recording canvas, false cancels;
    // with none queued the dialog is cancelled.
    std::deque<bool> prints;
    // Preview answers: true asks to print from the preview; none queued closes it.
    std::deque<bool> previews;
    // The logs of the printouts made, previews included, in order.
    std::vector<std::shared_ptr<PrintLog>> printouts;
    // Folder dialog answers; with none queued the dialog is cancelled.
    std::deque<std::optional<std::string>> folders;
    // A progress display asks to stop once this many steps are done; never when negative.
    int stopProgressAt = -1;
    // Every (done, total) a progress display showed, in order.
    std::vector<std::pair<int, int>> progressSteps;
    std::vector<Shown> shown;
    std::vector<FileDialogRequest> fileRequests;
    // Called while each dialog is up, for checks of what holds at that moment.
    std::function<void(const Shown &)> whileShown;

    bool ask(const std::string &text, const std::string &title) override;
    void inform(const std::string &text, const std::string &title) override;
    std::optional<std::string> input(const std::string &title, const std::string &prompt,
                                     const std::string &value) override;
    std::optional<std::size_t> choose(const std::string &title, const std::string &prompt,
                                      const std::vector<std::string> &lines) override;
    std::optional<std::string> openFile(const FileDialogRequest &request) override;
    std::optional<std::string> saveFile(const FileDialogRequest &request) override;
    std::optional<FontSetting> chooseFont(const FontSetting &preset) override;
    void reportIoError(const IoError &error) override;
    std::unique_ptr<PrintCanvas> beginPrint(const std::string &jobName) override;
    // Draws once on a recording canvas that stands for one output.
    bool preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw) override;
    std::optional<std::string> chooseFolder(const std::string &title, const std::string &startFolder) override;
    std::unique_ptr<Progress> showProgress(const std::string &title, const std::string &text) override;

    // Texts shown of one kind, in order.
    std::vector<std::string> texts(const std::string &kind) const;
    int errorCount() const { return int(texts("error").size()); }

private:
    void note(Shown dialog);
};

} // namespace office
