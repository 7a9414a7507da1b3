#include "invoicing/invoicing_settings.h"

#include "common/files.h"
#include "common/record_file.h"
#include "common/text_file.h"
#include "common/warehouse_names.h"
#include "invoicing/invoice_list.h"

namespace office {
namespace {
constexpr std::size_t kFormaOffset = 147;
constexpr std::size_t kFormaCapacity = 20;

std::string admini(const std::string &dataDirectory, const char *name)
{
    return joinPath(dataDirectory, std::string("Admini/") + name);
}
} // namespace

void ensureInvoicingFiles(const std::string &dataDirectory)
{
    createIfMissing(admini(dataDirectory, "dokument.dat"), std::string(1, '\1'));
    createIfMissing(admini(dataDirectory, "ustalenia_1.dat"),
                    std::string(kDocumentSettingsSize, '\0'));
    if (!fileExists(admini(dataDirectory, "platnosc.dat"))) {
        Record r(kDocumentSettingsSize);
        r.setText(kFormaOffset, kFormaCapacity, "przelew");
        writeAllRecords(admini(dataDirectory, "platnosc.dat"), {r});
    }
    createIfMissing(admini(dataDirectory, "kontrola.dat"), std::string(1, '\1'));
    ensureWarehouseNames(dataDirectory);
}

ProgramSetup invoicingProgramSetup(InvoicingSettings *settings)
{
    ProgramSetup setup;
    setup.program = Program::Invoicing;
    setup.table = std::make_shared<InvoiceListTable>();
    setup.newMainRecord = newInvoiceRegisterRecord;
    setup.prepareSettings = [settings](const std::string &dataDirectory) {
        ensureInvoicingFiles(dataDirectory);
        const InvoicingSettings read = readInvoicingSettings(dataDirectory);
        if (settings)
            *settings = read;
    };
    return setup;
}

InvoicingSettings readInvoicingSettings(const std::string &dataDirectory)
{
    InvoicingSettings s;
    s.documentType = readRecordAt(admini(dataDirectory, "dokument.dat"), 1, 0).byte(0);
    s.paymentChecking = readRecordAt(admini(dataDirectory, "kontrola.dat"), 1, 0).byte(0) == 1;
    s.defaultPaymentForm = readRecordAt(admini(dataDirectory, "platnosc.dat"), kDocumentSettingsSize, 0)
                               .text(kFormaOffset, kFormaCapacity);
    if (fileExists(admini(dataDirectory, "formyplatnosci.dat")))
        s.paymentForms = loadLines(admini(dataDirectory, "formyplatnosci.dat"));
    s.warehouseNames = readWarehouseNames(dataDirectory);
    return s;
}

} // namespace office
