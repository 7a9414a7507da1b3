#include "platform/program_start.h"

#include "common/categories.h"
#include "platform/main_frame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <filesystem>

namespace office {

std::string currentDirectory()
{
    std::error_code error;
    const auto path = std::filesystem::current_path(error);
    return error ? std::string(".") : path.string();
}

std::vector<std::string> argumentList(int argc, char **argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void installPolishTranslations(QApplication &app)
{
    // The standard dialogs (files, printing, fonts) speak Polish like the rest.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

int runMainWindow(QApplication &app, MainFrame &window, Dialogs &,
                  const std::function<void()> &secondary)
{
    window.startUp();
    // The category names window is created next: it creates its names file
    // (in stock the placeholder until a warehouse is chosen) and reads it.
    MainSession &session = window.session();
    if (session.prepared())
        session.guarded([&] { loadCategoryNames(session.dataPath(session.files().categories)); });
    if (secondary)
        secondary();
    // Creating the text window makes the network check.
    if (!window.createTextWindow())
        return 0;
    // The loop ends with the window: exit() does not ask the windows again
    // (quit() would, and any window that refused would keep the process running).
    QObject::connect(&window, &MainFrame::ended, &app, [&app] { app.exit(0); });
    window.show();
    return app.exec();
}

} // namespace office
