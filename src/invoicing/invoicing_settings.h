#pragma once

#include "browser/main_session.h"

#include <string>
#include <vector>

namespace office {

// The settings of the invoicing program that start-up creates when missing and reads.
struct InvoicingSettings {
    int documentType = 1;        // Admini/dokument.dat, 1..8
    bool paymentChecking = true; // Admini/kontrola.dat
    std::string defaultPaymentForm; // Admini/platnosc.dat
    std::vector<std::string> paymentForms; // Admini/formyplatnosci.dat, when it exists
    std::vector<std::string> warehouseNames; // DANE/produkty.dat, five names
};

void ensureInvoicingFiles(const std::string &dataDirectory);
InvoicingSettings readInvoicingSettings(const std::string &dataDirectory);

// What the invoicing program plugs into the shared start-up and record browser;
// the settings read at start go into `settings` when it is given.
ProgramSetup invoicingProgramSetup(InvoicingSettings *settings = nullptr);

} // namespace office
