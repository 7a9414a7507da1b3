#pragma once

#include "platform/main_frame.h"

#include <QList>

class QFrame;
class QLabel;
class QPushButton;

namespace office {

// Ttel_f: the main window of the stock program. It opens on the warehouse chooser.
class TelWindow : public MainFrame {
    Q_OBJECT
public:
    TelWindow(MainSession &session, QWidget *parent = nullptr);

    void startUp() override;
    // Pressing chooser button N (1..5).
    void chooseWarehouse(int warehouse);
    QFrame *chooser() const { return chooser_; }

protected:
    void showBuffer() override;
    void clearCard() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeChooser();

    QFrame *chooser_;
    QList<QPushButton *> warehouseButtons_;
    QLabel *warehouseName_;
    QLabel *summary_;
    std::vector<std::string> names_;
};

int runStock(int argc, char **argv);

} // namespace office
