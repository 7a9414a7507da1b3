#pragma once

#include <functional>
#include <string>
#include <vector>

class QApplication;

namespace office {

class MainFrame;
class Dialogs;

// The process's current directory: the start-up directory of the programs.
std::string currentDirectory();
std::vector<std::string> argumentList(int argc, char **argv);

// Qt's own texts in Polish, when the translations are installed.
void installPolishTranslations(QApplication &app);

// The start shared by the four programs: the main window is prepared, the
// category names window created, the program's other windows (`secondary`), the text window's network check made;
// then the window is shown and the events run. Returns the process's exit code.
int runMainWindow(QApplication &app, MainFrame &window, Dialogs &dialogs,
                  const std::function<void()> &secondary);

} // namespace office
