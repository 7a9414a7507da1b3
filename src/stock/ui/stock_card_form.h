#pragma once

#include "common/categories.h"
#include "platform/holder_card.h"
#include "platform/widget_kit.h"
#include "stock/stock_card_holder.h"
#include "stock/ui/movement_box.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace office {

// The stock card ("Karta magazynowa"): the item's edits, the price block with
// its direction, the stock level, the movement controls, the category and
// group boxes, the photo and the buttons of the record lifecycle. It moves
// texts between its widgets and the stock card; the card's rules live in the core.
class StockCardForm : public QWidget, public HolderCard<stock::StockCardHolder> {
    Q_OBJECT
public:
    // dataDirectory: where OBRAZKI and the photo links are; warehouse: the chosen one.
    StockCardForm(std::function<std::string()> dataDirectory, std::function<int()> warehouse,
                  QWidget *parent = nullptr);

    stock::StockCard read() const override;
    void write(const stock::StockCard &card) override;

    void setCategoryNames(const CategoryNames &names);
    // The warehouse's name and picture (OBRAZKI/N.ico) at the top of the card.
    void showWarehouse(const std::string &name, int warehouse);
    // The price edits the direction lets the user type (the 100 ms timer).
    void enableForDirection();

    // "Symulacja obliczeń" and the purchase-price button: the notice to show, if any.
    std::string simulate();
    std::string computePriceFromPurchase();
    // A movement on the card (PZ, PW positive; WZ, RW negative): the notice why
    // it cannot be made, if any; the card is unchanged then.
    std::string move(Amount difference, const std::string &today);
    // The photo of the item on the card, or none (after a photo is attached or detached).
    void refreshPhoto();

    QLineEdit *edit(const stock::Field &field) const;
    QRadioButton *kindButton(unsigned char kind) const;       // ro1, ro2
    QRadioButton *directionButton(unsigned char dir) const;   // kie1 … kie3
    QCheckBox *categoryBox(int i) const { return boxes_->category(i); }
    QCheckBox *groupBox(int i) const { return boxes_->group(i); }
    QLabel *warehousePicture() const { return warehousePicture_; }
    QLabel *warehouseName() const { return warehouseName_; }
    QLabel *stockPicture() const { return stockPicture_; }
    QLabel *photo() const { return photo_; }
    const std::string &stockPictureFile() const { return stockPictureFile_; }
    const std::string &photoFile() const { return photoFile_; }

    // The movement controls, connected by the stock documents.
    MovementBox *movementBox() const { return movements_; }
    QLineEdit *quantityToMove() const { return movements_->quantity(); } // ile
    QPushButton *movementButton(const char *kind) const { return movements_->button(kind); }
    QRadioButton *issueControlOn() const { return movements_->issueControlOn(); }
    QRadioButton *issueControlOff() const { return movements_->issueControlOff(); }
    QCheckBox *autoSave() const { return movements_->autoSave(); }
    QPushButton *reservationButton() const { return movements_->reservationButton(); }

    QPushButton *todayButton() const { return today_; }
    QPushButton *simulateButton() const { return simulate_; }
    QPushButton *purchaseButton() const { return purchase_; }
    QPushButton *attachPhotoButton() const { return attachPhoto_; }
    QPushButton *detachPhotoButton() const { return detachPhoto_; }
    QPushButton *producerButton() const { return producer_; }
    QPushButton *addButton() const { return add_; }
    QPushButton *deleteButton() const { return delete_; }
    QPushButton *saveButton() const { return save_; }
    // The row of the lifecycle buttons, where the window puts "Opis towaru".
    QWidget *buttonRow() const { return buttonRow_; }

    void showRecord(const Record &buffer) override;
    void clearFields() override;
    std::string storeRefusal() override;

private:
    QLineEdit *identifierEdit() const override;
    QWidget *buildItem();
    QWidget *buildKindAndPhoto();
    QWidget *buildPrices();
    QWidget *buildStock();
    QWidget *buildBoxes();
    void showKind(unsigned char kind);
    void showPicture(QLabel *label, const std::string &path);

    std::function<std::string()> dataDirectory_;
    std::function<int()> warehouse_;
    std::array<QLineEdit *, stock::kCardTextCount> edits_{};
    QRadioButton *ro1_, *ro2_;
    QRadioButton *kie_[3];
    std::unique_ptr<CategoryBoxes> boxes_;
    QLabel *warehouseName_, *warehousePicture_, *stockPicture_, *photo_;
    std::string stockPictureFile_, photoFile_;
    MovementBox *movements_;
    QPushButton *today_, *simulate_, *purchase_, *attachPhoto_, *detachPhoto_, *producer_;
    QPushButton *add_, *delete_, *save_;
    QWidget *buttonRow_;
    // Disabled for a service; their texts turn navy for a service and maroon for goods.
    QList<QWidget *> stockControls_;
    QList<QLineEdit *> colouredEdits_;
};

} // namespace office
