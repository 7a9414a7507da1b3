#include "stock/stock_record.h"

#include <QtTest>

#include <algorithm>
#include <vector>

using namespace office;

class TestStockRecord : public QObject {
    Q_OBJECT
private slots:
    void fieldsTileTheRecord();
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

QTEST_MAIN(TestStockRecord)
#include "tst_stock_record.moc"
