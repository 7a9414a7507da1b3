/*
 * Runs the launcher "Biuro". "--przygotuj DIR" prepares a data folder on the console without Qt. A
 * program name starts that program directly when a start-up folder is already saved. Otherwise the
 * code builds the QApplication, the places, the Qt dialogs and prompts, the LauncherFlow and the
 * window, then runs the event loop. The data root is found before anything else, because both
 * paths need it. The dialogs get the window as parent only after it exists. On a first start, the
 * folder question waits until the event loop is running.
 */
#include "launcher/ui/launcher_main.h"

#include "common/io_error.h"
#include "launcher/data_layout.h"
#include "launcher/launcher_flow.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/qt_launcher_prompts.h"
#include "platform/program_start.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_launcher.h"
#include "platform/qt_text.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace office {
namespace {

// Reads the running executable's path through the Linux /proc link. When that fails it falls back
// to ".", so later lookups become relative to the current directory.
std::string ownFolder()
{
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
}

// Returns exit status 2 for a wrong command line, apart from the 1 used for failed work.
int usage()
{
    std::fprintf(stderr, "Użycie: biuro [invoicing|producers|clients|stock]\n"
                         "       biuro --przygotuj KATALOG\n");
    return 2;
}

// A PrepareRefused lists every problem and means nothing was changed. Any other exception prints
// its message. Both paths exit with 1.
int prepareFromCommandLine(const std::string &dataRoot, const std::string &dir)
{
    try {
        const PrepareResult r = prepareDataFolder(dataRoot, dir);
        std::printf("Katalog danych gotowy: %s (nowe foldery: %d, skopiowane pliki: %d, pozostawione istniejące: "
                    "%d, dowiązanie: %s)\n",
                    dir.c_str(), r.foldersMade, r.filesCopied, r.filesKept, r.linkMade ? "utworzone" : "było");
        return 0;
    } catch (const PrepareRefused &refused) {
        std::fprintf(stderr, "biuro: nic nie zmieniono w %s:\n", dir.c_str());
        for (const std::string &problem : refused.problems())
            std::fprintf(stderr, "  %s\n", problem.c_str());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "biuro: %s\n", error.what());
    }
    return 1;
}

} // namespace

int runLauncher(int argc, char **argv)
{
    const std::string own = ownFolder();
    const auto dataRoot = findDataRoot(own, OFFICE_SOURCE_DATA);
    const SuiteProgram *program = nullptr;
    if (argc > 1) {
        // The option needs exactly one argument. With any other count it falls through to
        // findSuiteProgram, which rejects it, and the usage text is shown.
        if (std::strcmp(argv[1], "--przygotuj") == 0 && argc == 3) {
            if (!dataRoot) {
                std::fprintf(stderr, "biuro: nie znaleziono plików instalacji (share/biuro)\n");
                return 1;
            }
            // DIR is made absolute against the current directory and normalized, so "dane/../x" is
            // reported and prepared as ".../x".
            return prepareFromCommandLine(*dataRoot, std::filesystem::absolute(argv[2]).lexically_normal());
        }
        program = findSuiteProgram(argv[1]);
        // An unknown name or extra arguments end here, before any Qt object is created.
        if (!program || argc > 2)
            return usage();
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("biuro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Biuro"));
    QApplication::setDesktopFileName(QStringLiteral("biuro"));
    installPolishTranslations(app);
    // The missing installation is reported only after the QApplication exists, since a message box
    // needs one.
    if (!dataRoot) {
        QMessageBox::critical(nullptr, QStringLiteral("Biuro"),
                              QStringLiteral("Nie znaleziono plików instalacji programów (share/biuro)."));
        return 1;
    }
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    LauncherPlaces places{own, *dataRoot, us(config) + "/biuro/folder_startowy", us(data) + "/biuro/stanowisko",
                          us(QDir::homePath())};

    QtDialogs dialogs;
    QtLauncherPrompts prompts;
    LauncherFlow flow(places, dialogs, prompts);
    QtLauncher launcher;
    // A direct start is tried only with a saved folder. If it cannot start, the window opens
    // instead, and startOf has already told the user why.
    if (program && flow.startFolder()) {
        if (const auto start = flow.startOf(*program))
            if (launcher.startWithin(start->folder, start->executable, start->arguments))
                return 0;
    }

    LauncherWindow window(flow, launcher);
    // Set after the window exists, so their dialogs open over it.
    dialogs.setParent(&window);
    prompts.setParent(&window);
    window.show();
    if (!flow.startFolder())
        QTimer::singleShot(0, &window, [&] {
            window.chooseFolder();
            // With a program on the command line, the window closes once that program has started.
            if (program && flow.startFolder() && window.startProgram(*program))
                window.close();
        });
    return app.exec();
}

} // namespace office
