/*
 * Tests how invoices get KSeF numbers. One part checks the number and verification-link helpers on
 * their own. Another part uses a temporary data directory and exports its register, which keeps
 * each invoice's XML under DOKUMENTY/<identifier>/ and records it in a KsefRegister. The kept
 * bytes are hashed, and built receipt XML then goes through readUpo and importUpoEntries. That
 * import attaches KSeF numbers only by matching hashes. Later tests check what the numbers change:
 * sent documents are refused, correction XML names the corrected invoice, the list of unnumbered
 * documents shrinks, and the office-ksef tool shows the same behaviour from the command line.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/einvoice_export.h"
#include "invoicing/ksef.h"
#include "invoicing/ksef_register.h"
#include "invoicing/upo.h"
#include "support/einvoice_documents.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::document;
using office::testing::recordOf;
using office::testing::seller;

namespace {

// The seller of the test documents: NIP PL 725-100-00-01.
const std::string kSellerNip = "7251000001";
// KSeF numbers of that seller, their check digits computed outside the program.
const std::string kNumberA = "7251000001-20260306-0100001AF629-A3";
// The four numbers must differ so that the matching tests can tell stored, known and conflicting
// entries apart; B, C and D only ever travel inside built receipts.
const std::string kNumberB = "7251000001-20260306-0200000000B1-F6";
const std::string kNumberC = "7251000001-20260307-0300000000C2-10";
const std::string kNumberD = "7251000001-20260307-0400000000D3-21";

// Builds a one-line VAT card whose numer and rozszerzenie give both the file name and the invoice
// number. For example, "1" and "2026" give FV_1_2026.xml and the register number "1/2026".
InvoiceCard invoiceNumbered(const std::string &number, const std::string &date)
{
    InvoiceCard card = document(1, {{"Papier", "10", "10", "23"}});
    card.text(numer) = number;
    card.text(rozszerzenie) = "2026";
    card.text(data) = date;
    return card;
}

// A data directory with a register of three invoices and a pro forma.
struct DataDirectory {
    // Owns the whole tree, so every test gets a fresh data directory that is deleted when the
    // object goes out of scope.
    QTemporaryDir dir;
    DataDirectory()
    {
        for (const char *folder : {"DANE", "Admini", "DOKUMENTY"})
            QDir(dir.path()).mkpath(QString::fromLatin1(folder));
        // The records get the identifiers 1 to 4. Identifier "3" is the document built without a
        // number, so invoice "3/2026" is stored under identifier "4" and its file lands in
        // DOKUMENTY/4/FV_3_2026.xml.
        writeAllRecords(path("DANE/spis_fa.dat"),
                        {recordOf(invoiceNumbered("1", "2026-03-05"), "1"), recordOf(invoiceNumbered("2", "2026-03-05"), "2"),
                         recordOf(document(3, {{"Papier", "1", "10", "23"}}), "3"),
                         recordOf(invoiceNumbered("3", "2026-03-06"), "4")});
        // Writes the company data that the export needs in order to fill the seller part of each
        // e-invoice.
        writeCompanyData(root(), seller());
    }
    std::string root() const { return dir.path().toStdString(); }
    std::string path(const char *relative) const { return joinPath(root(), relative); }
};

// Exports every VAT document of the register through the kept files into a folder.
ExportSummary exportAll(const DataDirectory &data, const QString &folder, const std::string &createdAt)
{
    // Passing the KsefRegister makes the export keep each file under DOKUMENTY and record it.
    // Without it, the later hash and register checks would find nothing.
    const EInvoiceRegister documents = EInvoiceRegister::read(data.path("DANE/spis_fa.dat"));
    KsefRegister ksef(data.root());
    FolderDestination destination(folder.toStdString());
    // The tests that use this expect three files from the four records, so the pro forma is never
    // exported.
    return exportEInvoices(documents.issued("", ""), documents, seller(), createdAt, destination, {}, &ksef);
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an exception.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Aggregate-initialised in the tests as {number, invoice, hash}, so nip keeps the seller's NIP
// unless it is given.
struct ReceiptEntry {
    std::string number;
    std::string invoice;
    QByteArray hash; // standard Base64
    std::string nip = kSellerNip;
};

// A receipt as the system sends it, for these entries.
std::string receipt(const std::vector<ReceiptEntry> &entries,
                    const std::string &receiver = "Ministerstwo Finansów - środowisko testowe (TE)")
{
    // The header parts are fixed, and only the receiver name varies. Each entry becomes one
    // Dokument element with fixed issue and transmission timestamps, so only the number, the
    // invoice text, the hash and the NIP tell entries apart.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Potwierdzenie xmlns=\"http://upo.schematy.mf.gov.pl/KSeF/v4-3\">\n"
                      "<NazwaPodmiotuPrzyjmujacego>" + receiver + "</NazwaPodmiotuPrzyjmujacego>\n"
                      "<NumerReferencyjnySesji>20260306-SE-9D5A28BFDA-47C899773E-5C</NumerReferencyjnySesji>\n"
                      "<Uwierzytelnienie><IdKontekstu><Nip>" + kSellerNip + "</Nip></IdKontekstu>"
                      "<SkrotDokumentuUwierzytelniajacego>kyqH+QUgP8ATWd/95IY632mP4uqibwG66Oqclq9+qno="
                      "</SkrotDokumentuUwierzytelniajacego></Uwierzytelnienie>\n"
                      "<NazwaStrukturyLogicznej>Schemat_FA(3)_v1-0E.xsd</NazwaStrukturyLogicznej>\n"
                      "<KodFormularza>FA (3)</KodFormularza>\n";
    for (const ReceiptEntry &e : entries)
        xml += "<Dokument><NipSprzedawcy>" + e.nip + "</NipSprzedawcy><NumerKSeFDokumentu>" + e.number +
               "</NumerKSeFDokumentu><NumerFaktury>" + e.invoice +
               "</NumerFaktury><DataWystawieniaFaktury>2026-03-05</DataWystawieniaFaktury>"
               "<DataPrzeslaniaDokumentu>2026-03-06T11:05:40.841+01:00</DataPrzeslaniaDokumentu>"
               "<DataNadaniaNumeruKSeF>2026-03-06T11:05:41.045+01:00</DataNadaniaNumeruKSeF>"
               "<SkrotDokumentu>" + e.hash.toStdString() + "</SkrotDokumentu><TrybWysylki>Online</TrybWysylki>"
               "</Dokument>\n";
    // The closing tag is added last, so a receipt with no entries is still well-formed XML.
    return xml + "</Potwierdzenie>\n";
}

// Returns the digest in standard Base64, the form that receipts carry in SkrotDokumentu and that
// the register keeps as an entry's hash.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toBase64();
}

} // namespace

class TestKsef : public QObject {
    Q_OBJECT
private slots:
    void ksefNumbers_data();
    void ksefNumbers();
    void verificationLinkOfTheExample();
    void exportTwiceGivesTheKeptBytes();
    void exportStoppedBeforeTheRegisterKeepsTheFile();
    void keptHashIsTheReceiptsHash();
    void shippedReceiptsAreRead_data();
    void shippedReceiptsAreRead();
    void receiptEntriesMatchedByHash();
    void sentDocumentIsNotChanged();
    void documentsWithoutNumber();
    void correctionNamesTheCorrectedInvoice_data();
    void correctionNamesTheCorrectedInvoice();
    void commandLine();
};

// A row is refused exactly when refusalPart is non-empty, and then its date column is empty too.
// That includes "another NIP", whose number is otherwise the valid documentation example, so a
// date is only given back for a fully accepted number.
void TestKsef::ksefNumbers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("nip");
    QTest::addColumn<QString>("date"); // empty when refused
    QTest::addColumn<QString>("refusalPart");
    // The examples of the system's documentation and receipts.
    QTest::newRow("documentation") << "5265877635-20250826-0100001AF629-AF" << "5265877635" << "2025-08-26" << "";
    QTest::newRow("receipt 1") << "5265877635-20250916-010040741B3E-46" << "5265877635" << "2025-09-16" << "";
    // The surrounding spaces are trimmed, and the test expects the trimmed text back as
    // check.number.
    QTest::newRow("receipt 2") << " 5265877635-20250916-0200A0D6723E-C2 " << "5265877635" << "2025-09-16" << "";
    QTest::newRow("wrong check digits") << "5265877635-20250826-0100001AF629-AE" << "5265877635" << ""
                                        << "sumę kontrolną";
    QTest::newRow("another NIP") << "5265877635-20250826-0100001AF629-AF" << "7251000001" << ""
                                 << "NIP sprzedawcy";
    // Its check digits are right: only the date is not.
    QTest::newRow("2026-02-30") << "5265877635-20260230-0100001AF629-20" << "5265877635" << "" << "kalendarzu";
    // The full form has 35 characters (10 + 1 + 8 + 1 + 12 + 1 + 2). This row drops one check
    // digit to reach 34.
    QTest::newRow("34 characters") << "5265877635-20250826-0100001AF629-A" << "5265877635" << "" << "34 znaków";
    QTest::newRow("lower-case hex") << "5265877635-20250826-0100001af629-AF" << "5265877635" << "" << "postaci";
}

void TestKsef::ksefNumbers()
{
    QFETCH(QString, number);
    QFETCH(QString, nip);
    QFETCH(QString, date);
    QFETCH(QString, refusalPart);
    // For accepted numbers, date is the eight-digit date part rewritten as year-month-day, and it
    // is compared in every row.
    const KsefNumberCheck check = checkKsefNumber(number.toStdString(), nip.toStdString());
    QCOMPARE(QString::fromStdString(check.date), date);
    if (refusalPart.isEmpty()) {
        QVERIFY2(check.valid(), check.refusal.c_str());
        QCOMPARE(QString::fromStdString(check.number), number.trimmed());
    } else {
        // Only a substring of the refusal text is checked, so its wording can change around the
        // key phrase.
        QVERIFY(QString::fromStdString(check.refusal).contains(refusalPart));
    }
}

void TestKsef::verificationLinkOfTheExample()
{
    // The link of the documentation, its hash given back as a receipt gives it.
    const QByteArray hash = QByteArray::fromBase64("UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE",
                                                   QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
                                .toBase64();
    // The link puts the date in day-month-year order and picks the host by environment, here the
    // test host.
    QCOMPARE(QString::fromStdString(verificationLink(KsefEnvironment::Test, "1111111111", "2026-02-01", hash.toStdString())),
             QStringLiteral("https://qr-test.ksef.mf.gov.pl/invoice/1111111111/01-02-2026/"
                            "UtQp9Gpc51y-u3xApZjIjgkpZ01js-J8KflSPW8WzIE"));
    QVERIFY(QString::fromStdString(verificationLink(KsefEnvironment::Production, "1111111111", "2026-02-01",
                                                    hash.toStdString()))
                .startsWith(QStringLiteral("https://qr.ksef.mf.gov.pl/invoice/")));
    // An impossible date or a hash that is not a full digest gives an empty string instead of a
    // link.
    QVERIFY(verificationLink(KsefEnvironment::Test, "1111111111", "2026-02-30", hash.toStdString()).empty());
    QVERIFY(verificationLink(KsefEnvironment::Test, "1111111111", "2026-02-01", "abc").empty());
}

void TestKsef::exportTwiceGivesTheKeptBytes()
{
    DataDirectory data;
    QTemporaryDir first, second;
    // Three documents are written, one for each VAT invoice; the pro forma is not written.
    QCOMPARE(exportAll(data, first.path(), "2026-03-06T08:00:00Z").written, 3);
    // A later export, another moment: the kept files, byte for byte.
    QCOMPARE(exportAll(data, second.path(), "2026-03-07T09:30:00Z").written, 3);
    const QString name = QStringLiteral("FV_1_2026.xml");
    const QByteArray kept = fileBytes(QString::fromStdString(data.path("DOKUMENTY/1/FV_1_2026.xml")));
    // Proves that the kept file carries the first export's timestamp, so equal bytes in the second
    // folder cannot come from a fresh build.
    QVERIFY(kept.contains("2026-03-06T08:00:00Z"));
    QCOMPARE(fileBytes(first.filePath(name)), kept);
    QCOMPARE(fileBytes(second.filePath(name)), kept);

    const std::vector<KsefEntry> entries = KsefRegister(data.root()).entries();
    QCOMPARE(int(entries.size()), 3);
    // Register records have a fixed size, so the file length shows exactly one record per exported
    // invoice.
    QCOMPARE(QFileInfo(QString::fromStdString(data.path(kKsefRegisterFile))).size(), qint64(3 * kKsefRecordSize));
    const KsefEntry &entry = entries.front();
    QCOMPARE(entry.identifier, std::string("1"));
    QCOMPARE(entry.fileName, name.toStdString());
    QCOMPARE(entry.sellerNip, kSellerNip);
    QCOMPARE(entry.issueDate, std::string("2026-03-05"));
    QCOMPARE(entry.number, std::string("1/2026"));
    // The register keeps the Base64 SHA-256 of the exact kept bytes, the same value a receipt
    // reports for the document.
    QCOMPARE(QByteArray::fromStdString(entry.hash), sha256(kept));
    // No temporary file stays beside a kept one.
    QCOMPARE(QDir(QString::fromStdString(data.path("DOKUMENTY/1"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{name});
}

void TestKsef::exportStoppedBeforeTheRegisterKeepsTheFile()
{
    // A kill between the file and its register entry: the file is what was
    // made, and the next export takes it as it is instead of making another.
    DataDirectory data;
    QDir(QString::fromStdString(data.root())).mkpath(QStringLiteral("DOKUMENTY/2"));
    const std::string made = "<Faktura><Podmiot1><NIP>7251000001</NIP></Podmiot1><Fa><P_1>2026-03-05</P_1>"
                             "<P_2>2/2026</P_2></Fa></Faktura>";
    // Leaves a file in place for identifier "2" with no register entry, which is the state between
    // writing the file and recording it.
    writeFileAtomically(data.path("DOKUMENTY/2/FV_2_2026.xml"), made);
    KsefRegister ksef(data.root());
    const EInvoiceRegister documents = EInvoiceRegister::read(data.path("DANE/spis_fa.dat"));
    bool madeAgain = false;
    // withIdentifiers gives register indices, and document turns the first one into the card. The
    // lambda stands for generating the XML and records whether keep called it.
    const KeptOutcome kept = ksef.keep(documents.document(documents.withIdentifiers({"2"}).at(0)), [&] {
        madeAgain = true;
        return EInvoice{};
    });
    QVERIFY(!madeAgain);
    QCOMPARE(kept.xml, made);
    const auto entry = ksef.entryOf("2");
    QVERIFY(entry);
    QCOMPARE(entry->issueDate, std::string("2026-03-05"));
    // The new entry hashes the file that was found, not the generator's output, so a receipt for
    // the file already sent will still match.
    QCOMPARE(QByteArray::fromStdString(entry->hash), sha256(QByteArray::fromStdString(made)));
}

void TestKsef::keptHashIsTheReceiptsHash()
{
    DataDirectory data;
    QTemporaryDir out;
    exportAll(data, out.path(), "2026-03-06T08:00:00Z");
    const QByteArray kept = fileBytes(QString::fromStdString(data.path("DOKUMENTY/1/FV_1_2026.xml")));
    KsefRegister ksef(data.root());
    // The receipt's hash is the kept file's SHA-256, just as the system computes it from the bytes
    // it received.
    const std::string text = receipt({{kNumberA, "1/2026", sha256(kept)}});
    const Upo upo = readUpo(text);
    QVERIFY2(upo.valid(), upo.problem.c_str());
    // readUpo passes the hash through unchanged, so it can be compared as a plain string with the
    // register's hash.
    QCOMPARE(upo.entries.at(0).hash, sha256(kept).toStdString());
    // The match is by hash, so identifier "1" receives kNumberA and its KSeF date.
    const UpoImportSummary summary = importUpoEntries(ksef, upo.entries);
    QCOMPARE(summary.stored, 1);
    const auto entry = ksef.entryOf("1");
    QCOMPARE(entry->ksefNumber, kNumberA);
    QCOMPARE(entry->ksefDate, std::string("2026-03-06"));
}

void TestKsef::shippedReceiptsAreRead_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("entries");
    QTest::newRow("one invoice") << "example-invoice-nip.xml" << 1;
    QTest::newRow("session") << "example-session-nip.xml" << 2;
}

void TestKsef::shippedReceiptsAreRead()
{
    QFETCH(QString, file);
    QFETCH(int, entries);
    // The sample receipts are read from the source tree, so the test does not depend on the
    // working directory.
    const QByteArray xml = fileBytes(QStringLiteral(TEST_SOURCE_DIR "/upo/") + file);
    QVERIFY(!xml.isEmpty());
    const Upo test = readUpo(xml.toStdString());
    QVERIFY2(test.valid(), test.problem.c_str());
    QCOMPARE(int(test.entries.size()), entries);
    // In the session receipt the checked entry is the last of two, so back() is used for both
    // files.
    QCOMPARE(test.entries.back().ksefNumber, std::string("5265877635-20250916-0200A0D6723E-C2"));
    QCOMPARE(test.entries.back().hash, std::string("GZMGNVzs3krF6URKgvaw77OOeG3nJ+WGziT5xguliQ8="));
    // The same receipt from production.
    QByteArray production = xml;
    // The production receiver name must be accepted as well as the test environment's.
    production.replace("Ministerstwo Finansów - środowisko testowe (TE)", "Ministerstwo Finansów");
    QVERIFY(readUpo(production.toStdString()).valid());
    // Damaged: a hash of the wrong length, another receiver, not XML.
    QByteArray damaged = xml;
    // A hash cut short must be refused, and the problem text must name the SkrotDokumentu element.
    damaged.replace("GZMGNVzs3krF6URKgvaw77OOeG3nJ+WGziT5xguliQ8=", "GZMGNVzs3krF6URKgvaw77OOeG3nJ");
    QVERIFY(QString::fromStdString(readUpo(damaged.toStdString()).problem).contains(QStringLiteral("SkrotDokumentu")));
    QByteArray foreign = xml;
    foreign.replace("Ministerstwo Finansów - środowisko testowe (TE)", "Ktoś inny");
    QVERIFY(!readUpo(foreign.toStdString()).valid());
    // Half a file is not well-formed XML and must be refused.
    QVERIFY(!readUpo(xml.left(xml.size() / 2).toStdString()).valid());
}

void TestKsef::receiptEntriesMatchedByHash()
{
    DataDirectory data;
    QTemporaryDir out;
    exportAll(data, out.path(), "2026-03-06T08:00:00Z");
    const QByteArray first = sha256(fileBytes(QString::fromStdString(data.path("DOKUMENTY/1/FV_1_2026.xml"))));
    const QByteArray second = sha256(fileBytes(QString::fromStdString(data.path("DOKUMENTY/2/FV_2_2026.xml"))));
    KsefRegister ksef(data.root());
    // Gives identifier "1" its number first, so the next batch can meet both an already-known
    // number and a conflicting one.
    QVERIFY(importUpoEntries(ksef, readUpo(receipt({{kNumberA, "1/2026", first}})).entries).stored == 1);

    // The number text of an entry says nothing: its hash decides. Here
    // "1/2026" carries the second file's hash, a third hash is nobody's, and
    // the first file comes again with another number.
    const QByteArray nobody = sha256("nobody");
    const UpoImportSummary summary = importUpoEntries(
        ksef, readUpo(receipt({{kNumberB, "1/2026", second}, {kNumberC, "9/2026", nobody}, {kNumberD, "1/2026", first},
                               {kNumberA, "1/2026", first}}))
                  .entries);
    // kNumberB matches the second file's hash and is stored for "2", even though its invoice text
    // says "1/2026". The kNumberA entry is counted as known.
    QCOMPARE(summary.stored, 1);
    QCOMPARE(summary.known, 1);
    QCOMPARE(int(summary.unmatched.size()), 1);
    // The unmatched report names the hash, since that was the only key tried.
    QVERIFY(QString::fromStdString(summary.unmatched[0]).contains(QString::fromLatin1(nobody)));
    QCOMPARE(int(summary.conflicts.size()), 1);
    // A second number for an already-numbered hash is reported as a conflict that names both
    // numbers. The number stored first stays in place.
    QVERIFY(QString::fromStdString(summary.conflicts[0]).contains(QString::fromStdString(kNumberA)));
    QVERIFY(QString::fromStdString(summary.conflicts[0]).contains(QString::fromStdString(kNumberD)));
    QCOMPARE(ksef.entryOf("1")->ksefNumber, kNumberA);
    QCOMPARE(ksef.entryOf("2")->ksefNumber, kNumberB);
    // Identifier "4" received no entry in either batch, so it still has no KSeF number.
    QVERIFY(ksef.entryOf("4")->ksefNumber.empty());
    // Refused files are named, and nothing of them is stored.
    QTemporaryDir receipts;
    const std::string broken = receipts.filePath(QStringLiteral("zepsuty.xml")).toStdString();
    // An unclosed root element, so the whole file is refused before any of its entries is read.
    writeFileAtomically(broken, "<Potwierdzenie");
    const UpoImportSummary refused = importUpoFiles(ksef, {broken});
    QCOMPARE(int(refused.refusedFiles.size()), 1);
    // Each refusal message starts with the file's path, so the user can tell which of several
    // files failed.
    QVERIFY(QString::fromStdString(refused.refusedFiles[0]).startsWith(QString::fromStdString(broken)));
}

void TestKsef::sentDocumentIsNotChanged()
{
    DataDirectory data;
    QTemporaryDir out;
    exportAll(data, out.path(), "2026-03-06T08:00:00Z");
    KsefRegister ksef(data.root());
    // Kept, not yet numbered: the user is asked, and Yes sets the file aside.
    SentState kept = sentState(ksef, "2");
    QVERIFY(kept.kept);
    QVERIFY(sentDocumentRefusal(kept).empty());
    QVERIFY(QString::fromStdString(keptDocumentQuestion(kept)).contains(QString::fromStdString(kept.keptFile)));
    const std::string aside = ksef.setAside("2");
    // setAside renames the kept file with the ".zmieniony" suffix and returns the new path. The
    // document then no longer counts as kept, and the next export can build it again.
    QCOMPARE(aside, data.path("DOKUMENTY/2/FV_2_2026.xml.zmieniony"));
    QVERIFY(fileExists(aside));
    QVERIFY(!sentState(ksef, "2").kept);
    // A number known: refused, with the way out.
    const EInvoiceRegister documents = EInvoiceRegister::read(data.path("DANE/spis_fa.dat"));
    const InvoiceCard first = documents.document(documents.withIdentifiers({"1"}).at(0));
    // An empty string from storeKsefNumber means success; any other text is the reason for
    // refusal.
    QVERIFY(ksef.storeKsefNumber(first, kSellerNip, kNumberA, "2026-03-06").empty());
    const std::string refusal = sentDocumentRefusal(sentState(ksef, "1"));
    // Once a number is known, the refusal points to a correcting invoice and quotes that number.
    QVERIFY(QString::fromStdString(refusal).contains(QStringLiteral("korygującą")));
    QVERIFY(QString::fromStdString(refusal).contains(QString::fromStdString(kNumberA)));
    // Another number for it is refused as well.
    QVERIFY(!ksef.storeKsefNumber(first, kSellerNip, kNumberB, "2026-03-06").empty());
    QCOMPARE(ksef.entryOf("1")->ksefNumber, kNumberA);
}

void TestKsef::documentsWithoutNumber()
{
    DataDirectory data;
    QTemporaryDir out;
    exportAll(data, out.path(), "2026-03-06T08:00:00Z");
    KsefRegister ksef(data.root());
    const EInvoiceRegister documents = EInvoiceRegister::read(data.path("DANE/spis_fa.dat"));
    // Before any receipt, all three exported invoices lack a number; the pro forma is never
    // listed.
    QCOMPARE(int(withoutKsefNumber(documents, ksef).size()), 3);
    // Invoice "3/2026" is kept under identifier "4", so its file is in DOKUMENTY/4.
    const QByteArray hash = sha256(fileBytes(QString::fromStdString(data.path("DOKUMENTY/4/FV_3_2026.xml"))));
    importUpoEntries(ksef, readUpo(receipt({{kNumberC, "3/2026", hash}})).entries);
    std::vector<std::string> open;
    // withoutKsefNumber returns register indices, which are mapped to identifiers here so the
    // result reads as "1" and "2".
    for (std::size_t i : withoutKsefNumber(documents, ksef))
        open.push_back(documents.document(i).text(id));
    QCOMPARE(open, (std::vector<std::string>{"1", "2"}));
}

void TestKsef::correctionNamesTheCorrectedInvoice_data()
{
    QTest::addColumn<bool>("numbered");
    QTest::newRow("corrected invoice with a KSeF number") << true;
    QTest::newRow("corrected invoice without one") << false;
}

void TestKsef::correctionNamesTheCorrectedInvoice()
{
    QFETCH(bool, numbered);
    DataDirectory office;
    InvoiceCard correction = document(2, {{"Papier", "8", "10", "23"}});
    correction.text(numer) = "5";
    correction.text(rozszerzenie) = "2026";
    correction.text(data) = "2026-03-10";
    correction.text(nrkorekty) = "1/2026";
    // The existing four records are read, and the correction is appended as identifier "5" with
    // nrkorekty naming invoice "1/2026".
    std::vector<Record> records = readAllRecords(office.path("DANE/spis_fa.dat"), kRecordSize);
    records.push_back(recordOf(correction, "5"));
    writeAllRecords(office.path("DANE/spis_fa.dat"), records);
    const EInvoiceRegister documents = EInvoiceRegister::read(office.path("DANE/spis_fa.dat"));
    KsefRegister ksef(office.root());
    // Only the numbered case gives the corrected invoice "1" a KSeF number before the correction
    // is exported.
    if (numbered)
        QVERIFY(ksef.storeKsefNumber(documents.document(documents.withIdentifiers({"1"}).at(0)), kSellerNip, kNumberA,
                                     "2026-03-06")
                    .empty());
    QTemporaryDir out;
    FolderDestination destination(out.path().toStdString());
    const ExportSummary summary = exportEInvoices(documents.withIdentifiers({"5"}), documents, seller(),
                                                  "2026-03-10T08:00:00Z", destination, {}, &ksef);
    // The ternary avoids indexing an empty refusals vector when the check passes.
    QVERIFY2(summary.refusals.empty(), summary.refusals.empty() ? "" : summary.refusals[0].c_str());
    // A correction is kept under the KOR_ prefix, in its own identifier's folder.
    const std::string xml = readWholeFile(office.path("DOKUMENTY/5/KOR_5_2026.xml"));
    // The corrected invoice's own number appears in both cases.
    QVERIFY(xml.find("<NrFaKorygowanej>1/2026</NrFaKorygowanej>") != std::string::npos);
    // The two flags are exclusive: NrKSeF with NrKSeFFaKorygowanej when the corrected invoice has
    // a number, NrKSeFN otherwise.
    QCOMPARE(xml.find("<NrKSeF>1</NrKSeF>") != std::string::npos, numbered);
    QCOMPARE(xml.find("<NrKSeFFaKorygowanej>" + kNumberA + "</NrKSeFFaKorygowanej>") != std::string::npos, numbered);
    QCOMPARE(xml.find("<NrKSeFN>1</NrKSeFN>") != std::string::npos, !numbered);
}

void TestKsef::commandLine()
{
    DataDirectory data;
    QTemporaryDir out, again, receipts;
    // The tool is started from the build tree, so the test needs office-ksef to have been built
    // first.
    const QString tool = QStringLiteral(BUILD_DIR "/src/tools/office-ksef");
    const auto run = [&](const QStringList &arguments, QString *output = nullptr) {
        QProcess process;
        process.start(tool, arguments);
        // Waits up to 30 seconds. The exit code is read afterwards, so a hung tool fails the
        // comparison rather than blocking the run.
        process.waitForFinished(30000);
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitCode();
    };
    const QString root = QString::fromStdString(data.root());
    // The data root and an output folder alone run an export of the three VAT invoices.
    QCOMPARE(run({root, out.path()}), 0);
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 3);
    const QByteArray hash = sha256(fileBytes(out.filePath(QStringLiteral("FV_1_2026.xml"))));
    const QString upo = receipts.filePath(QStringLiteral("upo.xml"));
    writeFileAtomically(upo.toStdString(),
                        receipt({{kNumberA, "1/2026", hash}, {kNumberB, "7/2026", sha256("nobody")}}));
    QString output;
    // One entry matches and one does not, and the tool then exits with 1 instead of 0.
    QCOMPARE(run({root, QStringLiteral("--upo"), upo}, &output), 1);
    // Unmatched entries are reported by the receipt's invoice text, here "7/2026", not by hash.
    QVERIFY(output.contains(QStringLiteral("Bez dopasowania: „7/2026”")));
    QVERIFY(output.endsWith(QStringLiteral("Zapisane numery KSeF: 1, już znane: 0, bez dopasowania: 1, sprzeczne: 0.\n")));
    // What is still to send.
    QCOMPARE(run({root, again.path(), QStringLiteral("--bez-numeru")}), 0);
    QCOMPARE(QDir(again.path()).entryList(QDir::Files), (QStringList{"FV_2_2026.xml", "FV_3_2026.xml"}));
}

// No GUI application is created. The moc include is needed because TestKsef is declared with
// Q_OBJECT inside this source file.
QTEST_GUILESS_MAIN(TestKsef)
#include "tst_ksef.moc"
