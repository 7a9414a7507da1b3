/*
 * Adds the record browser's tools to a main frame. The constructor adds the search button, the
 * sorting menu, the optional definable print panel and the printout and CSV actions, each only
 * where its menu or layout exists. Every printout takes its records through listed(), so it prints
 * the list as it is when the printout runs. The fixed printouts also stop on an empty list or when
 * the reminder question is declined.
 */
#include "platform/browser_tools.h"

#include "browser/administration.h"
#include "browser/listed_records.h"
#include "common/printout.h"
#include "platform/definable_print_panel.h"
#include "common/dialogs.h"
#include "platform/information_filter_panel.h"
#include "platform/main_frame.h"
#include "platform/sort_menu.h"

#include <QHBoxLayout>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace office {
namespace {

QMenu *menuNamed(MainFrame &frame, const char *name)
{
    // findChild searches the whole menu bar by object name and gives null when there is no such
    // menu, so every caller checks the result.
    return frame.menuBar()->findChild<QMenu *>(QLatin1String(name));
}

} // namespace

BrowserTools::BrowserTools(MainFrame &frame, InformationFilterPanel *filter, const BrowserToolsSetup &setup)
    : QObject(&frame), frame_(frame), setup_(setup), filter_(filter)
{
    // The button sits under the list, in the frame's list button row, and opens the filter panel
    // when clicked.
    auto *search = new QPushButton(QStringLiteral("Szukaj"), frame.list()->parentWidget());
    search->setObjectName(setup.searchButton);
    connect(search, &QPushButton::clicked, filter_, &InformationFilterPanel::open);
    frame.listButtons()->addWidget(search);

    // Sorting is added only when the frame has an "Edycja" menu.
    if (QMenu *edit = menuNamed(frame, "Edycja"))
        sort_ = new SortMenu(frame, edit);

    // The panel's print callback uses the copied setup_ and calls listed() only when printing, not
    // when the panel is built.
    if (setup.definable)
        definable_ = new DefinablePrintPanel(
            frame, *setup.definable, [this](const DefinableChoice &choice, const std::string &title, bool oneLine) {
                MainSession &s = frame_.session();
                runDefinablePrintout(s.dialogs(), s.fonts(), printFontPath(), *setup_.definable, choice, title,
                                     oneLine, [this] { return listed(); });
            });
    // Without a "Wydruki" menu none of the printout or CSV actions is created.
    if (QMenu *printouts = menuNamed(frame, "Wydruki")) {
        QAction *detailed = printouts->addAction(setup.detailedCaption);
        detailed->setObjectName(QStringLiteral("wydruk_szczegolowy"));
        connect(detailed, &QAction::triggered, this, &BrowserTools::printDetailed);
        if (definable_) {
            QAction *definable = printouts->addAction(setup.definableCaption);
            definable->setObjectName(QStringLiteral("wydruk_definiowalny"));
            connect(definable, &QAction::triggered, definable_, &DefinablePrintPanel::open);
        }
        if (setup.simplified) {
            QAction *simplified = printouts->addAction(setup.simplifiedCaption);
            simplified->setObjectName(QStringLiteral("wydruk_uproszczony"));
            connect(simplified, &QAction::triggered, this, &BrowserTools::printSimplified);
        }
        // The CSV export depends on the session's setup, not on BrowserToolsSetup.
        if (frame.session().setup().csvColumns) {
            // The list for a spreadsheet: the same records as the list printouts.
            QAction *csv = printouts->addAction(QStringLiteral("Eksport listy do pliku CSV"));
            csv->setObjectName(QStringLiteral("eksport_csv"));
            connect(csv, &QAction::triggered, this, [this] { exportListToCsv(frame_.session()); });
        }
    }
}

std::vector<Record> BrowserTools::listed() const
{
    MainSession &s = frame_.session();
    // The records are built again on each call from the session's current table, mode, list and
    // main data file.
    return listedRecords(s.table(), s.mode(), s.list(), s.dataPath(s.files().mainFile));
}

void BrowserTools::printDetailed()
{
    // setup_.detailed is dereferenced unchecked, so the setup must give a detailed layout.
    printFixed(*setup_.detailed);
}

void BrowserTools::printSimplified()
{
    if (setup_.simplified)
        printFixed(*setup_.simplified);
}

void BrowserTools::printFixed(const DetailedListLayout &layout)
{
    MainSession &s = frame_.session();
    // An empty list prints nothing and asks no reminder.
    if (s.list().lines.empty())
        return;
    // An empty reminder skips the question; declining it stops the printout.
    if (!setup_.reminder.empty() && !s.dialogs().ask(setup_.reminder, "Przypomnienie"))
        return;
    runDetailedPrintout(s.dialogs(), s.fonts(), printFontPath(), layout, [this] { return listed(); });
}

} // namespace office
