/*
 * Tests the export of a register's e-invoices. EInvoiceRegister is built over sample records,
 * picks documents by date range or by identifier, and finds the document a correction refers to.
 * exportEInvoices writes the files through a FolderDestination and gathers refusals in an
 * ExportSummary. The last test runs the built office-ksef tool on a data folder written here and
 * checks its exit code, its file count and its output. Every test uses sampleRegister, where
 * several records share a number, so a lookup by number alone would pick the wrong record.
 */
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

// Returns a copy of the card with its number, extension and issue date set.
InvoiceCard numbered(InvoiceCard card, const std::string &number, const std::string &extension,
                     const std::string &date)
{
    card.text(numer) = number;
    card.text(rozszerzenie) = extension;
    card.text(data) = date;
    return card;
}

// A register of December to February whose number series run apart: invoice
// 1/2026 of January, a pro forma and a correction (of December's invoice
// 9/2025, another buyer) with that number too, then a correction of invoice
// 1/2026, an invoice whose buyer's NIP is wrong, two invoices both numbered
// 5/2026, and one in February.
std::vector<Record> sampleRegister()
{
    // Type 3 is the pro forma and type 2 a correction. The identifiers do not follow register
    // order: "6", the February invoice, comes last.
    const InvoiceCard plain = document(1, {{"Papier", "10", "10", "23"}});
    InvoiceCard december = numbered(document(1, {{"Toner", "5", "100", "23"}}), "9", "2025", "2025-12-20");
    december.text(nazwa1) = "Inny nabywca";
    InvoiceCard otherCorrection = numbered(document(2, {{"Toner", "2", "100", "23"}}), "1", "2026", "2026-01-12");
    otherCorrection.text(nazwa1) = "Inny nabywca";
    otherCorrection.text(nrkorekty) = "9/2025";
    InvoiceCard correction = numbered(document(2, {{"Papier", "8", "10", "23"}}), "2", "2026", "2026-01-20");
    correction.text(nrkorekty) = "1/2026";
    InvoiceCard wrongBuyer = numbered(plain, "3", "2026", "2026-01-25");
    wrongBuyer.text(nip) = "5260250275";
    return {recordOf(december, "10"),
            recordOf(numbered(plain, "1", "2026", "2026-01-05"), "1"),
            recordOf(numbered(document(3, {{"Papier", "1", "10", "23"}}), "1", "2026", "2026-01-06"), "2"),
            recordOf(otherCorrection, "3"),
            recordOf(correction, "4"),
            recordOf(wrongBuyer, "5"),
            recordOf(numbered(plain, "5", "2026", "2026-01-26"), "7"),
            recordOf(numbered(plain, "5", "2026", "2026-01-28"), "8"),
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
    void correctedDocumentOfARepeatedNumber();
    void monthIntoAFolder();
    void stoppedExportKeepsWhatItWrote();
    void listOrderAndOtherTypes();
    void commandLine_data();
    void commandLine();
};

void TestEInvoiceExport::correctedDocumentOfARepeatedNumber()
{
    // Record "4" is the correction of 1/2026. Three records carry that number: invoice "1", pro
    // forma "2" and correction "3", and the lookup must land on the invoice.
    const EInvoiceRegister documents(sampleRegister());
    const InvoiceCard correction = documents.document(documents.withIdentifiers({"4"}).at(0));
    const CorrectedDocument corrected = documents.corrected(correction);
    QVERIFY(corrected.found());
    // Invoice 1/2026, not the pro forma of that number, nor the later correction numbered so.
    QCOMPARE(corrected.document->text(data.offset, data.capacity), std::string("2026-01-05"));
    InvoiceCard unknown = correction;
    // "1" without its extension matches no document in the register.
    unknown.text(nrkorekty) = "1";
    QCOMPARE(documents.corrected(unknown).outcome, CorrectedDocument::Outcome::Missing);
}

void TestEInvoiceExport::monthIntoAFolder()
{
    QTemporaryDir folder;
    const EInvoiceRegister documents(sampleRegister());
    FolderDestination destination(folder.path().toStdString());
    // January holds seven records, but the pro forma is not among the issued documents (the
    // stopped export below counts 8 of 9). Of the six exported, invoice 1/2026 and both
    // corrections are written, and the wrong-NIP invoice and both 5/2026 are refused.
    const ExportSummary summary = exportEInvoices(documents.issued("2026-01-01", "2026-01-31"), documents, seller(),
                                                  "2026-02-01T08:00:00Z", destination);
    QCOMPARE(summary.written, 3);
    QCOMPARE(summary.refusals.size(), std::size_t(3));
    // Refusals follow register order, and rfind from position 0 tests for a prefix.
    QVERIFY(summary.refusals[0].rfind("Faktura Vat 3/2026: NIP nabywcy", 0) == 0);
    // Both invoices 5/2026 are refused, each naming the other.
    QCOMPARE(summary.refusals[1], std::string("Faktura Vat 5/2026: Ten sam rodzaj i numer ma w rejestrze także: "
                                              "Faktura Vat 5/2026 z 2026-01-28, Hurtownia Żuraw sp. z o.o., brutto "
                                              "123.00 PLN. System e-faktur przyjmie tylko pierwszą z faktur o jednym "
                                              "numerze: nadaj im różne numery."));
    QVERIFY(summary.refusals[2].find("także: Faktura Vat 5/2026 z 2026-01-26,") != std::string::npos);
    QCOMPARE(summary.countsLine(), std::string("Zapisane e-faktury: 3, odrzucone: 3."));
    // The listing is sorted by name. KOR_1_2026 is written although the invoice it corrects,
    // 9/2025, lies outside the range, because the lookup uses the whole register.
    QCOMPARE(filesIn(folder.path()), QStringList({"FV_1_2026.xml", "KOR_1_2026.xml", "KOR_2_2026.xml"}));
    // The correction of invoice 1/2026 against that invoice, though a
    // correction numbered 1/2026 comes after it in the register.
    const std::string correction = readWholeFile(joinPath(folder.path().toStdString(), "KOR_2_2026.xml"));
    // Before the change 10 × 10, after it 8 × 10, so the gross changes by −24.60. No Toner row may
    // appear, since those belong to December's invoice and the other correction.
    QVERIFY(correction.find("<DataWystFaKorygowanej>2026-01-05</DataWystFaKorygowanej>") != std::string::npos);
    QVERIFY(correction.find("<P_15>-24.60</P_15>") != std::string::npos);
    QVERIFY(correction.find("Toner") == std::string::npos);
}

void TestEInvoiceExport::stoppedExportKeepsWhatItWrote()
{
    QTemporaryDir folder;
    const EInvoiceRegister documents(sampleRegister());
    FolderDestination destination(folder.path().toStdString());
    std::vector<std::pair<int, int>> shown;
    // issued("", "") takes the whole register, 8 documents. The callback receives the count done
    // so far and the total, and the export goes on while it returns true. At (2, 8) it returns
    // false, so the two files already written are kept and the summary is marked cancelled.
    const ExportSummary summary =
        exportEInvoices(documents.issued("", ""), documents, seller(), "2026-02-01T08:00:00Z", destination,
                        [&](int done, int total) {
                            shown.emplace_back(done, total);
                            return done < 2;
                        });
    QVERIFY(summary.cancelled);
    QCOMPARE(summary.written, 2);
    QCOMPARE(filesIn(folder.path()).size(), 2);
    QCOMPARE(shown, (std::vector<std::pair<int, int>>{{0, 8}, {1, 8}, {2, 8}}));
}

void TestEInvoiceExport::listOrderAndOtherTypes()
{
    const EInvoiceRegister documents(sampleRegister());
    // "2" is the pro forma and "99" is not in the register, so both are dropped. The rest come in
    // the order asked: "6" first, although it is last in the register.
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
    // Exit code 0 means every document was written, 1 that some were refused, and 2 that the
    // arguments were wrong, with no file written.
    QTest::newRow("January") << QStringList{"--od", "2026-01-01", "--do", "2026-01-31"} << 1 << 3
                             << "Zapisane e-faktury: 3, odrzucone: 3.";
    // Only record "6", dated 2026-02-02, falls in February; an open end of the range takes
    // everything after the start.
    QTest::newRow("February") << QStringList{"--od", "2026-02-01"} << 0 << 1 << "Zapisane e-faktury: 1, odrzucone: 0.";
    QTest::newRow("one day") << QStringList{"--od", "2026-02-02", "--do", "2026-02-02"} << 0 << 1
                             << "Zapisane e-faktury: 1, odrzucone: 0.";
    // With no range, December's 9/2025 and February's 4/2026 are added to January's 3, giving 5
    // written and 3 refused.
    QTest::newRow("no range") << QStringList{} << 1 << 5 << "Zapisane e-faktury: 5, odrzucone: 3.";
    // Wrong arguments: status 2, the reason on the error output, no file.
    QTest::newRow("not a date") << QStringList{"--od", "1.01.2026"} << 2 << 0 << "1.01.2026";
    QTest::newRow("no month 13") << QStringList{"--od", "2026-13-01"} << 2 << 0 << "2026-13-01";
    QTest::newRow("no 30 February") << QStringList{"--do", "2026-02-30"} << 2 << 0 << "2026-02-30";
    QTest::newRow("from after to") << QStringList{"--od", "2026-02-01", "--do", "2026-01-31"} << 2 << 0
                                   << "--od 2026-02-01 jest po --do 2026-01-31";
    QTest::newRow("a date missing") << QStringList{"--do"} << 2 << 0 << "Brak daty po --do";
    QTest::newRow("an unknown option") << QStringList{"--miesiac", "2026-01"} << 2 << 0 << "--miesiac";
}

void TestEInvoiceExport::commandLine()
{
    QFETCH(QStringList, range);
    QFETCH(int, exitCode);
    QFETCH(int, files);
    QFETCH(QString, lastLine);

    // Builds the folder layout the tool reads: the DANE, Admini and DOKUMENTY subfolders, the
    // register in DANE/spis_fa.dat, and the company data.
    QTemporaryDir data, output;
    QDir(data.path()).mkpath(QStringLiteral("DANE"));
    QDir(data.path()).mkpath(QStringLiteral("Admini"));
    QDir(data.path()).mkpath(QStringLiteral("DOKUMENTY"));
    writeAllRecords(data.filePath(QStringLiteral("DANE/spis_fa.dat")).toStdString(), sampleRegister());
    writeCompanyData(data.path().toStdString(), seller());

    QProcess tool;
    // The tool takes the data folder, then the output folder, then the range options.
    tool.start(QStringLiteral(BUILD_DIR "/src/tools/office-ksef"), QStringList{data.path(), output.path()} + range);
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitCode(), exitCode);
    QCOMPARE(filesIn(output.path()).size(), files);
    // For wrong arguments, the reason must be on the first line of the error output and followed
    // by the usage text.
    if (exitCode == 2) {
        const QString error = QString::fromUtf8(tool.readAllStandardError());
        QVERIFY2(error.section('\n', 0, 0).contains(lastLine), qPrintable(error));
        QVERIFY(error.contains(QStringLiteral("Użycie: office-ksef")));
        return;
    }
    // Otherwise, the counts line is the last line of standard output, and with refusals the first
    // line is the one about invoice 3/2026.
    const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.isEmpty() ? QString() : lines.last(), lastLine);
    if (exitCode == 1)
        QVERIFY(lines.first().startsWith(QStringLiteral("Faktura Vat 3/2026: NIP nabywcy")));
}

QTEST_GUILESS_MAIN(TestEInvoiceExport)
#include "tst_einvoice_export.moc"
