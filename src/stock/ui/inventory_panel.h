#pragma once

#include "stock/inventory_sheet.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace office {

class MainFrame;

namespace stock {

// "Wydruk magazynu": the settings of the inventory sheet ("Spis z natury") and
// its printing. The settings are stored by "Powrót" only, not by printing.
class InventoryPanel : public QFrame {
    Q_OBJECT
public:
    // `print` prints a sheet of the current list.
    InventoryPanel(MainFrame &frame, std::function<void(const InventorySheet &)> print);

    // Shows the panel for a price kind with the stored settings and the date.
    void open(PriceKind kind, const InventorySettings &settings, const std::string &date);
    // "Drukuj".
    void print();
    // "Powrót": the settings stored, the panel hidden.
    void back();

    // The panel's settings and date as they stand.
    InventorySheet sheet() const;

    QCheckBox *companyHeading() const { return heading_; }
    QCheckBox *titleLine() const { return titled_; }
    QLineEdit *title() const { return title_; }
    QLineEdit *rows() const { return rows_; }
    QLineEdit *date() const { return date_; }
    QLabel *caption() const { return caption_; }

private:
    void place();

    MainFrame &frame_;
    std::function<void(const InventorySheet &)> print_;
    PriceKind kind_ = PriceKind::Net;
    QLabel *caption_;
    QCheckBox *heading_;
    QCheckBox *titled_;
    QLineEdit *title_;
    QLineEdit *rows_;
    QLineEdit *date_;
};

} // namespace stock
} // namespace office
