#pragma once

#include "launcher/suite.h"

#include <optional>
#include <string>

namespace office {

class Dialogs;
class LauncherPrompts;

// Where the launcher finds and keeps things.
struct LauncherPlaces {
    std::string ownFolder;   // the launcher's own folder (programs beside it or in the build tree)
    std::string dataRoot;    // layout.txt and the shipped files
    std::string configFile;  // remembers the start-up folder
    std::string workstation; // this computer's start-up folder when the data are on a share
    std::string home;        // where the folder dialogs start
};

// What the launcher's window does, without the window: the choice of the data
// folder, the role with the boss's password, the start of a program.
class LauncherFlow {
public:
    LauncherFlow(LauncherPlaces places, Dialogs &dialogs, LauncherPrompts &prompts);

    const LauncherPlaces &places() const { return places_; }
    // The saved start-up folder, if any.
    const std::optional<std::string> &startFolder() const { return startFolder_; }
    // "bazy lokalne" / "bazy sieciowe" and the data directory, for the window.
    std::string folderDescription() const;

    // Asks where the data are, lays out what is missing and remembers the
    // choice. False when cancelled or refused (the user was told why).
    bool chooseStartFolder();

    Role role() const { return role_; }
    // The boss role after the right password; on the first use the boss sets
    // it. False (role unchanged) when cancelled or wrong: a wrong password
    // holds the launcher back a moment before it says so.
    bool becomeBoss();
    void becomeUser() { role_ = Role::User; }
    // Only the boss: the current password and the new one twice.
    bool changeBossPassword();

    // How to start the program in the chosen folder with the current role;
    // nothing (the user was told) without a folder or when it is not installed.
    std::optional<ProgramStart> startOf(const SuiteProgram &program);

private:
    std::optional<std::string> dataDirectory();
    bool setFirstPassword(const std::string &dataDirectory);
    void refuseWrongPassword();

    LauncherPlaces places_;
    Dialogs &dialogs_;
    LauncherPrompts &prompts_;
    std::optional<std::string> startFolder_;
    Role role_ = Role::User;
};

constexpr const char *kWrongPasswordNotice = "Błędne hasło szefa.";

} // namespace office
