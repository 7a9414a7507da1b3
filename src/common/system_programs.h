#pragma once

#include <optional>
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

// "mailto:" and the address (UTF-8) with every byte but letters, digits,
// "-._~" and "@" percent-encoded.
std::string mailtoLink(const std::string &address);

// True for the name the suite gives the text editor ("notepad.exe").
bool isTextEditor(const std::string &program);

// The commands that do the job of a helper the suite names by a fixed name, in
// the order to try them; the first one found on the PATH is started.
// - "notepad.exe": the desktop's own text editor (`desktopEditor`, the default
//   application for text/plain, when there is one), the user's $VISUAL and
//   $EDITOR when each is a plain program name of an editor that opens its own
//   window, then the text editors of the common desktops, then (only with a
//   file to open) xdg-open on the file;
// - "calc.exe": the desktop calculators;
// - "mailer.exe" with an address: the desktop's mail handler (xdg-email, then
//   xdg-open) on the address as a mailto: link;
// - any other program: itself with its arguments, then, for a name ending in
//   ".exe", the same name without it.
std::vector<Command> commandsFor(const std::string &program, const std::vector<std::string> &arguments,
                                 const std::string &visual, const std::string &editor,
                                 const std::optional<Command> &desktopEditor = std::nullopt);

// "regview.exe" without its extension ("regview"); other names as they are.
std::string withoutExeExtension(const std::string &program);

// A companion program installed in `folder`: the file of its own name there,
// else the file of that name without ".exe" (how it is installed here). Nothing
// when the folder holds neither.
std::optional<std::string> companionIn(const std::string &folder, const std::string &program);

// The command of a desktop entry (the text of a .desktop file) that opens
// `files`: its Exec line split into arguments as the entry format quotes them,
// %f and %u replaced by the first file, %F and %U by all of them, the other
// field codes dropped. Nothing for an entry that runs in a terminal, is hidden,
// or has no usable Exec line.
std::optional<Command> desktopEntryCommand(const std::string &entry, const std::vector<std::string> &files);

} // namespace office
