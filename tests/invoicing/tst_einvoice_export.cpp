#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/einvoice_export.h"
#include "support/einvoice_documents.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::document;
using office::testing::recordOf;
using office::testing::seller;

namespace {

InvoiceCard numbered(InvoiceCard card, const std::string &number, const std::string &extension,
                     const std::string &date)
{
    card.text(numer) = number;
    card.text(rozszerzenie) = extension;
    card.text(data) = date;
    return card;
}

// A register of January and February: two invoices with one number (a year's
// series started again), a correction of that number, a pro forma with it,
// an invoice whose buyer's NIP is wrong, and one in February.
std::vector<Record> sampleRegister()
{
    const InvoiceCard plain = document(1, {{"Papier", "10", "10", "23"}});
    InvoiceCard correction = numbered(document(2, {{"Papier", "8", "10", "23"}}), "1", "2026", "2026-01-20");
    correction.text(nrkorekty) = "1/2026";
    InvoiceCard wrongBuyer = numbered(plain, "3", "2026", "2026-01-25");
    wrongBuyer.text(nip) = "5260250275";
    return {recordOf(numbered(plain, "1", "2026", "2026-01-05"), "1"),
            recordOf(numbered(document(3, {{"Papier", "1", "10", "23"}}), "1", "2026", "2026-01-06"), "2"),
            recordOf(numbered(plain, "1", "2026", "2026-01-10"), "3"),
            recordOf(correction, "4"),
            recordOf(wrongBuyer, "5"),
            recordOf(numbered(plain, "4", "2026", "2026-02-02"), "6")};
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestEInvoiceExport : public QObject {
    Q_OBJECT
private slots:
    void correctedDocumentIsTheLastOfItsNumber();
    void monthIntoAFolder();
    void stoppedExportKeepsWhatItWrote();
    void listOrderAndOtherTypes();
    void commandLine_data();
    void commandLine();
};

void TestEInvoiceExport::correctedDocumentIsTheLastOfItsNumber()
{
    const EInvoiceRegister documents(sampleRegister());
    const InvoiceCard correction = documents.document(documents.withIdentifiers({"4"}).at(0));
    const auto corrected = documents.corrected(correction);
    QVERIFY(corrected);
    // The later invoice 1/2026, not the pro forma of that number, nor the correction itself.
    QCOMPARE(corrected->text(data), std::string("2026-01-10"));
    InvoiceCard unknown = correction;
    unknown.text(nrkorekty) = "1";
    QVERIFY(!documents.corrected(unknown));
}

void TestEInvoiceExport::monthIntoAFolder()
{
    QTemporaryDir folder;
    const EInvoiceRegister documents(sampleRegister());
    FolderDestination destination(folder.path().toStdString());
    const ExportSummary summary = exportEInvoices(documents.issued("2026-01-01", "2026-01-31"), documents, seller(),
                                                  "2026-02-01T08:00:00Z", destination);
    QCOMPARE(summary.written, 3);
    QCOMPARE(summary.refusals.size(), std::size_t(1));
    QVERIFY(summary.refusals[0].rfind("Faktura Vat 3/2026: NIP nabywcy", 0) == 0);
    QCOMPARE(summary.countsLine(), std::string("Zapisane e-faktury: 3, odrzucone: 1."));
    // Two invoices of one number keep both files; nothing else is left in the folder.
    QCOMPARE(filesIn(folder.path()), QStringList({"FV_1_2026-2.xml", "FV_1_2026.xml", "KOR_1_2026.xml"}));
    const std::string correction = readWholeFile(joinPath(folder.path().toStdString(), "KOR_1_2026.xml"));
    QVERIFY(correction.find("<DataWystFaKorygowanej>2026-01-10</DataWystFaKorygowanej>") != std::string::npos);
    QVERIFY(correction.find("<P_15>-24.60</P_15>") != std::string::npos);
}

void TestEInvoiceExport::stoppedExportKeepsWhatItWrote()
{
    QTemporaryDir folder;
    const EInvoiceRegister documents(sampleRegister());
    FolderDestination destination(folder.path().toStdString());
    std::vector<std::pair<int, int>> shown;
    const ExportSummary summary =
        exportEInvoices(documents.issued("", ""), documents, seller(), "2026-02-01T08:00:00Z", destination,
                        [&](int done, int total) {
                            shown.emplace_back(done, total);
                            return done < 2;
                        });
    QVERIFY(summary.cancelled);
    QCOMPARE(summary.written, 2);
    QCOMPARE(filesIn(folder.path()).size(), 2);
    QCOMPARE(shown, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {2, 5}}));
}

void TestEInvoiceExport::listOrderAndOtherTypes()
{
    const EInvoiceRegister documents(sampleRegister());
    const std::vector<std::size_t> chosen = documents.withIdentifiers({"6", "2", "1", "99"});
    QCOMPARE(chosen.size(), std::size_t(2));
    QCOMPARE(documents.document(chosen[0]).text(numer), std::string("4"));
    QCOMPARE(documents.document(chosen[1]).text(data), std::string("2026-01-05"));
}

void TestEInvoiceExport::commandLine_data()
{
    QTest::addColumn<QStringList>("range");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("files");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("January") << QStringList{"--od", "2026-01-01", "--do", "2026-01-31"} << 1 << 3
                             << "Zapisane e-faktury: 3, odrzucone: 1.";
    QTest::newRow("February") << QStringList{"--od", "2026-02-01"} << 0 << 1 << "Zapisane e-faktury: 1, odrzucone: 0.";
    QTest::newRow("no range") << QStringList{} << 1 << 4 << "Zapisane e-faktury: 4, odrzucone: 1.";
    QTest::newRow("not a date") << QStringList{"--od", "1.01.2026"} << 2 << 0 << "";
}

void TestEInvoiceExport::commandLine()
{
    QFETCH(QStringList, range);
    QFETCH(int, exitCode);
    QFETCH(int, files);
    QFETCH(QString, lastLine);

    QTemporaryDir data, output;
    QDir(data.path()).mkpath(QStringLiteral("DANE"));
    QDir(data.path()).mkpath(QStringLiteral("Admini"));
    QDir(data.path()).mkpath(QStringLiteral("DOKUMENTY"));
    writeAllRecords(data.filePath(QStringLiteral("DANE/spis_fa.dat")).toStdString(), sampleRegister());
    writeCompanyData(data.path().toStdString(), seller());

    QProcess tool;
    tool.start(QStringLiteral(BUILD_DIR "/src/tools/office-ksef"), QStringList{data.path(), output.path()} + range);
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(filesIn(output.path()).size(), files);
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.isEmpty() ? QString() : lines.last(), lastLine);
    if (exitCode == 1)
        QVERIFY(lines.first().startsWith(QStringLiteral("Faktura Vat 3/2026: NIP nabywcy")));
}

QTEST_GUILESS_MAIN(TestEInvoiceExport)
#include "tst_einvoice_export.moc"
