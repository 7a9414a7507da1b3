#include "browser/list_printouts.h"
#include "contacts/contact_printouts.h"
#include "invoicing/invoice_printouts.h"
#include "stock/stock_printouts.h"
#include "support/page_geometry.h"
#include "support/printed.h"

#include <QTest>

using namespace office;
using namespace office::testing;

namespace {

// A record of the widest texts every field holds: each byte is "Ż" in
// Windows-1250, and a length byte above a field's capacity reads the whole
// capacity.
Record widestRecord()
{
    return Record(std::vector<std::uint8_t>(8192, 0xAF));
}

enum class Kind { Detailed, Definable3, Definable1 };

} // namespace

class TestListPrintouts : public QObject {
    Q_OBJECT
private slots:
    void widestValuesStayInsideTheirCells_data();
    void widestValuesStayInsideTheirCells();
};

void TestListPrintouts::widestValuesStayInsideTheirCells_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    for (const char *program : {"contacts", "invoicing", "stock", "stock simplified"})
        for (int size : {8, 10, 12}) {
            const QByteArray name = QByteArray(program) + ", " + QByteArray::number(size) + " pt";
            QTest::newRow(name + ", detailed") << QString::fromLatin1(program) << int(Kind::Detailed) << size;
            if (QByteArray(program).startsWith("stock"))
                continue;
            QTest::newRow(name + ", definable 3 lines") << QString::fromLatin1(program) << int(Kind::Definable3) << size;
            QTest::newRow(name + ", definable 1 line") << QString::fromLatin1(program) << int(Kind::Definable1) << size;
        }
}

void TestListPrintouts::widestValuesStayInsideTheirCells()
{
    QFETCH(QString, program);
    QFETCH(int, kind);
    QFETCH(int, size);
    Printed p;
    p.fonts.set({0, "Arial", size, 0});
    // Enough rows for a second page.
    const std::vector<Record> records(45, widestRecord());
    bool landscape = false;
    if (Kind(kind) == Kind::Detailed) {
        const DetailedListLayout &layout = program == QLatin1String("contacts")    ? contactDetailedLayout()
                                           : program == QLatin1String("invoicing") ? invoiceDetailedLayout()
                                           : program == QLatin1String("stock")     ? stockDetailedLayout()
                                                                                   : stockSimplifiedLayout();
        landscape = layout.landscape;
        printDetailedList(p.canvas, p.fonts, layout, records);
    } else {
        const DefinableListLayout &layout =
            program == QLatin1String("contacts") ? contactDefinableLayout() : invoiceDefinableLayout();
        std::array<std::string, 6> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = layout.entries[i + 1].caption;
        const std::string title(100, 'W');
        printDefinableList(p.canvas, p.fonts, layout, definableChoice(layout, texts), title,
                           Kind(kind) == Kind::Definable1, records);
    }
    QVERIFY(p.log->pages >= 2);

    // The cells of a row tile it, every text keeps a margin from the frame
    // lines beside it and crosses none, and no two texts overlap.
    const std::vector<std::string> faults = collisions(*p.log);
    for (const auto &fault : faults)
        qWarning("%s", fault.c_str());
    QVERIFY(faults.empty());
    // Everything stays above the foot of the page the list is printed on.
    const int foot = landscape ? 206 : 292;
    for (const auto &t : p.log->texts)
        QVERIFY2(boxOf(t).bottom <= foot, t.text.c_str());
}

QTEST_MAIN(TestListPrintouts)
#include "tst_list_printouts.moc"
