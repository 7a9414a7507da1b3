/*
 * Tests how printing turns device pixels into a coarse page grid and font sizes into pixel
 * heights, and how canvases track fonts, pages and orientation. RecordingCanvas logs each job into
 * a shared PrintLog that the test reads after endJob. The last test repeats the style rules on
 * QtPrintCanvas, which writes a PDF into a temporary folder.
 */
#include "common/fonts.h"
#include "common/print_units.h"
#include "common/recording_canvas.h"
#include "platform/qt_print_canvas.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;

class TestPrintUnits : public QObject {
    Q_OBJECT
private slots:
    void pixelsPerUnit_data();
    void pixelsPerUnit();
    void pageInUnits_data();
    void pageInUnits();
    void fontHeight_data();
    void fontHeight();
    void enlargedGrid();
    void boldOffClearsOtherStyles();
    void emptyFaceKeepsFace();
    void recordingFollowsPagesAndOrientation();
    void qtCanvasUprightAfterBoldOff();
};

void TestPrintUnits::pixelsPerUnit_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("pixels");
    // One unit is the resolution over 25, rounded to the nearest: 72 gives 2.88, so 3, and 360
    // gives 14.4, so 14.
    QTest::newRow("600 dpi") << 600 << 24;
    QTest::newRow("300 dpi") << 300 << 12;
    QTest::newRow("150 dpi") << 150 << 6;
    QTest::newRow("72 dpi: 2.88 rounds up") << 72 << 3;
    QTest::newRow("360 dpi: 14.4 rounds down") << 360 << 14;
}

void TestPrintUnits::pixelsPerUnit()
{
    QFETCH(int, resolution);
    QFETCH(int, pixels);
    QCOMPARE(office::pixelsPerUnit(resolution), pixels);
}

void TestPrintUnits::pageInUnits_data()
{
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("widthPixels");
    QTest::addColumn<int>("heightPixels");
    QTest::addColumn<int>("widthUnits");
    QTest::addColumn<int>("heightUnits");
    // 4960 / 24 is 206.7, rounded to 207, and 7015 / 24 is 292.3, rounded to 292; at 300 dpi the
    // 12-pixel unit gives the same page.
    QTest::newRow("A4 at 600 dpi") << 600 << 4960 << 7015 << 207 << 292;
    QTest::newRow("A4 at 300 dpi") << 300 << 2480 << 3507 << 207 << 292;
    // 30 pixels at 12 per unit is 2.5 units: halves go to the even neighbour.
    QTest::newRow("half unit rounds to even") << 300 << 30 << 42 << 2 << 4;
}

void TestPrintUnits::pageInUnits()
{
    QFETCH(int, resolution);
    QFETCH(int, widthPixels);
    QFETCH(int, heightPixels);
    QFETCH(int, widthUnits);
    QFETCH(int, heightUnits);
    const PageMeasure page = measurePage({resolution, resolution, widthPixels, heightPixels});
    QCOMPARE(page.widthUnits, widthUnits);
    QCOMPARE(page.heightUnits, heightUnits);
}

void TestPrintUnits::fontHeight_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("height");
    // The height is the size times the resolution over 72, negated; a half such as 37.5 or 12.5
    // goes to the even neighbour, and size 0 keeps 0.
    QTest::newRow("10 pt at 600 dpi") << 10 << 600 << -83; // 83.33
    QTest::newRow("12 pt at 600 dpi") << 12 << 600 << -100;
    QTest::newRow("15 pt at 600 dpi") << 15 << 600 << -125;
    QTest::newRow("9 pt at 300 dpi: 37.5 to even") << 9 << 300 << -38;
    QTest::newRow("3 pt at 300 dpi: 12.5 to even") << 3 << 300 << -12;
    QTest::newRow("size 0: default height") << 0 << 600 << 0;
}

void TestPrintUnits::fontHeight()
{
    QFETCH(int, size);
    QFETCH(int, resolution);
    QFETCH(int, height);
    QCOMPARE(office::fontHeight(size, resolution), height);
}

void TestPrintUnits::enlargedGrid()
{
    const PageMeasure plain = measurePage({600, 600, 4960, 7015}, 0, 0);
    QCOMPARE(plain.resolutionX, 600);
    // The last two arguments enlarge each resolution by a percentage, turning 600 into 660 and
    // 630, and the grid follows the enlarged values.
    const PageMeasure enlarged = measurePage({600, 600, 4960, 7015}, 10, 5);
    QCOMPARE(enlarged.resolutionX, 660);
    QCOMPARE(enlarged.resolutionY, 630);
    QCOMPARE(enlarged.pixelsPerUnitX, 26); // 26.4
    QCOMPARE(enlarged.pixelsPerUnitY, 25); // 25.2
    QCOMPARE(enlarged.widthUnits, 191);    // 4960 / 26 = 190.8
    QCOMPARE(enlarged.heightUnits, 281);   // 7015 / 25 = 280.6
}

void TestPrintUnits::boldOffClearsOtherStyles()
{
    RecordingCanvas canvas;
    // setBold(true) replaces the style set instead of adding to it, and setBold(false) clears
    // every style, not bold alone.
    canvas.setFontStyles(FontSetting::Italic | FontSetting::Underline);
    canvas.setBold(true);
    QCOMPARE(int(canvas.font().styles), int(FontSetting::Bold));
    canvas.setFontStyles(FontSetting::Italic);
    canvas.setBold(false);
    QCOMPARE(int(canvas.font().styles), 0);
}

void TestPrintUnits::emptyFaceKeepsFace()
{
    RecordingCanvas canvas;
    canvas.setPrintFont("Arial", 10);
    // An empty face changes only the size and keeps the face set before.
    canvas.setPrintFont("", 15);
    QCOMPARE(canvas.font().face, std::string("Arial"));
    QCOMPARE(canvas.font().size, 15);
}

void TestPrintUnits::recordingFollowsPagesAndOrientation()
{
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    // Landscape chosen before beginJob swaps the grid to 292 by 207 units.
    canvas.setLandscape();
    canvas.beginJob();
    QCOMPARE(canvas.page().widthUnits, 292);
    QCOMPARE(canvas.page().heightUnits, 207);
    canvas.printText(10, 6, "pierwsza");
    // Pages are numbered from 1 and each logs its own orientation, so the text and the frame after
    // newPage belong to page 2.
    canvas.setPortrait();
    canvas.newPage();
    canvas.frame(1, 2, 3, 4);
    canvas.printText(10, 6, "druga");
    canvas.endJob();
    QVERIFY(log->started && log->ended);
    QCOMPARE(log->pages, 2);
    QCOMPARE(log->orientations, (std::vector<std::string>{"landscape", "portrait"}));
    QCOMPARE(log->textsOn(2).size(), std::size_t(1));
    QCOMPARE(log->textsOn(2).front().text, std::string("druga"));
    QCOMPARE(log->boxes.front().page, 2);
}

void TestPrintUnits::qtCanvasUprightAfterBoldOff()
{
    QTemporaryDir dir;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(dir.filePath(QStringLiteral("styles.pdf")));
    // At 600 dpi the PDF printer gives 24 pixels per unit, as pixelsPerUnit does.
    printer->setResolution(600);
    QtPrintCanvas canvas(std::move(printer));
    // Styles set before beginJob must still apply to the font chosen after it.
    canvas.setFontStyles(FontSetting::Italic | FontSetting::StrikeOut);
    canvas.beginJob();
    QCOMPARE(canvas.page().pixelsPerUnitY, 24);
    canvas.setPrintFont("", 12);
    QVERIFY(canvas.currentFont().italic());
    // 12 pt at 600 dpi is 100 pixels, the size fontHeight gives, negated.
    QCOMPARE(canvas.currentFont().pixelSize(), 100);
    // setBold(false) clears italic and strike-out on the Qt canvas too.
    canvas.setBold(false);
    QVERIFY(!canvas.currentFont().italic());
    QVERIFY(!canvas.currentFont().strikeOut());
    QVERIFY(!canvas.currentFont().bold());
    canvas.endJob();
}

// QTEST_MAIN creates the application object that QPrinter and QFont need, unlike the appless entry
// points of the other tests.
QTEST_MAIN(TestPrintUnits)
#include "tst_print_units.moc"
