/*
 * Tests CSV export at four levels: the single-field quoting of csvField, and CsvWriter turning
 * fixed-layout records into rows through CsvColumn descriptions. They go on to exportMainFileCsv
 * over a whole main file, read back with python's csv module, and exportListToCsv driven from a
 * MainSession with scripted dialogs. A CsvColumn names a header, a byte offset and a capacity in
 * the record, and can map a code byte to a word. Rows end with CRLF and use the separator given in
 * CsvFormat. Stock numbers are checked for a decimal comma under ';'. The reader test is skipped
 * when python3 cannot be found.
 */
#include "browser/csv_export.h"
#include "browser/main_session.h"
#include "common/files.h"
#include "common/record_file.h"
#include "contacts/contact_csv.h"
#include "contacts/contact_variant.h"
#include "platform/scripted_dialogs.h"
#include "browser/administration.h"
#include "stock/stock_csv.h"
#include "stock/stock_record.h"
#include "support/contact_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

// The rows of a CSV file as a spreadsheet's reader sees them: python's csv module.
QList<QStringList> readBack(const QString &path, const QString &separator)
{
    // Returns an empty list when python3 is missing. With strict=True the reader raises on
    // malformed quoting, so bad output gives no JSON and an empty list, which then fails the
    // row-count check. The process is given at most 30 seconds.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {QStringLiteral("-c"),
                     QStringLiteral("import csv, json, sys\n"
                                    "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                    "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2], strict=True))))\n"),
                     path, separator});
    p.waitForFinished(30000);
    QList<QStringList> rows;
    for (const auto &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const auto &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

// These names cover a separator with quotes, an embedded line break, Polish letters, a leading
// blank, a lone quote and the empty name. Firms cycle through them by index modulo six.
const std::vector<std::string> kNames = {
    "Zakład \"Ślusarski\"; spółka",
    "Wiersz pierwszy\nwiersz drugi",
    "Żółć, gęś i jaźń",
    " spacja na początku",
    "\"",
    "",
};

} // namespace

class TestCsvExport : public QObject {
    Q_OBJECT
private slots:
    void fieldsAreQuotedOnlyWhenTheyMust_data();
    void fieldsAreQuotedOnlyWhenTheyMust();
    void storedFieldsWrittenAsTheirTexts_data();
    void storedFieldsWrittenAsTheirTexts();
    void contactsReadBackByARealReader_data();
    void contactsReadBackByARealReader();
    void numbersGetTheDecimalCommaForSemicolonFiles();
    void programExportsItsListAsListed();
};

void TestCsvExport::fieldsAreQuotedOnlyWhenTheyMust_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    // Quoting is added only for the separator, a quote mark, CR, LF or a trailing blank; a comma
    // is plain under ';'. Inner quotes are doubled, so 25" monitor becomes "25"" monitor".
    QTest::newRow("plain") << "Kowalski" << "Kowalski";
    QTest::newRow("Polish letters") << "Łódź" << "Łódź";
    QTest::newRow("separator") << "a;b" << "\"a;b\"";
    QTest::newRow("comma under ;") << "a,b" << "a,b";
    QTest::newRow("quote") << "25\" monitor" << "\"25\"\" monitor\"";
    QTest::newRow("line break") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb" << "\"a\rb\"";
    QTest::newRow("blank at the end") << "a " << "\"a \"";
    QTest::newRow("empty") << "" << "";
}

void TestCsvExport::fieldsAreQuotedOnlyWhenTheyMust()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(QString::fromStdString(csvField(text.toStdString(), ';')), field);
}

// A stored text of any length, wherever its marks fall, in a field read in
// chunks (first) and in one that ends the record (second), comes out as the
// field the plain rule makes of its text.
void TestCsvExport::storedFieldsWrittenAsTheirTexts_data()
{
    QTest::addColumn<QString>("text");
    // Sixteen letters, so the rows place marks just before, at and just after a 16-byte boundary.
    const QString sixteen = QStringLiteral("abcdefghijklmnop");
    QTest::newRow("one letter") << "a";
    QTest::newRow("a chunk less one") << sixteen.left(15);
    QTest::newRow("a whole chunk") << sixteen;
    QTest::newRow("a chunk and one") << sixteen + "q";
    QTest::newRow("separator after a chunk") << sixteen + ";";
    QTest::newRow("quote after a chunk") << sixteen + "\"x";
    QTest::newRow("line break in the second chunk") << sixteen + "abc\ndef";
    QTest::newRow("Polish letter after a chunk") << sixteen + "ż";
    QTest::newRow("Polish letters throughout") << "Spółka z ograniczoną odpowiedzialnością";
    QTest::newRow("blank at the end of a long text") << sixteen + sixteen + " ";
    QTest::newRow("blank at the start") << " " + sixteen;
    QTest::newRow("quotes and letters") << "\"Łąka\" i \"Żuraw\"; spółka";
    QTest::newRow("the whole capacity") << QString(100, QLatin1Char('x')) ;
    QTest::newRow("the whole capacity with a mark at its end") << QString(99, QLatin1Char('x')) + ";";
}

void TestCsvExport::storedFieldsWrittenAsTheirTexts()
{
    QFETCH(QString, text);
    const std::string utf8 = text.toStdString();
    // Column A reads up to 100 bytes at offset 0 and column B up to 100 at offset 150. The
    // 251-byte record leaves byte 250 for the coded column below.
    const std::vector<CsvColumn> columns = {{"A", 0, 100}, {"B", 150, 100}};
    Record record(251);
    record.setText(0, 100, utf8);
    record.setText(150, 100, utf8);
    // Marks past each text (left there by another program, or the next field)
    // are not the text's own.
    for (std::size_t at = 1 + record.byte(0); at < 150; ++at)
        record.setByte(at, at % 2 ? '"' : 0xB3);
    // Past field B's text, every byte to the record's end becomes a separator, byte 250 included,
    // until it is set to 7 below.
    for (std::size_t at = 151 + record.byte(150); at < record.size(); ++at)
        record.setByte(at, ';');
    for (const char separator : {';', ','}) {
        CsvWriter writer(columns, CsvFormat{separator});
        writer.row(record);
        const std::string field = csvField(utf8, separator);
        // The same text must give the same field in both columns, joined by the separator and
        // ended with CRLF, for both ';' and ','.
        QCOMPARE(std::string(writer.text()), field + separator + field + "\r\n");
    }
    // A code shown as a word: the word is a field like any other.
    const std::vector<CsvColumn> coded = {
        {"Kod", 250, 0, false, [&](std::uint8_t code) { return code == 7 ? utf8 : std::string("inny"); }}};
    // Code 7 maps to the row's text through the lambda, so the word must come out quoted exactly
    // as a stored field would be.
    record.setByte(250, 7);
    for (const char separator : {';', ','}) {
        CsvWriter writer(coded, CsvFormat{separator});
        writer.row(record);
        QCOMPARE(std::string(writer.text()), csvField(utf8, separator) + "\r\n");
    }
}

void TestCsvExport::contactsReadBackByARealReader_data()
{
    QTest::addColumn<QString>("separator");
    QTest::newRow(";") << ";";
    QTest::newRow(",") << ",";
    QTest::newRow("tab") << "\t";
}

void TestCsvExport::contactsReadBackByARealReader()
{
    QFETCH(QString, separator);
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is not installed");
    DataDirectoryFixture data;
    // Enough firms for the file to be read in many blocks, whose rows are made
    // side by side and must still come out in the file's order.
    constexpr std::size_t kFirms = 2000;
    std::vector<Record> records;
    for (std::size_t i = 0; i < kFirms; ++i) {
        // Firm i gets identifier i+1 and name kNames[i % 6]. The place contains "; ", so it needs
        // quoting under ';' but not under ',' or tab. Firms with i % 3 == 0 have the contract byte
        // set and must read "tak".
        records.push_back(contactRecord(std::to_string(i + 1), {{contact::nazwa1, kNames[i % kNames.size()]},
                                                                 {contact::miejscowosc, "Kraków; Nowa Huta"},
                                                                 {contact::nip, "123-456-32-18"}}));
        records.back().setByte(contact::kUmowa, i % 3 == 0 ? 1 : 0);
    }
    const std::string mainFile = data.path("DANE/spis_kl.dat");
    writeAllRecords(mainFile, records);
    const std::string out = data.path("DOKUMENTY.csv");
    // exportMainFileCsv returns the number of records written: the 2000 firms, without the header.
    QCOMPARE(exportMainFileCsv(mainFile, contact::kRecordSize, contactCsvColumns(),
                               CsvFormat{separator.toLatin1()[0]}, out),
             kFirms);
    QVERIFY(readWholeFile(out).starts_with("\xEF\xBB\xBF"));

    const auto rows = readBack(QString::fromStdString(out), separator);
    // One header row plus one row per firm, so kFirms + 1.
    QCOMPARE(rows.size(), qsizetype(kFirms + 1));
    const auto &header = rows[0];
    QCOMPARE(header.size(), qsizetype(contactCsvColumns().size()));
    QCOMPARE(header[0], QStringLiteral("ID"));
    // Columns are located by header text, so only the position of ID is fixed by the test.
    const int name = header.indexOf(QStringLiteral("Nazwa"));
    const int place = header.indexOf(QStringLiteral("Miejscowość"));
    const int ended = header.indexOf(QStringLiteral("Umowa rozwiązana"));
    for (std::size_t i = 0; i < kFirms; ++i) {
        const auto &row = rows[qsizetype(i + 1)];
        QCOMPARE(row.size(), header.size());
        QCOMPARE(row[0], QString::number(i + 1));
        QCOMPARE(row[name], QString::fromStdString(kNames[i % kNames.size()]));
        QCOMPARE(row[place], QStringLiteral("Kraków; Nowa Huta"));
        QCOMPARE(row[header.indexOf(QStringLiteral("NIP"))], QStringLiteral("123-456-32-18"));
        QCOMPARE(row[ended], i % 3 == 0 ? QStringLiteral("tak") : QStringLiteral("nie"));
    }
}

void TestCsvExport::numbersGetTheDecimalCommaForSemicolonFiles()
{
    Record item(stock::kRecordSize);
    item.setText(stock::id.offset, stock::id.capacity, "7");
    item.setText(stock::nazwa1.offset, stock::nazwa1.capacity, "Śruba M6");
    // The quantity is stored with leading blanks. The expected "1234,50" shows that the blanks are
    // dropped and that under ';' the decimal point becomes a comma, while under ',' it stays a
    // point. The VAT value "zw" is not a number and passes unchanged.
    item.setText(stock::stanilosciowy.offset, stock::stanilosciowy.capacity, "     1234.50");
    item.setText(stock::vat.offset, stock::vat.capacity, "zw");
    item.setText(stock::cena.offset, stock::cena.capacity, "-0.25");
    const auto &columns = stockCsvColumns();
    auto column = [&](const char *header) {
        return std::find_if(columns.begin(), columns.end(), [&](const CsvColumn &c) { return c.header == header; }) -
               columns.begin();
    };
    for (const char separator : {';', ','}) {
        CsvWriter writer(columns, CsvFormat{separator});
        writer.row(item);
        std::vector<std::string> fields;
        std::string field;
        // The split drops the trailing CRLF and ignores quoting, so the size check below also
        // confirms that no field held the separator.
        for (char c : writer.text().substr(0, writer.text().size() - 2)) {
            if (c == separator) {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        fields.push_back(field);
        QCOMPARE(fields.size(), columns.size());
        QCOMPARE(fields[column("Stan ilościowy")], std::string(separator == ';' ? "1234,50" : "1234.50"));
        QCOMPARE(fields[column("Cena netto w magazynie")], std::string(separator == ';' ? "-0,25" : "-0.25"));
        QCOMPARE(fields[column("VAT")], std::string("zw"));
        QCOMPARE(fields[column("Nazwa")], std::string("Śruba M6"));
    }
}

void TestCsvExport::programExportsItsListAsListed()
{
    DataDirectoryFixture data;
    writeAllRecords(data.path("DANE/spis_kl.dat"),
                    {contactRecord("1", {{contact::nazwa1, "Beta"}}), contactRecord("2", {{contact::nazwa1, "Alfa"}})});
    ScriptedDialogs dialogs;
    MainSession session(contact::programSetup(Program::Clients), dialogs, data.path(), {"klienci"});
    QVERIFY(session.prepare("2026-01-02") && session.initialise());
    const std::string out = data.path("DOKUMENTY.csv");
    // The queued path answers the save dialog, so the list is written to DOKUMENTY.csv in the data
    // directory.
    dialogs.files.push_back(out);
    exportListToCsv(session);
    QCOMPARE(dialogs.errorCount(), 0);
    const std::string text = readWholeFile(out);
    QVERIFY(text.find("\r\n1;;;Beta;") != std::string::npos);
    QVERIFY(text.find("\r\n2;;;Alfa;") != std::string::npos);
    // The closing notice reports how many list rows were saved: two here.
    QVERIFY(dialogs.texts("inform").back().starts_with("Zapisano 2 wiersze listy"));
    session.finish();
}

QTEST_GUILESS_MAIN(TestCsvExport)
#include "tst_csv_export.moc"
