#pragma once

#include "invoicing/invoice_card.h"

#include <QFrame>

#include <array>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace office {

class GridDelegate;

// Panel5, laid over the main window by "Przygotuj dokument": the item grid
// `tabela`, the VAT table `tabelastawek`, the price modes, the EU tick and the
// buttons "Waluta", "Rabat/marża" and "Powrót". It holds the grid's texts; the
// computations are asked for through its signals.
class ItemPanel : public QFrame {
    Q_OBJECT
public:
    explicit ItemPanel(QWidget *parent = nullptr);

    QTableWidget *grid() const { return grid_; }
    QTableWidget *vatTable() const { return vatTable_; }
    QCheckBox *euTick() const { return eu_; }
    QPushButton *currencyButton() const { return currency_; }
    QPushButton *discountButton() const { return discount_; }
    QPushButton *backButton() const { return back_; }
    // Where the warehouse choice and its buttons go, beside the VAT table.
    void addTools(QWidget *tools);

    // The grid's texts as the computations take them (Windows-1250), rows 1..10 as 0..9.
    invoice::ItemGrid cells() const;
    void setCells(const invoice::ItemGrid &cells);
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // The row under the cursor (0..9), -1 when none.
    int currentRow() const;

    // The VAT table, rows 1..4 as 0..3, columns rate, net, VAT, gross.
    using VatRows = std::array<std::array<std::string, 4>, 4>;
    VatRows vatRows() const;
    void setVatRows(const VatRows &rows);
    void clearVatTable();

    invoice::PriceMode priceMode() const;
    void setPriceMode(invoice::PriceMode mode);

signals:
    // Enter in the grid, after the cell being edited was taken into the grid.
    void rowEntered(int row);
    // `ceny2` chosen: the row under the cursor is to take a unit gross price.
    void grossPricesChosen(int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildGrid();
    QWidget *buildVatTable();
    QWidget *buildPriceModes();

    QTableWidget *grid_;
    GridDelegate *delegate_;
    QTableWidget *vatTable_;
    std::array<QRadioButton *, 3> modes_{};
    QCheckBox *eu_;
    QPushButton *currency_;
    QPushButton *discount_;
    QPushButton *back_;
    QHBoxLayout *lower_ = nullptr;
};

} // namespace office
