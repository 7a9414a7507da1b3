#pragma once

#include "platform/launcher.h"

namespace office {

// Starts programs with QProcess::startDetached and an argument list. A program
// of the old system is mapped to what stands for it on this desktop (the text
// editor for notepad.exe, the calculator for calc.exe); any other is looked
// for next to the running program, then on the PATH.
class QtLauncher : public Launcher {
public:
    bool start(const std::string &program, const std::vector<std::string> &arguments = {}) override;
    bool startIn(const std::string &folder, const std::string &program,
                 const std::vector<std::string> &arguments) override;
    bool startWithin(const std::string &workingDirectory, const std::string &executable,
                     const std::vector<std::string> &arguments) override;
};

} // namespace office
