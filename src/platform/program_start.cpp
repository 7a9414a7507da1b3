#include "platform/program_start.h"

#include "common/categories.h"
#include "platform/main_frame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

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

namespace {

// The write end of the pipe a termination signal is passed through: the handler
// itself may only write a byte, the event loop does the rest.
int signalWriteEnd = -1;

void passSignalOn(int)
{
    const int saved = errno;
    const char byte = 1;
    (void)!::write(signalWriteEnd, &byte, 1);
    errno = saved;
}

// SIGTERM (shutdown, a kill), SIGHUP (log-out, the terminal gone) and SIGINT
// (Ctrl+C) end the program as "Koniec" would, without the question: the record
// lock in KOSZ is given up, so no other workstation finds the record held.
void endOnTerminationSignals(MainFrame &window)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    signalWriteEnd = ends[0];
    auto *notifier = new QSocketNotifier(ends[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier, readEnd = ends[1]] {
        char bytes[16];
        while (::read(readEnd, bytes, sizeof bytes) > 0) {
        }
        notifier->setEnabled(false);
        window.endWithoutQuestion();
    });
    struct sigaction action {};
    action.sa_handler = passSignalOn;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace

int runMainWindow(QApplication &app, MainFrame &window, Dialogs &,
                  const std::function<void()> &secondary)
{
    // Creating the text window makes the network check. It comes first, so a
    // data folder that cannot be reached gets no file made and no record locked
    // before the program ends.
    if (!window.createTextWindow())
        return 0;
    window.startUp();
    // The category names window is created next: it creates its names file
    // (in stock the placeholder until a warehouse is chosen) and reads it.
    MainSession &session = window.session();
    if (session.prepared())
        session.guarded([&] { loadCategoryNames(session.dataPath(session.files().categories)); });
    if (secondary)
        secondary();
    // The loop ends with the window: exit() does not ask the windows again
    // (quit() would, and any window that refused would keep the process running).
    QObject::connect(&window, &MainFrame::ended, &app, [&app] { app.exit(0); });
    endOnTerminationSignals(window);
    window.show();
    const int code = app.exec();
    // Whatever ended the loop, the record lock does not outlive the program.
    session.finish();
    return code;
}

} // namespace office
