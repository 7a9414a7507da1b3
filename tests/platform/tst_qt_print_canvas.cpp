/*
 * Checks QtPrintCanvas against real PDF output and QtDialogs against their real dialogs.
 * `pdfPrinter` builds the A4, 600 dpi PDF printer that each canvas test takes ownership of. The
 * tests then read the written text back through `pdfText`, or through `pdftotext -bbox` for
 * positions, and skip when that tool is missing. The two dialog tests arm a single-shot timer
 * before the blocking call, so the lambda acts on the modal widget once it is open: it clicks
 * print in the preview or reads and rejects the print dialog.
 */
#include "common/files.h"
#include "common/fonts.h"
#include "common/printout.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_print_canvas.h"
#include "support/pdf_text.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using office::testing::pdfText;

namespace {

std::unique_ptr<QPrinter> pdfPrinter(const QString &path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // At 600 dpi and 24 pixels per unit there are 25 units per inch, so one unit is 72/25 points;
    // the later tests build on this.
    printer->setResolution(600);
    return printer;
}

// The right edge, in points, of the last word of a PDF that `pdftotext -bbox`
// finds on its first page; -1 when the tool is missing.
double lastWordRight(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return -1;
    QProcess process;
    process.start(tool, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                         QStringLiteral("1"), path, QStringLiteral("-")});
    // Waits up to 30 seconds; whatever the tool wrote by then is parsed.
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Each match overwrites the last, so the result is the xMax of the last word in the output, or
    // 0 when no word is found.
    double right = 0;
    static const QRegularExpression word(QStringLiteral("<word [^>]*xMax=\"([0-9.]+)\""));
    for (auto it = word.globalMatch(html); it.hasNext();)
        right = it.next().captured(1).toDouble();
    return right;
}

} // namespace

class TestQtPrintCanvas : public QObject {
    Q_OBJECT
private slots:
    void polishTextReachesPdf();
    void landscapeGrid();
    void wideTextIsNarrowedNotCut();
    void previewDrawsTheCopiesOnOneOutput();
    void printDialogOffersAFileNameWithoutFolders();
};

void TestQtPrintCanvas::polishTextReachesPdf()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("FONT"));
    // The font file goes into the FONT folder, where `startPrintout` looks for the print font
    // through `printFontPath`.
    writeFontFile(fontFilePath(dir.path().toStdString(), kPrintFontFile), {0, "Liberation Sans", 11, 0});
    const QString pdf = dir.filePath(QStringLiteral("opis.pdf"));

    QtPrintCanvas canvas(pdfPrinter(pdf));
    CurrentFonts fonts;
    startPrintout(canvas, fonts, printFontPath(dir.path().toStdString()));
    QCOMPARE(canvas.page().pixelsPerUnitX, 24);
    // The width in units is the pixel width divided by 24 and rounded half up; for instance 4960
    // pixels gives 206 with remainder 16, so 207.
    QCOMPARE(canvas.page().widthUnits, canvas.page().widthPixels / 24 + (canvas.page().widthPixels % 24 >= 12));
    std::vector<std::string> lines = {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "Łódź, ul. Śląska 5"};
    // The three Polish lines plus "wiersz 4" to "wiersz 52" make 52 lines; the checks below
    // require 51 on the first page and the 52nd on the second.
    for (int i = 4; i <= 52; ++i)
        lines.push_back("wiersz " + std::to_string(i));
    printTextPages(canvas, fonts, "Hurtownia „Żuraw” Sp. z o.o.", lines);
    canvas.frame(10, 270, 100, 10);
    canvas.endJob();

    // The size is checked before the tool is looked for, so a skipped run still proves that a PDF
    // was written.
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString text = pdfText(pdf);
    if (text.isNull())
        QSKIP("pdftotext is not installed; the PDF was written");
    // pdftotext separates pages with form feeds.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 2);
    QVERIFY(pages[0].contains(QStringLiteral("Hurtownia „Żuraw” Sp. z o.o.")));
    QVERIFY(pages[0].contains(QStringLiteral("Zażółć gęślą jaźń")));
    QVERIFY(pages[0].contains(QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")));
    QVERIFY(pages[0].contains(QStringLiteral("Łódź, ul. Śląska 5")));
    QVERIFY(pages[0].contains(QStringLiteral("wiersz 51")));
    QVERIFY(!pages[0].contains(QStringLiteral("wiersz 52")));
    QVERIFY(pages[1].contains(QStringLiteral("wiersz 52")));
    // The heading stands above the first line, the lines one under the other.
    const QStringList rows = pages[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Returns the index of the first row containing the text, or -1. Because "wiersz 5" comes
    // before "wiersz 50", it matches its own row first.
    const auto row = [&](const QString &needle) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].contains(needle))
                return i;
        return -1;
    };
    QVERIFY(row(QStringLiteral("Hurtownia")) < row(QStringLiteral("Zażółć")));
    QVERIFY(row(QStringLiteral("wiersz 4")) < row(QStringLiteral("wiersz 5")));
}

void TestQtPrintCanvas::landscapeGrid()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("szeroki.pdf"));
    QtPrintCanvas canvas(pdfPrinter(pdf));
    // Landscape is set before `beginJob`, so the job's first page is already wide.
    canvas.setLandscape();
    canvas.beginJob();
    QVERIFY(canvas.page().widthUnits > canvas.page().heightUnits);
    canvas.setPrintFont("Liberation Mono", 10);
    canvas.printText(10, 6, "Wydruk poziomy: środki trwałe");
    canvas.setPortrait();
    canvas.newPage();
    // After `setPortrait` and `newPage`, the measured width must be smaller than the page height,
    // which shows the new page is upright.
    QVERIFY(canvas.measurePage().widthUnits < canvas.page().heightUnits);
    canvas.printText(10, 6, "Strona pionowa");
    canvas.endJob();
    const QString text = pdfText(pdf);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.contains(QStringLiteral("Wydruk poziomy: środki trwałe")));
    QVERIFY(text.contains(QStringLiteral("Strona pionowa")));
}

void TestQtPrintCanvas::wideTextIsNarrowedNotCut()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("waski.pdf"));
    auto printer = pdfPrinter(pdf);
    setUpPdfPrinter(*printer);
    QtPrintCanvas canvas(std::move(printer));
    canvas.beginJob();
    canvas.setPrintFont("Liberation Sans", 10);
    // Bold makes the text wider still, so narrowing it is needed all the more.
    canvas.setBold(true);
    // Far wider than the 40 units (115 points) it is given from x = 10.
    canvas.printTextWithin(10, 20, 40, "Przedsiębiorstwo Wielobranżowe „Źdźbło” Spółka Jawna koniec");
    canvas.endJob();
    const QString text = pdfText(pdf);
    if (text.isNull())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.contains(QStringLiteral("Przedsiębiorstwo")));
    QVERIFY(text.contains(QStringLiteral("koniec")));
    const double right = lastWordRight(pdf);
    // From x 10 the 40 units end at 50 units, which is 50 × 72/25 = 144 points (with 0.5 of
    // slack). An edge beyond 100 points shows the text still fills most of the box, and "koniec"
    // being present shows nothing was cut.
    QVERIFY2(right > 100 && right <= 50 * 72.0 / 25 + 0.5, qPrintable(QString::number(right)));
}

void TestQtPrintCanvas::previewDrawsTheCopiesOnOneOutput()
{
    QWidget parent;
    QtDialogs dialogs(&parent);
    int draws = 0;
    // Starts as true, so the check below fails if the drawing callback never runs.
    bool separate = true;
    PageMeasure page;
    // Fires once the preview is the active modal widget; clicking `podglad_drukuj` ends it with a
    // print. The lambda captures nothing, so it can outlive this frame.
    QTimer::singleShot(500, [] {
        QWidget *preview = QApplication::activeModalWidget();
        QVERIFY(preview);
        preview->findChild<QPushButton *>(QStringLiteral("podglad_drukuj"))->click();
    });
    const bool print = dialogs.preview("Faktura Vat nr : 1/2024", [&](PrintCanvas &canvas) {
        ++draws;
        separate = canvas.separateJobs();
        // The three copies are pages of one job: `beginJob` is called once, and each later copy
        // calls `newPage`.
        for (int copy = 1; copy <= 3; ++copy) {
            if (copy == 1)
                canvas.beginJob();
            else
                canvas.newPage();
            page = canvas.page();
            canvas.printText(10, 10, "Kopia " + std::to_string(copy));
        }
        canvas.endJob();
    });
    QVERIFY(print);
    // The preview may draw more than once, so only one draw or more is required.
    QVERIFY(draws >= 1);
    QVERIFY(!separate);
    // The preview lays the page out as the PDF file: A4, 600 dpi, the whole sheet.
    QCOMPARE(page.pixelsPerUnitX, 24);
    // 600 dpi over the whole A4 sheet gives about 7016 pixels, and 7016/24 is 292 remainder 8, so
    // 292.
    QCOMPARE(page.heightUnits, 292);
    QCOMPARE(page.widthUnits, 207);
}

void TestQtPrintCanvas::printDialogOffersAFileNameWithoutFolders()
{
    QWidget parent;
    QtDialogs dialogs(&parent);
    QString offered;
    // The printer's `docName` is what the dialog offers as a file name; rejecting the dialog makes
    // `beginPrint` return false.
    QTimer::singleShot(300, [&offered] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        offered = dialog->printer()->docName();
        dialog->reject();
    });
    QVERIFY(!dialogs.beginPrint("Faktura Vat korygująca nr : 12/FV/2024"));
    // The " :" is dropped and each slash becomes a hyphen, so the offered name has no folder
    // parts.
    QCOMPARE(offered, QStringLiteral("Faktura Vat korygująca nr 12-FV-2024"));
}

QTEST_MAIN(TestQtPrintCanvas)
#include "tst_qt_print_canvas.moc"
