/*
 * Maps the fixed helper names the suite uses to commands that run on a Linux desktop, and reads
 * desktop entries. commandsFor picks the candidate list by the lowercased name. The text-editor
 * list draws on the caller's $VISUAL and $EDITOR, the editor tables and an optional desktop entry
 * command built by desktopEntryCommand, which splits its Exec line through execArguments.
 * mailtoLink and isPlainProgramName keep user text from being taken as options, and
 * withoutExeExtension and companionIn map ".exe" names to how the programs are installed.
 */
#include "common/system_programs.h"

#include "common/files.h"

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

// Tried in this order after the user's own editors, each with the caller's arguments.
constexpr std::array<std::string_view, 11> kDesktopEditors = {
    "gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed",
    "pluma", "featherpad", "leafpad", "l3afpad", "geany"};

constexpr std::array<std::string_view, 4> kCalculators = {
    "gnome-calculator", "kcalc", "galculator", "qalculate-gtk"};

std::string lowerCase(std::string text)
{
    // Each byte goes through unsigned char, since std::tolower on a negative char value is
    // undefined.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

} // namespace

std::string mailtoLink(const std::string &address)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string link = "mailto:";
    for (const unsigned char c : address) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '@') {
            link += char(c);
        } else {
            link += '%';
            // High nibble, then low: a space (0x20) becomes %20, so mailtoLink("a b@x") is
            // "mailto:a%20b@x"; each byte of a multibyte UTF-8 letter is encoded on its own.
            link += hex[c >> 4];
            link += hex[c & 15];
        }
    }
    return link;
}

bool isPlainProgramName(const std::string &name)
{
    // A leading '-' would look like an option, and "." or ".." are folders; a slash or blank fails
    // the character test below, so a path like /usr/bin/vim is rejected.
    if (name.empty() || name.front() == '-' || name == "." || name == "..")
        return false;
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '+';
    });
}

bool isTextEditor(const std::string &program)
{
    const std::string name = lowerCase(program);
    return name == "notepad.exe" || name == "notepad";
}

std::vector<Command> commandsFor(const std::string &program, const std::vector<std::string> &arguments,
                                 const std::string &visual, const std::string &editor,
                                 const std::optional<Command> &desktopEditor)
{
    const std::string name = lowerCase(program);
    std::vector<Command> commands;
    if (isTextEditor(program)) {
        // Each editor once, where it comes first.
        const auto add = [&commands](Command command) {
            // A linear search keeps a command at its first position: the same editor with equal
            // arguments from $VISUAL and from the table is added once.
            if (std::find(commands.begin(), commands.end(), command) == commands.end())
                commands.push_back(std::move(command));
        };
        if (desktopEditor)
            add(*desktopEditor);
        for (const auto &own : {visual, editor}) {
            // The match is exact on the variable's value, so "vim" is left out but an uppercase
            // name is not; paths are dropped by isPlainProgramName instead.
            const bool terminal = std::find(kTerminalEditors.begin(), kTerminalEditors.end(), own) !=
                                  kTerminalEditors.end();
            if (isPlainProgramName(own) && !terminal)
                add({own, arguments});
        }
        for (auto desktop : kDesktopEditors)
            add({std::string(desktop), arguments});
        if (!arguments.empty())
            commands.push_back({"xdg-open", {arguments.front()}});
        return commands;
    }
    if (name == "calc.exe" || name == "calc") {
        // Lowercasing makes "CALC.EXE" match too; every calculator gets the caller's arguments.
        for (auto calculator : kCalculators)
            commands.push_back({std::string(calculator), arguments});
        return commands;
    }
    if (name == "mailer.exe") {
        // The desktop's mail handler. The address goes as a mailto: link, so no
        // address is ever taken for an option of the handler.
        if (arguments.empty())
            return commands;
        const std::string link = mailtoLink(arguments.front());
        commands.push_back({"xdg-email", {link}});
        commands.push_back({"xdg-open", {link}});
        return commands;
    }
    commands.push_back({program, arguments});
    // A companion program named with ".exe" ("regview.exe") is installed
    // here under its name without the extension.
    if (const auto bare = withoutExeExtension(program); bare != program && !bare.empty())
        commands.push_back({bare, arguments});
    return commands;
}

std::string withoutExeExtension(const std::string &program)
{
    constexpr std::string_view exe = ".exe";
    // The name must be longer than ".exe", so ".exe" itself comes back as it is.
    if (program.size() > exe.size() && program.compare(program.size() - exe.size(), exe.size(), exe) == 0)
        return program.substr(0, program.size() - exe.size());
    return program;
}

std::optional<std::string> companionIn(const std::string &folder, const std::string &program)
{
    // The name as given is tried first; for a name without ".exe" both entries are the same path.
    for (const auto &name : {program, withoutExeExtension(program)})
        if (const std::string path = joinPath(folder, name); fileExists(path))
            return path;
    return std::nullopt;
}

namespace {

// The Exec line of the [Desktop Entry] group split into its arguments: blanks
// separate them, double quotes keep blanks, and inside quotes a backslash
// escapes the next character. Nothing when a quote is left open.
std::optional<std::vector<std::string>> execArguments(const std::string &line)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A backslash that ends the line is taken as itself, and the line then fails as an
            // open quote.
            if (c == '\\' && i + 1 < line.size())
                current += line[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == '"') {
            // Setting inArgument with the quote makes "" an empty argument: `app "a b" ""` gives
            // app, a b and an empty string.
            quoted = inArgument = true;
        } else if (c == ' ' || c == '\t') {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

} // namespace

std::optional<Command> desktopEntryCommand(const std::string &entry, const std::vector<std::string> &files)
{
    std::string exec;
    bool inEntry = false;
    std::size_t start = 0;
    // The <= lets the last line be read when the text does not end with a newline; after it, start
    // passes the size and the loop ends.
    while (start <= entry.size()) {
        std::size_t end = entry.find('\n', start);
        if (end == std::string::npos)
            end = entry.size();
        std::string line = entry.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Any other group header ends the entry group, so keys of action groups are ignored.
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        const auto equals = line.find('=');
        if (!inEntry || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::string value = line.substr(equals + 1);
        value.erase(0, value.find_first_not_of(' '));
        // Returned at once, wherever the key appears in the group; a later Exec key replaces an
        // earlier one.
        if ((key == "Terminal" || key == "Hidden") && value == "true")
            return std::nullopt;
        if (key == "Exec")
            exec = value;
    }
    const auto arguments = execArguments(exec);
    if (!arguments || arguments->empty())
        return std::nullopt;
    Command command;
    for (const std::string &argument : *arguments) {
        if (argument == "%f" || argument == "%u") {
            if (!files.empty())
                command.arguments.push_back(files.front());
            continue;
        }
        if (argument == "%F" || argument == "%U") {
            command.arguments.insert(command.arguments.end(), files.begin(), files.end());
            continue;
        }
        // Other field codes (%i %c %k, the deprecated ones) stand for nothing here;
        // "%%" is a percent sign.
        std::string plain;
        for (std::size_t i = 0; i < argument.size(); ++i) {
            // Tracing "a%kb%%c%": a, then %k is dropped, b, %% gives %, c, and the final lone % is
            // kept, giving "ab%c%".
            if (argument[i] != '%' || i + 1 >= argument.size())
                plain += argument[i];
            else if (argument[++i] == '%')
                plain += '%';
        }
        // An argument made only of dropped field codes, such as "%i", disappears; the first
        // argument left becomes the program.
        if (plain.empty() && !argument.empty())
            continue;
        if (command.program.empty())
            command.program = plain;
        else
            command.arguments.push_back(plain);
    }
    if (command.program.empty())
        return std::nullopt;
    return command;
}

} // namespace office
