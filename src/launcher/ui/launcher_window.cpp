/*
 * Builds the launcher window: the data folder line with its change button, the role radio buttons
 * with the password button, a two-column grid with one button per suite program, a status line and
 * a close button. Every action asks the LauncherFlow and then calls refresh, which reads the
 * folder description, the role and whether a start-up folder exists back from the flow. The
 * program buttons therefore stay disabled until a folder is chosen. Processes are started through
 * the Launcher passed in.
 */
#include "launcher/ui/launcher_window.h"

#include "launcher/launcher_flow.h"
#include "platform/launcher.h"
#include "platform/qt_text.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace office {
namespace {

// The program's icon from the desktop's theme, else from the data root's copy
// (a build tree has no theme of its own).
QIcon programIcon(const std::string &dataRoot, const std::string &name)
{
    // Builds the path of the 48×48 PNG copy under the data root's icons folder.
    const QString file = qs(dataRoot) + QStringLiteral("/icons/48x48/apps/") + qs(name) + QStringLiteral(".png");
    // The theme's icon wins. The file is only the fallback, and an empty icon is used when the
    // file is missing too.
    return QIcon::fromTheme(qs(name), QFileInfo::exists(file) ? QIcon(file) : QIcon());
}

} // namespace

LauncherWindow::LauncherWindow(LauncherFlow &flow, Launcher &launcher, QWidget *parent)
    : QWidget(parent), flow_(flow), launcher_(launcher)
{
    setObjectName(QStringLiteral("Biuro"));
    setWindowTitle(QStringLiteral("Biuro"));
    setWindowIcon(programIcon(flow.places().dataRoot, "biuro"));
    auto *layout = new QVBoxLayout(this);

    auto *folderRow = new QHBoxLayout;
    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("Label_folder"));
    folder_->setWordWrap(true);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *change = new QPushButton(QStringLiteral("Zmień &folder danych…"), this);
    change->setObjectName(QStringLiteral("Button_folder"));
    connect(change, &QPushButton::clicked, this, &LauncherWindow::chooseFolder);
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(change);
    layout->addLayout(folderRow);

    auto *roleBox = new QGroupBox(QStringLiteral("Rola"), this);
    auto *roleRow = new QHBoxLayout(roleBox);
    user_ = new QRadioButton(QStringLiteral("&Użytkownik"), roleBox);
    user_->setObjectName(QStringLiteral("Radio_uzytkownik"));
    boss_ = new QRadioButton(QStringLiteral("&Szef"), roleBox);
    boss_->setObjectName(QStringLiteral("Radio_szef"));
    // Matches the flow's initial role, User. refresh keeps the two in step from then on.
    user_->setChecked(true);
    auto *roles = new QButtonGroup(roleBox);
    roles->addButton(user_);
    roles->addButton(boss_);
    password_ = new QPushButton(QStringLiteral("Zmień &hasło szefa…"), roleBox);
    password_->setObjectName(QStringLiteral("Button_haslo"));
    // clicked fires only on user clicks, not on setChecked, so refresh can check the buttons
    // without asking the flow again.
    connect(boss_, &QRadioButton::clicked, this, [this] { roleChosen(true); });
    connect(user_, &QRadioButton::clicked, this, [this] { roleChosen(false); });
    // The result is ignored: refresh runs whether or not the password was changed.
    connect(password_, &QPushButton::clicked, this, [this] {
        flow_.changeBossPassword();
        refresh();
    });
    roleRow->addWidget(user_);
    roleRow->addWidget(boss_);
    roleRow->addStretch(1);
    roleRow->addWidget(password_);
    layout->addWidget(roleBox);

    auto *grid = new QGridLayout;
    int index = 0;
    for (const SuiteProgram &program : suitePrograms()) {
        auto *button = new QPushButton(programIcon(flow.places().dataRoot, "biuro-" + program.name),
                                       qs(program.title), this);
        button->setObjectName(QStringLiteral("Button_") + qs(program.name));
        button->setIconSize(QSize(48, 48));
        button->setMinimumSize(220, 72);
        // Captures a reference into the static programs table, which lives as long as the program,
        // so the reference never dangles.
        connect(button, &QPushButton::clicked, this, [this, &program] { startProgram(program); });
        // Two columns: indexes 0 to 3 land at (0,0), (0,1), (1,0) and (1,1).
        grid->addWidget(button, index / 2, index % 2);
        programs_ << button;
        ++index;
    }
    layout->addLayout(grid);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Label_stan"));
    layout->addWidget(status_);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("&Zamknij"), this);
    close->setObjectName(QStringLiteral("Button_zamknij"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    // Puts the widgets into the flow's current state before the window is first shown.
    refresh();
}

void LauncherWindow::chooseFolder()
{
    // The status changes only on success. A cancelled or refused choice keeps the old text, since
    // the flow has already told the user.
    if (flow_.chooseStartFolder())
        status_->setText(QStringLiteral("Folder danych jest gotowy."));
    refresh();
}

void LauncherWindow::roleChosen(bool boss)
{
    // Clicking Szef while already the boss only refreshes. If becomeBoss fails, the role stays
    // User and refresh re-checks Użytkownik, undoing the click.
    if (boss && flow_.role() != Role::Boss) {
        if (flow_.becomeBoss())
            status_->setText(QStringLiteral("Programy będą uruchamiane z uprawnieniami szefa."));
    } else if (!boss) {
        flow_.becomeUser();
        status_->clear();
    }
    refresh();
}

bool LauncherWindow::startProgram(const SuiteProgram &program)
{
    const auto start = flow_.startOf(program);
    // startOf has already told the user why nothing can start, so no status text is set here.
    if (!start)
        return false;
    if (!launcher_.startWithin(start->folder, start->executable, start->arguments)) {
        status_->setText(QStringLiteral("Nie udało się uruchomić programu ") + qs(program.title) + QLatin1Char('.'));
        return false;
    }
    status_->setText(QStringLiteral("Uruchomiono: ") + qs(program.title) +
                     (flow_.role() == Role::Boss ? QStringLiteral(" (szef)") : QStringLiteral(" (użytkownik)")));
    return true;
}

void LauncherWindow::refresh()
{
    folder_->setText(qs(flow_.folderDescription()));
    const bool boss = flow_.role() == Role::Boss;
    user_->setChecked(!boss);
    boss_->setChecked(boss);
    // Only the boss may change the boss password.
    password_->setEnabled(boss);
    const bool ready = flow_.startFolder().has_value();
    for (QPushButton *button : programs_)
        button->setEnabled(ready);
}

} // namespace office
