#include "platform/scripted_dialogs.h"

#include "common/io_error.h"

namespace office {

bool ScriptedDialogs::ask(const std::string &text, const std::string &title)
{
    // The question is recorded before the queue is checked, so a question with no answer queued
    // still appears in shown.
    note({"ask", title, text});
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::inform(const std::string &text, const std::string &title)
{
    note({"inform", title, text});
}

namespace {

// The next answer of a queue; none when the test queued nothing more.
template <typename T>
std::optional<T> takeNext(std::deque<std::optional<T>> &queue)
{
    if (queue.empty())
        return std::nullopt;
    // A queued element may itself be nullopt, which stands for Cancel. It is copied out before
    // pop_front destroys the front.
    auto answer = queue.front();
    queue.pop_front();
    return answer;
}

} // namespace

std::optional<std::string> ScriptedDialogs::input(const std::string &title,
                                                  const std::string &prompt, const std::string &)
{
    // The preset value is not used; only the title and the prompt are recorded.
    note({"input", title, prompt});
    return takeNext(inputs);
}

std::optional<std::size_t> ScriptedDialogs::choose(const std::string &title, const std::string &prompt,
                                                   const std::vector<std::string> &lines)
{
    std::string text = prompt;
    // The lines are folded into the recorded text. For example, the prompt "Wybierz" with the
    // lines "a" and "b" is recorded as "Wybierz\na\nb".
    for (const std::string &line : lines)
        text += "\n" + line;
    note({"choose", title, text});
    return takeNext(choices);
}

std::optional<std::string> ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    note({"open", request.title, request.filter});
    // Open and save share one queue of answers and one log of requests, so the answers are used up
    // in call order whichever dialog asks.
    fileRequests.push_back(request);
    return takeNext(files);
}

std::optional<std::string> ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    note({"save", request.title, request.filter});
    fileRequests.push_back(request);
    return takeNext(files);
}

std::optional<FontSetting> ScriptedDialogs::chooseFont(const FontSetting &preset)
{
    note({"font", "", preset.face});
    return takeNext(fonts);
}

void ScriptedDialogs::reportIoError(const IoError &error)
{
    note({"error", "Błąd wejścia/wyjścia", error.what()});
}

std::unique_ptr<PrintCanvas> ScriptedDialogs::beginPrint(const std::string &jobName)
{
    note({"print", "", jobName});
    // A false at the front is popped just like a true. An empty queue cancels without popping
    // anything.
    const bool print = !prints.empty() && prints.front();
    if (!prints.empty())
        prints.pop_front();
    if (!print)
        return nullptr;
    // The log is shared by the canvas and printouts, so a test can read what was drawn after the
    // canvas has been destroyed.
    auto log = std::make_shared<PrintLog>();
    log->jobName = jobName;
    printouts.push_back(log);
    return std::make_unique<RecordingCanvas>(log);
}

bool ScriptedDialogs::preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw)
{
    note({"preview", "", jobName});
    auto log = std::make_shared<PrintLog>();
    log->jobName = jobName;
    printouts.push_back(log);
    RecordingCanvas canvas(log, {600, 600, 4960, 7015}, false);
    // The drawing runs before any answer is looked at, so a preview is always drawn and logged,
    // even when no answer is queued.
    draw(canvas);
    if (previews.empty())
        return false;
    const bool print = previews.front();
    previews.pop_front();
    return print;
}

std::vector<std::string> ScriptedDialogs::texts(const std::string &kind) const
{
    std::vector<std::string> result;
    for (const auto &s : shown)
        if (s.kind == kind)
            result.push_back(s.text);
    return result;
}

void ScriptedDialogs::note(Shown dialog)
{
    shown.push_back(std::move(dialog));
    // The callback gets a reference into shown, which is valid only during the call, because a
    // later push_back may reallocate the vector.
    if (whileShown)
        whileShown(shown.back());
}

std::optional<std::string> ScriptedDialogs::chooseFolder(const std::string &title, const std::string &startFolder)
{
    note({"folder", title, startFolder});
    return takeNext(folders);
}

namespace {

class ScriptedProgress : public Dialogs::Progress {
public:
    explicit ScriptedProgress(ScriptedDialogs &dialogs) : dialogs_(dialogs) {}
    bool advance(int done, int total) override
    {
        dialogs_.progressSteps.emplace_back(done, total);
        // Every step is recorded, including the one that stops. With stopProgressAt 3,
        // advance(2,10) returns true and advance(3,10) returns false.
        return dialogs_.stopProgressAt < 0 || done < dialogs_.stopProgressAt;
    }

private:
    // The progress object keeps a reference to the dialogs, so it must not outlive them.
    ScriptedDialogs &dialogs_;
};

} // namespace

std::unique_ptr<Dialogs::Progress> ScriptedDialogs::showProgress(const std::string &title, const std::string &text)
{
    note({"progress", title, text});
    return std::make_unique<ScriptedProgress>(*this);
}

} // namespace office
