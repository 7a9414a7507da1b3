// The register's list: the lines of every mode, the hidden tail and the views
// of type and currency that take part in every build.
#include "browser/list_builder.h"
#include "common/codepage.h"
#include "invoicing/invoice_list.h"
#include "support/invoice_register.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::testing;

namespace {

using ViewCurrency = InvoiceView::Currency;

// One document of each type. Document 2 has no extension, 2, 5 and 8 are in
// euro, 7 has the zero currency byte of a register's very first record.
std::vector<Record> register8()
{
    using namespace invoice;
    // Each record's id runs from 1 to 8. viewsCombine shows what the pair after the id means: its
    // first value is what a type view selects by, and its second the currency byte. Only byte 1 is
    // listed under PLN; bytes 0 and 2 are listed as foreign.
    return {
        invoiceRecord("1", {1, 1}, {{numer, "12"}, {rozszerzenie, "2006"}, {data, "2006-01-05"},
                                    {nazwa1, "Łódzkie Zakłady Mięsne i Wędliniarskie Spółka Akcyjna"},
                                    {nazwa2, "ul. Wólczańska 7"}, {nazwa3, "90-001 Łódź"}, {nip, "725-10-20-300"}}),
        invoiceRecord("2", {2, 2}, {{numer, "3"}, {data, "2006-02-10"}, {nazwa1, "Beta"}}),
        invoiceRecord("3", {3, 1}, {{numer, "7"}, {rozszerzenie, "PF/2006"}, {nazwa1, "Gamma"}}),
        invoiceRecord("4", {4, 1}, {{numer, "1"}, {rozszerzenie, "R"}, {nazwa1, "Delta"}}),
        invoiceRecord("5", {5, 2}, {{numer, "2"}, {rozszerzenie, "RK"}, {nazwa1, "Epsilon"}}),
        invoiceRecord("6", {6, 1}, {{numer, "9"}, {rozszerzenie, "RPF"}, {nazwa1, "Zeta"}}),
        invoiceRecord("7", {7, 0}, {{numer, "44"}, {rozszerzenie, "WZ"}, {nazwa1, "Eta"}}),
        invoiceRecord("8", {8, 2}, {{numer, "5"}, {rozszerzenie, "OF"}, {nazwa1, "Theta"}}),
    };
}

// Writes the eight-document register into a fresh temporary directory and builds the list from it,
// so every test starts from the same files. dir is declared first because the two paths below are
// initialised from it, in declaration order.
struct Built {
    QTemporaryDir dir;
    std::string mainFile = dir.filePath(QStringLiteral("spis_fa.dat")).toStdString();
    // buildList writes the records it lists here, and listCopyIds reads them back to check which
    // documents a view kept.
    std::string listCopy = dir.filePath(QStringLiteral("sp_fa.dat")).toStdString();
    RecordList list;

    Built(InvoiceView view, int mode)
    {
        writeAllRecords(mainFile, register8());
        InvoiceListTable table;
        table.view = view;
        // Only the view is set on the table; mode picks which of the five display layouts the
        // lines use.
        list = buildList(table, mode, mainFile, listCopy);
    }
    // The display texts (columns 1-100) as the screen shows them, trailing blanks cut.
    QStringList shown() const
    {
        QStringList texts;
        for (const auto &line : list.lines)
            texts << QString::fromStdString(cp1250ToUtf8(line.substr(0, 100))).trimmed();
        return texts;
    }
    QStringList listCopyIds() const
    {
        QStringList ids;
        // Reads the list copy as fixed records of invoice::kRecordSize bytes and takes each
        // record's id field, in file order.
        for (const Record &r : readAllRecords(listCopy, invoice::kRecordSize))
            ids << QString::fromStdString(r.text(invoice::id.offset, invoice::id.capacity));
        return ids;
    }
};

} // namespace

class TestInvoiceList : public QObject {
    Q_OBJECT
private slots:
    void modes_data();
    void modes();
    void tailCarriesTheBuyerForTheSearch();
    void viewsCombine_data();
    void viewsCombine();
};

void TestInvoiceList::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("first");  // document 1
    QTest::addColumn<QString>("second"); // document 2, no extension
    // Document 1's name cut to its first 35 characters, the width every mode gives the buyer's
    // name.
    const QString name35 = QStringLiteral("Łódzkie Zakłady Mięsne i Wędliniars");
    QTest::newRow("1 Nazwa firmy") << 1 << name35 << QStringLiteral("Beta");
    QTest::newRow("2 Nazwa firmy i numer faktury") << 2 << name35 + QStringLiteral(" 12") << QStringLiteral("Beta 3");
    // Document 2 has no extension, so in modes 3 to 5 its number shows as "3/" with nothing after
    // the slash.
    QTest::newRow("3 Numer faktury i nazwa firmy")
        << 3 << QStringLiteral("12/2006 ") + name35 << QStringLiteral("3/ Beta");
    QTest::newRow("4 Tylko numer") << 4 << QStringLiteral("12/2006") << QStringLiteral("3/");
    QTest::newRow("5 Numer i data") << 5 << QStringLiteral("12/2006 2006-01-05") << QStringLiteral("3/ 2006-02-10");
}

void TestInvoiceList::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Built b({}, mode);
    QCOMPARE(b.shown().value(0), first);
    QCOMPARE(b.shown().value(1), second);
    // Columns 100 to 119 carry the record number, left-aligned and padded to 20. For document 2
    // that is "2" followed by 19 spaces.
    QCOMPARE(b.list.lines[1].substr(100, 20), std::string("2") + std::string(19, ' '));
}

void TestInvoiceList::tailCarriesTheBuyerForTheSearch()
{
    const Built b({}, 4);
    // From column 120 on: 28 blanks, then the three buyer lines and the tax number, joined by
    // single spaces. For document 2, "Beta" and three empty parts give "Beta" plus three blanks.
    const std::string tail = cp1250ToUtf8(b.list.lines[0].substr(120));
    QCOMPARE(QString::fromStdString(tail),
             QString(28, QLatin1Char(' ')) +
                 QStringLiteral("Łódzkie Zakłady Mięsne i Wędliniarskie Spółka Akcyjna ul. Wólczańska 7 90-001 Łódź "
                                "725-10-20-300"));
    // A document without buyer lines still has its blanks between them.
    QCOMPARE(b.list.lines[1].substr(120), std::string(28, ' ') + "Beta   ");
}

void TestInvoiceList::viewsCombine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("currency");
    QTest::addColumn<QStringList>("listed");
    // The currencies pass through the data table as ints and are cast back to ViewCurrency in
    // viewsCombine.
    const auto any = int(ViewCurrency::Any), pln = int(ViewCurrency::Pln), foreign = int(ViewCurrency::Foreign);
    QTest::newRow("all, any currency") << 0 << any << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
    QTest::newRow("all, PLN") << 0 << pln << QStringList{"1", "3", "4", "6"};
    QTest::newRow("all, foreign: every currency but 1") << 0 << foreign << QStringList{"2", "5", "7", "8"};
    QTest::newRow("corrective invoices") << 2 << any << QStringList{"2"};
    QTest::newRow("corrective invoices in PLN: none") << 2 << pln << QStringList{};
    QTest::newRow("WZ, foreign") << 7 << foreign << QStringList{"7"};
    QTest::newRow("price offers, foreign") << 8 << foreign << QStringList{"8"};
    QTest::newRow("bills, PLN") << 4 << pln << QStringList{"4"};
}

void TestInvoiceList::viewsCombine()
{
    QFETCH(int, type);
    QFETCH(int, currency);
    QFETCH(QStringList, listed);
    // Every row builds in mode 3; only the view decides which documents appear.
    const Built b({type, ViewCurrency(currency)}, 3);
    // The list copy holds exactly the listed documents, and each line leads to its own.
    QCOMPARE(b.listCopyIds(), listed);
    QStringList numbers;
    for (const auto &line : b.list.lines)
        numbers << QString::number(recordNumberOfLine(line));
    QCOMPARE(numbers, listed);
    // countLabel shows the number of lines as " N poz", so an empty view must read " 0 poz".
    QCOMPARE(countLabel(b.list.lines.size()), " " + std::to_string(listed.size()) + " poz");
}

// QTEST_APPLESS_MAIN runs the slots without an application object; these tests touch only files
// and strings.
QTEST_APPLESS_MAIN(TestInvoiceList)
#include "tst_invoice_list.moc"
