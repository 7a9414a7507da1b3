/*
 * Adds the contact browser's tools to the main frame: a filter panel opened by a "Szukaj" button
 * among the list buttons, a sort menu in "Edycja" when that menu is found, and two list printouts
 * in "Wydruki". Both printouts fetch the listed records from the frame's session when they run,
 * not when the tools are built.
 */
#include "contacts/ui/contact_browser_tools.h"

#include "browser/listed_records.h"
#include "common/printout.h"
#include "contacts/contact_printouts.h"
#include "contacts/ui/filter_panel.h"
#include "platform/definable_print_panel.h"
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
    // findChild searches by object name through all descendants and gives nullptr when none
    // matches; the callers then skip that tool.
    return frame.menuBar()->findChild<QMenu *>(QLatin1String(name));
}

} // namespace

// Parented to the frame, so it lives no longer than the frame that frame_ refers to.
ContactBrowserTools::ContactBrowserTools(MainFrame &frame) : QObject(&frame), frame_(frame)
{
    filter_ = new FilterPanel(frame);
    auto *search = new QPushButton(QStringLiteral("Szukaj"), frame.list()->parentWidget());
    search->setObjectName(QStringLiteral("SpeedButton19"));
    connect(search, &QPushButton::clicked, filter_, &FilterPanel::open);
    frame.listButtons()->addWidget(search);

    if (QMenu *edit = menuNamed(frame, "Edycja"))
        sort_ = new SortMenu(frame, edit);

    // The lambda captures the frame, not a session, so each printout reads the session current at
    // that moment.
    auto records = [&frame] {
        MainSession &s = frame.session();
        return listedRecords(s.table(), s.mode(), s.list(), s.dataPath(s.files().mainFile));
    };
    definable_ = new DefinablePrintPanel(
        frame, contactDefinableLayout(),
        [&frame, records](const DefinableChoice &choice, const std::string &title, bool oneLine) {
            MainSession &s = frame.session();
            runDefinablePrintout(s.dialogs(), s.fonts(), printFontPath(), contactDefinableLayout(), choice,
                                 title, oneLine, records);
        });
    if (QMenu *printouts = menuNamed(frame, "Wydruki")) {
        QAction *detailed = printouts->addAction(QStringLiteral("Wydruk szczegółowy listy"));
        detailed->setObjectName(QStringLiteral("wydruk_szczegolowy"));
        connect(detailed, &QAction::triggered, this, &ContactBrowserTools::printDetailed);
        QAction *definable = printouts->addAction(QStringLiteral("Wydruk definiowalny"));
        definable->setObjectName(QStringLiteral("wydruk_definiowalny"));
        connect(definable, &QAction::triggered, definable_, &DefinablePrintPanel::open);
    }
}

void ContactBrowserTools::printDetailed()
{
    MainSession &s = frame_.session();
    // With an empty list nothing is printed.
    if (s.list().lines.empty())
        return;
    runDetailedPrintout(s.dialogs(), s.fonts(), printFontPath(), contactDetailedLayout(), [&s] {
        return listedRecords(s.table(), s.mode(), s.list(), s.dataPath(s.files().mainFile));
    });
}

} // namespace office
