#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;

namespace office {

// On the item panel: the warehouse choice "Wybór magazynu" (ma1 … ma5, captioned
// with the warehouse names), the price level "Jaka marża" (mar1 … mar3), and
// the buttons "Otwórz magazyn" and "Wycofaj towar".
class WarehouseTools : public QWidget {
    Q_OBJECT
public:
    explicit WarehouseTools(QWidget *parent = nullptr);

    // The five names of produkty.dat (an empty one shows the warehouse's number).
    void setWarehouseNames(const std::vector<std::string> &names);
    int warehouse() const; // 1..5
    QString warehouseCaption() const;
    int level() const; // 1..3
    QRadioButton *warehouseRadio(int warehouse) const { return warehouses_[std::size_t(warehouse - 1)]; }
    QRadioButton *levelRadio(int level) const { return levels_[std::size_t(level - 1)]; }
    QPushButton *openButton() const { return open_; }
    QPushButton *withdrawButton() const { return withdraw_; }

private:
    std::array<QRadioButton *, 5> warehouses_{};
    std::array<QRadioButton *, 3> levels_{};
    QPushButton *open_;
    QPushButton *withdraw_;
};

} // namespace office
