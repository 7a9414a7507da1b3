/*
 * Drives the launcher's choices: the start folder the programs use, the role they run in, and how
 * a program is started. The start folder is read once from the configuration file, can be replaced
 * by chooseStartFolder, and is checked for an Admini folder before it is used. role_ becomes User
 * whenever a folder is chosen, and Boss only after becomeBoss accepts or sets the password;
 * changeBossPassword requires that role. Failures are reported through the dialogs and turned into
 * false or an empty optional.
 */
#include "launcher/launcher_flow.h"

#include "common/dialogs.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/startup.h"
#include "launcher/boss_password.h"
#include "launcher/data_layout.h"
#include "launcher/launcher_prompts.h"

namespace office {
namespace {

// The separator goes only between names; an empty list gives an empty string.
std::string joined(const std::vector<std::string> &names, const std::string &separator)
{
    std::string text;
    for (const std::string &name : names)
        text += (text.empty() ? "" : separator) + name;
    return text;
}

} // namespace

LauncherFlow::LauncherFlow(LauncherPlaces places, Dialogs &dialogs, LauncherPrompts &prompts)
    : places_(std::move(places)), dialogs_(dialogs), prompts_(prompts)
{
    try {
        startFolder_ = loadStartFolder(places_.configFile);
    } catch (const IoError &) {
        // An unreadable setting is asked for again.
    }
}

std::string LauncherFlow::folderDescription() const
{
    if (!startFolder_)
        return "Folder danych nie jest jeszcze wybrany.";
    // Without an Admini folder, the start folder is shown as unreachable without resolving it. If
    // resolving throws an IoError, the bare path is shown.
    if (!folderExists(joinPath(*startFolder_, "Admini")))
        return "Folder danych: " + *startFolder_ + " (niedostępny)";
    try {
        const DataDirectory dir = resolveDataDirectory(*startFolder_);
        // Mode 2 in the resolved configuration is shown as network databases; any other mode is
        // shown as local.
        return "Folder danych: " + dir.path + (dir.config.mode == 2 ? " (bazy sieciowe)" : " (bazy lokalne)");
    } catch (const IoError &) {
        return "Folder danych: " + *startFolder_;
    }
}

bool LauncherFlow::chooseStartFolder()
{
    const auto kind = prompts_.chooseFolderKind();
    if (!kind)
        return false;
    std::optional<std::string> folder;
    if (*kind == FolderKind::NewLocal) {
        // A folder dialog picks only folders that exist; a new one is named.
        folder = dialogs_.input("Nowy folder danych", "Folder na dane (zostanie utworzony, jeśli go nie ma):",
                                joinPath(places_.home, "biuro"));
        // A path starting with ~/ is expanded against the home folder: "~/dane" becomes the home
        // path joined with "dane".
        if (folder && folder->rfind("~/", 0) == 0)
            folder = joinPath(places_.home, folder->substr(2));
        // An empty answer passes this check and is treated as a cancel below.
        if (folder && !folder->empty() && (*folder)[0] != '/') {
            dialogs_.inform("Podaj pełną ścieżkę folderu, zaczynającą się od \"/\" (albo od \"~/\").");
            return false;
        }
    } else {
        folder = dialogs_.chooseFolder(*kind == FolderKind::ExistingLocal ? "Wybierz istniejący folder danych"
                                                                          : "Wybierz folder danych w udziale sieciowym",
                                       places_.home);
    }
    if (!folder || folder->empty())
        return false;
    // Trailing slashes are cut, but a lone "/" is kept: "/data//" becomes "/data".
    while (folder->size() > 1 && folder->back() == '/')
        folder->pop_back();
    try {
        // A new folder is prepared without asking. An existing or shared folder is first checked
        // against the layout and prepared only if the user agrees to add the missing folders.
        if (*kind != FolderKind::NewLocal) {
            const auto missing = missingFolders(DataLayout::load(places_.dataRoot), *folder);
            if (!missing.empty() &&
                !dialogs_.ask("W folderze " + *folder + " brakuje folderów danych: " + joined(missing, ", ") +
                              ".\rPrzygotować go (nic, co w nim jest, nie zostanie zmienione) ?"))
                return false;
        }
        // The folder is saved and adopted only after setup succeeds. The role goes back to User so
        // that a boss role never carries over to another folder.
        const std::string start = setUpStartFolder(*kind, places_.dataRoot, *folder, places_.workstation);
        saveStartFolder(places_.configFile, start);
        startFolder_ = start;
        role_ = Role::User;
        return true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    } catch (const PrepareRefused &refused) {
        dialogs_.inform("Nic nie zmieniono w folderze " + *folder + ":\r" + joined(refused.problems(), "\r"));
    } catch (const std::runtime_error &error) { // the share, the layout file
        dialogs_.inform(error.what());
    }
    return false;
}

std::optional<std::string> LauncherFlow::dataDirectory()
{
    if (!startFolder_) {
        dialogs_.inform("Najpierw wybierz folder danych.");
        return std::nullopt;
    }
    try {
        // The data directory is resolved from the start folder on every call and must contain an
        // Admini folder.
        const std::string dir = dataDirectoryOf(*startFolder_);
        if (folderExists(joinPath(dir, "Admini")))
            return dir;
        dialogs_.inform("Folder danych " + dir + " nie jest dostępny.");
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    }
    return std::nullopt;
}

bool LauncherFlow::setFirstPassword(const std::string &dataDirectory)
{
    const auto typed = prompts_.newPassword("Hasło szefa nie jest jeszcze ustalone. Ustal je teraz "
                                            "(zapamiętaj je: nie da się go odczytać).",
                                            false);
    if (!typed)
        return false;
    // When the two entries differ, nothing is stored and the role stays as it was.
    if (typed->next != typed->repeated) {
        dialogs_.inform("Podane hasła różnią się.");
        return false;
    }
    // A PasswordError or IoError from set reaches the handlers in becomeBoss.
    BossPassword(dataDirectory).set(typed->next);
    return true;
}

void LauncherFlow::refuseWrongPassword()
{
    // The delay comes before the notice, so every wrong attempt costs the full wait.
    prompts_.holdBack(BossPassword::kWrongPasswordDelayMs);
    dialogs_.inform(kWrongPasswordNotice);
}

bool LauncherFlow::becomeBoss()
{
    const auto dir = dataDirectory();
    if (!dir)
        return false;
    try {
        BossPassword password(*dir);
        // With no password stored, whoever asks first sets it and becomes boss at once.
        if (!password.isSet()) {
            if (!setFirstPassword(*dir))
                return false;
        } else {
            const auto typed = prompts_.password("Hasło szefa:");
            if (!typed)
                return false;
            if (!password.check(*typed)) {
                refuseWrongPassword();
                return false;
            }
        }
        role_ = Role::Boss;
        return true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    } catch (const PasswordError &error) {
        dialogs_.inform(error.what());
    }
    return false;
}

bool LauncherFlow::changeBossPassword()
{
    // The role is checked before the data directory or any prompt, so a user never sees the
    // password dialog.
    if (role_ != Role::Boss) {
        dialogs_.inform("Hasło zmienia tylko szef: najpierw wybierz rolę \"Szef\".");
        return false;
    }
    const auto dir = dataDirectory();
    if (!dir)
        return false;
    try {
        const auto typed = prompts_.newPassword("Zmiana hasła szefa.", true);
        if (!typed)
            return false;
        if (typed->next != typed->repeated) {
            dialogs_.inform("Podane nowe hasła różnią się.");
            return false;
        }
        // change verifies the current password before replacing it; false means it was wrong and
        // nothing was written.
        if (!BossPassword(*dir).change(typed->current, typed->next)) {
            refuseWrongPassword();
            return false;
        }
        dialogs_.inform("Hasło szefa zostało zmienione.");
        return true;
    } catch (const IoError &error) {
        dialogs_.reportIoError(error);
    } catch (const PasswordError &error) {
        dialogs_.inform(error.what());
    }
    return false;
}

std::optional<ProgramStart> LauncherFlow::startOf(const SuiteProgram &program)
{
    if (!startFolder_) {
        dialogs_.inform("Najpierw wybierz folder danych.");
        return std::nullopt;
    }
    // This checks the start folder itself, whereas dataDirectory checks the resolved directory.
    if (!folderExists(joinPath(*startFolder_, "Admini"))) {
        dialogs_.inform("Folder " + *startFolder_ + " nie jest dostępny albo nie jest folderem danych.");
        return std::nullopt;
    }
    // programStart receives the current role; an empty result is reported as the program not being
    // found.
    auto start = programStart(places_.ownFolder, program, *startFolder_, role_);
    if (!start)
        dialogs_.inform("Nie znaleziono programu " + program.name + " (" + program.title + ").");
    return start;
}

} // namespace office
