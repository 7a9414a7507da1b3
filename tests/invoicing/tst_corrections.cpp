/*
 * Tests how a corrective document finds the document it corrects in the invoice register, and how
 * that lookup drives starting a correction, printing it and exporting it as an e-invoice. Each
 * test writes its own temporary register, in which one number belongs to documents of several
 * types. findCorrectedDocument is run both on the register path and on records already read.
 * startCorrection and printDocument are driven through scripted dialogs that queue typed inputs,
 * list choices and print answers, and the recorded printouts are cut down to their amount lines.
 * The last test checks that the printout and the e-invoice use the same corrected document.
 */
#include "common/codepage.h"
#include "common/record_file.h"
#include "invoicing/corrections.h"
#include "invoicing/document_printing.h"
#include "invoicing/einvoice_export.h"
#include "support/einvoice_documents.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;

namespace {

// Builds a register record of kRecordSize with only the fields the lookup reads: id, type byte,
// number, extension, gross, buyer name, date and buyer NIP. The date and NIP default to empty
// strings.
Record document(const std::string &id, int type, const std::string &number, const std::string &extension,
                const std::string &gross, const std::string &buyer, const std::string &date = "",
                const std::string &buyerNip = "")
{
    Record r(kRecordSize);
    r.setText(invoice::id.offset, invoice::id.capacity, id);
    r.setByte(kTyp, std::uint8_t(type));
    r.setText(numer.offset, numer.capacity, number);
    r.setText(rozszerzenie.offset, rozszerzenie.capacity, extension);
    r.setText(brutto.offset, brutto.capacity, gross);
    r.setText(nazwa1.offset, nazwa1.capacity, buyer);
    r.setText(data.offset, data.capacity, date);
    r.setText(nip.offset, nip.capacity, buyerNip);
    return r;
}

// A register whose numbers repeat across types, as the number series of each
// type run on their own: 12/2026 is a WZ note, a pro forma, a VAT invoice, a
// bill and a correction of some other invoice at once.
struct Register {
    // The directory is removed with the object, so each test works on a fresh register.
    QTemporaryDir dir;
    std::string path;

    // Ids 1 to 16 are written in file order. Numbers 20 and 21 each sit on two invoices, to test
    // choosing between them. 30 is dated after every correction date used, and 40 and 50 exist
    // only as corrections. 3, A and Of.... test an empty extension, letter case and the offer
    // type.
    Register()
    {
        QDir(dir.path()).mkpath(QStringLiteral("DANE"));
        path = dir.filePath(QStringLiteral("DANE/spis_fa.dat")).toStdString();
        writeAllRecords(path, {
                                  document("1", 7, "12", "2026", "       50.00", "WZ", "2026-01-02"),
                                  document("2", 3, "12", "2026", "       60.00", "pro forma", "2026-01-03"),
                                  document("3", 1, "12", "2026", "      123.00", "faktura", "2026-01-05"),
                                  document("4", 4, "12", "2026", "       70.00", "rachunek", "2026-01-06"),
                                  document("5", 2, "12", "2026", "      615.00", "korekta innej", "2026-01-20"),
                                  document("6", 1, "3", "", "       33.00", "bez rozszerzenia", "2026-01-07"),
                                  document("7", 1, "A", "2026", "       44.00", "wielka litera", "2026-01-07"),
                                  document("8", 6, "5", "2026", "       10.00", "rachunek pro forma", "2026-01-07"),
                                  document("9", 8, "Of....", "", "        1.00", "oferta", "2026-01-07"),
                                  document("10", 1, "20", "2026", "      200.00", "Gamma", "2026-02-01",
                                           "725-100-00-01"),
                                  document("11", 1, "20", "2026", "      300.00", "Delta", "2026-02-03",
                                           "526-025-02-74"),
                                  document("12", 1, "21", "2026", "      210.00", "Gamma", "2026-02-01"),
                                  document("13", 1, "21", "2026", "      220.00", "Gamma", "2026-02-02"),
                                  document("14", 1, "30", "2026", "      330.00", "późna", "2026-03-15"),
                                  document("15", 2, "40", "2026", "       40.00", "korekta sama", "2026-01-01"),
                                  document("16", 2, "50", "2026", "       55.00", "korekta korygowana", "2026-01-10"),
                              });
    }
};

// Turns a lookup outcome into the word used in the expected strings. The return after the switch
// covers a value outside the four enumerators.
const char *outcomeName(CorrectedDocument::Outcome outcome)
{
    switch (outcome) {
    case CorrectedDocument::Outcome::Found: return "found";
    case CorrectedDocument::Outcome::Missing: return "missing";
    case CorrectedDocument::Outcome::Ambiguous: return "ambiguous";
    case CorrectedDocument::Outcome::DatedAfter: return "dated after";
    }
    return "";
}

// The outcome and the buyers of what was found: "found: faktura",
// "ambiguous: Gamma; Delta", "missing: ".
QString described(const CorrectedDocument &found)
{
    QStringList buyers;
    if (found.document)
        buyers << QString::fromStdString(found.document->text(nazwa1.offset, nazwa1.capacity));
    for (const Record &r : found.candidates)
        buyers << QString::fromStdString(r.text(nazwa1.offset, nazwa1.capacity));
    return QString::fromLatin1(outcomeName(found.outcome)) + ": " + buyers.join(QStringLiteral("; "));
}

InvoiceCard correctionCard(int type, const std::string &typed, const std::string &date)
{
    InvoiceCard card;
    card.type = type;
    card.text(nrkorekty) = typed;
    card.text(data) = date;
    return card;
}

// Keeps the amount summary lines: texts at x 10, from y 150 down, that contain " PLN" or begin
// with "Słownie". rfind from position 0 only tests the start of the line.
std::vector<std::string> amountLines(const PrintLog &log)
{
    std::vector<std::string> amounts;
    for (const auto &t : log.texts)
        if (t.x == 10 && t.y >= 150 && (t.text.find(" PLN") != std::string::npos || t.text.rfind("Słownie", 0) == 0))
            amounts.push_back(t.text);
    return amounts;
}

// A data folder with a company, for printing.
struct CompanyFolder {
    QTemporaryDir dir;
    // Writes one zeroed 306-byte record as Admini/firma.dat, so printing has a company file to
    // read.
    CompanyFolder()
    {
        QDir(dir.path()).mkpath(QStringLiteral("Admini"));
        writeAllRecords(dir.filePath(QStringLiteral("Admini/firma.dat")).toStdString(), {Record(306)});
    }
    // The font path points nowhere, and printouts are still expected from it.
    PrintSources sources(const std::string &registerPath) const
    {
        return {dir.path().toStdString(), registerPath, "/nie/ma/FONT/font.dat"};
    }
};

} // namespace

class TestCorrections : public QObject {
    Q_OBJECT
private slots:
    void correctedDocument_data();
    void correctedDocument();
    void startingACorrectionCopiesTheDocument();
    void startingACorrectionThatFindsNothing();
    void startingACorrectionAmongSeveral();
    void beforeAmountAtPrinting_data();
    void beforeAmountAtPrinting();
    void cardPrintoutAndEInvoiceAgree();
};

void TestCorrections::correctedDocument_data()
{
    // Each row gives the correction type, the number typed as number/extension, the correction
    // date, the buyer's NIP and name on the card, the correction's own record id, and the
    // described outcome.
    QTest::addColumn<int>("correctionType");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("buyerNip");
    QTest::addColumn<QString>("buyerName");
    QTest::addColumn<QString>("ownId");
    QTest::addColumn<QString>("expected");

    // The WZ and the pro forma come first in the file, the other buyer's
    // correction of that number last; the VAT invoice is what is corrected.
    QTest::newRow("the invoice, not a correction of the same number")
        << 2 << "12/2026" << "2026-02-10" << "" << "" << "" << "found: faktura";
    // With own id 5, the correction numbered 12/2026 is the card's own record, and the invoice is
    // still chosen.
    QTest::newRow("the invoice, not the correction itself")
        << 2 << "12/2026" << "2026-02-10" << "" << "" << "5" << "found: faktura";
    // Type 5 searches bills. Of the five documents numbered 12/2026, only the one with type byte 4
    // is found.
    QTest::newRow("bill: the bill only") << 5 << "12/2026" << "2026-02-10" << "" << "" << "" << "found: rachunek";
    // No invoice is numbered 50/2026, so correction record 16 is found. In the first row, the
    // invoice won over a correction with the same number.
    QTest::newRow("an earlier correction when no invoice has the number")
        << 2 << "50/2026" << "2026-02-10" << "" << "" << "" << "found: korekta korygowana";
    // A correction numbered like what it names never finds itself.
    QTest::newRow("never the correction itself") << 2 << "40/2026" << "2026-02-10" << "" << "" << "15"
                                                 << "missing: ";
    // Number 12 exists, but without a slash nothing matches. The next row shows "3/" matching
    // record 6, whose extension is empty.
    QTest::newRow("number alone finds nothing") << 2 << "12" << "2026-02-10" << "" << "" << "" << "missing: ";
    QTest::newRow("slash before an empty extension")
        << 2 << "3/" << "2026-02-10" << "" << "" << "" << "found: bez rozszerzenia";
    // The comparison is exact, so "a" does not match record 7's "A".
    QTest::newRow("letter case counts") << 2 << "a/2026" << "2026-02-10" << "" << "" << "" << "missing: ";
    QTest::newRow("exact letter case") << 2 << "A/2026" << "2026-02-10" << "" << "" << "" << "found: wielka litera";
    // Record 8 has type byte 6, and a type 5 correction does not find it.
    QTest::newRow("a pro forma bill is no bill") << 5 << "5/2026" << "2026-02-10" << "" << "" << "" << "missing: ";
    // Record 9 has this number and an empty extension, yet it is not found.
    QTest::newRow("an offer is never corrected") << 2 << "Of..../" << "2026-02-10" << "" << "" << "" << "missing: ";
    // The euro sign follows a number that exists, and the result is still missing.
    QTest::newRow("a character the register cannot hold")
        << 2 << "12/2026€" << "2026-02-10" << "" << "" << "" << "missing: ";
    // Records 10 and 11 are both invoices numbered 20/2026, dated before 2026-03-01. With no buyer
    // on the card, both are candidates, in file order.
    QTest::newRow("two invoices of one number, buyer not known")
        << 2 << "20/2026" << "2026-03-01" << "" << "" << "" << "ambiguous: Gamma; Delta";
    // NIP 5260250274 matches record 11's 526-025-02-74 despite the dashes, and it wins over the
    // buyer name Gamma given alongside it.
    QTest::newRow("the buyer's NIP decides, however written")
        << 2 << "20/2026" << "2026-03-01" << "5260250274" << "Gamma" << "" << "found: Delta";
    QTest::newRow("without a NIP the buyer's name decides")
        << 2 << "20/2026" << "2026-03-01" << "" << "Gamma" << "" << "found: Gamma";
    // A name that fits no candidate narrows nothing, so both candidates stay.
    QTest::newRow("a buyer of neither decides nothing")
        << 2 << "20/2026" << "2026-03-01" << "" << "Omega" << "" << "ambiguous: Gamma; Delta";
    // Records 12 and 13 share number 21/2026 and the buyer Gamma, so the name cannot single one
    // out.
    QTest::newRow("one buyer twice stays ambiguous")
        << 2 << "21/2026" << "2026-03-01" << "" << "Gamma" << "" << "ambiguous: Gamma; Gamma";
    // Delta's invoice of 2026-02-03 is later than the correction date 2026-02-02 and drops out,
    // which leaves Gamma's invoice of 2026-02-01.
    QTest::newRow("a later invoice of the number is no candidate")
        << 2 << "20/2026" << "2026-02-02" << "" << "" << "" << "found: Gamma";
    // Gamma's invoice, dated 2026-02-01, equals the correction date and stays in. Only strictly
    // later dates drop out.
    QTest::newRow("the same day is no later") << 2 << "20/2026" << "2026-02-01" << "" << "" << "" << "found: Gamma";
    // Record 14 is dated 2026-03-15, after 2026-03-01, and the outcome still names it.
    QTest::newRow("only a later document has the number")
        << 2 << "30/2026" << "2026-03-01" << "" << "" << "" << "dated after: późna";
}

// The NIP, name and id are set even when they are empty. Both lookups must then give the same
// description.
void TestCorrections::correctedDocument()
{
    QFETCH(int, correctionType);
    QFETCH(QString, typed);
    QFETCH(QString, date);
    QFETCH(QString, buyerNip);
    QFETCH(QString, buyerName);
    QFETCH(QString, ownId);
    QFETCH(QString, expected);
    Register reg;
    InvoiceCard card = correctionCard(correctionType, typed.toStdString(), date.toStdString());
    card.text(nip) = buyerNip.toStdString();
    card.text(nazwa1) = buyerName.toStdString();
    card.text(id) = ownId.toStdString();
    QCOMPARE(described(findCorrectedDocument(card, reg.path)), expected);
    // The same rule over records already read, as the e-invoice export has them.
    QCOMPARE(described(findCorrectedDocument(card, readAllRecords(reg.path, kRecordSize))), expected);
}

void TestCorrections::startingACorrectionCopiesTheDocument()
{
    Register reg;
    // Replaces the VAT invoice 12/2026 (id 3). Each listed field carries "z faktury: " plus the
    // field's name, so the checks can tell copied fields from kept ones.
    Record corrected = document("3", 1, "12", "2026", "      100.00", "pierwsza faktura");
    for (const Field &f : {nazwa2, nazwa3, info1, info2, nip, konto, miejscowosc, netto, vat, sposobzaplaty,
                           terminzaplaty, datauslugi, wystawca, stopka1})
        corrected.setText(f.offset, f.capacity, std::string("z faktury: ") + f.name);
    // Item names are stored in CP1250, so the UTF-8 name is converted before it is written.
    corrected.setRawText(itemOffset(kName, 0), kItemCapacity, utf8ToCp1250("Śruba"));
    corrected.setRawText(itemOffset(kQuantity, 0), kItemCapacity, " 10.00");
    corrected.setText(linkOffset(kMagazyn, 0), kLinkCapacity, "spis_2.dat");
    corrected.setText(linkOffset(kTowar, 0), kLinkCapacity, "17");
    // Row kinds and the currency byte are set on the corrected record, so the checks can show that
    // the card keeps its own values.
    corrected.setText(rodzaje.offset, rodzaje.capacity, "1000000000");
    corrected.setByte(kWaluta, 2);
    // Record id 3 is the third record read, so index 2 is replaced and the whole file is written
    // again.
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

    // Only one dialog appears, because a single match needs no choice and no notice.
    QCOMPARE(dialogs.shown.size(), std::size_t(1));
    QCOMPARE(dialogs.shown[0].title, std::string("Poszukiwanie korygowanego dokumentu"));
    QCOMPARE(dialogs.shown[0].text, std::string("Podaj numer"));
    QCOMPARE(card.text(nrkorekty), std::string("12/2026"));
    QCOMPARE(card.text(nazwa1), std::string("pierwsza faktura"));
    // Buyer, address, account and amount fields come from the corrected document. The gross below
    // is copied with its padding.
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
    // Payment date, service date and issuer are set on the corrected record, but they stay empty
    // here, as they were on the new card.
    QCOMPARE(card.text(terminzaplaty), std::string());
    QCOMPARE(card.text(datauslugi), std::string());
    QCOMPARE(card.text(wystawca), std::string());
    QCOMPARE(card.text(stopka1), std::string("stopka ustawień"));
    // The corrected record's currency byte does not carry over, and neither do its row kinds
    // "1000000000".
    QVERIFY(!card.euro);
    QCOMPARE(card.kinds, std::string("0000000000"));
    QCOMPARE(card.type, 2);
    // No id is copied from the corrected record.
    QVERIFY(card.text(id).empty());
}

void TestCorrections::startingACorrectionThatFindsNothing()
{
    Register reg;
    InvoiceCard card;
    card.type = 5;
    card.text(numer) = "1";
    // The card is copied first, so any change made by a failed start shows up in the comparison.
    const InvoiceCard before = card;
    ScriptedDialogs dialogs;

    // A null input stands for cancelling the number dialog, so nothing is searched and the card
    // stays as it was.
    dialogs.inputs.push_back(std::nullopt);
    QVERIFY(!startCorrection(dialogs, reg.path, card));
    QCOMPARE(card, before);

    // The WZ numbered 12/2026 is no bill: the user may go on by hand.
    dialogs.inputs.push_back(std::string("12/2025"));
    QVERIFY(!startCorrection(dialogs, reg.path, card));
    // Only one inform text exists, because the earlier cancel showed none.
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{"Brak dokumentu o podanym numerze."});
    QCOMPARE(dialogs.shown.back().title, std::string("Informacja"));
    QCOMPARE(card.text(nrkorekty), std::string("12/2025"));
    // No record is numbered 12/2025, so only the typed number is written to the card.
    QCOMPARE(card.text(nazwa1), std::string());

    // An unreadable register is reported; the card keeps the typed number.
    dialogs.inputs.push_back(std::string("12/2026"));
    // The suffixed path names no file. Reading fails and exactly one error is shown.
    QVERIFY(!startCorrection(dialogs, reg.path + ".brak", card));
    QCOMPARE(dialogs.errorCount(), 1);
}

void TestCorrections::startingACorrectionAmongSeveral()
{
    Register reg;
    // The card starts with no corrected number, and startCorrection stores the typed one in
    // nrkorekty.
    InvoiceCard card = correctionCard(2, "", "2026-05-02");
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(std::string("20/2026"));
    // Index 1 picks the second document listed, which is Delta's, following the file order shown
    // in the question.
    dialogs.choices.push_back(std::size_t(1));
    QVERIFY(startCorrection(dialogs, reg.path, card));
    QCOMPARE(dialogs.shown.back().kind, std::string("choose"));
    QCOMPARE(dialogs.shown.back().title, std::string("Wybór korygowanego dokumentu"));
    // Each line shows kind, number, date, buyer and gross, with the gross's leading padding
    // removed.
    QCOMPARE(dialogs.shown.back().text,
             std::string("Numer „20/2026” ma kilka dokumentów. Który korygujesz?\n"
                         "Faktura Vat 20/2026 z 2026-02-01, Gamma, brutto 200.00 PLN\n"
                         "Faktura Vat 20/2026 z 2026-02-03, Delta, brutto 300.00 PLN"));
    QCOMPARE(card.text(nazwa1), std::string("Delta"));
    QCOMPARE(card.text(nrkorekty), std::string("20/2026"));

    // Cancelling the list copies nothing.
    InvoiceCard other = correctionCard(2, "", "2026-05-02");
    // The expected card differs from other only by the typed number, which is stored even though
    // the list is cancelled.
    const InvoiceCard before = [&] {
        InvoiceCard c = other;
        c.text(nrkorekty) = "20/2026";
        return c;
    }();
    // No choice is queued this time, and the test relies on that to stand for cancelling the list.
    dialogs.inputs.push_back(std::string("20/2026"));
    QVERIFY(!startCorrection(dialogs, reg.path, other));
    QCOMPARE(other, before);

    // A document dated after the correction is not copied; the notice says why.
    InvoiceCard early = correctionCard(2, "", "2026-03-01");
    // Record 14 (30/2026) is dated 2026-03-15, after this correction's 2026-03-01.
    dialogs.inputs.push_back(std::string("30/2026"));
    QVERIFY(!startCorrection(dialogs, reg.path, early));
    QCOMPARE(early.text(nazwa1), std::string());
    QVERIFY2(dialogs.shown.back().text.find("Korekta z dnia 2026-03-01 jest wcześniejsza niż dokument „30/2026”") !=
                 std::string::npos,
             dialogs.shown.back().text.c_str());
}

void TestCorrections::beforeAmountAtPrinting_data()
{
    // Each row gives the type, the typed number, a text the single notice must contain (empty
    // means no notice), and the expected amount lines (empty means no printout).
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("amounts");

    // The gross was 123.00 before and 80.00 after, so 43.00 is to be returned: "Do zwrotu", with
    // 43 spelled out.
    QTest::newRow("the invoice, not the other buyer's correction of its number")
        << 2 << "12/2026" << ""
        << QStringList{"Przed korektą było :       123.00 PLN", "Po korekcie jest :        80.00 PLN",
                       "Do zwrotu :      43.00 PLN", "Słownie : czterdzieści trzy złotych "};
    // The bill 12/2026 holds 70.00, and 80.00 − 70.00 gives 10.00 to pay.
    QTest::newRow("a bill") << 5 << "12/2026" << ""
                            << QStringList{"Przed korektą było :        70.00 PLN", "Po korekcie jest :        80.00 PLN",
                                           "Do zapłaty :      10.00 PLN", "Słownie : dziesięć złotych "};
    // Printed with nothing before the correction, once the user was told.
    QTest::newRow("missing") << 2 << "99/2026" << "Korygowanego dokumentu „99/2026” (nrkorekty) nie ma w rejestrze."
                             << QStringList{"Przed korektą było :  PLN", "Po korekcie jest :        80.00 PLN",
                                            "Do zapłaty :      80.00 PLN", "Słownie : osiemdziesiąt  złotych "};
    // As with a missing document, the later document's amount is not used, so the whole 80.00 is
    // to pay.
    QTest::newRow("dated after") << 2 << "30/2026" << "jest wcześniejsza niż dokument „30/2026”"
                                 << QStringList{"Przed korektą było :  PLN", "Po korekcie jest :        80.00 PLN",
                                                "Do zapłaty :      80.00 PLN", "Słownie : osiemdziesiąt  złotych "};
    // Not printed at all: either amount would be a guess.
    QTest::newRow("ambiguous") << 2 << "20/2026"
                               << "Faktura Vat 20/2026 z 2026-02-01, Gamma, brutto 200.00 PLN; Faktura Vat 20/2026 "
                                  "z 2026-02-03, Delta, brutto 300.00 PLN. Nie wiadomo"
                               << QStringList{};
}

void TestCorrections::beforeAmountAtPrinting()
{
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    QFETCH(QStringList, amounts);
    Register reg;
    CompanyFolder company;
    // Every row uses a correction dated 2026-03-10 with a gross of 80.00, and one print answer is
    // queued to accept the printout.
    InvoiceCard card = correctionCard(type, typed.toStdString(), "2026-03-10");
    card.text(brutto) = "       80.00";
    ScriptedDialogs dialogs;
    dialogs.prints.push_back(true);
    CurrentFonts fonts;
    printDocument(dialogs, fonts, company.sources(reg.path), card, "", {}, false);

    const std::vector<std::string> informed = dialogs.texts("inform");
    // There is at most one notice, and none when the corrected document is found.
    QCOMPARE(informed.size(), std::size_t(notice.isEmpty() ? 0 : 1));
    if (!notice.isEmpty())
        QVERIFY2(QString::fromStdString(informed[0]).contains(notice), informed[0].c_str());
    // The ambiguous row expects no printout, even though a print answer was queued.
    QCOMPARE(dialogs.printouts.size(), std::size_t(amounts.isEmpty() ? 0 : 1));
    if (amounts.isEmpty())
        return;
    std::vector<std::string> expected;
    for (const QString &line : amounts)
        expected.push_back(line.toStdString());
    QCOMPARE(amountLines(*dialogs.printouts[0]), expected);
}

void TestCorrections::cardPrintoutAndEInvoiceAgree()
{
    // The register: 8/2026 is a VAT invoice of 123.00 and, in the
    // correction series, a correction of 615.00 of another buyer's invoice,
    // which comes later in the file. Correcting the VAT invoice to 98.40 must
    // take its rows on the card, print 123.00 before and give -24.60 in the
    // e-invoice.
    using office::testing::recordOf;
    // Three cards come from the office::testing helpers: invoice 8 of 2026-01-05, another buyer's
    // invoice 2, and that buyer's correction, also numbered 8, which corrects 2/2026.
    InvoiceCard invoice = office::testing::document(1, {{"Papier", "10", "10", "23"}});
    invoice.text(numer) = "8";
    invoice.text(data) = "2026-01-05";
    InvoiceCard otherInvoice = office::testing::document(1, {{"Toner", "5", "200", "23"}});
    otherInvoice.text(numer) = "2";
    otherInvoice.text(data) = "2026-01-02";
    otherInvoice.text(nazwa1) = "Inny nabywca";
    InvoiceCard otherCorrection = office::testing::document(2, {{"Toner", "2.5", "200", "23"}});
    otherCorrection.text(numer) = "8";
    otherCorrection.text(data) = "2026-01-15";
    otherCorrection.text(nazwa1) = "Inny nabywca";
    otherCorrection.text(nrkorekty) = "2/2026";
    Register reg;
    // The other buyer's correction numbered 8 is written after the invoice numbered 8.
    writeAllRecords(reg.path, {recordOf(otherInvoice, "1"), recordOf(invoice, "2"), recordOf(otherCorrection, "3")});

    // The new correction is 9/2026, dated 2026-02-01, which is later than every record in the
    // register.
    InvoiceCard card = correctionCard(2, "", "2026-02-01");
    card.text(numer) = "9";
    card.text(rozszerzenie) = "2026";
    ScriptedDialogs dialogs;
    dialogs.inputs.push_back(std::string("8/2026"));
    QVERIFY(startCorrection(dialogs, reg.path, card));
    QCOMPARE(card.text(nazwa1), invoice.text(nazwa1));
    QCOMPARE(cp1250ToUtf8(card.items[0][kName]), std::string("Papier"));
    QCOMPARE(card.text(brutto), invoice.text(brutto));

    // The user lowers the quantity to 8 and saves.
    InvoiceCard corrected = office::testing::document(2, {{"Papier", "8", "10", "23"}});
    // Number, date, corrected number, buyer and NIP are taken from the started card, so the saved
    // correction points at 8/2026.
    for (const Field &f : {numer, rozszerzenie, data, nrkorekty, nazwa1, nip})
        corrected.text(f) = card.text(f);
    auto all = readAllRecords(reg.path, kRecordSize);
    // The card is saved as record 4, and the card in memory is given the same id as its register
    // row.
    all.push_back(recordOf(corrected, "4"));
    writeAllRecords(reg.path, all);
    corrected.text(id) = "4";

    CompanyFolder company;
    dialogs.prints.push_back(true);
    CurrentFonts fonts;
    printDocument(dialogs, fonts, company.sources(reg.path), corrected, "", {}, false);
    QCOMPARE(dialogs.printouts.size(), std::size_t(1));
    // 123.00 before and 98.40 after leave 24.60 to return, with the 60 after the point spelled out
    // as well.
    QCOMPARE(amountLines(*dialogs.printouts[0]),
             (std::vector<std::string>{"Przed korektą było :       123.00 PLN", "Po korekcie jest :        98.40 PLN",
                                       "Do zwrotu :      24.60 PLN", "Słownie : dwadzieścia cztery złotych sześćdziesiąt  groszy"}));

    // The register is read for the export, and corrected() finds the document this card corrects
    // among those records.
    const EInvoiceRegister documents = EInvoiceRegister::read(reg.path);
    const EInvoice made = makeEInvoice({corrected, office::testing::seller(), documents.corrected(corrected),
                                        "2026-02-01T10:00:00Z"});
    // made() tells whether XML was produced. If it was not, refusal holds the reason, which is
    // shown when the check fails.
    QVERIFY2(made.made(), made.refusal.c_str());
    // P_15 carries the signed change, 98.40 − 123.00 = −24.60. The corrected number and issue date
    // come from the invoice of 2026-01-05.
    QVERIFY(made.xml.find("<P_15>-24.60</P_15>") != std::string::npos);
    QVERIFY(made.xml.find("<NrFaKorygowanej>8/2026</NrFaKorygowanej>") != std::string::npos);
    QVERIFY(made.xml.find("<DataWystFaKorygowanej>2026-01-05</DataWystFaKorygowanej>") != std::string::npos);
    // No Toner row appears, so nothing from the other buyer's documents reaches the export.
    QVERIFY(made.xml.find("Toner") == std::string::npos);
}

QTEST_MAIN(TestCorrections)
#include "tst_corrections.moc"
