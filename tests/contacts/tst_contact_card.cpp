/*
 * Checks how a fixed-size stored contact Record maps to and from a ContactCard. PodstawDoFormatki
 * copies texts and flags onto the card, Wyswietl settles flags and the contract box,
 * PodstawDoPliku writes the card back, and CzyscPola empties it. Test records are built byte by
 * byte as length-prefixed Windows-1250 texts and compared whole. That pins down offsets,
 * capacities and cutting. It also shows that editing keeps the bytes the card does not show, while
 * a new record starts from zero bytes. documentsMenuEnabled is checked per program variant.
 */
#include "contacts/contact_card.h"
#include "contacts/contact_variant.h"

#include <QtTest>

using namespace office;
using namespace office::contact;

namespace {

// A stored text field written byte by byte, the way another program would.
void putRaw(Record &r, std::size_t offset, const std::string &cp1250)
{
    // One length byte is followed by the bytes themselves, so a field holds at most 255 bytes.
    r.setByte(offset, std::uint8_t(cp1250.size()));
    for (std::size_t i = 0; i < cp1250.size(); ++i)
        r.setByte(offset + 1 + i, std::uint8_t(cp1250[i]));
}

std::string rawAt(const Record &r, std::size_t offset)
{
    // Reads as many bytes as the length byte at offset gives, starting just after it.
    return std::string(reinterpret_cast<const char *>(r.data()) + offset + 1, r.byte(offset));
}

// A record as another program (invoicing writing `rabat`) may leave it: every
// field set, the reserved bytes not zero, group 20 set.
Record storedRecord()
{
    Record r(kRecordSize);
    for (const Field &f : kCardFields)
        putRaw(r, f.offset, std::string(f.name).substr(0, f.capacity));
    r.setByte(kUmowa, 1);
    r.setByte(kCategories + 2, 1);
    r.setByte(kGroups + 19, 1);
    for (std::size_t i = 1058; i < 1068; ++i)
        r.setByte(i, std::uint8_t(0xA0 + i % 16));
    putRaw(r, kRabat, "12.50");
    // Every 97th byte from just after the rabat text to the end is set non-zero, so any byte
    // dropped on write shows up.
    for (std::size_t i = kRabat + 6; i < kRecordSize; i += 97)
        r.setByte(i, 0x5A);
    return r;
}

} // namespace

class TestContactCard : public QObject {
    Q_OBJECT
private slots:
    void fieldsSitAtTheirOffsets_data();
    void fieldsSitAtTheirOffsets();
    void editKeepsEveryByteTheCardDoesNotShow();
    void newRecordStartsFromZeroBytes();
    void textsAreCutToCapacity_data();
    void textsAreCutToCapacity();
    void contractByte_data();
    void contractByte();
    void flagsOtherThanOneAreSettledByWyswietl();
    void czyscPolaEmptiesEverything();
    void documentsMenuRule_data();
    void documentsMenuRule();
};

// The layout written out independently of the program's field table.
void TestContactCard::fieldsSitAtTheirOffsets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    // Each field takes its capacity plus one length byte. id at 0 with capacity 10 puts numer at
    // 11, and 11 + 20 + 1 puts data at 32.
    const struct {
        const char *name;
        int offset, capacity;
    } layout[] = {{"id", 0, 10},           {"numer", 11, 20},         {"data", 32, 10},
                  {"nazwa1", 43, 60},      {"nazwa2", 104, 60},       {"miejscowosc", 165, 40},
                  {"adres", 206, 40},      {"wojewodztwo", 247, 40},  {"telefon", 288, 40},
                  {"mail", 329, 40},       {"miejscowosck", 370, 40}, {"adresk", 411, 40},
                  {"wojewodztwok", 452, 40}, {"personaliao", 493, 60}, {"miejscowosco", 554, 40},
                  {"adreso", 595, 40},     {"wojewodztwoo", 636, 40}, {"telefono", 677, 40},
                  {"mailo", 718, 40},      {"bank", 759, 60},         {"konto", 820, 60},
                  {"nip", 881, 40},        {"pesel", 922, 40},        {"regon", 963, 40},
                  {"datamodyfikacji", 1004, 12}};
    for (const auto &f : layout)
        QTest::newRow(f.name) << QString::fromLatin1(f.name) << f.offset << f.capacity;
}

void TestContactCard::fieldsSitAtTheirOffsets()
{
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    // kCardTextCount serves as a "not found" value, which the QVERIFY below rejects.
    std::size_t index = kCardTextCount;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        if (name == QLatin1String(kCardFields[i].name))
            index = i;
    QVERIFY(index < kCardTextCount);

    Record r(kRecordSize);
    putRaw(r, std::size_t(offset), "\xB9l\xEA"); // "ąlę" in Windows-1250
    ContactCard card;
    // Reading converts the Windows-1250 bytes, so the card text compares as "ąlę".
    PodstawDoFormatki(r, card);
    QCOMPARE(QString::fromStdString(card.texts[index]), QStringLiteral("ąlę"));

    card.texts[index] = std::string(std::size_t(capacity), 'x');
    Record back(kRecordSize);
    // A text exactly as long as the capacity is written whole, and its length byte equals the
    // capacity.
    PodstawDoPliku(card, back, true);
    QCOMPARE(int(back.byte(std::size_t(offset))), capacity);
    QCOMPARE(rawAt(back, std::size_t(offset)), std::string(std::size_t(capacity), 'x'));
}

void TestContactCard::editKeepsEveryByteTheCardDoesNotShow()
{
    const Record stored = storedRecord();
    ContactCard card;
    PodstawDoFormatki(stored, card);
    Wyswietl(stored, card);
    // Wyswietl sets groups[19] from the byte kGroups + 19, which storedRecord set to 1.
    QVERIFY(card.groups[19]);
    card.text(nazwa1) = "Nowa nazwa";

    Record buffer = stored;
    // Passing false writes into the existing buffer, so only the changed nazwa1 differs from the
    // stored bytes.
    PodstawDoPliku(card, buffer, false);
    QCOMPARE(buffer.text(nazwa1.offset, nazwa1.capacity), std::string("Nowa nazwa"));
    QCOMPARE(rawAt(buffer, kRabat), std::string("12.50"));
    QVERIFY(buffer.flag(kGroups + 19));
    // Apart from nazwa1 the record is the stored one, byte for byte.
    Record expected = stored;
    expected.setText(nazwa1.offset, nazwa1.capacity, "Nowa nazwa");
    QCOMPARE(buffer.bytes(), expected.bytes());
}

void TestContactCard::newRecordStartsFromZeroBytes()
{
    ContactCard card;
    CzyscPola(card);
    card.text(nazwa1) = "Firma";
    Record buffer = storedRecord(); // the record that was open before
    // Passing true starts from zero bytes even though the buffer held a full record. Rabat and
    // group 20 are cleared.
    PodstawDoPliku(card, buffer, true);

    Record expected(kRecordSize);
    expected.setText(nazwa1.offset, nazwa1.capacity, "Firma");
    QCOMPARE(buffer.bytes(), expected.bytes());
    QCOMPARE(buffer.byte(kRabat), std::uint8_t(0));
    QVERIFY(!buffer.flag(kGroups + 19));
}

void TestContactCard::textsAreCutToCapacity_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const QString seventy = QString(70, QLatin1Char('N'));
    // 70 characters keep the first 60.
    QTest::newRow("70-character name") << "nazwa1" << seventy << seventy.left(60);
    // 61 "ą" keep 60, so Polish letters count as one character each.
    QTest::newRow("Polish letters count as one") << "nazwa2" << QString(61, QChar(0x105)) << QString(60, QChar(0x105));
    QTest::newRow("exactly the capacity") << "numer" << QString(20, QLatin1Char('7')) << QString(20, QLatin1Char('7'));
    // The date field holds 12 characters, so "2024-01-02 12:00" is cut to "2024-01-02 1".
    QTest::newRow("modification date") << "datamodyfikacji" << "2024-01-02 12:00" << "2024-01-02 1";
}

void TestContactCard::textsAreCutToCapacity()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const Field *f = nullptr;
    for (const Field &candidate : kCardFields)
        if (field == QLatin1String(candidate.name))
            f = &candidate;
    QVERIFY(f);
    ContactCard card;
    card.text(*f) = typed.toStdString();
    Record buffer(kRecordSize);
    PodstawDoPliku(card, buffer, true);
    QCOMPARE(QString::fromStdString(buffer.text(f->offset, f->capacity)), stored);
    // The next field is untouched.
    QCOMPARE(buffer.byte(f->offset + f->capacity + 1), std::uint8_t(0));
}

void TestContactCard::contractByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<bool>("boxBefore");
    QTest::addColumn<bool>("boxAfter");
    QTest::addColumn<QString>("icon"); // empty: the picture stays
    QTest::addColumn<int>("savedByte");
    // Byte 0 unchecks the box and gives pr1.ico. Byte 1 checks it and gives pr0.ico. Any other
    // byte keeps the box as it was, gives no icon, and is saved back as 1 or 0 from the box.
    QTest::newRow("running, box was checked") << 0 << true << false << "pr1.ico" << 0;
    QTest::newRow("terminated") << 1 << false << true << "pr0.ico" << 1;
    QTest::newRow("2 keeps a checked box") << 2 << true << true << "" << 1;
    QTest::newRow("2 keeps an unchecked box") << 2 << false << false << "" << 0;
    QTest::newRow("255 keeps the box") << 255 << true << true << "" << 1;
}

void TestContactCard::contractByte()
{
    QFETCH(int, byte);
    QFETCH(bool, boxBefore);
    QFETCH(bool, boxAfter);
    QFETCH(QString, icon);
    QFETCH(int, savedByte);
    Record r(kRecordSize);
    r.setByte(kUmowa, std::uint8_t(byte));
    ContactCard card;
    card.umowa = boxBefore;
    PodstawDoFormatki(r, card);
    Wyswietl(r, card);
    QCOMPARE(card.umowa, boxAfter);
    QCOMPARE(QString::fromStdString(contractIcon(r).value_or("")), icon);
    PodstawDoPliku(card, r, false);
    QCOMPARE(int(r.byte(kUmowa)), savedByte);
}

void TestContactCard::flagsOtherThanOneAreSettledByWyswietl()
{
    Record r(kRecordSize);
    r.setByte(kCategories + 0, 1);
    r.setByte(kCategories + 1, 2); // not written by these programs
    r.setByte(kGroups + 5, 7);
    ContactCard card;
    card.categories[1] = true;
    card.groups[5] = true;
    card.groups[6] = true;
    PodstawDoFormatki(r, card);
    // PodstawDoFormatki leaves flags whose byte is not 1 as they were, so categories[1] and
    // groups[5] stay true.
    QVERIFY(card.categories[0]);
    QVERIFY(card.categories[1]);
    QVERIFY(card.groups[5]);
    Wyswietl(r, card);
    // Wyswietl sets each flag to true only for a byte of 1. Bytes 2, 7 and 0 all clear their
    // flags, which are then saved as 0.
    QVERIFY(card.categories[0]);
    QVERIFY(!card.categories[1]);
    QVERIFY(!card.groups[5]);
    QVERIFY(!card.groups[6]);
    PodstawDoPliku(card, r, false);
    QCOMPARE(r.byte(kCategories + 1), std::uint8_t(0));
    QCOMPARE(r.byte(kGroups + 5), std::uint8_t(0));
}

void TestContactCard::czyscPolaEmptiesEverything()
{
    ContactCard card;
    PodstawDoFormatki(storedRecord(), card);
    card.groups.fill(true);
    CzyscPola(card);
    // After CzyscPola, even a card loaded from a full record with every group set equals a
    // default-built card.
    QCOMPARE(card, ContactCard{});
}

void TestContactCard::documentsMenuRule_data()
{
    QTest::addColumn<bool>("producers");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("enabled");
    // The menu is disabled only for Producers with an empty identifier. Clients keep it enabled
    // even for a new record.
    QTest::newRow("producers, record shown") << true << "27" << true;
    QTest::newRow("producers, new record") << true << "" << false;
    QTest::newRow("clients, new record") << false << "" << true;
    QTest::newRow("clients, record shown") << false << "27" << true;
}

void TestContactCard::documentsMenuRule()
{
    QFETCH(bool, producers);
    QFETCH(QString, id);
    QFETCH(bool, enabled);
    const Variant &v = variant(producers ? Program::Producers : Program::Clients);
    QCOMPARE(documentsMenuEnabled(v, id.toStdString()), enabled);
}

// No widgets are used here, so the test runs without an application object.
QTEST_APPLESS_MAIN(TestContactCard)
#include "tst_contact_card.moc"
