#pragma once

#include "browser/record_lifecycle.h"
#include "platform/main_frame.h"

#include <QList>

#include <functional>

class QFrame;
class QPushButton;

namespace office {

class BrowserTools;
class ProducerPanel;
class StockCardForm;
class StockFilterPanel;
namespace stock {
class StockDocumentsUi;
}

// Ttel_f: the main window of the stock program. It opens on the warehouse
// chooser; the chosen warehouse's list is on the left, the stock card on the right.
class StockWindow : public MainFrame {
    Q_OBJECT
public:
    StockWindow(MainSession &session, QWidget *parent = nullptr);

    void startUp() override;
    // Pressing chooser button N (1..5).
    void chooseWarehouse(int warehouse);
    QFrame *chooser() const { return chooser_; }

    StockCardForm *card() const { return form_; }
    RecordLifecycle &lifecycle() { return life_; }
    StockFilterPanel *filter() const { return filter_; }
    BrowserTools *browserTools() const { return tools_; }
    ProducerPanel *producerPanel() const { return producers_; }
    QMenu *documentsMenu() const { return documents_; }
    // The stock documents and reservations.
    stock::StockDocumentsUi *documents() const { return documentsUi_; }
    QMenu *printoutsMenu() const { return printouts_; }

    // True while the card shows a record stored in the file under its lock: not
    // a new record being entered, nor the blank card of a refused opening.
    // Movements, reservations and photos work only then.
    bool cardHoldsStoredRecord();

    // "Zmiana magazynu" asks this first (the stock documents: unprinted pending
    // documents); false keeps the warehouse.
    void setWarehouseChangeCheck(std::function<bool()> check) { warehouseChangeCheck_ = std::move(check); }

    // The actions of the buttons and menu items.
    void addOrCancel();
    void saveCard();
    void deleteRecord();
    void rememberRecord();
    void insertRecord();
    void changeWarehouse();
    void putToday();
    void simulate();
    void priceFromPurchase();
    void attachPhoto();
    void detachPhoto();

signals:
    // The main window was prepared again: at the start and at every "Zmiana magazynu".
    void prepared();

protected:
    void showBuffer() override;
    void clearCard() override;
    void tick() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChooser();
    // After a lifecycle step: the list as the session has it, the button caption.
    void afterAction();
    void inform(const std::string &notice);

    StockCardForm *form_;
    RecordLifecycle life_;
    StockFilterPanel *filter_;
    BrowserTools *tools_;
    ProducerPanel *producers_;
    QMenu *documents_;
    stock::StockDocumentsUi *documentsUi_;
    QMenu *printouts_;
    QFrame *chooser_;
    QList<QPushButton *> warehouseButtons_;
    std::vector<std::string> names_;
    std::function<bool()> warehouseChangeCheck_;
};

int runStock(int argc, char **argv);

} // namespace office
