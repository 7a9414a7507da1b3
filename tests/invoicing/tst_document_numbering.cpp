/*
 * Tests how saving a new invoicing document takes its number from the per-type counter in the
 * shared document settings, and how several workstations or processes share that counter, the
 * register and the identifier counter. Each test makes a fresh invoicing directory in a temporary
 * folder and starts one or more InvoiceWorkstation fixtures on it. It drives them through life
 * (toggleAdding, save, open, remove) with scripted dialog answers, then reads the files back and
 * compares records and settings byte by byte or field by field. Direct calls to
 * changeDocumentSettings and writeDocumentType stand for another workstation editing the shared
 * files between steps. The fork-based tests use pipes so the parent decides when each child may go
 * on.
 */
#include "common/file_lock.h"
#include "common/files.h"
#include "common/id_counter.h"
#include "common/rewrite_lock.h"
#include "invoicing/document_settings.h"
#include "invoicing/document_types.h"
#include "invoicing/settings_actions.h"
#include "support/invoice_fixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::invoice;
using office::testing::InvoiceWorkstation;
using office::testing::makeInvoicingDirectory;

namespace {

// Sets the counter text and the extension of one document type in a single settings change,
// leaving every other type's entries as they were.
void setCounter(const std::string &dataDirectory, int type, const std::string &number, const std::string &extension)
{
    changeDocumentSettings(dataDirectory, [&](DocumentSettings &s) {
        s.setNumber(type, number);
        s.setExtension(type, extension);
    });
}

// Reads a raw register record through the card field's offset and capacity, so tests can check
// what was stored rather than what the card shows.
std::string numberOf(const Record &r)
{
    return r.text(numer.offset, numer.capacity);
}

std::string idOf(const Record &r)
{
    return r.text(id.offset, id.capacity);
}

} // namespace

class TestDocumentNumbering : public QObject {
    Q_OBJECT
private slots:
    void newDocumentTakesTheNextNumberOfItsType_data();
    void newDocumentTakesTheNextNumberOfItsType();
    void priceOfferAdvancesNoCounter();
    void numberIsTakenAgainAtSaving();
    void theCardsOwnTypeDecidesTheSeries();
    void counterThatCannotGrowStoresNothing();
    void twoProcessesSavingAtOnceGetDistinctNumbers();
    void appendWaitsForARewriteAndIsNotLost();
    void settingsDialogChangesOnlyItsOwnField_data();
    void settingsDialogChangesOnlyItsOwnField();
    void ordinaryUserIsRefusedTheBossItems();
    void unknownTypeIsRefused();
    void deleteWhileANewDocumentIsPreparedShowsTheStoredOneFirst();
};

// Each row gives the type, the counter stored for it, the number the new card must show and the
// counter expected after saving. A counter of "12x" shows as is but advances from its leading
// digits to "13", and "x" restarts at "1". Empty or blank counters show "1" and store "2". "0x10"
// reads as 16 and gives "17", and "$1F" reads as 31 and gives "32". "2147483647" steps to
// "2147483648", so counting goes past 32 bits.
void TestDocumentNumbering::newDocumentTakesTheNextNumberOfItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("next");
    QTest::newRow("invoice 12") << 1 << "12" << "12" << "13";
    QTest::newRow("letter after the digits") << 3 << "12x" << "12x" << "13";
    QTest::newRow("no digits") << 4 << "x" << "x" << "1";
    QTest::newRow("empty: the series starts") << 6 << "" << "1" << "2";
    QTest::newRow("blanks: the series starts") << 1 << "  " << "1" << "2";
    QTest::newRow("hexadecimal 0x") << 7 << "0x10" << "0x10" << "17";
    QTest::newRow("hexadecimal $") << 5 << "$1F" << "$1F" << "32";
    QTest::newRow("negative") << 2 << "-3" << "-3" << "-2";
    QTest::newRow("largest 32-bit") << 1 << "2147483647" << "2147483647" << "2147483648";
}

void TestDocumentNumbering::newDocumentTakesTheNextNumberOfItsType()
{
    QFETCH(int, type);
    QFETCH(QString, counter);
    QFETCH(QString, number);
    QFETCH(QString, next);
    QTemporaryDir tmp;
    InvoiceWorkstation ws(makeInvoicingDirectory(tmp.path()));
    QVERIFY(ws.start());
    const std::string dir = ws.session.dataDirectory().path;
    writeDocumentType(dir, type);
    // Gives every type 1..7 its own counter and extension, so the checks after saving can tell
    // whether anything but the chosen type changed.
    for (int t = 1; t <= 7; ++t)
        setCounter(dir, t, "50" + std::to_string(t), "R" + std::to_string(t));
    // The extension is forced to "FV" for the tested type so the card and the stored record can be
    // compared against one known value.
    setCounter(dir, type, counter.toStdString(), "FV");
    // These texts must appear on the new card. The term and the second footer are then edited so
    // the test can see which texts saving writes back.
    changeDocumentSettings(dir, [](DocumentSettings &s) {
        s.setPlace("Kraków");
        s.setSignature("Jan Kowalski");
        s.setTerm("7 dni");
        s.setFooter1("Stopka pierwsza");
        s.setFooter2("Stopka druga");
    });

    // toggleAdding prepares a new card from the settings: counter, extension, place, signature,
    // today's date and the default payment form, typed by the shared type setting.
    ws.life.toggleAdding();
    QVERIFY(ws.session.adding());
    QCOMPARE(ws.text(numer), number.toStdString());
    QCOMPARE(ws.text(rozszerzenie), std::string("FV"));
    QCOMPARE(ws.text(miejscowosc), std::string("Kraków"));
    QCOMPARE(ws.text(wystawca), std::string("Jan Kowalski"));
    QCOMPARE(ws.text(data), std::string(office::testing::kInvoiceToday));
    QCOMPARE(ws.text(sposobzaplaty), std::string("przelew"));
    QCOMPARE(ws.card.card.type, type);

    ws.text(nazwa1) = "Nabywca";
    ws.text(terminzaplaty) = "30 dni";
    ws.text(stopka2) = "Nowa druga stopka";
    // Queues the answer to the confirmation that saving asks for; without it the scripted dialog
    // has nothing to answer with.
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.save());

    // The register holds its first record plus the new document, and the new one takes identifier
    // "2".
    const auto records = ws.records();
    QCOMPARE(records.size(), std::size_t(2));
    QCOMPARE(numberOf(records[1]), number.toStdString());
    QCOMPARE(records[1].text(rozszerzenie.offset, rozszerzenie.capacity), std::string("FV"));
    QCOMPARE(int(records[1].byte(kTyp)), type);
    QCOMPARE(idOf(records[1]), std::string("2"));
    const DocumentSettings after = readDocumentSettings(dir);
    // Only the chosen type's counter advances and its extension stays "FV". Every other type keeps
    // the "50t"/"Rt" values written above.
    for (int t = 1; t <= 7; ++t) {
        QCOMPARE(after.number(t), t == type ? next.toStdString() : "50" + std::to_string(t));
        QCOMPARE(after.extension(t), t == type ? std::string("FV") : "R" + std::to_string(t));
    }
    // The texts a new document starts with are remembered from this one.
    QCOMPARE(after.term(), std::string("30 dni"));
    QCOMPARE(after.footer1(), std::string("Stopka pierwsza"));
    QCOMPARE(after.footer2(), std::string("Nowa druga stopka"));
    QCOMPARE(after.place(), std::string("Kraków"));
    // KOSZ/wpis.dat receives the new document itself.
    const auto last = readAllRecords(ws.dataFile("KOSZ/wpis.dat"), kRecordSize);
    // Exactly one record, byte-identical to the copy in the register.
    QCOMPARE(last.size(), std::size_t(1));
    QCOMPARE(last[0].bytes(), records[1].bytes());
    // The saved document is open on the card with its lock.
    QVERIFY(!ws.session.adding());
    QCOMPARE(ws.card.identifier(), std::string("2"));
    QVERIFY(fileExists(ws.dataFile("KOSZ/2.f")));
    QCOMPARE(ws.dialogs.errorCount(), 0);
}

// Sets a counter for every type, then snapshots the raw settings record, so any change other than
// the one footer edited on the card will fail the final comparison.
void TestDocumentNumbering::priceOfferAdvancesNoCounter()
{
    QTemporaryDir tmp;
    InvoiceWorkstation ws(makeInvoicingDirectory(tmp.path()));
    QVERIFY(ws.start());
    const std::string dir = ws.session.dataDirectory().path;
    for (int t = 1; t <= 7; ++t)
        setCounter(dir, t, std::to_string(t * 10), "E");
    writeDocumentType(dir, kPriceOffer);
    const Record before = readLockedRecord(documentSettingsPath(dir), DocumentSettings::kSize);

    ws.life.toggleAdding();
    // A price offer shows "Of...." in place of a counter value and has no extension.
    QCOMPARE(ws.text(numer), std::string("Of...."));
    QCOMPARE(ws.text(rozszerzenie), std::string());
    // A price offer starts as paid today.
    QVERIFY(ws.card.card.paid);
    QCOMPARE(ws.text(datazaplacenia), std::string(office::testing::kInvoiceToday));
    ws.text(stopka1) = "Oferta ważna 14 dni";
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.save());

    const auto records = ws.records();
    QCOMPARE(numberOf(records.back()), std::string("Of...."));
    QCOMPARE(int(records.back().byte(kTyp)), kPriceOffer);
    QCOMPARE(int(records.back().byte(kUregulowana)), 1);
    const DocumentSettings after = readDocumentSettings(dir);
    // Applies only the footer change to the snapshot; the counters must therefore be exactly as
    // before.
    Record expected = before;
    DocumentSettings expectedSettings(expected);
    expectedSettings.setFooter1("Oferta ważna 14 dni");
    QCOMPARE(after.record().bytes(), expectedSettings.record().bytes());
}

// Workstation A prepares a card showing 12 and overwrites it with 999, then B saves a document
// first and takes 12. A's save draws the counter again, so A stores 13, not 999 and not 12, and
// the counter ends at 14.
void TestDocumentNumbering::numberIsTakenAgainAtSaving()
{
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    InvoiceWorkstation a(dir), b(dir);
    QVERIFY(a.start());
    QVERIFY(b.start());
    setCounter(a.session.dataDirectory().path, 1, "12", "A");

    // A prepares a document showing 12 and types a number of its own; B saves first.
    a.life.toggleAdding();
    QCOMPARE(a.text(numer), std::string("12"));
    a.text(numer) = "999";
    a.text(invoice::nazwa1) = "A";
    QVERIFY(b.issue("B"));
    a.dialogs.answers.push_back(true);
    QVERIFY(a.life.save());

    const auto records = a.records();
    QCOMPARE(records.size(), std::size_t(3));
    QCOMPARE(numberOf(records[1]), std::string("12"));
    QCOMPARE(numberOf(records[2]), std::string("13"));
    QCOMPARE(readDocumentSettings(a.session.dataDirectory().path).number(1), std::string("14"));
}

// The card's type, fixed when adding began, picks the counter and extension. A type setting
// changed before saving does not move the document to the other series: type 1 gets "100" and
// advances to "101", while type 4 stays "400".
void TestDocumentNumbering::theCardsOwnTypeDecidesTheSeries()
{
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    InvoiceWorkstation a(dir);
    QVERIFY(a.start());
    const std::string data = a.session.dataDirectory().path;
    setCounter(data, 1, "100", "FV");
    setCounter(data, 4, "400", "R");
    a.life.toggleAdding();
    QCOMPARE(a.card.card.type, 1);
    a.text(invoice::nazwa1) = "A";
    // Another workstation switches the shared type setting to bills meanwhile.
    writeDocumentType(data, 4);
    a.dialogs.answers.push_back(true);
    QVERIFY(a.life.save());

    const Record saved = a.records().back();
    QCOMPARE(int(saved.byte(kTyp)), 1);
    QCOMPARE(numberOf(saved), std::string("100"));
    QCOMPARE(saved.text(rozszerzenie.offset, rozszerzenie.capacity), std::string("FV"));
    const DocumentSettings after = readDocumentSettings(data);
    QCOMPARE(after.number(1), std::string("101"));
    QCOMPARE(after.number(4), std::string("400"));
}

// A counter of the largest signed 64-bit value cannot be advanced, so saving fails with the limit
// notice. The register, the counter and KOSZ/wpis.dat stay untouched, and the card remains a new
// document with no identifier.
void TestDocumentNumbering::counterThatCannotGrowStoresNothing()
{
    QTemporaryDir tmp;
    InvoiceWorkstation ws(makeInvoicingDirectory(tmp.path()));
    QVERIFY(ws.start());
    const std::string dir = ws.session.dataDirectory().path;
    setCounter(dir, 1, "9223372036854775807", "");
    const auto before = ws.records();
    ws.life.toggleAdding();
    ws.text(nazwa1) = "Nabywca";
    ws.dialogs.answers.push_back(true);
    QVERIFY(!ws.life.save());
    QCOMPARE(ws.dialogs.texts("inform").back(), std::string(kCounterAtLimitNotice));
    QCOMPARE(ws.records(), before);
    QCOMPARE(readDocumentSettings(dir).number(1), std::string("9223372036854775807"));
    // The new document stays on the card, without an identifier.
    QVERIFY(ws.session.adding());
    QCOMPARE(ws.card.identifier(), std::string());
    QVERIFY(!fileExists(ws.dataFile("KOSZ/wpis.dat")));
}

// Four forked processes save fifteen documents each against one counter. The results must be 60
// records with 60 distinct numbers and 60 distinct identifiers, a counter at 61 and an identifier
// counter at 62.
void TestDocumentNumbering::twoProcessesSavingAtOnceGetDistinctNumbers()
{
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    std::string data;
    {
        InvoiceWorkstation setup(dir);
        QVERIFY(setup.start());
        data = setup.session.dataDirectory().path;
        setCounter(data, 1, "1", "FV");
        setup.session.finish();
    }
    constexpr int kProcesses = 4;
    constexpr int kEach = 15;
    // The children block reading go[0]. When the parent closes the last write end, read returns
    // end-of-file in all of them at once.
    int go[2];
    QVERIFY(::pipe(go) == 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        // In the child, its own copy of go[1] must be closed first; otherwise the write end stays
        // open in that process and its read never returns.
        if (child == 0) {
            ::close(go[1]);
            InvoiceWorkstation ws(dir);
            bool ok = ws.start();
            char c;
            (void)!::read(go[0], &c, 1);
            // Stops at the first failed issue so the exit code reports it.
            for (int i = 0; ok && i < kEach; ++i)
                ok = ws.issue("proces " + std::to_string(p));
            ws.session.finish();
            ::_exit(ok && ws.dialogs.errorCount() == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]); // every process starts saving at once
    // Every child must have exited normally with status 0; a crash or a failure in any of them
    // fails the test.
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
    const auto records = readAllRecords(data + "/DANE/spis_fa.dat", kRecordSize);
    QCOMPARE(int(records.size()), 1 + kProcesses * kEach);
    std::set<std::string> numbers, ids;
    for (std::size_t i = 1; i < records.size(); ++i) {
        numbers.insert(numberOf(records[i]));
        ids.insert(idOf(records[i]));
    }
    QCOMPARE(int(numbers.size()), kProcesses * kEach);
    QCOMPARE(int(ids.size()), kProcesses * kEach);
    // The set orders strings, so "1" comes before "10" and "2". The first element is "1" only if
    // the series started at the counter's value.
    QCOMPARE(*numbers.begin(), std::string("1"));
    QCOMPARE(readDocumentSettings(data).number(1), std::to_string(1 + kProcesses * kEach));
    // Identifiers start at 2, as the single-save test shows; 60 saves use 2..61, leaving 62.
    QCOMPARE(readIdCounter(data + "/Admini/id_fa.dat"), 2 + kProcesses * kEach);
}

// A forked workstation tries to append "Gamma" while the parent holds the rewrite lock and deletes
// "Alfa". The final register "", "Beta", "Gamma" shows the append waited for the rewrite and was
// not overwritten by it.
void TestDocumentNumbering::appendWaitsForARewriteAndIsNotLost()
{
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    InvoiceWorkstation ws(dir);
    QVERIFY(ws.start());
    QVERIFY(ws.issue("Alfa"));
    QVERIFY(ws.issue("Beta"));
    const std::string mainFile = ws.dataFile("DANE/spis_fa.dat");

    int ready[2], go[2];
    // ready tells the parent the child's workstation has started; go releases the child to save.
    QVERIFY(::pipe(ready) == 0 && ::pipe(go) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        InvoiceWorkstation other(dir);
        bool ok = other.start();
        char c;
        (void)!::write(ready[1], "x", 1);
        (void)!::read(go[0], &c, 1);
        ok = ok && other.issue("Gamma");
        other.session.finish();
        ::_exit(ok ? 0 : 1);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c;
    // Waits until the child has started, so the child's save begins only after the parent holds
    // the lock.
    QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
    {
        // Another workstation deletes "Alfa": it holds the rewrite lock from
        // reading the register until the new file is in place.
        const RewriteLock rewriting(mainFile);
        auto kept = readAllRecords(mainFile, kRecordSize);
        QCOMPARE(::write(go[1], "x", 1), ssize_t(1));
        // The pause gives the child time to reach the lock and wait on it before the register is
        // rewritten.
        QTest::qWait(300); // the other workstation now waits to append
        // Index 1 is "Alfa"; index 0 is the register's first record.
        kept.erase(kept.begin() + 1);
        writeAllRecords(mainFile, kept);
        // WNOHANG returning 0 means the child is still running, so its save has not finished while
        // the lock is held.
        QCOMPARE(::waitpid(child, nullptr, WNOHANG), 0);
    }
    int status = 0;
    QVERIFY(::wait(&status) > 0);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<std::string> names;
    for (const Record &r : readAllRecords(mainFile, kRecordSize))
        names.push_back(r.text(nazwa1.offset, nazwa1.capacity));
    QCOMPARE(names, (std::vector<std::string>{"", "Beta", "Gamma"}));
}

// Each row names the settings action and the typed answer; an empty answer stands for a cancelled
// dialog.
void TestDocumentNumbering::settingsDialogChangesOnlyItsOwnField_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::newRow("number") << "numer" << "77";
    QTest::newRow("extension") << "rozszerzenie" << "K/2024";
    QTest::newRow("place") << "miejsce" << "Poznań";
    QTest::newRow("signature") << "podpis" << "Ewa Nowak";
    QTest::newRow("cancelled") << "numer" << "";
}

// The boss workstation (second argument true) edits one field while the other workstation saves a
// type-3 document in the background, moving that counter from 30 to 31. Afterwards only the edited
// field may differ: number(3) is the typed value, or 31 when another field was edited or the
// dialog was cancelled. Type 1 keeps "5".
void TestDocumentNumbering::settingsDialogChangesOnlyItsOwnField()
{
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    InvoiceWorkstation boss(dir, true), other(dir);
    QVERIFY(boss.start());
    QVERIFY(other.start());
    const std::string data = boss.session.dataDirectory().path;
    setCounter(data, 1, "5", "A");
    setCounter(data, 3, "30", "C");
    writeDocumentType(data, 3);

    // While the dialog is up, another workstation saves a type-3 document.
    boss.dialogs.whileShown = [&](const ScriptedDialogs::Shown &shown) {
        // Only the input dialog triggers the background save, so it happens between reading and
        // writing the settings.
        if (shown.kind == "input")
            QVERIFY(other.issue("w tle"));
    };
    if (answer.isEmpty())
        boss.dialogs.inputs.push_back(std::nullopt);
    else
        boss.dialogs.inputs.push_back(answer.toStdString());
    SettingsActions actions(boss.session, boss.settings);
    if (item == "numer")
        actions.setNumber();
    else if (item == "rozszerzenie")
        actions.setExtension();
    else if (item == "miejsce")
        actions.setPlace();
    else
        actions.setSignature();

    // The last dialog was the input itself, so no message followed it.
    const auto shown = boss.dialogs.shown.back();
    QCOMPARE(shown.kind, std::string("input"));
    const DocumentSettings after = readDocumentSettings(data);
    const std::string typed = answer.toStdString();
    QCOMPARE(after.number(3), item == "numer" && !typed.empty() ? typed : std::string("31"));
    QCOMPARE(after.extension(3), item == "rozszerzenie" ? typed : std::string("C"));
    QCOMPARE(after.place(), item == "miejsce" ? typed : std::string());
    QCOMPARE(after.signature(), item == "podpis" ? typed : std::string());
    QCOMPARE(after.number(1), std::string("5"));
}

// An ordinary workstation is refused the boss items. Each of the five calls shows the boss-only
// notice, giving five notices, no input dialog opens, and both settings files stay byte for byte
// as read before.
void TestDocumentNumbering::ordinaryUserIsRefusedTheBossItems()
{
    QTemporaryDir tmp;
    InvoiceWorkstation ws(makeInvoicingDirectory(tmp.path()));
    QVERIFY(ws.start());
    const std::string data = ws.session.dataDirectory().path;
    const std::string settings = readWholeFile(documentSettingsPath(data));
    const std::string payment = readWholeFile(paymentSettingsPath(data));
    SettingsActions actions(ws.session, ws.settings);
    actions.setNumber();
    actions.setExtension();
    actions.setDefaultPaymentForm();
    QVERIFY(!actions.mayEditPaymentForms());
    actions.setPlace();
    QCOMPARE(ws.dialogs.texts("inform"), std::vector<std::string>(5, Dialogs::kBossOnlyNotice));
    QVERIFY(ws.dialogs.texts("input").empty());
    QCOMPARE(readWholeFile(documentSettingsPath(data)), settings);
    QCOMPARE(readWholeFile(paymentSettingsPath(data)), payment);

    // The issuer's signature is for everyone; the boss sets the payment form.
    ws.dialogs.inputs.push_back("Jan");
    actions.setSignature();
    QCOMPARE(readDocumentSettings(data).signature(), std::string("Jan"));
    // A boss workstation on the same start directory sets the payment form. The 25 typed
    // characters are stored as 20 in its settings, in the file and on a new card.
    InvoiceWorkstation boss(QString::fromStdString(ws.session.startDirectory()), true);
    QVERIFY(boss.start());
    boss.dialogs.inputs.push_back(std::string(25, 'g'));
    SettingsActions(boss.session, boss.settings).setDefaultPaymentForm();
    QCOMPARE(boss.dialogs.shown.back().title, std::string("Ustalenie formy płatności"));
    QCOMPARE(boss.settings.defaultPaymentForm, std::string(20, 'g'));
    QCOMPARE(readDefaultPaymentForm(data), std::string(20, 'g'));
    boss.life.toggleAdding();
    QCOMPARE(boss.text(sposobzaplaty), std::string(20, 'g'));
}

// Two documents are saved, then the type byte of the second is set to 9 in the file. Opening it is
// refused with a message naming register position 3, one more than the index passed to open. The
// card is left blank with no lock file, and a blank card can be neither saved nor deleted.
void TestDocumentNumbering::unknownTypeIsRefused()
{
    QTemporaryDir tmp;
    const QString dir = makeInvoicingDirectory(tmp.path());
    std::string data;
    {
        InvoiceWorkstation setup(dir);
        QVERIFY(setup.start());
        QVERIFY(setup.issue("Dobry"));
        QVERIFY(setup.issue("Zły typ"));
        setup.session.finish();
        data = setup.session.dataDirectory().path;
    }
    auto records = readAllRecords(data + "/DANE/spis_fa.dat", kRecordSize);
    records[2].setByte(kTyp, 9);
    writeAllRecords(data + "/DANE/spis_fa.dat", records);

    InvoiceWorkstation ws(dir);
    QVERIFY(ws.start());
    QCOMPARE(ws.life.open(1), MainSession::OpenResult::Shown);
    QCOMPARE(ws.life.open(2), MainSession::OpenResult::Refused);
    QCOMPARE(ws.dialogs.texts("inform").back(),
             std::string("Dokument zapisany w rejestrze na pozycji 3 ma nieznany typ 9 (znane są typy od 1 do 8)."
                         "\rDokumentu nie można otworzyć."));
    QCOMPARE(ws.card.identifier(), std::string());
    QVERIFY(!fileExists(ws.dataFile("KOSZ/3.f")));
    // The blank card can be neither saved nor deleted.
    QVERIFY(!ws.life.save());
    QVERIFY(!ws.life.remove());
    // The register must still hold exactly the edited records.
    QCOMPARE(readAllRecords(data + "/DANE/spis_fa.dat", kRecordSize), records);

    // A type setting outside 1..8 begins no new document.
    writeAllRecords(data + "/Admini/dokument.dat", {Record(std::vector<std::uint8_t>{0})});
    ws.life.open(1);
    ws.life.toggleAdding();
    QVERIFY(!ws.session.adding());
    QCOMPARE(ws.dialogs.errorCount(), 1);
    QCOMPARE(ws.text(nazwa1), std::string("Dobry"));
}

// Deleting while a new document is prepared first brings back the stored document ("Alfa") before
// asking. The answer then removes it and ends adding.
void TestDocumentNumbering::deleteWhileANewDocumentIsPreparedShowsTheStoredOneFirst()
{
    QTemporaryDir tmp;
    InvoiceWorkstation ws(makeInvoicingDirectory(tmp.path()));
    QVERIFY(ws.start());
    QVERIFY(ws.issue("Alfa"));
    QVERIFY(ws.issue("Beta"));
    ws.life.open(1);
    ws.life.toggleAdding();
    QVERIFY(ws.session.adding());
    std::string onCardAtQuestion;
    // Records what the card shows at the moment the confirmation is asked.
    ws.dialogs.whileShown = [&](const ScriptedDialogs::Shown &shown) {
        if (shown.kind == "ask")
            onCardAtQuestion = ws.text(nazwa1);
    };
    ws.dialogs.answers.push_back(true);
    QVERIFY(ws.life.remove());
    QCOMPARE(onCardAtQuestion, std::string("Alfa"));
    std::vector<std::string> names;
    for (const Record &r : ws.records())
        names.push_back(r.text(nazwa1.offset, nazwa1.capacity));
    QCOMPARE(names, (std::vector<std::string>{"", "Beta"}));
    QVERIFY(!ws.session.adding());
}

QTEST_GUILESS_MAIN(TestDocumentNumbering)
#include "tst_document_numbering.moc"
