#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

namespace office {

class Launcher;
class LauncherFlow;
struct SuiteProgram;

// "Biuro": the data folder, the role and a button for each of the four
// programs. The work is the flow's; the window only shows it.
class LauncherWindow : public QWidget {
public:
    LauncherWindow(LauncherFlow &flow, Launcher &launcher, QWidget *parent = nullptr);

    // Starts a program as the flow says; false when it did not start.
    bool startProgram(const SuiteProgram &program);
    void chooseFolder();

private:
    void roleChosen(bool boss);
    void refresh();

    LauncherFlow &flow_;
    Launcher &launcher_;
    QLabel *folder_;
    QRadioButton *user_;
    QRadioButton *boss_;
    QPushButton *password_;
    QLabel *status_;
    QList<QPushButton *> programs_;
};

} // namespace office
