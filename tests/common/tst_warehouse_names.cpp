/*
 * Checks the warehouse names file DANE/produkty.dat. Five names are written and read back in their
 * slots, and its bytes are inspected. The tests also cover which names are refused and how a
 * caption falls back to the warehouse number. The file is created with ensureWarehouseNames before
 * anything is written to it.
 */
#include "common/files.h"
#include "common/warehouse_names.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

class TestWarehouseNames : public QObject {
    Q_OBJECT
private slots:
    void namesWrittenAreReadBackAtTheirPlaces();
    void namesTheFileCannotHoldAreRefused_data();
    void namesTheFileCannotHoldAreRefused();
    void anEmptyNameShowsTheWarehouseNumber();
};

void TestWarehouseNames::namesWrittenAreReadBackAtTheirPlaces()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("DANE"));
    const std::string data = dir.path().toStdString();
    // This creates the file before the write, so writeWarehouseNames has its fixed-size file to
    // fill.
    ensureWarehouseNames(data);
    writeWarehouseNames(data, {"", "Hala Łódź", "", "", std::string(40, 'x')});

    // Each slot takes 41 bytes: one length byte and 40 bytes of text padded with zeros. Slot 1
    // starts at byte 41 and slot 4 at 4 × 41 = 164.
    const std::string bytes = readWholeFile(data + "/DANE/produkty.dat");
    QCOMPARE(bytes.size(), kWarehouseNamesSize);
    QCOMPARE(int(bytes[41]), 9);
    // The name has nine characters and is stored as nine bytes, one per character. Its UTF-8 form
    // given to the writer takes 12 bytes.
    QCOMPARE(bytes.substr(42, 9), std::string("Hala \xa3\xf3" "d\x9f", 9));
    // The nine text bytes plus these 31 zero bytes fill the 40-byte text part of the slot.
    QCOMPARE(bytes.substr(51, 31), std::string(31, '\0'));
    // A 40-character name fills its slot exactly, with a length byte of 40 and no padding.
    QCOMPARE(int(bytes[164]), 40);
    QCOMPARE(readWarehouseNames(data), (std::vector<std::string>{"", "Hala Łódź", "", "", std::string(40, 'x')}));
}

void TestWarehouseNames::namesTheFileCannotHoldAreRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    // The limit counts characters, not bytes. Forty letters that take 80 bytes in UTF-8 pass, but
    // 41 plain letters are refused. A five-letter Cyrillic name is refused as well.
    QTest::newRow("forty Polish letters") << QString(40, QChar(u'ż')) << false;
    QTest::newRow("forty-one") << QString(41, QChar(u'a')) << true;
    QTest::newRow("Cyrillic") << QStringLiteral("Склад") << true;
    QTest::newRow("empty") << QString() << false;
}

void TestWarehouseNames::namesTheFileCannotHoldAreRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    // An empty refusal text means the name is accepted; any text is the reason it is refused.
    QCOMPARE(!warehouseNameRefusal(name.toStdString()).empty(), refused);
}

void TestWarehouseNames::anEmptyNameShowsTheWarehouseNumber()
{
    // Warehouses are numbered from 1. An empty or all-space name, or a missing entry, is shown as
    // "Magazyn" followed by the number.
    const std::vector<std::string> names{"Sklep", "", "   ", "", ""};
    QCOMPARE(warehouseCaption(names, 1), std::string("Sklep"));
    QCOMPARE(warehouseCaption(names, 2), std::string("Magazyn 2"));
    QCOMPARE(warehouseCaption(names, 3), std::string("Magazyn 3"));
    QCOMPARE(warehouseCaption({}, 5), std::string("Magazyn 5"));
}

QTEST_GUILESS_MAIN(TestWarehouseNames)
#include "tst_warehouse_names.moc"
