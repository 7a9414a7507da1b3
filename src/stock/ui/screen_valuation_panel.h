#pragma once

#include "stock/valuation.h"

#include <QAbstractListModel>
#include <QFrame>

#include <string>
#include <vector>

class QLabel;
class QListView;

namespace office {

class MainFrame;

namespace stock {

// The lines of the on-screen valuation (Windows-1250), made into screen text
// only when a row is drawn.
class ValuationLinesModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;
    void setLines(std::vector<std::string> lines);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    std::vector<std::string> lines_;
};

// "Wydruk magazynu na ekranie": the items of the list with their quantities,
// prices and values in a list box in "Courier New", the totals under it.
class ScreenValuationPanel : public QFrame {
    Q_OBJECT
public:
    explicit ScreenValuationPanel(MainFrame &frame);

    void open(ScreenValuation valuation, PriceKind kind);
    // "Powrót".
    void close();

    QListView *lines() const { return list_; }
    QLabel *quantityTotal() const { return quantity_; }
    QLabel *valueTotal() const { return value_; }
    QLabel *purchaseCaption() const { return purchaseCaption_; }
    QLabel *purchaseTotal() const { return purchase_; }

private:
    void place();

    MainFrame &frame_;
    ValuationLinesModel *model_;
    QLabel *heading_;
    QListView *list_;
    QLabel *quantity_;
    QLabel *value_;
    QLabel *purchaseCaption_;
    QLabel *purchase_;
};

} // namespace stock
} // namespace office
