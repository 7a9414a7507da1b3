#pragma once

#include <string>
#include <vector>

namespace office {

// A program to start and its arguments, never through a shell.
struct Command {
    std::string program;
    std::vector<std::string> arguments;
    bool operator==(const Command &) const = default;
};

// A bare program name that may be looked up on the PATH: no folder, no blank,
// no character a shell would treat specially.
bool isPlainProgramName(const std::string &name);

// The commands that stand on Linux for a program of the old system, in the
// order to try them; the first one found on the PATH is started.
// - "notepad.exe": the user's $VISUAL and $EDITOR when each is a plain program
//   name of an editor that opens its own window, then the desktop editors, then
//   (only with a file to open) xdg-open on the file;
// - "calc.exe": the desktop calculators;
// - any other program: itself with its arguments.
std::vector<Command> commandsFor(const std::string &program, const std::vector<std::string> &arguments,
                                 const std::string &visual, const std::string &editor);

} // namespace office
