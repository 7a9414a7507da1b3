/*
 * Creates the invoicing settings files when they are missing, reads them into InvoicingSettings,
 * and plugs both steps into the ProgramSetup of the shared start-up. prepareSettings runs the
 * creation before the reading, so the reads come after the defaults have been written.
 */
#include "invoicing/invoicing_settings.h"
#include "invoicing/invoice_csv.h"
#include "invoicing/payment_control.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "common/warehouse_names.h"
#include "invoicing/document_settings.h"
#include "invoicing/document_types.h"
#include "invoicing/invoice_list.h"
#include "invoicing/invoice_record.h"

namespace office {
void ensureInvoicingFiles(const std::string &dataDirectory)
{
    // The defaults are document type byte 1, payment checking byte 1 (on), zero-filled document
    // settings, and a payment record built for "przelew".
    createIfMissing(invoice::documentTypePath(dataDirectory), std::string(1, '\1'));
    createIfMissing(invoice::documentSettingsPath(dataDirectory),
                    std::string(invoice::DocumentSettings::kSize, '\0'));
    const Record payment = invoice::paymentSettingsRecord("przelew");
    createIfMissing(invoice::paymentSettingsPath(dataDirectory),
                    std::string(reinterpret_cast<const char *>(payment.data()), payment.size()));
    createIfMissing(invoice::paymentCheckingPath(dataDirectory), std::string(1, '\1'));
    ensureWarehouseNames(dataDirectory);
}

ProgramSetup invoicingProgramSetup(InvoicingSettings *settings)
{
    ProgramSetup setup;
    setup.program = Program::Invoicing;
    setup.table = std::make_shared<InvoiceListTable>();
    setup.csvColumns = &invoiceCsvColumns();
    setup.newMainRecord = newInvoiceRegisterRecord;
    // With a null `settings` the files are still ensured and read, but the result is discarded.
    setup.prepareSettings = [settings](const std::string &dataDirectory) {
        ensureInvoicingFiles(dataDirectory);
        const InvoicingSettings read = readInvoicingSettings(dataDirectory);
        if (settings)
            *settings = read;
    };
    // A record is refused by way of its type byte together with its record number.
    setup.refusal = [](const Record &record, int recordNumber) {
        return invoice::unknownTypeNotice(record.byte(invoice::kTyp), recordNumber);
    };
    return setup;
}

InvoicingSettings readInvoicingSettings(const std::string &dataDirectory)
{
    InvoicingSettings s;
    // A damaged setting is said when a new document is begun; until then the card
    // heading shows the first type.
    s.documentType = readRecordAt(invoice::documentTypePath(dataDirectory), 1, 0).byte(0);
    // Any byte outside the valid document types falls back to type 1, so a byte of 9 reads as 1.
    if (!invoice::isDocumentType(s.documentType))
        s.documentType = 1;
    // Only byte 1 turns checking on; 0 or any other value turns it off.
    s.paymentChecking = readRecordAt(invoice::paymentCheckingPath(dataDirectory), 1, 0).byte(0) == 1;
    s.defaultPaymentForm = invoice::readDefaultPaymentForm(dataDirectory);
    // When the file is absent, paymentForms stays empty.
    if (fileExists(invoice::paymentFormsPath(dataDirectory)))
        s.paymentForms = loadLines(invoice::paymentFormsPath(dataDirectory));
    s.warehouseNames = readWarehouseNames(dataDirectory);
    return s;
}

} // namespace office
