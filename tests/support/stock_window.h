#pragma once

#include "common/record_file.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_card_form.h"
#include "stock/ui/stock_window.h"
#include "support/installation.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace office::testing {

// The stock program's main window offscreen on a fresh installation, with the
// given items written into warehouse `warehouse` and that warehouse chosen,
// started by the launcher for the boss or for an ordinary user.
struct RunningStock {
    Installation data;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainSession> session;
    std::unique_ptr<StockWindow> window;

    explicit RunningStock(const std::vector<Record> &items = {}, int warehouse = 1, bool boss = true)
    {
        if (!items.empty())
            writeAllRecords(stockFile(warehouse), items);
        session = std::make_unique<MainSession>(stockProgramSetup(), dialogs, data.path(),
                                                std::vector<std::string>{"stock", "", boss ? "123456789s" : ""});
        window = std::make_unique<StockWindow>(*session);
        window->startUp();
        window->show();
        find<QPushButton>(("SpeedButton" + std::to_string(warehouse + 1)).c_str())->click();
    }
    template <typename T> T *find(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    StockCardForm &card() const { return *window->card(); }
    QLineEdit *edit(const stock::Field &f) const { return card().edit(f); }
    QString text(const stock::Field &f) const { return edit(f)->text(); }
    std::string stockFile(int warehouse = 1) const
    {
        return data.path("DANE/spis_" + std::to_string(warehouse) + ".dat");
    }
    std::vector<Record> records(int warehouse = 1) const
    {
        return readAllRecords(stockFile(warehouse), stock::kRecordSize);
    }
    // Lets the window's 100 ms timer run once.
    void tick() const { QTest::qWait(150); }
};

} // namespace office::testing
