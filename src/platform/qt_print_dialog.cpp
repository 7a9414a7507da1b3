#include "platform/qt_dialogs.h"

#include "platform/qt_print_canvas.h"
#include "platform/qt_text.h"

#include <QPrintDialog>
#include <QPrinter>

namespace office {
namespace {
// A PDF file is laid out at the resolution of a usual office printer.
constexpr int kPdfResolution = 600;
} // namespace

std::unique_ptr<PrintCanvas> QtDialogs::beginPrint(const std::string &jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(qs(jobName));
    // The dialog lists the system's printers and, as "Print to File (PDF)", a PDF file.
    QPrintDialog dialog(printer.get(), owner());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    if (printer->outputFormat() == QPrinter::PdfFormat)
        printer->setResolution(kPdfResolution);
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}

} // namespace office
