#pragma once

#include "stock/warehouse_rewrite.h"

#include <QFrame>
#include <QObject>

#include <functional>

class QLineEdit;

namespace office {

class MainFrame;

namespace stock {

// "Automatyczna zamiana stawek podatku Vat": the old and the new rate.
class VatChangePanel : public QFrame {
    Q_OBJECT
public:
    VatChangePanel(MainFrame &frame, std::function<void()> execute);

    // "Zarządzanie stawkami Vat": both edits emptied, the panel shown.
    void open();
    // "Rezygnuj", and the end of a change made.
    void close();

    QLineEdit *oldRate() const { return old_; }
    QLineEdit *newRate() const { return new_; }

private:
    MainFrame &frame_;
    QLineEdit *old_;
    QLineEdit *new_;
};

// The tools of the menu "&Baza" that rewrite the whole warehouse: the VAT rate
// change and the clean-up. Both hold the warehouse file's rewrite lock for the
// whole work, ask first when other workstations have cards of the warehouse
// open, and end with the list built anew and its first entry opened.
class WarehouseMaintenanceUi : public QObject {
    Q_OBJECT
public:
    explicit WarehouseMaintenanceUi(MainFrame &frame);

    VatChangePanel *vatPanel() const { return vat_; }

    // "Wykonaj" of the VAT change panel.
    void changeVat();
    // "Czyszczenie magazynu".
    void cleanUp();

private:
    // False when other workstations hold record locks of the warehouse and
    // the user does not want to go on.
    bool othersAgree();
    // Runs a rewrite with its progress shown; false when it failed (reported).
    bool rewrite(const QString &label, const std::function<void(const RewriteHook &)> &work);
    // The list built anew and its first entry opened.
    void afterRewrite();

    MainFrame &frame_;
    VatChangePanel *vat_;
};

} // namespace stock
} // namespace office
