#pragma once

#include <string>
#include <vector>

namespace office {

// Starts another program in its own window without waiting for it. The
// arguments go to the program as they are: no shell ever reads them.
class Launcher {
public:
    virtual ~Launcher() = default;
    // program: the fixed name the suite knows a helper by ("notepad.exe",
    // "calc.exe", "salesbook.exe"); the implementation finds what does that
    // job on this desktop.
    // True when something was started.
    virtual bool start(const std::string &program, const std::vector<std::string> &arguments = {}) = 0;
    // A companion program installed in `folder` (under its name, or here under
    // its name without ".exe"), started there with the folder as its working
    // directory. True when something was started.
    virtual bool startIn(const std::string &folder, const std::string &program,
                         const std::vector<std::string> &arguments) = 0;
    // A program given by its full path, started with `workingDirectory` as its
    // current directory. True when it was started.
    virtual bool startWithin(const std::string &workingDirectory, const std::string &executable,
                             const std::vector<std::string> &arguments) = 0;
};

constexpr const char *kNoTextEditorNotice =
    "Nie znaleziono edytora tekstu.\rZainstaluj edytor tekstu (na przykład gedit, Kate, Mousepad lub "
    "FeatherPad) albo wskaż go jako domyślny program do plików tekstowych.";

// A launcher for tests: records what it was asked to start and starts nothing.
class RecordingLauncher : public Launcher {
public:
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
        std::string folder; // startIn() and startWithin() only
    };
    std::vector<Started> started;
    // What start() answers: false plays a desktop that has none of the programs.
    bool found = true;

    bool start(const std::string &program, const std::vector<std::string> &arguments = {}) override
    {
        started.push_back({program, arguments, {}});
        return found;
    }
    bool startIn(const std::string &folder, const std::string &program,
                 const std::vector<std::string> &arguments) override
    {
        started.push_back({program, arguments, folder});
        return found;
    }
    bool startWithin(const std::string &workingDirectory, const std::string &executable,
                     const std::vector<std::string> &arguments) override
    {
        started.push_back({executable, arguments, workingDirectory});
        return found;
    }
};

} // namespace office
