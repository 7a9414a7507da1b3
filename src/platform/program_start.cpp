#include "platform/program_start.h"

#include "common/network_check.h"
#include "platform/main_frame.h"

#include <QApplication>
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

int runMainWindow(QApplication &app, MainFrame &window, Dialogs &dialogs,
                  const std::function<void()> &secondary)
{
    window.startUp();
    if (secondary)
        secondary();
    if (!checkNetworkAvailability(window.session().startDirectory(), dialogs))
        return 0;
    QObject::connect(&window, &MainFrame::ended, &app, &QApplication::quit);
    window.show();
    return app.exec();
}

} // namespace office
