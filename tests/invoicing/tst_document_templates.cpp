/*
 * Tests saving a card as a document template or footer pattern through a file dialog, loading it
 * back into a new document, the default-extension rule, and the refusal of damaged files.
 * ScriptedDialogs answers each file request from its queue and records the filter, extension and
 * start folder asked for. Once the queue is empty, the request acts as a cancelled dialog.
 * Template bytes come from PodstawDoPliku applied to a fully filled card, and single bytes are
 * then altered to build each damaged case. A refused load must show exactly one message and leave
 * the card and icon as they were.
 */
#include "common/codepage.h"
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/document_templates.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;

namespace {

// A data directory with the folders of the file dialogs.
struct DataDirectory {
    // dir must be declared before path, because path's initializer reads dir and members are built
    // in declaration order.
    QTemporaryDir dir;
    std::string path = dir.path().toStdString();
    DataDirectory()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Szablony"));
        QDir(dir.path()).mkpath(QStringLiteral("Stopki"));
    }
    // Builds paths inside the temporary folder.
    std::string file(const std::string &relative) const { return joinPath(path, relative); }
};

// A finished Euro invoice of type 3 with every field of the card filled.
InvoiceCard finishedDocument()
{
    // Type 3 with every flag set, so a round trip shows which fields a load replaces and which it
    // keeps.
    InvoiceCard card;
    card.type = 3;
    for (std::size_t i = 0; i < kCardTextCount; ++i)
        card.texts[i] = std::string("Pole ") + kCardFields[i].name + " źdźbło";
    card.text(invoice::id) = "41";
    card.paid = true;
    card.euro = true;
    card.eu = true;
    card.indicator = "UE";
    card.kinds = "1200000000";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c)
            card.items[std::size_t(r)][std::size_t(c)] = utf8ToCp1250("ł" + std::to_string(r) + std::to_string(c));
    // Quantities use the stored "  5.00" form, and the third row has none, which makes its taken
    // and saved links empty after loading.
    card.items[0][kQuantity] = "  5.00";
    card.items[1][kQuantity] = "  2.50";
    card.items[2][kQuantity] = "";
    card.links[kMagazyn][0] = "spis_4.dat";
    card.links[kTowar][0] = "118";
    card.links[kPobrano][0] = "  5.00";
    card.links[kIlosc][0] = "  5.00";
    return card;
}

// A new document as "Nowy dokument" prepares it.
InvoiceCard newDocument()
{
    // Number, extension and dates differ from the template's, so the test sees that loading keeps
    // them.
    InvoiceCard card;
    card.type = 1;
    card.text(numer) = "77";
    card.text(rozszerzenie) = "2026";
    card.text(data) = "2026-05-02";
    card.text(datauslugi) = "2026-05-01";
    card.text(datazaplacenia) = "2026-05-03";
    card.text(terminzaplaty) = "7 dni";
    card.kinds = "0000000000";
    return card;
}

void writeBytes(const std::string &path, const QByteArray &bytes)
{
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Serializes the filled card into one record of kRecordSize bytes, the form a template file holds.
Record templateRecord()
{
    InvoiceCard card = finishedDocument();
    Record r(kRecordSize);
    PodstawDoPliku(card, r, true);
    return r;
}

} // namespace

class TestDocumentTemplates : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsAllButNumberAndDates();
    void savingKeepsTheDocumentsOtherBytes();
    void defaultExtension_data();
    void defaultExtension();
    void damagedTemplatesAreRefused_data();
    void damagedTemplatesAreRefused();
    void footerPatterns();
    void damagedFooterPatternsAreRefused_data();
    void damagedFooterPatternsAreRefused();
};

// Saving asks for one file with the .sza filter in Szablony and appends the extension to the bare
// name. The file is exactly one record long. Loading into a new card keeps its number and dates,
// clears the term and identifier, marks it unpaid, and sets each row's taken and saved links to
// that row's quantity.
void TestDocumentTemplates::roundTripKeepsAllButNumberAndDates()
{
    DataDirectory data;
    ScriptedDialogs dialogs;
    dialogs.files.push_back(data.file("Szablony/stały klient"));
    const Record loaded = templateRecord();
    QVERIFY(saveTemplate(dialogs, data.path, finishedDocument(), loaded));
    QCOMPARE(dialogs.fileRequests.size(), std::size_t(1));
    QCOMPARE(dialogs.fileRequests[0].filter, std::string("Pliki szablonów|*.sza"));
    QCOMPARE(dialogs.fileRequests[0].defaultExtension, std::string("sza"));
    QCOMPARE(dialogs.fileRequests[0].startFolder, data.file("Szablony"));
    QVERIFY(fileExists(data.file("Szablony/stały klient.sza")));
    QCOMPARE(readWholeFile(data.file("Szablony/stały klient.sza")).size(), kRecordSize);

    InvoiceCard card = newDocument();
    std::string icon;
    dialogs.files.push_back(data.file("Szablony/stały klient.sza"));
    QVERIFY(loadTemplate(dialogs, data.path, card, icon));
    QCOMPARE(dialogs.fileRequests[1].filter, std::string("Pliki szablonów|*.sza"));

    const InvoiceCard source = finishedDocument();
    InvoiceCard expected = source;
    // The new document keeps its number and dates; the term is typed again and
    // the document is not paid yet; the identifier comes at its save.
    for (const Field &kept : {numer, rozszerzenie, invoice::data, datauslugi, datazaplacenia})
        expected.text(kept) = newDocument().text(kept);
    expected.text(terminzaplaty).clear();
    expected.text(invoice::id).clear();
    expected.paid = false;
    // What was taken and saved is each row's quantity as the template has it.
    for (std::size_t r = 0; r < kRows; ++r)
        expected.links[kPobrano][r] = expected.links[kIlosc][r] = cp1250ToUtf8(source.items[r][kQuantity]);
    QCOMPARE(card, expected);
    QCOMPARE(card.type, 3);
    QVERIFY(card.euro);
    QCOMPARE(icon, std::string("pl1.ico"));

    // Cancelled dialogs change nothing.
    const InvoiceCard before = card;
    QVERIFY(!loadTemplate(dialogs, data.path, card, icon));
    QVERIFY(!saveTemplate(dialogs, data.path, card, loaded));
    QCOMPARE(card, before);
}

// Bytes 5160 and 5500 of the stored record are set to marks the card cannot produce. Saving must
// write the card's fields over the record and leave these two bytes as they were. A quantity typed
// as "3" is written as "  3.00".
void TestDocumentTemplates::savingKeepsTheDocumentsOtherBytes()
{
    DataDirectory data;
    Record stored = templateRecord();
    stored.setByte(5160, 0x5A);
    stored.setByte(5500, 0xA5);
    ScriptedDialogs dialogs;
    dialogs.files.push_back(data.file("Szablony/x.sza"));
    InvoiceCard card = finishedDocument();
    card.text(nazwa1) = "zmieniony na karcie";
    card.items[1][kQuantity] = "3";
    QVERIFY(saveTemplate(dialogs, data.path, card, stored));
    const std::string content = readWholeFile(data.file("Szablony/x.sza"));
    const Record written(std::vector<std::uint8_t>(content.begin(), content.end()));
    QCOMPARE(int(written.byte(5160)), 0x5A);
    QCOMPARE(int(written.byte(5500)), 0xA5);
    QCOMPARE(written.text(nazwa1.offset, nazwa1.capacity), std::string("zmieniony na karcie"));
    QCOMPARE(written.text(itemOffset(kQuantity, 1), kItemCapacity), std::string("  3.00"));
}

// A bare name gets the extension; a name already ending in it is not doubled; a dot in a folder
// name does not count; another extension is kept as typed.
void TestDocumentTemplates::defaultExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("path");
    QTest::newRow("bare name") << "Szablony/x" << "sza" << "Szablony/x.sza";
    QTest::newRow("with its extension") << "Szablony/x.sza" << "sza" << "Szablony/x.sza";
    QTest::newRow("a dot in the folder") << "stare.d/x" << "sto" << "stare.d/x.sto";
    QTest::newRow("another extension") << "x.txt" << "sza" << "x.txt";
}

void TestDocumentTemplates::defaultExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, extension);
    QFETCH(QString, path);
    QCOMPARE(QString::fromStdString(withExtension(typed.toStdString(), extension.toStdString())), path);
}

// An empty message marks a file that must load. The size must be exactly 5773, so 0, 5772 and
// 11546 (two records) are refused. Types 0, 9 and 255 fall outside 1..8. A field's first byte
// holds its length, so 61 in nazwa1 exceeds 60. Rows are reported from 1: index 9 shows as row 10
// and index 2 as row 3.
void TestDocumentTemplates::damagedTemplatesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty when the template may be used

    // Copies a record's bytes into a QByteArray so rows can be sliced and joined.
    const auto bytes = [](const Record &r) {
        return QByteArray(reinterpret_cast<const char *>(r.data()), int(r.size()));
    };
    const Record good = templateRecord();
    QTest::newRow("good") << bytes(good) << "";
    QTest::newRow("empty file") << QByteArray()
                                << "Plik „t.sza” nie jest szablonem dokumentu: szablon ma dokładnie 5773 bajty, a ten "
                                   "plik 0.\rSzablon nie został wczytany.";
    QTest::newRow("a byte short") << bytes(good).left(5772)
                                  << "Plik „t.sza” nie jest szablonem dokumentu: szablon ma dokładnie 5773 bajty, a ten "
                                     "plik 5772.\rSzablon nie został wczytany.";
    QTest::newRow("two records") << bytes(good) + bytes(good)
                                 << "Plik „t.sza” nie jest szablonem dokumentu: szablon ma dokładnie 5773 bajty, a ten "
                                    "plik 11546.\rSzablon nie został wczytany.";
    for (int type : {0, 9, 255}) {
        Record r = good;
        r.setByte(kTyp, std::uint8_t(type));
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type)))
            << bytes(r)
            << QStringLiteral("Szablon „t.sza” ma nieznany typ dokumentu %1 (znane są typy od 1 do 8).\rSzablon nie "
                              "został wczytany.")
                   .arg(type);
    }
    Record longName = good;
    longName.setByte(nazwa1.offset, 61);
    QTest::newRow("buyer longer than its field")
        << bytes(longName)
        << "Szablon „t.sza” jest uszkodzony: długość pola nazwa1 (61) przekracza jego pojemność (60 znaków).\rSzablon "
           "nie został wczytany.";
    Record longCell = good;
    longCell.setByte(itemOffset(kGross, 9), 200);
    QTest::newRow("item cell longer than its field")
        << bytes(longCell)
        << "Szablon „t.sza” jest uszkodzony: długość pola pozycje (wiersz 10, kolumna 9) (200) przekracza jego "
           "pojemność (40 znaków).\rSzablon nie został wczytany.";
    Record longLink = good;
    longLink.setByte(linkOffset(kIlosc, 2), 16);
    QTest::newRow("link longer than its field")
        << bytes(longLink)
        << "Szablon „t.sza” jest uszkodzony: długość pola pobrania (wiersz 3) (16) przekracza jego pojemność (15 "
           "znaków).\rSzablon nie został wczytany.";
    Record longKinds = good;
    longKinds.setByte(rodzaje.offset, 61);
    QTest::newRow("row kinds longer than their field")
        << bytes(longKinds)
        << "Szablon „t.sza” jest uszkodzony: długość pola rodzaje (61) przekracza jego pojemność (60 znaków).\rSzablon "
           "nie został wczytany.";
    // Only spis_1.dat to spis_5.dat may name a store. Relative paths, absolute paths, digits
    // outside 1..5, upper case, a trailing dot and other names are all refused; the message
    // reports row index 4 as row 5.
    for (const char *link : {"../../x.dat", "spis_6.dat", "spis_0.dat", "SPIS_1.DAT", "/etc/passwd", "spis_1.dat.",
                             "spis_kl.dat"}) {
        Record r = good;
        r.setText(linkOffset(kMagazyn, 4), kLinkCapacity, link);
        QTest::newRow(link) << bytes(r)
                            << QStringLiteral("Szablon „t.sza” wskazuje w wierszu 5 magazyn „%1”, a magazyny to pliki "
                                              "od spis_1.dat do spis_5.dat.\rSzablon nie został wczytany.")
                                   .arg(QString::fromUtf8(link));
    }
    // The two ends of the allowed range must load.
    for (const char *link : {"spis_1.dat", "spis_5.dat"}) {
        Record r = good;
        r.setText(linkOffset(kMagazyn, 9), kLinkCapacity, link);
        QTest::newRow(link) << bytes(r) << "";
    }
}

// Writes the row's bytes as Szablony/t.sza and loads them into a card with text already typed. The
// load succeeds exactly when no message is expected. On refusal one message titled "Informacja" is
// shown, and the card and icon stay as they were.
void TestDocumentTemplates::damagedTemplatesAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    DataDirectory data;
    writeBytes(data.file("Szablony/t.sza"), bytes);
    InvoiceCard card = newDocument();
    card.text(nazwa1) = "wpisany przed szablonem";
    const InvoiceCard before = card;
    ScriptedDialogs dialogs;
    dialogs.files.push_back(data.file("Szablony/t.sza"));
    std::string icon = "pl0.ico";
    const bool loaded = loadTemplate(dialogs, data.path, card, icon);
    QCOMPARE(loaded, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(dialogs.texts("inform").empty());
        return;
    }
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{message.toStdString()});
    QCOMPARE(dialogs.shown.back().title, std::string("Informacja"));
    QCOMPARE(card, before);
    QCOMPARE(icon, std::string("pl0.ico"));
}

// The pattern is 202 bytes: a length byte and 100 characters for each line, so byte 101 is the
// second line's length. The second footer is 95 characters (90 'x' and five Polish letters, 100
// bytes in UTF-8) plus more text, and it is cut to 100 characters. Loading therefore gives the 95
// characters and "przyc", showing that the limit counts characters, not UTF-8 bytes.
void TestDocumentTemplates::footerPatterns()
{
    DataDirectory data;
    ScriptedDialogs dialogs;
    InvoiceCard card = finishedDocument();
    const std::string long95 = std::string(90, 'x') + "ąęśćż";
    card.text(stopka1) = "Zapłata przelewem na konto 12 3456.";
    card.text(stopka2) = long95 + "przycięte";
    dialogs.files.push_back(data.file("Stopki/przelew"));
    QVERIFY(saveFooterPattern(dialogs, data.path, card));
    QCOMPARE(dialogs.fileRequests[0].filter, std::string("Wzory stopek|*.sto"));
    QCOMPARE(dialogs.fileRequests[0].defaultExtension, std::string("sto"));
    QCOMPARE(dialogs.fileRequests[0].startFolder, data.file("Stopki"));
    const std::string written = readWholeFile(data.file("Stopki/przelew.sto"));
    QCOMPARE(written.size(), kFooterPatternSize);
    // Each line is cut to the hundred characters the pattern holds.
    QCOMPARE(int(std::uint8_t(written[101])), 100);

    InvoiceCard other = newDocument();
    dialogs.files.push_back(data.file("Stopki/przelew.sto"));
    QVERIFY(loadFooterPattern(dialogs, data.path, other));
    QCOMPARE(other.text(stopka1), std::string("Zapłata przelewem na konto 12 3456."));
    // A line longer than the document keeps loads whole; saving the document cuts it.
    QCOMPARE(other.text(stopka2), long95 + "przyc");
    InvoiceCard expected = newDocument();
    expected.text(stopka1) = other.text(stopka1);
    expected.text(stopka2) = other.text(stopka2);
    // Nothing on the new card but the two footers changes.
    QCOMPARE(other, expected);
}

void TestDocumentTemplates::damagedFooterPatternsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    // A 202-byte file is the pattern size; the rows are refused for size (201 and 5773) and for a
    // second-line length byte of 101 over the 100 allowed.
    QByteArray good(202, '\0');
    QTest::newRow("short") << good.left(201)
                           << "Plik „s.sto” nie jest wzorem stopek: wzór stopek ma dokładnie 202 bajty, a ten plik 201."
                              "\rStopki nie zostały wczytane.";
    QTest::newRow("a template") << QByteArray(5773, '\0')
                                << "Plik „s.sto” nie jest wzorem stopek: wzór stopek ma dokładnie 202 bajty, a ten "
                                   "plik 5773.\rStopki nie zostały wczytane.";
    QByteArray longSecond = good;
    longSecond[101] = char(101);
    QTest::newRow("second line too long")
        << longSecond
        << "Wzór stopek „s.sto” jest uszkodzony: długość stopki 2 (101) przekracza jej pojemność (100 znaków).\r"
           "Stopki nie zostały wczytane.";
}

// Every row must be refused with exactly its message, leaving the card's typed footer in place.
void TestDocumentTemplates::damagedFooterPatternsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    DataDirectory data;
    writeBytes(data.file("Stopki/s.sto"), bytes);
    InvoiceCard card = newDocument();
    card.text(stopka1) = "własna";
    const InvoiceCard before = card;
    ScriptedDialogs dialogs;
    dialogs.files.push_back(data.file("Stopki/s.sto"));
    QVERIFY(!loadFooterPattern(dialogs, data.path, card));
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{message.toStdString()});
    QCOMPARE(card, before);
}

QTEST_MAIN(TestDocumentTemplates)
#include "tst_document_templates.moc"
