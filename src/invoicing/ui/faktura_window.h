#pragma once

#include "invoicing/invoicing_settings.h"
#include "platform/main_frame.h"

class QLabel;

namespace office {

// Tfaktura_f: the main window of the invoicing program.
class FakturaWindow : public MainFrame {
    Q_OBJECT
public:
    // The settings the start-up reads for this window (kept by the caller).
    FakturaWindow(MainSession &session, InvoicingSettings &settings, QWidget *parent = nullptr);

    InvoicingSettings &settings() { return settings_; }

protected:
    void showBuffer() override;
    void clearCard() override;

private:
    InvoicingSettings &settings_;
    QLabel *summary_;
};

int runInvoicing(int argc, char **argv);

} // namespace office
