// The whole-warehouse rewrites: the VAT rate change and the clean-up, their
// work files, a kill at any step, and the record locks of other workstations.
#include "common/files.h"
#include "common/record_file.h"
#include "stock/cleanup.h"
#include "stock/reservations.h"
#include "stock/vat_change.h"
#include "support/contact_fixture.h"
#include "support/stock_fixture.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestWarehouseRewrite : public QObject {
    Q_OBJECT
private slots:
    void vatRates_data();
    void vatRates();
    void vatChangeKeepsItsWorkFiles();
    void ratesFromTheEdits_data();
    void ratesFromTheEdits();
    void cleanUp();
    void cleanUpOfAWarehouseWithoutStock();
    void aKillLeavesTheOldOrTheNewFile_data();
    void aKillLeavesTheOldOrTheNewFile();
    void recordLocksOfOtherWorkstations();
};

namespace {

struct Warehouse {
    DataDirectoryFixture data;
    // Initialised after data because data is declared first; reordering the members would call
    // data.path() on an unconstructed fixture.
    std::string file = data.path("DANE/spis_1.dat");

    explicit Warehouse(const std::vector<Record> &records)
    {
        // Creates REZERWACJA up front, where the reservation files the tests write are placed.
        QDir(QString::fromStdString(data.path())).mkpath(QStringLiteral("REZERWACJA"));
        writeAllRecords(file, records);
    }
    std::vector<Record> records() const { return readAllRecords(file, kRecordSize); }
    std::string bytes(const std::string &relative) const { return readWholeFile(data.path(relative)); }
};

VatChange change(Amount oldRate, Amount newRate)
{
    // The new rate travels as text formatted to 10 columns, e.g. 23 becomes "     23.00", the form
    // the VAT field stores.
    return VatChange{oldRate, formatNumber(newRate, 10)};
}

// Every byte of an item but its VAT text stays, also the reserved ones.
Record withReservedBytes(Record r)
{
    // Marks reserved bytes and the direction byte so that the whole-record comparison in vatRates
    // proves the rewrite copies them unchanged.
    r.setByte(kReservedA, 0x5A);
    r.setByte(kReservedB + 100, 0xA5);
    r.setByte(kKierunek, kNetToGross);
    return r;
}

} // namespace

void TestWarehouseRewrite::vatRates_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("oldRate");
    QTest::addColumn<QString>("after");

    // A numeric text equal to the old rate becomes the new text whatever its blanks or trailing
    // zeros; any other text stays verbatim.
    QTest::newRow("22 typed") << "22" << 22.0 << "     23.00";
    QTest::newRow("22.00 stored") << "     22.00" << 22.0 << "     23.00";
    QTest::newRow("22 with blanks after") << "  22 " << 22.0 << "     23.00";
    QTest::newRow("7 stays") << "      7.00" << 22.0 << "      7.00";
    QTest::newRow("22.5 is not 22") << "22.5" << 22.0 << "22.5";
    QTest::newRow("zw stays at 22") << "zw" << 22.0 << "zw";
    // An exemption mark or an empty VAT is no rate of 0: it keeps what it says.
    QTest::newRow("zw stays at 0") << "zw" << 0.0 << "zw";
    QTest::newRow("np stays at 0") << "np" << 0.0 << "np";
    QTest::newRow("empty stays at 0") << "" << 0.0 << "";
    // A stored or typed 0 does equal an old rate of 0, unlike the empty or exemption texts above.
    QTest::newRow("0 changes") << "      0.00" << 0.0 << "     23.00";
    QTest::newRow("0 typed changes") << "0" << 0.0 << "     23.00";
}

// Old rate to 23: only the VAT text changes; the gross prices stay until the
// card is stored again.
void TestWarehouseRewrite::vatRates()
{
    QFETCH(QString, rate);
    QFETCH(double, oldRate);
    QFETCH(QString, after);
    const Record before = withReservedBytes(stockRecord(
        "5", {{nazwa1, "Śruba"}, {vat, rate.toStdString()}, {brutto1, "     12.20"}, {cena, "     10.00"}}));
    // Record 1 has VAT 7, which never matches an old rate of 22 or 0, so records counts 2 while
    // changed is at most 1.
    Warehouse w({stockRecord("1", {{vat, "7"}}), before});

    const VatChangeResult result = changeVatRate(w.data.path(), 1, change(Amount(oldRate), 23));
    QCOMPARE(result.records, std::size_t(2));
    const Record changed = w.records().at(1);
    QCOMPARE(QString::fromStdString(fieldOf(changed, vat)), after);
    // changed counts records whose text differed: "22" becoming "     23.00" counts 1, and "zw"
    // left as "zw" counts 0.
    QCOMPARE(result.changed, std::size_t(after != rate ? 1 : 0));
    Record expected = before;
    expected.setText(vat.offset, vat.capacity, after.toStdString());
    QVERIFY(changed == expected);
}

// The old file stays as spis_N.dat.bak, the new one is also in vat.bak; the
// next change overwrites both.
void TestWarehouseRewrite::vatChangeKeepsItsWorkFiles()
{
    Warehouse w({stockRecord("1", {{vat, "22"}}), stockRecord("2", {{vat, "zw"}}), stockRecord("3", {{vat, "7"}})});
    const std::string old = w.bytes("DANE/spis_1.dat");
    changeVatRate(w.data.path(), 1, change(22, 23));
    const std::string first = w.bytes("DANE/spis_1.dat");
    QCOMPARE(w.bytes("DANE/spis_1.dat.bak"), old);
    QCOMPARE(w.bytes("DANE/vat.bak"), first);
    // Fixed-size records keep the file length; only VAT bytes differ.
    QCOMPARE(first.size(), old.size());

    // The second change, 7 to 8, overwrites spis_1.dat.bak with the first result and vat.bak with
    // the second.
    changeVatRate(w.data.path(), 1, change(7, 8));
    QCOMPARE(w.bytes("DANE/spis_1.dat.bak"), first);
    QCOMPARE(w.bytes("DANE/vat.bak"), w.bytes("DANE/spis_1.dat"));
    QCOMPARE(fieldOf(w.records().at(0), vat), std::string("     23.00"));
    QCOMPARE(fieldOf(w.records().at(2), vat), std::string("      8.00"));
    // No work file of the rewrite's own stays behind.
    QCOMPARE(QDir(QString::fromStdString(w.data.path("DANE"))).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestWarehouseRewrite::ratesFromTheEdits_data()
{
    QTest::addColumn<QString>("oldTyped");
    QTest::addColumn<QString>("newTyped");
    QTest::addColumn<QString>("newText");

    QTest::newRow("22 to 23") << "22" << "23" << "     23.00";
    // Surrounding blanks are trimmed and a trailing point is accepted, so "8." becomes "
    // 8.00".
    QTest::newRow("blanks and a point") << " 22.00 " << "8." << "      8.00";
    QTest::newRow("comma-free 5.5") << "0" << "5.5" << "      5.50";
    QTest::newRow("empty old") << "" << "23" << "";
    QTest::newRow("empty new") << "22" << "" << "";
    QTest::newRow("text") << "22" << "zw" << "";
    // 123456789 formatted with two decimals takes 12 characters, more than the 10-column field, so
    // it is refused.
    QTest::newRow("too wide for the field") << "22" << "123456789" << "";
}

// Both edits must hold numbers: an empty or mistyped edit changes nothing.
void TestWarehouseRewrite::ratesFromTheEdits()
{
    QFETCH(QString, oldTyped);
    QFETCH(QString, newTyped);
    QFETCH(QString, newText);
    const VatChangeRequest request = vatChangeRequest(oldTyped.toStdString(), newTyped.toStdString());
    // Exactly one of change and refusal is set in every row here.
    QCOMPARE(request.change.has_value(), !newText.isEmpty());
    QCOMPARE(request.refusal.empty(), !newText.isEmpty());
    if (request.change)
        QCOMPARE(QString::fromStdString(request.change->newRateText), newText);
}

// Quantities 5.00, 0.00, -1.00, a service without one, text: only stock
// stays, and an item whose goods are all reserved.
void TestWarehouseRewrite::cleanUp()
{
    Warehouse w({stockRecord("1", {{nazwa1, "A"}, {stanilosciowy, "        5.00"}}),
                 stockRecord("2", {{nazwa1, "B"}, {stanilosciowy, "        0.00"}}),
                 stockRecord("3", {{nazwa1, "C"}, {stanilosciowy, "       -1.00"}}),
                 stockRecord("4", {{nazwa1, "D usługa"}}),
                 stockRecord("5", {{nazwa1, "E"}, {stanilosciowy, "abc"}}),
                 stockRecord("6", {{nazwa1, "F zarezerwowany"}, {stanilosciowy, "        0.00"}}),
                 stockRecord("7", {{nazwa1, "G uwagi bez ilości"}, {stanilosciowy, "        0.00"}}),
                 stockRecord("8", {{nazwa1, "H"}, {stanilosciowy, "        0.01"}})});
    // Writes a reservation file of kRows rows for warehouse 1 with only row 2 filled.
    const auto reservation = [&](const std::string &id, ReservationRow row) {
        std::vector<ReservationRow> rows(ReservationFile::kRows);
        rows[2] = std::move(row);
        ReservationFile::write(*ReservationFile::path(w.data.path(), 1, id), rows);
    };
    reservation("6", {"3", "2026-12-01", "Kowalski"});
    // A row with an empty first text does not keep item 7, while item 6's row with first text "3"
    // keeps it.
    reservation("7", {"", "2026-12-01", "tylko uwaga"});
    // Another warehouse's reservation of the same identifier does not count.
    std::vector<ReservationRow> other(ReservationFile::kRows);
    // This reservation belongs to warehouse 2, so item 2 of warehouse 1, with zero stock, is still
    // removed.
    other[0] = {"2", "", ""};
    ReservationFile::write(*ReservationFile::path(w.data.path(), 2, "2"), other);
    writeFileAtomically(w.data.path("OPISY/opis_1_2.dat"), "opis");

    const CleanupResult result = cleanWarehouse(w.data.path(), 1);
    // Kept are A (5.00), F (reserved) and H (0.01); removed are B, C, D, E and G, five in all.
    QCOMPARE(result.kept, std::size_t(3));
    QCOMPARE(result.removed, std::size_t(5));
    QCOMPARE(result.keptReserved, std::size_t(1));
    std::vector<std::string> kept;
    for (const Record &r : w.records())
        kept.push_back(fieldOf(r, nazwa1));
    QCOMPARE(kept, (std::vector<std::string>{"A", "F zarezerwowany", "H"}));
    // The clean-up's backup, spis.bak, is a copy of the new file, and no spis_1.dat.bak is made.
    QCOMPARE(w.bytes("DANE/spis.bak"), w.bytes("DANE/spis_1.dat"));
    QVERIFY(!fileExists(w.data.path("DANE/spis_1.dat.bak")));
    // The files of removed items stay where they are.
    QVERIFY(fileExists(w.data.path("OPISY/opis_1_2.dat")));
    QVERIFY(fileExists(w.data.path("REZERWACJA/opis_1_7.rez")));
}

void TestWarehouseRewrite::cleanUpOfAWarehouseWithoutStock()
{
    // Neither record has stock: one holds 0.00 and the other has no quantity at all.
    Warehouse w({stockRecord("1", {{stanilosciowy, "        0.00"}}), stockRecord("2")});
    QCOMPARE(cleanWarehouse(w.data.path(), 1).removed, std::size_t(2));
    // The list file stays but is empty, and so is its backup.
    QVERIFY(fileExists(w.file));
    QCOMPARE(w.bytes("DANE/spis_1.dat"), std::string());
    QCOMPARE(w.bytes("DANE/spis.bak"), std::string());
}

void TestWarehouseRewrite::aKillLeavesTheOldOrTheNewFile_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("left");

    const struct {
        const char *name;
        RewriteStage stage;
        const char *left;
    } stages[] = {{"new file written", RewriteStage::NewWritten, "old"},
                  {"work file written", RewriteStage::ScratchWritten, "old"},
                  // Swapped in after the replacement, or copied before it.
                  {"backup written", RewriteStage::BackupWritten, "either"},
                  {"replaced", RewriteStage::Replaced, "new"}};
    for (const char *work : {"vat", "cleanup"})
        for (const auto &s : stages) {
            // The clean-up has no BackupWritten stage, so that pairing gets no row.
            if (QString::fromLatin1(work) == QLatin1String("cleanup") && s.stage == RewriteStage::BackupWritten)
                continue; // the clean-up keeps no backup
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(work), QLatin1String(s.name))))
                << QString::fromLatin1(work) << int(s.stage) << QString::fromLatin1(s.left);
        }
}

// A child process changes a warehouse of 3000 items and is killed at a step;
// the file read back is the old one or the new one, whole.
void TestWarehouseRewrite::aKillLeavesTheOldOrTheNewFile()
{
    QFETCH(QString, work);
    QFETCH(int, stage);
    QFETCH(QString, left);
    std::vector<Record> records;
    // Odd ids get VAT 22 and even ids "zw"; every third id has zero stock, so the clean-up keeps
    // 3000 − 1000 = 2000.
    for (int i = 1; i <= 3000; ++i)
        records.push_back(stockRecord(std::to_string(i), {{nazwa1, "Towar " + std::to_string(i)},
                                                          {vat, i % 2 ? "     22.00" : "zw"},
                                                          {stanilosciowy, i % 3 ? "        1.00" : "        0.00"}}));
    Warehouse w(records);
    const std::string old = w.bytes("DANE/spis_1.dat");

    // The rewrite runs in a forked child so that SIGKILL, raised from the hook when the chosen
    // stage is reached, ends only the child.
    const pid_t pid = ::fork();
    if (pid == 0) {
        const RewriteHook hook = [stage](RewriteStage reached) {
            if (int(reached) == stage)
                ::raise(SIGKILL);
        };
        if (work == QLatin1String("vat"))
            changeVatRate(w.data.path(), 1, change(22, 23), hook);
        else
            cleanWarehouse(w.data.path(), 1, hook);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by SIGKILL shows that the hook fired, i.e. that the stage was reached before the
    // rewrite finished.
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    const std::string now = w.bytes("DANE/spis_1.dat");
    const auto checkLeft = [&] {
        if (now == old) {
            QVERIFY(left != QLatin1String("new"));
            return;
        }
        QVERIFY(left != QLatin1String("old"));
        const auto after = w.records();
        if (work == QLatin1String("vat")) {
            QCOMPARE(now.size(), old.size());
            for (std::size_t i = 0; i < after.size(); ++i)
                QCOMPARE(fieldOf(after[i], vat), std::string(i % 2 ? "zw" : "     23.00"));
        } else {
            QCOMPARE(after.size(), std::size_t(2000));
            for (const Record &r : after)
                QCOMPARE(fieldOf(r, stanilosciowy), std::string("        1.00"));
        }
    };
    checkLeft();
    // A failed QVERIFY or QCOMPARE in the lambda returns only from the lambda, so the test stops
    // here itself.
    if (QTest::currentTestFailed())
        return;

    // The next rewrite of the warehouse removes what the killed one left under
    // temporary names (new file, work file, backup).
    if (work == QLatin1String("vat"))
        changeVatRate(w.data.path(), 1, change(22, 23));
    else
        cleanWarehouse(w.data.path(), 1);
    // The killed rewrite's temporaries have names starting with a dot; after a full rewrite, none
    // may remain in DANE.
    const QStringList temporaries = QDir(QString::fromStdString(w.data.path("DANE")))
                                        .entryList(QStringList{QStringLiteral(".*")}, QDir::Files | QDir::Hidden);
    QCOMPARE(temporaries, QStringList());
}

// KOSZ/N-<id>.m of other workstations; this window's own lock and other
// warehouses' locks do not count.
void TestWarehouseRewrite::recordLocksOfOtherWorkstations()
{
    DataDirectoryFixture data;
    // Only 1-5.m and 1-9.m name warehouse 1 with a numeric identifier and are not the own lock
    // 1-7.m; 2-5.m, 11-3.m, 1-x.m and 15.p do not count.
    for (const char *name : {"1-5.m", "1-7.m", "2-5.m", "1-x.m", "15.p", "11-3.m", "1-9.m"})
        writeFileAtomically(data.path(std::string("KOSZ/") + name), std::string("\x01\0\0\0", 4));
    auto others = recordLocksOfOthers(data.path(), 1, data.path("KOSZ/1-7.m"));
    // Sorted before comparing, so the check does not depend on the order of the returned locks.
    std::sort(others.begin(), others.end());
    QCOMPARE(others, (std::vector<std::string>{"5", "9"}));
    // Warehouse 3 has no lock files, so an empty own path still yields nothing.
    QVERIFY(recordLocksOfOthers(data.path(), 3, "").empty());
    // The question puts the count of locked records in parentheses.
    QVERIFY(lockedRecordsQuestion(2).find("(2)") != std::string::npos);
}

QTEST_GUILESS_MAIN(TestWarehouseRewrite)
#include "tst_warehouse_rewrite.moc"
