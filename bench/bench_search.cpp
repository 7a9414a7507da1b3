// The quick search under the list as the programs do it, in their real windows
// (offscreen): the text of the last line typed and "Enter" pressed with the
// first line open, until the last line is open on the card. Each against
// copying the program's main file in the same run. Prints
// "stock_search_100k ratio <x.xx>" (a warehouse of 100 000 cards),
// "search_100k ratio <x.xx>" (a contact base of 100 000 firms) and
// "invoice_search_50k ratio <x.xx>" (a register of 50 000 documents); after
// each, "<<" and ">>" one after the other ("stock_first_last_100k",
// "first_last_100k", "invoice_first_last_50k").
#include "contact_base.h"
#include "measure.h"
#include "stock_warehouse.h"
#include "support/invoice_register.h"

#include "common/record_file.h"
#include "contacts/contact_record.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "invoicing/invoicing_settings.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <cstdio>
#include <string>
#include <vector>

using namespace office;

namespace {

int rounds()
{
    // More rounds to profile the search alone (BENCH_ROUNDS).
    const int asked = qEnvironmentVariableIntValue("BENCH_ROUNDS");
    return asked > 0 ? asked : 5;
}

// The search, from the first line, for `text`, which only the last line holds.
double searchToTheLastLine(MainFrame &window, const MainSession &session, const std::string &mainFile,
                           const std::string &copy, const QString &text)
{
    auto *first = window.findChild<QPushButton *>(QStringLiteral("nav_<<"));
    auto *enter = window.findChild<QPushButton *>(QStringLiteral("szukaj_enter"));
    auto *edit = window.findChild<QLineEdit *>(QStringLiteral("coszukac"));
    const int last = int(session.list().lines.size()) - 1;
    double best = 1e9, copying = 1e9;
    for (int round = 0, n = rounds(); round < n; ++round) {
        first->click();
        QApplication::processEvents();
        edit->setText(text);
        copying = std::min(copying, bench::seconds([&] { bench::copyFile(mainFile, copy); }));
        best = std::min(best, bench::seconds([&] {
                            enter->click();
                            QApplication::processEvents();
                        }));
        if (session.selectedLine() != last || session.openedIdentifier().empty())
            throw std::runtime_error("the search did not open the last line (" +
                                     std::to_string(session.selectedLine()) + " of " + std::to_string(last) + ")");
    }
    return best / copying;
}

// "<<" from the middle of the list and ">>" after it, each opening its line.
double firstAndLast(MainFrame &window, const MainSession &session, const std::string &mainFile,
                    const std::string &copy)
{
    auto *first = window.findChild<QPushButton *>(QStringLiteral("nav_<<"));
    auto *last = window.findChild<QPushButton *>(QStringLiteral("nav_>>"));
    auto *next = window.findChild<QPushButton *>(QStringLiteral("nav_>"));
    double best = 1e9, copying = 1e9;
    for (int round = 0, n = rounds(); round < n; ++round) {
        last->click();
        next->click(); // nothing after the last line: the list stays at its end
        QApplication::processEvents();
        copying = std::min(copying, bench::seconds([&] { bench::copyFile(mainFile, copy); }));
        best = std::min(best, bench::seconds([&] {
                            first->click();
                            QApplication::processEvents();
                            last->click();
                            QApplication::processEvents();
                        }));
        if (session.selectedLine() != int(session.list().lines.size()) - 1 || session.openedIdentifier().empty())
            throw std::runtime_error("\">>\" did not open the last line");
    }
    return best / copying;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        {
            const bench::TemporaryFolder dir("bench_search_stock");
            dir.makeDataFolders();
            const std::string mainFile = dir.file("DANE/spis_1.dat");
            writeAllRecords(mainFile, bench::stockWarehouse(100000));
            ScriptedDialogs dialogs;
            MainSession session(stockProgramSetup(), dialogs, dir.path(), {"stock"});
            StockWindow window(session);
            window.startUp();
            window.show();
            window.findChild<QPushButton *>(QStringLiteral("SpeedButton2"))->click();
            const double ratio =
                searchToTheLastLine(window, session, mainFile, dir.file("copy.dat"), QStringLiteral(" 100000"));
            std::printf("stock_search_100k ratio %.2f\n", ratio);
            std::printf("stock_first_last_100k ratio %.2f\n",
                        firstAndLast(window, session, mainFile, dir.file("copy.dat")));
        }
        {
            const bench::TemporaryFolder dir("bench_search_contacts");
            dir.makeDataFolders();
            const std::string mainFile = dir.file("DANE/spis_kl.dat");
            bench::writeContactBase(mainFile, 100000);
            ScriptedDialogs dialogs;
            MainSession session(contact::programSetup(Program::Clients), dialogs, dir.path(), {"clients"});
            ContactWindow window(session);
            window.startUp();
            window.show();
            const double ratio =
                searchToTheLastLine(window, session, mainFile, dir.file("copy.dat"), QStringLiteral("725-00-100000"));
            std::printf("search_100k ratio %.2f\n", ratio);
            std::printf("first_last_100k ratio %.2f\n", firstAndLast(window, session, mainFile, dir.file("copy.dat")));
        }
        {
            const bench::TemporaryFolder dir("bench_search_invoices");
            dir.makeDataFolders();
            const std::string mainFile = dir.file("DANE/spis_fa.dat");
            testing::writeGeneratedRegister(mainFile, 50000);
            ScriptedDialogs dialogs;
            InvoicingSettings settings;
            MainSession session(invoicingProgramSetup(&settings), dialogs, dir.path(), {"invoicing"});
            InvoicingWindow window(session, settings);
            window.startUp();
            window.show();
            const double ratio =
                searchToTheLastLine(window, session, mainFile, dir.file("copy.dat"), QStringLiteral("nr 50000"));
            std::printf("invoice_search_50k ratio %.2f\n", ratio);
            std::printf("invoice_first_last_50k ratio %.2f\n",
                        firstAndLast(window, session, mainFile, dir.file("copy.dat")));
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_search: %s\n", error.what());
        return 1;
    }
    return 0;
}
