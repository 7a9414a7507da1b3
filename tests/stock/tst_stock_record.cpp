#include "browser/list_builder.h"
#include "common/record_file.h"
#include "stock/stock_list.h"
#include "stock/stock_record.h"

#include <QtTest>

#include <QTemporaryDir>

#include <algorithm>
#include <vector>

using namespace office;

class TestStockRecord : public QObject {
    Q_OBJECT
private slots:
    void fieldsTileTheRecord();
    void listLineInEveryMode();
};

// Every byte of the 1407 belongs to exactly one field, flag block, code byte or
// reserved block: a wrong offset or capacity shows as a gap or an overlap.
void TestStockRecord::fieldsTileTheRecord()
{
    struct Span {
        std::size_t offset;
        std::size_t length;
        const char *what;
    };
    std::vector<Span> spans;
    for (const auto &field : stock::kCardFields)
        spans.push_back({field.offset, field.capacity + 1, field.name});
    spans.push_back({stock::kKierunek, 1, "kierunek"});
    spans.push_back({stock::kCategories, 20, "k1..k20"});
    spans.push_back({stock::kGroups, 20, "z1..z20"});
    spans.push_back({stock::kRodzaj, 1, "rodzaj"});
    spans.push_back({stock::kReservedA, stock::kReservedALength, "reserved 788"});
    spans.push_back({stock::kReservedB, stock::kReservedBLength, "reserved 919"});
    std::sort(spans.begin(), spans.end(), [](const Span &a, const Span &b) { return a.offset < b.offset; });

    std::size_t next = 0;
    for (const Span &span : spans) {
        QVERIFY2(span.offset == next, span.what);
        next = span.offset + span.length;
    }
    QCOMPARE(next, stock::kRecordSize);
    // The offsets other programs rely on.
    QCOMPARE(stock::stanilosciowy.offset, std::size_t(338));
    QCOMPARE(stock::stanwartosciowy.offset, std::size_t(359));
    QCOMPARE(stock::cena.offset, std::size_t(196));
}

// The list line of every mode, built with and without a filter: a build without
// one hands the table only the record's leading bytes, so a line that reads a
// field past them shows up here as a difference.
void TestStockRecord::listLineInEveryMode()
{
    using namespace stock;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::string mainFile = dir.filePath("spis_1.dat").toStdString();
    const std::string listCopy = dir.filePath("sp_1.dat").toStdString();
    Record r(kRecordSize);
    r.setText(id.offset, id.capacity, "417");
    r.setText(numer.offset, numer.capacity, "ŻW-12");
    // 55 characters: the line shows the first 50.
    r.setText(nazwa1.offset, nazwa1.capacity, "Łożysko kulkowe zwykłe jednorzędowe 6204 2RS z osłoną");
    r.setText(nazwa2.offset, nazwa2.capacity, "szt.");
    r.setText(cena.offset, cena.capacity, "     12.50");
    r.setText(vat.offset, vat.capacity, "     23.00");
    r.setText(producent1.offset, producent1.capacity, "Fabryka");
    r.setFlag(kCategories + 3, true);
    writeAllRecords(mainFile, {r});

    const std::string name = r.rawText(nazwa1.offset, nazwa1.capacity).substr(0, 50);
    const std::string code = r.rawText(numer.offset, numer.capacity);
    const std::string price = "     12.50";
    const struct {
        int mode;
        std::string display;
    } cases[] = {{1, name},
                 {2, name + " " + code},
                 {3, code + " " + name},
                 {4, name + " " + price},
                 {5, price + " " + name}};
    const StockListTable table;
    for (const auto &c : cases) {
        const std::string expected = composeListLine(c.display, 1, "");
        const RecordList plain = buildList(table, c.mode, mainFile, listCopy);
        const RecordList filtered = buildList(table, c.mode, mainFile, listCopy, [](const Record &) { return true; });
        QCOMPARE(plain.lines.size(), std::size_t(1));
        QCOMPARE(filtered.lines.size(), std::size_t(1));
        QCOMPARE(plain.lines[0], expected);
        QCOMPARE(filtered.lines[0], expected);
        QCOMPARE(plain.identifiers[0], std::string("417"));
        // The list copy holds the whole record either way.
        QCOMPARE(readAllRecords(listCopy, kRecordSize), std::vector<Record>{r});
    }
}

QTEST_MAIN(TestStockRecord)
#include "tst_stock_record.moc"
