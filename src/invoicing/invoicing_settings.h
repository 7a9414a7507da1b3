#pragma once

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

constexpr std::size_t kDocumentSettingsSize = 580;

void ensureInvoicingFiles(const std::string &dataDirectory);
InvoicingSettings readInvoicingSettings(const std::string &dataDirectory);

} // namespace office
