#include "common/system_programs.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace office {
namespace {

// Editors that need a terminal: started from a window they would show nothing.
constexpr std::array<std::string_view, 17> kTerminalEditors = {
    "vi", "vim", "nvim", "view", "nano", "pico", "ed", "ex", "joe", "jed",
    "micro", "mcedit", "ne", "kak", "hx", "mg", "zile"};

constexpr std::array<std::string_view, 6> kDesktopEditors = {
    "gnome-text-editor", "gedit", "kate", "mousepad", "xed", "pluma"};

constexpr std::array<std::string_view, 4> kCalculators = {
    "gnome-calculator", "kcalc", "galculator", "qalculate-gtk"};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

bool isPlainProgramName(const std::string &name)
{
    if (name.empty() || name.front() == '-' || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '+';
    });
}

std::vector<Command> commandsFor(const std::string &program, const std::vector<std::string> &arguments,
                                 const std::string &visual, const std::string &editor)
{
    const std::string name = lowerCase(program);
    std::vector<Command> commands;
    if (name == "notepad.exe" || name == "notepad") {
        for (const auto &own : {visual, editor}) {
            const bool terminal = std::find(kTerminalEditors.begin(), kTerminalEditors.end(), own) !=
                                  kTerminalEditors.end();
            if (isPlainProgramName(own) && !terminal &&
                std::find(commands.begin(), commands.end(), Command{own, arguments}) == commands.end())
                commands.push_back({own, arguments});
        }
        for (auto desktop : kDesktopEditors)
            commands.push_back({std::string(desktop), arguments});
        if (!arguments.empty())
            commands.push_back({"xdg-open", {arguments.front()}});
        return commands;
    }
    if (name == "calc.exe" || name == "calc") {
        for (auto calculator : kCalculators)
            commands.push_back({std::string(calculator), arguments});
        return commands;
    }
    commands.push_back({program, arguments});
    return commands;
}

} // namespace office
