#pragma once

#include <QObject>

class QAction;
class QPushButton;
class QTimer;

namespace office {

class InvoicingWindow;
class PaymentNoticePanel;
class PickerPanel;
class SalesRegisterPanel;
class SummaryPanel;
class WarehouseTools;

// What ties the invoicing window to the other programs' files and to its
// companions: the customer picker and the payment notice, the warehouse picker
// and "Wycofaj towar", the payment check switch, "Podliczenie dokumentów",
// "Rejestry faktur" and the hand-over "Do ewidencji". Its panels lie over the
// window; the work is done by the core.
class InvoiceLinks : public QObject {
    Q_OBJECT
public:
    explicit InvoiceLinks(InvoicingWindow &window);

    // After the start-up: the warehouse names and the checking switch as read.
    void startUp();

    PickerPanel *customerPicker() const { return customers_; }
    PickerPanel *warehousePicker() const { return goods_; }
    WarehouseTools *warehouseTools() const { return tools_; }
    PaymentNoticePanel *paymentNotice() const { return notice_; }
    SummaryPanel *summaryPanel() const { return summary_; }
    SalesRegisterPanel *salesRegisterPanel() const { return handOver_; }
    QPushButton *customerButton() const { return customerButton_; }
    QPushButton *handOverButton() const { return handOverButton_; }
    QAction *checkingOn() const { return checkingOn_; }
    QAction *checkingOff() const { return checkingOff_; }

    void openCustomers();
    void takeCustomer(int line);
    void openWarehouse();
    void takeItem(int line);
    void closeWarehouse();
    void withdraw();
    void setPaymentChecking(bool on);
    void summarise();
    void startRegisterViewer();
    void openHandOver();
    void browseSalesRegister();
    void handOver();

private:
    void buildMenus();
    void refresh();
    void place(QWidget *panel, int width, int height);
    std::string dataDirectory() const;

    InvoicingWindow &window_;
    PickerPanel *customers_;
    PickerPanel *goods_;
    WarehouseTools *tools_;
    PaymentNoticePanel *notice_;
    SummaryPanel *summary_;
    SalesRegisterPanel *handOver_;
    QPushButton *customerButton_;
    QPushButton *handOverButton_;
    QAction *checkingOn_ = nullptr;
    QAction *checkingOff_ = nullptr;
    QTimer *timer_;
    bool stockListOpen_ = false;
    int openWarehouse_ = 0; // the warehouse whose list the picker shows
};

} // namespace office
