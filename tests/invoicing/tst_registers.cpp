/*
 * Checks the register functions around sales documents: finding a buyer's first unpaid document
 * and the notice lines about it, and summing a listed set of documents with euro conversion. It
 * also checks building and refusing arguments for the external sales register program, keeping
 * that program's folder setting, and starting the program through QtLauncher. Helpers turn
 * Document values into fixed-size register records and write them as DANE/spis_fa.dat in a fixture
 * directory. wholeList builds a RecordList covering all of them in file order.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "common/system_programs.h"
#include "invoicing/invoice_record.h"
#include "invoicing/payment_control.h"
#include "invoicing/register_summary.h"
#include "invoicing/sales_register.h"
#include "platform/qt_launcher.h"
#include "support/contact_fixture.h"

#include <QFile>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::DataDirectoryFixture;

class TestRegisters : public QObject {
    Q_OBJECT
private slots:
    void theFirstUnpaidDocumentOfTheBuyerIsFound_data();
    void theFirstUnpaidDocumentOfTheBuyerIsFound();
    void theNoticeNamesTheDocument();
    void theSummaryConvertsOnlyEuroDocuments();
    void theSummaryCountsThisWorkstationsList();
    void salesRegisterArguments_data();
    void salesRegisterArguments();
    void theSalesRegisterFolderIsKept();
    void theStandInRecordsItsArgumentsInItsFolder();
};

namespace {

// Tests build this with brace lists, so the field order below is the order of the values there.
// The default type is 1 and the default waluta is 1; 2 is used for euro documents.
struct Document {
    std::string id, n1, n2, n3;
    int paid = 0;
    int type = 1;
    std::string numer = "1", netto, vat, brutto, rate;
    int waluta = 1;
};

Record documentRecord(const Document &d)
{
    Record r(kRecordSize);
    // The date field is "2024-02-0" followed by the identifier, which gives a well-formed date
    // only for one-digit identifiers, as in every test here.
    const auto set = [&r](const Field &f, const std::string &text) { r.setText(f.offset, f.capacity, text); };
    set(id, d.id);
    set(nazwa1, d.n1);
    set(nazwa2, d.n2);
    set(nazwa3, d.n3);
    set(numer, d.numer);
    set(rozszerzenie, "2024");
    set(data, "2024-02-0" + d.id);
    set(netto, d.netto);
    set(vat, d.vat);
    set(brutto, d.brutto);
    set(przelicznik, d.rate);
    // Paid state, document type and currency are single bytes in the record, not text fields.
    r.setByte(kUregulowana, std::uint8_t(d.paid));
    r.setByte(kTyp, std::uint8_t(d.type));
    r.setByte(kWaluta, std::uint8_t(d.waluta));
    return r;
}

// Every call replaces the whole register file with exactly these records, in this order.
std::string writeRegister(const DataDirectoryFixture &data, const std::vector<Document> &documents)
{
    std::vector<Record> records;
    for (const auto &d : documents)
        records.push_back(documentRecord(d));
    const std::string path = data.path("DANE/spis_fa.dat");
    writeAllRecords(path, records);
    return path;
}

// The line text is a placeholder; positions are 1-based file places, and identifiers are taken
// from the documents in the same order.
RecordList wholeList(const std::vector<Document> &documents)
{
    RecordList list;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        list.lines.push_back("line");
        list.positions.push_back(int(i) + 1);
        list.identifiers.push_back(documents[i].id);
    }
    return list;
}

} // namespace

void TestRegisters::theFirstUnpaidDocumentOfTheBuyerIsFound_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");
    QTest::addColumn<QString>("found"); // the document's number, empty for none

    // Documents 1 and 2 are paid and document 3 is the first unpaid one with these three lines. It
    // is found even though it is of type 4, and document 4 after it is not reported.
    QTest::newRow("two unpaid: the first in the file") << "Żuraw" << "ul. Polna 1" << "Łódź" << "3";
    // All three lines must match; changing only the town finds nothing.
    QTest::newRow("another third line") << "Żuraw" << "ul. Polna 1" << "Kraków" << "";
    QTest::newRow("letter case counts") << "żuraw" << "ul. Polna 1" << "Łódź" << "";
    QTest::newRow("paid only") << "Lis" << "" << "" << "";
    // The register stores the name as 60 bytes, and the 70-character search name is cut to the
    // same length before comparing, so document 5 is found.
    QTest::newRow("cut as the register stores it") << QString(70, 'W') << "" << "" << "5";
}

void TestRegisters::theFirstUnpaidDocumentOfTheBuyerIsFound()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, line3);
    QFETCH(QString, found);
    DataDirectoryFixture data;
    const std::string path = writeRegister(
        data, {{"1", "Żuraw", "ul. Polna 1", "Łódź", 1, 1, "1"},
               {"2", "Lis", "", "", 1, 1, "2"},
               {"3", "Żuraw", "ul. Polna 1", "Łódź", 0, 4, "3"},
               {"4", "Żuraw", "ul. Polna 1", "Łódź", 0, 1, "4"},
               {"5", std::string(60, 'W'), "", "", 0, 1, "5"}});
    const auto unpaid = findUnpaidDocument(path, line1.toStdString(), line2.toStdString(), line3.toStdString());
    // An empty expected number stands for no unpaid document found.
    QCOMPARE(unpaid ? unpaid->numer : std::string(), found.toStdString());
}

void TestRegisters::theNoticeNamesTheDocument()
{
    // Type 2 is titled "Faktura Vat"; the number and extension are joined by a slash, and the
    // amount text is kept with its padding.
    QCOMPARE(unpaidNoticeLines({2, "12", "2024", "2024-02-01", "     123.45"}),
             (std::array<std::string, 4>{"Faktura Vat", "Numer 12/2024", "Data wystawienia 2024-02-01",
                                         "Na kwotę      123.45"}));
    // Type 4 is titled "Rachunek".
    QCOMPARE(unpaidNoticeLines({4, "7", "R", "2024-02-02", "10.00"})[0], std::string("Rachunek"));
}

void TestRegisters::theSummaryConvertsOnlyEuroDocuments()
{
    DataDirectoryFixture data;
    // Worked totals: net is 100 + 10 + 50 × 4 = 310 and VAT is 22 + 2.20 + 11 × 4 = 68.20. Gross
    // is 122 + 12.20 + 100 × 4 + 30 = 564.20. Document 4 is counted as checked but left out of the
    // sums and named in the remark instead.
    std::vector<Document> documents{
        {"1", "", "", "", 0, 1, "1", "100.00", "22.00", "122.00", ""},
        // A PLN document keeps its amounts, whatever stands in its rate edit.
        {"2", "", "", "", 0, 1, "2", "10.00", "2.20", "12.20", "4.5"},
        {"3", "", "", "", 0, 1, "3", "50.00", "11.00", "100.00", "4.00", 2},
        // A euro document without a rate is summed apart, in euro.
        {"4", "", "", "", 0, 1, "4", "7.00", "1.00", "8.00", "", 2},
        // A bill has only its gross amount.
        {"5", "", "", "", 0, 4, "5", "", "", "  30.00", ""},
    };
    const std::string path = writeRegister(data, documents);
    // The summary walks the given list, so documents left out of the list are not summed even if
    // they are in the file.
    const RegisterSummary summary = summariseList(path, wholeList(documents));
    const SummaryTexts texts = summaryTexts(summary);
    QCOMPARE(texts.netto, std::string("    310.00 PLN"));
    QCOMPARE(texts.vat, std::string("     68.20 PLN"));
    QCOMPARE(texts.brutto, std::string("    564.20 PLN"));
    QCOMPARE(texts.checked, std::string("Sprawdzono 5 dokumentów"));
    QCOMPARE(texts.remarks, std::vector<std::string>{
                                "W tym dokumenty w euro bez przelicznika (1), nie wliczone: netto 7.00, vat 1.00, "
                                "brutto 8.00 EUR"});
}

// The list this workstation shows, not the list copy another one may have
// written; documents moved by another workstation's sort are found by
// identifier, deleted ones are told.
void TestRegisters::theSummaryCountsThisWorkstationsList()
{
    DataDirectoryFixture data;
    std::vector<Document> documents{{"1", "", "", "", 0, 1, "1", "1.00", "", "1.00"},
                                    {"2", "", "", "", 0, 1, "2", "2.00", "", "2.00"},
                                    {"3", "", "", "", 0, 1, "3", "4.00", "", "4.00"},
                                    {"4", "", "", "", 0, 1, "4", "8.00", "", "8.00"}};
    const std::string path = writeRegister(data, documents);
    // The list drops document 1, so it covers identifiers 2, 3 and 4 at positions 2, 3 and 4.
    RecordList list = wholeList(documents);
    list.lines.erase(list.lines.begin());
    list.positions.erase(list.positions.begin());
    list.identifiers.erase(list.identifiers.begin());
    // A list copy with document 1 is written under another name, and it must not change the
    // result.
    writeAllRecords(data.path("DANE/sp_fa.dat"), {documentRecord(documents[0])});
    // Meanwhile: document 4 moved to the front, document 2 deleted.
    writeAllRecords(path, {documentRecord(documents[3]), documentRecord(documents[0]), documentRecord(documents[2])});
    // Identifier 2 is gone, 3 is found with 4.00 and 4 with 8.00 at its new place, which gives
    // 12.00 from two documents with one missing.
    const RegisterSummary summary = summariseList(path, list);
    QCOMPARE(double(summary.brutto), 12.0);
    QCOMPARE(summary.checked, 2);
    QCOMPARE(summary.missing, 1);
}

void TestRegisters::salesRegisterArguments_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("gross");
    QTest::addColumn<bool>("firm");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QStringList>("arguments"); // empty: refused
    QTest::addColumn<QString>("refusal");       // part of the notice

    // The day comes from the date, the gross is trimmed of padding, and a firm is marked *F* while
    // a private buyer is marked *I*. The document number and extension are joined by a slash.
    QTest::newRow("a firm") << "2006-05-17" << "      123.45" << true << "12" << "2006"
                            << QStringList{"17", "123.45", "*F* 12/2006"} << "";
    // An empty extension still leaves the slash after the number.
    QTest::newRow("a private buyer") << "2024-01-05" << "99" << false << "Of/3" << "" << QStringList{"05", "99", "*I* Of/3/"}
                                     << "";
    // Blanks stay inside one argument, since each argument is passed separately.
    QTest::newRow("a blank in the number stays inside its argument")
        << "2024-01-05" << "1.00" << true << "12 A" << "2024" << QStringList{"05", "1.00", "*F* 12 A/2024"} << "";
    // A date that is not in RRRR-MM-DD form, including one with a letter in the day, is refused.
    QTest::newRow("no day") << "5.01.2024" << "1.00" << true << "1" << "" << QStringList{} << "RRRR-MM-DD";
    QTest::newRow("a letter for the day") << "2024-01-x5" << "1.00" << true << "1" << "" << QStringList{} << "RRRR-MM-DD";
    // An amount must be a plain number: a unit after it or an empty text is refused.
    QTest::newRow("amount no number") << "2024-01-05" << "12 zł" << true << "1" << "" << QStringList{} << "nie jest liczbą";
    QTest::newRow("amount empty") << "2024-01-05" << "" << true << "1" << "" << QStringList{} << "nie jest liczbą";
    // Quotes and control characters in the number or extension are refused with the same notice.
    QTest::newRow("quote in the number") << "2024-01-05" << "1" << true << "1\" /c del" << "" << QStringList{}
                                         << "cudzysłów";
    QTest::newRow("control character in the extension") << "2024-01-05" << "1" << true << "1" << "20\n24"
                                                        << QStringList{} << "cudzysłów";
    // With 204 characters in the extension the call still fits; one more crosses the limit named
    // in the refusal, and the call is refused rather than shortened.
    QTest::newRow("a line just long enough") << "2024-01-05" << "1" << true << QString(20, '9') << QString(204, 'R')
                                             << QStringList{"05", "1", "*F* " + QString(20, '9') + "/" + QString(204, 'R')}
                                             << "";
    QTest::newRow("a line too long is refused, not cut") << "2024-01-05" << "1" << true << QString(20, '9')
                                                         << QString(205, 'R') << QStringList{} << "250";
}

void TestRegisters::salesRegisterArguments()
{
    QFETCH(QString, date);
    QFETCH(QString, gross);
    QFETCH(bool, firm);
    QFETCH(QString, number);
    QFETCH(QString, extension);
    QFETCH(QStringList, arguments);
    QFETCH(QString, refusal);
    const SalesRegisterCall call = salesRegisterCall(date.toStdString(), gross.toStdString(), firm,
                                                     number.toStdString(), extension.toStdString());
    QStringList got;
    for (const auto &a : call.arguments)
        got << QString::fromStdString(a);
    QCOMPARE(got, arguments);
    // Accepted calls must have no refusal text and refused calls must have one. Since find of an
    // empty string always succeeds, the next check matters only for refusals.
    QCOMPARE(call.refusal.empty(), refusal.isEmpty());
    QVERIFY2(call.refusal.find(refusal.toStdString()) != std::string::npos, call.refusal.c_str());
}

void TestRegisters::theSalesRegisterFolderIsKept()
{
    DataDirectoryFixture data;
    // Reading the setting from a fresh directory gives an empty folder and leaves a 251-byte
    // settings file.
    QCOMPARE(readSalesRegisterFolder(data.path()), std::string());
    QCOMPARE(fileSize(salesRegisterSettingsPath(data.path())), std::size_t(251));
    // Worked example: 15 characters of "/opt/ewidencja " plus 300 letters are stored as the first
    // 250 characters, that is 15 + 235, and the file keeps its 251 bytes.
    writeSalesRegisterFolder(data.path(), "/opt/ewidencja " + std::string(300, 'x'));
    QCOMPARE(readSalesRegisterFolder(data.path()), "/opt/ewidencja " + std::string(235, 'x'));
    QCOMPARE(fileSize(salesRegisterSettingsPath(data.path())), std::size_t(251));
    // The folder of a program is its path without the last component.
    QCOMPARE(folderOfProgram("/opt/ewidencja/salesbook.exe"), std::string("/opt/ewidencja"));
}

// The real launcher finds the program in the folder (here installed without
// ".exe") and starts it there with the arguments as they are.
void TestRegisters::theStandInRecordsItsArgumentsInItsFolder()
{
    DataDirectoryFixture data;
    const std::string folder = data.path("Ewidencja sprzedaży");
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    // An empty folder has no companion program.
    QVERIFY(!companionIn(folder, kSalesRegisterProgram));
    QFile script(QString::fromStdString(joinPath(folder, "salesbook")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes its working folder and then each argument in brackets. It writes to a
    // temporary name and renames it at the end, so the presence of called.txt means the whole
    // record is there.
    script.write("#!/bin/sh\npwd > called.tmp\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\" >> called.tmp; done\n"
                 "mv called.tmp called.txt\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // The program is found under its name without the ".exe" ending.
    QCOMPARE(companionIn(folder, kSalesRegisterProgram).value_or(""), joinPath(folder, "salesbook"));

    // The semicolon and the text after it are accepted because they contain no quote or control
    // character.
    const SalesRegisterCall call = salesRegisterCall("2006-05-17", "    123.45", true, "12", "2006; rm -rf $HOME");
    QVERIFY(call.refusal.empty());
    QtLauncher launcher;
    QVERIFY(launcher.startIn(folder, kSalesRegisterProgram, call.arguments));
    const QString called = QString::fromStdString(joinPath(folder, "called.txt"));
    // The program is started and runs on its own, so the test polls for up to 10 s for its record
    // to appear.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(called), 10000);
    QFile result(called);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // The first line shows that the program runs in its own folder. The extension reaches it as
    // one literal argument, with no shell splitting or variable expansion.
    QCOMPARE(QString::fromUtf8(result.readAll()),
             QString::fromStdString(folder) + "\n[17]\n[123.45]\n[*F* 12/2006; rm -rf $HOME]\n");
    // startIn returns false for a folder that holds no such program.
    QVERIFY(!launcher.startIn(data.path("Admini"), kSalesRegisterProgram, call.arguments));
}

QTEST_GUILESS_MAIN(TestRegisters)
#include "tst_registers.moc"
