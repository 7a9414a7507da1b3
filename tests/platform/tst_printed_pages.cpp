// Printouts as they come out of a PDF file, measured word by word: titles
// readable before a print font is chosen, values inside their frames, the
// envelope's addressee on the sheet.
#include "common/company.h"
#include "common/printout.h"
#include "contacts/envelope_printout.h"
#include "platform/qt_print_canvas.h"
#include "stock/inventory_sheet.h"
#include "stock/stock_document_printout.h"
#include "stock/valuation.h"
#include "support/pdf_text.h"
#include "support/stock_fixture.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// A4 as a PDF file is printed: 600 dpi, the whole sheet.
std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    setUpPdfPrinter(*printer);
    return printer;
}

// A fresh installation: a FONT folder without the print font file.
struct FreshInstallation {
    QTemporaryDir dir;
    FreshInstallation() { QDir(dir.path()).mkpath(QStringLiteral("FONT")); }
    // This path points into a FONT folder that holds no file, so every printout here starts
    // without a stored print font.
    std::string fontPath() const { return printFontPath(dir.path().toStdString()); }
    QString pdf(const QString &name) const { return dir.filePath(name); }
};

// Returns the first word whose text matches exactly, or nullptr; the checks measure only that
// first occurrence.
const PdfWord *word(const QVector<PdfWord> &words, const QString &text)
{
    for (const PdfWord &w : words)
        if (w.text == text)
            return &w;
    return nullptr;
}

const CompanyData kCompany{{"Hurtownia Żuraw", "Sp. z o.o.", "ul. Długa 5", "NIP 123-456-78-90", "", ""}};

// The right edge of the inventory table: its last column ends at 198 units.
constexpr double kTableRight = 198 * 72.0 / 25;

} // namespace

class TestPrintedPages : public QObject {
    Q_OBJECT
private slots:
    void stockDocumentTitleIsReadableWithoutAPrintFont();
    void inventorySheetTitleAndValuesWithoutAPrintFont();
    void envelopeAddressStaysOnA4_data();
    void envelopeAddressStaysOnA4();
};

void TestPrintedPages::stockDocumentTitleIsReadableWithoutAPrintFont()
{
    FreshInstallation f;
    const QString pdf = f.pdf(QStringLiteral("pz.pdf"));
    {
        QtPrintCanvas canvas(pdfPrinter(pdf));
        CurrentFonts fonts;
        startPrintout(canvas, fonts, f.fontPath());
        // The grid has PendingDocument::kRows rows, of which only the first is filled.
        std::vector<stock::DocumentRow> grid(stock::PendingDocument::kRows);
        grid[0].cells = {"Wkręt", "25.94.11", "     10.00", "23", "      2.00"};
        stock::printStockDocument(canvas, fonts, kCompany, stock::DocumentKind::PZ, {"8", "/2024"}, "2024-05-06",
                                  grid);
        // endJob runs, and the canvas is destroyed at the end of the block, before the PDF is read
        // back.
        canvas.endJob();
    }
    const QVector<PdfWord> words = pdfWords(pdf);
    // pdfWords returns nothing when pdftotext is missing, and the test is then skipped rather than
    // failed.
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    const PdfWord *title = word(words, QStringLiteral("Dokument"));
    const PdfWord *row = word(words, QStringLiteral("Wkręt"));
    QVERIFY(title && row);
    // The title is larger than the rows (15 against 10 points), never smaller.
    QVERIFY2(title->height() >= 1.3 * row->height(),
             qPrintable(QStringLiteral("%1 / %2").arg(title->height()).arg(row->height())));
    // Row words must be at least 10 high, so the rows themselves are not shrunk to make the title
    // look larger.
    QVERIFY2(row->height() >= 10, qPrintable(QString::number(row->height())));
}

void TestPrintedPages::inventorySheetTitleAndValuesWithoutAPrintFont()
{
    FreshInstallation f;
    const QString pdf = f.pdf(QStringLiteral("spis.pdf"));
    stock::InventorySheet sheet;
    sheet.settings.rows = "35";
    sheet.date = "2026-12-13";
    // Values as wide as their stored fields.
    std::vector<Record> items;
    // The value 1234444320.55 is counted in the word loop below: once per item, three times in
    // all.
    for (int i = 1; i <= 3; ++i)
        items.push_back(stockRecord(std::to_string(i), {{stock::nazwa1, "Farba elewacyjna biała " + std::to_string(i)},
                                                         {stock::nazwa2, "szt."},
                                                         {stock::stanilosciowy, "    12345.00"},
                                                         {stock::cena, "  99999.99"},
                                                         {stock::stanwartosciowy, "1234444320.55"}}));
    {
        QtPrintCanvas canvas(pdfPrinter(pdf));
        CurrentFonts fonts;
        startPrintout(canvas, fonts, f.fontPath());
        stock::printInventorySheet(canvas, fonts, kCompany, sheet, stock::recordsOf(items));
        canvas.endJob();
    }
    const QVector<PdfWord> words = pdfWords(pdf);
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    const PdfWord *title = word(words, QStringLiteral("Spis"));
    const PdfWord *row = word(words, QStringLiteral("Farba"));
    QVERIFY(title && row);
    QVERIFY2(title->height() >= 1.2 * row->height(),
             qPrintable(QStringLiteral("%1 / %2").arg(title->height()).arg(row->height())));
    // Every caption and value of the table ends inside its right frame.
    int values = 0;
    // Words above the title's lower edge, and words starting with "Stan", are left out of the
    // frame check. Every other word must end by kTableRight, 198 * 72 / 25 = 570.24, with 0.3 of
    // tolerance.
    for (const PdfWord &w : words) {
        if (w.text == QStringLiteral("1234444320.55"))
            ++values;
        if (w.yMin < title->yMax || w.text.startsWith(QStringLiteral("Stan")))
            continue;
        QVERIFY2(w.xMax <= kTableRight + 0.3, qPrintable(w.text + QStringLiteral(" ends at ") +
                                                         QString::number(w.xMax)));
    }
    QCOMPARE(values, 3);
}

void TestPrintedPages::envelopeAddressStaysOnA4_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("moved");

    // The positions of a new installation: 50/50, 100/100, 150/150, 200/200.
    for (int size = 1; size <= 4; ++size) {
        QTest::addRow("size %d, portrait", size) << size << false << (size == 4);
        QTest::addRow("size %d, landscape", size) << size << true << (size == 4);
    }
}

void TestPrintedPages::envelopeAddressStaysOnA4()
{
    QFETCH(int, size);
    QFETCH(bool, landscape);
    QFETCH(bool, moved);
    FreshInstallation f;
    EnvelopeSettings settings;
    // The default positions are loaded first; size, orientation and sender are then set over them.
    readPositionsRecord(defaultEnvelopeSettings(), settings, false);
    settings.size = size;
    settings.landscape = landscape;
    settings.sender = {"Hurtownia Żuraw", "ul. Długa 5", "00-001 Warszawa", ""};
    const EnvelopeAddress address{"Pan", {"Jan Kowalski", "Przedsiębiorstwo Handlowe Kowalski", "ul. Polna 12/4",
                                          "30-001 Kraków"}};
    const QString pdf = f.pdf(QStringLiteral("koperta.pdf"));
    AddressPlacement placed;
    {
        QtPrintCanvas canvas(pdfPrinter(pdf));
        CurrentFonts fonts;
        // printEnvelope starts its own printout from the font path and returns where it placed the
        // address. The PDF is read only after the canvas goes out of scope.
        placed = printEnvelope(canvas, fonts, f.fontPath(), settings, address, std::nullopt);
    }
    // moved is checked before the PDF is read, so this check still runs when pdftotext is missing.
    QCOMPARE(placed.moved, moved);
    const QVector<PdfWord> words = pdfWords(pdf);
    if (words.isEmpty())
        QSKIP("pdftotext is not installed");
    for (const QString &needed : {QStringLiteral("Pan"), QStringLiteral("Kowalski"), QStringLiteral("Kraków")})
        QVERIFY2(word(words, needed), qPrintable(needed));
    // Every word must be on page 1 and end inside that page's width and height, in either
    // orientation.
    for (const PdfWord &w : words) {
        QCOMPARE(w.page, 1);
        QVERIFY2(w.xMax <= w.pageWidth && w.yMax <= w.pageHeight,
                 qPrintable(QStringLiteral("%1 at %2, %3 on %4 x %5")
                                .arg(w.text)
                                .arg(w.xMax)
                                .arg(w.yMax)
                                .arg(w.pageWidth)
                                .arg(w.pageHeight)));
    }
}

QTEST_MAIN(TestPrintedPages)
#include "tst_printed_pages.moc"
