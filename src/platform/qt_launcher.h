#pragma once

#include "platform/launcher.h"

namespace office {

// Starts programs with QProcess::startDetached and an argument list. The
// suite names the helpers it starts by fixed names (notepad.exe for the text
// editor, calc.exe for the calculator); each becomes what does that job on
// this desktop. Any other program is looked for next to the running program,
// then on the PATH.
class QtLauncher : public Launcher {
public:
    bool start(const std::string &program, const std::vector<std::string> &arguments = {}) override;
    bool startIn(const std::string &folder, const std::string &program,
                 const std::vector<std::string> &arguments) override;
    bool startWithin(const std::string &workingDirectory, const std::string &executable,
                     const std::vector<std::string> &arguments) override;
};

} // namespace office
