#pragma once

#include "stock/inventory_sheet.h"
#include "stock/valuation.h"

#include <QObject>

#include <vector>

namespace office {

class MainFrame;

namespace stock {

class InventoryPanel;
class ScreenValuationPanel;

// The valuations of the current list in the menu "Wyd&ruki": on the screen
// and as the inventory sheet, at net or purchase prices, and the quick total.
// They count the records of this workstation's last list build.
class StockValuationsUi : public QObject {
    Q_OBJECT
public:
    explicit StockValuationsUi(MainFrame &frame);

    // "Wydruk magazynu na ekranie".
    void showOnScreen(PriceKind kind);
    // "Spis z natury": the settings panel.
    void openInventory(PriceKind kind);
    // "&Podlicz listę".
    void quickTotal();

    ScreenValuationPanel *screenPanel() const { return screen_; }
    InventoryPanel *inventoryPanel() const { return inventory_; }

private:
    // The records of this workstation's list.
    RecordSource listed() const;
    void printInventory(const InventorySheet &sheet);

    MainFrame &frame_;
    ScreenValuationPanel *screen_;
    InventoryPanel *inventory_;
};

} // namespace stock
} // namespace office
