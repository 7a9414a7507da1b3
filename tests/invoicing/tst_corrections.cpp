#include "common/codepage.h"
#include "common/record_file.h"
#include "invoicing/corrections.h"
#include "invoicing/document_printing.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;

namespace {

Record document(const std::string &id, int type, const std::string &number, const std::string &extension,
                const std::string &gross, const std::string &buyer)
{
    Record r(kRecordSize);
    r.setText(invoice::id.offset, invoice::id.capacity, id);
    r.setByte(kTyp, std::uint8_t(type));
    r.setText(numer.offset, numer.capacity, number);
    r.setText(rozszerzenie.offset, rozszerzenie.capacity, extension);
    r.setText(brutto.offset, brutto.capacity, gross);
    r.setText(nazwa1.offset, nazwa1.capacity, buyer);
    return r;
}

// A register whose numbers repeat across types, as the number series of each
// type run on their own.
struct Register {
    QTemporaryDir dir;
    std::string path;

    Register()
    {
        QDir(dir.path()).mkpath(QStringLiteral("DANE"));
        path = dir.filePath(QStringLiteral("DANE/spis_fa.dat")).toStdString();
        writeAllRecords(path, {
                                  document("1", 7, "12", "2026", "       50.00", "WZ"),
                                  document("2", 3, "12", "2026", "       60.00", "pro forma"),
                                  document("3", 1, "12", "2026", "      100.00", "pierwsza faktura"),
                                  document("4", 4, "12", "2026", "       70.00", "rachunek"),
                                  document("5", 2, "12", "2026", "       90.00", "korekta"),
                                  document("6", 1, "12", "2026", "      110.00", "druga faktura"),
                                  document("7", 1, "3", "", "       33.00", "bez rozszerzenia"),
                                  document("8", 1, "A", "2026", "       44.00", "wielka litera"),
                                  document("9", 6, "5", "2026", "       10.00", "rachunek pro forma"),
                                  document("10", 8, "Of....", "", "        1.00", "oferta"),
                                  document("11", 2, "12", "2026", "      120.00", "korekta sama"),
                              });
    }
};

QString buyerOf(const std::optional<Record> &r)
{
    return r ? QString::fromStdString(r->text(nazwa1.offset, nazwa1.capacity)) : QString();
}

} // namespace

class TestCorrections : public QObject {
    Q_OBJECT
private slots:
    void correctedDocumentAmongCorrectable_data();
    void correctedDocumentAmongCorrectable();
    void startingACorrectionCopiesTheDocument();
    void startingACorrectionThatFindsNothing();
    void beforeAmountAtPrinting();
};

void TestCorrections::correctedDocumentAmongCorrectable_data()
{
    QTest::addColumn<int>("correctionType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    // The WZ and the pro forma come first in the file with the same number.
    QTest::newRow("invoices and their corrections") << 2 << "12/2026" << "" << "pierwsza faktura"
                                                    << "korekta sama";
    QTest::newRow("bill: the bill only") << 5 << "12/2026" << "" << "rachunek" << "rachunek";
    // A correction numbered like what it corrects never finds itself.
    QTest::newRow("not the correction itself") << 2 << "12/2026" << "11" << "pierwsza faktura" << "druga faktura";
    QTest::newRow("number alone finds nothing") << 2 << "12" << "" << "" << "";
    QTest::newRow("slash before an empty extension") << 2 << "3/" << "" << "bez rozszerzenia"
                                                     << "bez rozszerzenia";
    QTest::newRow("letter case counts") << 2 << "a/2026" << "" << "" << "";
    QTest::newRow("exact letter case") << 2 << "A/2026" << "" << "wielka litera" << "wielka litera";
    QTest::newRow("a pro forma bill is no bill") << 5 << "5/2026" << "" << "" << "";
    QTest::newRow("an offer is never corrected") << 2 << "Of..../" << "" << "" << "";
    QTest::newRow("a character the register cannot hold") << 2 << "12/2026€" << "" << "" << "";
}

void TestCorrections::correctedDocumentAmongCorrectable()
{
    QFETCH(int, correctionType);
    QFETCH(QString, typed);
    QFETCH(QString, ownId);
    QFETCH(QString, first);
    QFETCH(QString, last);
    Register reg;
    const CorrectedDocuments found =
        findCorrectedDocuments(reg.path, typed.toStdString(), correctionType, ownId.toStdString());
    QCOMPARE(buyerOf(found.first), first);
    QCOMPARE(buyerOf(found.last), last);
}

void TestCorrections::startingACorrectionCopiesTheDocument()
{
    Register reg;
    Record corrected = document("3", 1, "12", "2026", "      100.00", "pierwsza faktura");
    for (const Field &f : {nazwa2, nazwa3, info1, info2, nip, konto, miejscowosc, netto, vat, sposobzaplaty,
                           terminzaplaty, datauslugi, wystawca, stopka1})
        corrected.setText(f.offset, f.capacity, std::string("z faktury: ") + f.name);
    corrected.setRawText(itemOffset(kName, 0), kItemCapacity, utf8ToCp1250("Śruba"));
    corrected.setRawText(itemOffset(kQuantity, 0), kItemCapacity, " 10.00");
    corrected.setText(linkOffset(kMagazyn, 0), kLinkCapacity, "spis_2.dat");
    corrected.setText(linkOffset(kTowar, 0), kLinkCapacity, "17");
    corrected.setText(rodzaje.offset, rodzaje.capacity, "1000000000");
    corrected.setByte(kWaluta, 2);
    auto all = readAllRecords(reg.path, kRecordSize);
    all[2] = corrected;
    writeAllRecords(reg.path, all);

    // The card as "Nowy dokument" of a corrective invoice left it.
    InvoiceCard card;
    card.type = 2;
    card.text(numer) = "4";
    card.text(rozszerzenie) = "K/2026";
    card.text(data) = "2026-05-02";
    card.text(sposobzaplaty) = "gotówka";
    card.text(stopka1) = "stopka ustawień";
    card.kinds = "0000000000";
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(std::string("12/2026"));
    QVERIFY(startCorrection(dialogs, reg.path, card));

    QCOMPARE(dialogs.shown.size(), std::size_t(1));
    QCOMPARE(dialogs.shown[0].title, std::string("Poszukiwanie korygowanego dokumentu"));
    QCOMPARE(dialogs.shown[0].text, std::string("Podaj numer"));
    QCOMPARE(card.text(nrkorekty), std::string("12/2026"));
    QCOMPARE(card.text(nazwa1), std::string("pierwsza faktura"));
    for (const Field &f : {nazwa2, nazwa3, info1, info2, nip, konto, miejscowosc, netto, vat})
        QCOMPARE(card.text(f), std::string("z faktury: ") + f.name);
    QCOMPARE(card.text(brutto), std::string("      100.00"));
    QCOMPARE(cp1250ToUtf8(card.items[0][kName]), std::string("Śruba"));
    // Links from the corrected document; taken and saved quantity as the row has it,
    // so a save of the correction moves only the change.
    QCOMPARE(card.links[kMagazyn][0], std::string("spis_2.dat"));
    QCOMPARE(card.links[kTowar][0], std::string("17"));
    QCOMPARE(card.links[kPobrano][0], std::string(" 10.00"));
    QCOMPARE(card.links[kIlosc][0], std::string(" 10.00"));
    // Kept from "Nowy dokument": number, date, payment, footers, currency, row kinds, type.
    QCOMPARE(card.text(numer), std::string("4"));
    QCOMPARE(card.text(rozszerzenie), std::string("K/2026"));
    QCOMPARE(card.text(data), std::string("2026-05-02"));
    QCOMPARE(card.text(sposobzaplaty), std::string("gotówka"));
    QCOMPARE(card.text(terminzaplaty), std::string());
    QCOMPARE(card.text(datauslugi), std::string());
    QCOMPARE(card.text(wystawca), std::string());
    QCOMPARE(card.text(stopka1), std::string("stopka ustawień"));
    QVERIFY(!card.euro);
    QCOMPARE(card.kinds, std::string("0000000000"));
    QCOMPARE(card.type, 2);
    QVERIFY(card.text(id).empty());
}

void TestCorrections::startingACorrectionThatFindsNothing()
{
    Register reg;
    InvoiceCard card;
    card.type = 5;
    card.text(numer) = "1";
    const InvoiceCard before = card;
    ScriptedDialogs dialogs;

    dialogs.inputs.push_back(std::nullopt);
    QVERIFY(!startCorrection(dialogs, reg.path, card));
    QCOMPARE(card, before);

    // The WZ numbered 12/2026 is no bill: the user may go on by hand.
    dialogs.inputs.push_back(std::string("12/2025"));
    QVERIFY(!startCorrection(dialogs, reg.path, card));
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{"Brak dokumentu o podanym numerze."});
    QCOMPARE(dialogs.shown.back().title, std::string("Informacja"));
    QCOMPARE(card.text(nrkorekty), std::string("12/2025"));
    QCOMPARE(card.text(nazwa1), std::string());

    // An unreadable register is reported; the card keeps the typed number.
    dialogs.inputs.push_back(std::string("12/2026"));
    QVERIFY(!startCorrection(dialogs, reg.path + ".brak", card));
    QCOMPARE(dialogs.errorCount(), 1);
}

void TestCorrections::beforeAmountAtPrinting()
{
    Register reg;
    // A saved correction of 12/2026 numbered 12/2026 itself (the last record):
    // the amount before is the last invoice's, neither its own nor the WZ's.
    InvoiceCard card;
    card.type = 2;
    card.text(id) = "11";
    card.text(nrkorekty) = "12/2026";
    QCOMPARE(correctedGross(reg.path, card), std::string("      110.00"));
    card.type = 5;
    QCOMPARE(correctedGross(reg.path, card), std::string("       70.00"));
    card.text(nrkorekty) = "99/2026";
    QCOMPARE(correctedGross(reg.path, card), std::string());

    // Printed through the dialogs: the amounts of the right document.
    QTemporaryDir data;
    QDir(data.path()).mkpath(QStringLiteral("Admini"));
    writeAllRecords(data.filePath(QStringLiteral("Admini/firma.dat")).toStdString(), {Record(306)});
    card.type = 2;
    card.text(nrkorekty) = "12/2026";
    card.text(brutto) = "       80.00";
    ScriptedDialogs dialogs;
    dialogs.prints.push_back(true);
    CurrentFonts fonts;
    printDocument(dialogs, fonts, {data.path().toStdString(), reg.path, "/nie/ma/FONT/font.dat"}, card, "", {},
                  false);
    QCOMPARE(dialogs.printouts.size(), std::size_t(1));
    std::vector<std::string> amounts;
    for (const auto &t : dialogs.printouts[0]->texts)
        if (t.x == 10 && t.y >= 150 && t.text.find(" PLN") != std::string::npos)
            amounts.push_back(t.text);
    QCOMPARE(amounts, (std::vector<std::string>{"Przed korektą było :       110.00 PLN",
                                                "Po korekcie jest :        80.00 PLN",
                                                "Do zwrotu :      30.00 PLN"}));
    QCOMPARE(dialogs.printouts[0]->jobName, std::string("Faktura Vat korygująca nr : /"));
}

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
