/*
 * Printing for QtDialogs: beginPrint lets the user pick a printer or a PDF file in QPrintDialog
 * and returns a canvas that owns that printer, or null on cancel. preview draws the pages through
 * the caller's draw function into a QPrintPreviewWidget on a printer set up as a PDF file, and
 * only answers whether the user asked to print; the printing itself is left to the caller.
 */
#include "platform/qt_dialogs.h"

#include "platform/qt_print_canvas.h"
#include "platform/qt_text.h"
#include "platform/widget_kit.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace office {
namespace {

// The print dialog offers the document's name as the name of a PDF file: it
// must not lead into folders ("Faktura Vat nr : 12/2024").
QString fileSafeName(const std::string &jobName)
{
    QString name = qs(jobName);
    name.replace(QStringLiteral(" : "), QStringLiteral(" "));
    for (const QChar c : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(c, QLatin1Char('-'));
    return name;
}

} // namespace

std::unique_ptr<PrintCanvas> QtDialogs::beginPrint(const std::string &jobName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(fileSafeName(jobName));
    // The dialog lists the system's printers and, as "Print to File (PDF)", a PDF file.
    QPrintDialog dialog(printer.get(), owner());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    // A PDF file gets the same 600 dpi, full-page layout as the preview, so both show the same
    // pages.
    if (printer->outputFormat() == QPrinter::PdfFormat)
        setUpPdfPrinter(*printer);
    // The printer moves into the canvas, which then owns it.
    return std::make_unique<QtPrintCanvas>(std::move(printer));
}

bool QtDialogs::preview(const std::string &jobName, const std::function<void(PrintCanvas &)> &draw)
{
    // The pages are laid out as on an A4 sheet of a PDF file, so the preview
    // shows what the paper will show.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    setUpPdfPrinter(printer);
    printer.setDocName(qs(jobName));

    QDialog dialog(owner());
    dialog.setObjectName(QStringLiteral("podglad_wydruku"));
    dialog.setWindowTitle(QStringLiteral("Podgląd wydruku – ") + qs(jobName));
    auto *view = new QPrintPreviewWidget(&printer, &dialog);
    view->setObjectName(QStringLiteral("podglad"));
    // Each request draws into the borrowed printer on a fresh canvas marked as a preview; draw is
    // held by reference, which holds because exec() below blocks until the dialog closes.
    QObject::connect(view, &QPrintPreviewWidget::paintRequested, &dialog, [&draw](QPrinter *target) {
        QtPrintCanvas canvas(*target, true);
        draw(canvas);
        canvas.endJob();
    });
    auto *zoomIn = namedButton(QStringLiteral("Po&większ"), QStringLiteral("podglad_powieksz"), &dialog);
    auto *zoomOut = namedButton(QStringLiteral("Po&mniejsz"), QStringLiteral("podglad_pomniejsz"), &dialog);
    auto *whole = namedButton(QStringLiteral("&Cała strona"), QStringLiteral("podglad_strona"), &dialog);
    auto *print = namedButton(QStringLiteral("&Drukuj…"), QStringLiteral("podglad_drukuj"), &dialog);
    auto *close = namedButton(QStringLiteral("&Zamknij"), QStringLiteral("podglad_zamknij"), &dialog);
    QObject::connect(zoomIn, &QPushButton::clicked, view, [view] { view->zoomIn(); });
    QObject::connect(zoomOut, &QPushButton::clicked, view, [view] { view->zoomOut(); });
    QObject::connect(whole, &QPushButton::clicked, view, &QPrintPreviewWidget::fitInView);
    // Accepting makes preview return true; closing by any other way returns false.
    QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {zoomIn, zoomOut, whole})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addLayout(buttons);
    // Stretch 1 gives the view all the spare height.
    layout->addWidget(view, 1);
    // Enter picks printing.
    print->setDefault(true);
    dialog.resize(900, 1000);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace office
