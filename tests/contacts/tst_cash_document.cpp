/*
 * Exercises the cash receipt and payment desk, CashDesk, against a temporary data folder, with
 * scripted dialogs that supply answers in order and print logs that record every text and box. The
 * tests cover the numbering files under DOKUMENTY (created only when missing, advanced by each
 * print, kept within range, shared between processes), saving of the numbering parameters, the
 * fixed-size document file and its refusal of damaged files, amount alignment and summing, the
 * total in words, and the positions, fonts and colours of the printout. Helpers in the anonymous
 * namespace write numbering records, build a standard opening and search print logs. Tests that
 * need a desk build their own folder, dialogs and desk, and open it before print or
 * saveParameters.
 */
#include "common/printout.h"
#include "common/files.h"
#include "common/record.h"
#include "contacts/cash_desk.h"
#include "contacts/cash_printout.h"
#include "platform/scripted_dialogs.h"
#include "support/visible_blanks.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::contact;
using namespace office::testing;

namespace {

// A data directory with the folder of the cash documents; FONT is left out, so
// the printouts use the default print font.
struct CashFolder {
    // QTemporaryDir removes the directory and everything in it when the struct is destroyed, so
    // each test starts with an empty folder.
    QTemporaryDir dir;
    // Only DOKUMENTY is created; the test that needs a missing folder points a desk at the subpath
    // BRAK instead.
    CashFolder() { QDir(dir.path()).mkpath(QStringLiteral("DOKUMENTY")); }
    // Joins a relative path onto the temporary directory; the no-argument call is what the tests
    // pass to the desk as its data folder.
    std::string path(const std::string &relative = "") const { return joinPath(dir.path().toStdString(), relative); }
};

std::string bytes(const Record &record)
{
    // The length comes from record.size(), not from a terminator, so zero bytes inside the record
    // are kept.
    return std::string(reinterpret_cast<const char *>(record.data()), record.size());
}

// Writes a numbering record as the desk reads it: the int32 number at offset 0 and the extension
// in a 10-byte text field from offset 4.
void writeNumbering(const std::string &path, std::int32_t number, const std::string &extension)
{
    // Sized to CashNumbering::kSize so the file length matches the record the desk expects.
    Record record(CashNumbering::kSize);
    record.setInt32(0, number);
    record.setText(4, 10, extension);
    writeFileAtomically(path, bytes(record));
}

// Defaults to a receipt opened by the boss; the four issuer lines and four recipient lines are
// what printoutPositions finds at y 17 through 29.
CashOpening opening(CashKind kind = CashKind::Receipt, bool boss = true)
{
    return {kind, boss, {"Kwedo Sp. z o.o.", "ul. Polna 3", "00-950 Warszawa", "NIP 525-000-00-00"},
            {"Firma Łąka", "Kraków", "ul. Długa 1", "małopolskie"}};
}

// The text printed at (x, y) on page 1; empty when there is none.
std::string textAt(const PrintLog &log, int x, int y)
{
    // Only page 1 is searched and the first exact match wins; both copies share page 1, so the y
    // value tells them apart (second copy 140 lower).
    for (const auto &t : log.textsOn(1))
        if (t.x == x && t.y == y)
            return t.text;
    return {};
}

// Searches every page and returns the first text equal to the argument, or null; callers
// dereference the result unchecked, so the text must have been printed.
const PrintLog::Text *findText(const PrintLog &log, const std::string &text)
{
    for (const auto &t : log.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// All four values must match exactly; a box at the right place with another size is not found.
bool hasBox(const PrintLog &log, int x, int y, int width, int height)
{
    for (const auto &b : log.boxes)
        if (b.x == x && b.y == y && b.width == width && b.height == height)
            return true;
    return false;
}

} // namespace

// QTest runs the private slots in declaration order; each slot ending in _data fills the rows that
// the slot of the same name without the suffix is run once for.
class TestCashDocument : public QObject {
    Q_OBJECT
private slots:
    void numberingFileIsCreatedOnlyWhenMissing();
    void printingAdvancesTheStoredNumber();
    void numberOutsideTheRangeIsNotPrinted_data();
    void numberOutsideTheRangeIsNotPrinted();
    void twoProcessesPrintingNeverShareANumber();
    void saveParametersChecksRoleAndRange_data();
    void saveParametersChecksRoleAndRange();
    void documentFileRoundTrip();
    void damagedDocumentFilesAreRefused_data();
    void damagedDocumentFilesAreRefused();
    void savingAsksBeforeReplacingAndKeepsTheFolder();
    void amountsAreAlignedAsShown_data();
    void amountsAreAlignedAsShown();
    void printedAmountsAddUp_data();
    void printedAmountsAddUp();
    void totalInWords_data();
    void totalInWords();
    void printoutPositions();
    void colourPrintout();
    void textLibrary();
};

// A missing numbering file is created with number 1 and an empty extension, while an existing one
// is read and left unchanged.
void TestCashDocument::numberingFileIsCreatedOnlyWhenMissing()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path());

    QVERIFY(desk.open(opening(CashKind::Receipt), "2026-12-13"));
    const std::string kp = folder.path("DOKUMENTY/nrkp.dat");
    // The expected fresh record: number 1 and every other byte zero, so the extension field is
    // empty.
    Record fresh(CashNumbering::kSize);
    fresh.setInt32(0, 1);
    QCOMPARE(readWholeFile(kp), bytes(fresh));
    QCOMPARE(desk.number, std::string("1"));
    QCOMPARE(desk.date, std::string("2026-12-13"));

    // Another workstation's numbering is never replaced by a fresh one.
    writeNumbering(folder.path("DOKUMENTY/nrkw.dat"), 57, "2026");
    QVERIFY(desk.open(opening(CashKind::Payment), "2026-12-13"));
    QCOMPARE(desk.number, std::string("57"));
    QCOMPARE(desk.extension, std::string("2026"));
    QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkw.dat")).number, 57);

    // Without the folder the opening reports the error and shows no number.
    CashDesk lost(dialogs, fonts, folder.path("BRAK"));
    QVERIFY(!lost.open(opening(), "2026-12-13"));
    // Only the failed opening raised an error, so the count is exactly one.
    QCOMPARE(dialogs.errorCount(), 1);
    QVERIFY(lost.number.empty());
}

// Printing takes the number stored in the file, not the one in the desk: with 41 stored, two
// prints show 41 and 42, the desk shows 42 and the file holds 43.
void TestCashDocument::printingAdvancesTheStoredNumber()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    writeNumbering(folder.path("DOKUMENTY/nrkp.dat"), 41, "2026");
    QVERIFY(desk.open(opening(), "2026-12-13"));
    desk.grid.amounts[0] = "10";

    // A number typed without "Zapisz parametry" is replaced by the stored one.
    desk.number = "900";
    desk.extension = "XX";
    // Answers to the print dialog are used one per print call: two accepted, the third cancelled.
    dialogs.prints = {true, true, false};
    QVERIFY(desk.print());
    QVERIFY(desk.print());
    QCOMPARE(textAt(*dialogs.printouts[0], 10, 6), std::string("Dowód wpłaty KP nr 41/2026"));
    QCOMPARE(textAt(*dialogs.printouts[1], 10, 6), std::string("Dowód wpłaty KP nr 42/2026"));
    QCOMPARE(desk.number, std::string("42"));
    // Each print writes back the number after the one it used, so 41 and 42 leave 43.
    QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkp.dat")).number, 43);
    QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkp.dat")).extension, std::string("2026"));

    // A cancelled print dialog takes no number.
    QVERIFY(!desk.print());
    QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkp.dat")).number, 43);
    QVERIFY(dialogs.printouts[1]->ended);
}

// Zero and negative numbers are below the range; 2147483647 is refused because the number after it
// would not fit in an int32.
void TestCashDocument::numberOutsideTheRangeIsNotPrinted_data()
{
    QTest::addColumn<int>("stored");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -5;
    QTest::newRow("the largest, whose next would not fit") << 2147483647;
}

// Each row is refused after the print dialog is accepted but before printing starts: one notice,
// the stored number unchanged and the printout never started.
void TestCashDocument::numberOutsideTheRangeIsNotPrinted()
{
    QFETCH(int, stored);
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    writeNumbering(folder.path("DOKUMENTY/nrkp.dat"), stored, "");
    QVERIFY(desk.open(opening(), "2026-12-13"));
    desk.grid.amounts[0] = "10";
    dialogs.prints = {true};
    QVERIFY(!desk.print());
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{kCashNumberAtEndNotice});
    QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkp.dat")).number, stored);
    QVERIFY(!dialogs.printouts[0]->started);
}

// Two forked children each print kEach documents from the same numbering file; every number from
// 100 to 179 must appear exactly once and the file must end at 180.
void TestCashDocument::twoProcessesPrintingNeverShareANumber()
{
    CashFolder folder;
    const std::string numbering = folder.path("DOKUMENTY/nrkp.dat");
    writeNumbering(numbering, 100, "K");
    constexpr int kEach = 40;

    // The pipe is a start gate: each child blocks in read until the parent writes, so both
    // children start printing at about the same time.
    int start[2];
    QCOMPARE(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        // In the child the write end is closed at once; each child writes its headings to its own
        // file and leaves with _exit, which skips atexit handlers and the test framework's
        // teardown.
        if (pid == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);
            ScriptedDialogs dialogs;
            CurrentFonts fonts;
            CashDesk desk(dialogs, fonts, folder.path(), folder.path());
            bool ok = desk.open(opening(), "2026-12-13");
            desk.grid.amounts[0] = "1";
            std::string printed;
            // The loop stops at the first failed print; ok becomes the exit status the parent
            // checks.
            for (int i = 0; i < kEach && ok; ++i) {
                dialogs.prints = {true};
                ok = desk.print();
                // The heading at (10, 6) carries the number and extension, one line per printout.
                printed += textAt(*dialogs.printouts.back(), 10, 6) + "\n";
            }
            writeFileAtomically(folder.path("printed_" + std::to_string(child)), printed);
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    // One byte per child releases both reads; the read end is closed first because the parent
    // never reads.
    QCOMPARE(::write(start[1], "gg", 2), ssize_t(2));
    ::close(start[1]);
    // Each child must be reaped and must have exited normally with status 0, that is, every print
    // succeeded.
    for (const pid_t pid : children) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    // A second insert of the same heading fails and reports the duplicate; afterwards the set must
    // hold exactly 80 headings, every one from 100 to 179 with extension K.
    std::set<std::string> numbers;
    for (int child = 0; child < 2; ++child)
        for (const QString &line : QString::fromStdString(readWholeFile(folder.path("printed_" + std::to_string(child))))
                                       .split('\n', Qt::SkipEmptyParts))
            QVERIFY2(numbers.insert(line.toStdString()).second, qPrintable("printed twice: " + line));
    QCOMPARE(int(numbers.size()), 2 * kEach);
    for (int n = 100; n < 100 + 2 * kEach; ++n)
        QVERIFY(numbers.count("Dowód wpłaty KP nr " + std::to_string(n) + "/K"));
    // 100 + 2 * 40 = 180: the file holds the number after the last one printed.
    QCOMPARE(readNumbering(numbering).number, 100 + 2 * kEach);
}

// Columns: the boss flag, the typed number and extension, the numbering stored afterwards, and the
// expected notice (empty means the save succeeds); every refused row must leave the 9 and "A"
// written beforehand.
void TestCashDocument::saveParametersChecksRoleAndRange_data()
{
    QTest::addColumn<bool>("boss");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("storedExtension");
    QTest::addColumn<QString>("notice");

    const QString range = QStringLiteral("Numer dokumentu musi być liczbą całkowitą od 1 do 2147483647.");
    QTest::newRow("boss") << true << "120" << "/2026" << 120 << "/2026" << "";
    // Blanks around the digits are accepted and the number is stored as 7.
    QTest::newRow("blanks around") << true << " 7 " << "" << 7 << "" << "";
    QTest::newRow("largest") << true << "2147483647" << "" << 2147483647 << "" << "";
    // Fourteen characters are cut to the first ten, the size of the extension field.
    QTest::newRow("extension cut to 10") << true << "5" << "12345678901234" << 5 << "1234567890" << "";
    QTest::newRow("ordinary user") << false << "120" << "/2026" << 9 << "A" << Dialogs::kBossOnlyNotice;
    QTest::newRow("zero") << true << "0" << "" << 9 << "A" << range;
    // 2147483648 is one above the int32 maximum and must be refused, not wrapped.
    QTest::newRow("one past the largest") << true << "2147483648" << "" << 9 << "A" << range;
    QTest::newRow("fifty digits") << true << QString(50, '9') << "" << 9 << "A" << range;
    QTest::newRow("sign") << true << "-3" << "" << 9 << "A" << range;
    QTest::newRow("letters after") << true << "12a" << "" << 9 << "A" << range;
    QTest::newRow("empty") << true << "" << "" << 9 << "A" << range;
}

// saveParameters returns true exactly when no notice is shown, and at most one inform dialog
// appears.
void TestCashDocument::saveParametersChecksRoleAndRange()
{
    QFETCH(bool, boss);
    QFETCH(QString, typed);
    QFETCH(QString, extension);
    QFETCH(int, stored);
    QFETCH(QString, storedExtension);
    QFETCH(QString, notice);

    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path());
    writeNumbering(folder.path("DOKUMENTY/nrkw.dat"), 9, "A");
    // A payment desk, so the numbering file involved is nrkw.dat.
    QVERIFY(desk.open(opening(CashKind::Payment, boss), "2026-12-13"));
    desk.number = typed.toStdString();
    desk.extension = extension.toStdString();
    QCOMPARE(desk.saveParameters(), notice.isEmpty());
    QCOMPARE(dialogs.texts("inform"),
             notice.isEmpty() ? std::vector<std::string>{} : std::vector<std::string>{notice.toStdString()});
    const CashNumbering now = readNumbering(folder.path("DOKUMENTY/nrkw.dat"));
    QCOMPARE(now.number, stored);
    QCOMPARE(QString::fromStdString(now.extension), storedExtension);
    // Saving for a payment desk never creates the receipt numbering file.
    QVERIFY(!fileExists(folder.path("DOKUMENTY/nrkp.dat")));
}

// The file holds 10 title fields then 10 amount fields, each 201 bytes: a length byte and up to
// 200 bytes of text, so 2 * 10 * 201 = 4020 bytes.
void TestCashDocument::documentFileRoundTrip()
{
    CashGrid grid;
    grid.titles[0] = "Zapłata za fakturę 12/2026";
    grid.titles[9] = std::string(230, 'x');
    grid.amounts[3] = "   12.50";
    const std::string file = encodeCashDocument(grid);
    QCOMPARE(file.size(), std::size_t(4020));
    // Titles from offset 0, amounts from 2010, 201 bytes a row, Windows-1250 text.
    QCOMPARE(std::uint8_t(file[0]), std::uint8_t(26));
    QCOMPARE(file.substr(1, 18), std::string("Zap\xb3" "ata za faktur\xea"));
    // Row 9's title starts at 9 * 201 = 1809; 230 characters were given but the length byte says
    // 200.
    QCOMPARE(std::uint8_t(file[9 * 201]), std::uint8_t(200));
    // Row 3's amount starts at 2010 + 3 * 201 = 2613 and its length byte is 8, the width of "
    // 12.50".
    QCOMPARE(std::uint8_t(file[2010 + 3 * 201]), std::uint8_t(8));
    QCOMPARE(file.substr(2010 + 3 * 201 + 1, 8), std::string("   12.50"));

    const auto decoded = decodeCashDocument(file, "a.kpw");
    QVERIFY(decoded.grid);
    // Decoding gives back only the stored 200 characters, so the expected title is shortened to
    // match.
    grid.titles[9].resize(200);
    QCOMPARE(*decoded.grid, grid);
}

// Columns: file size, offset of a length byte set to 201 (-1 for none), and part of the expected
// notice; the size is checked before any field.
void TestCashDocument::damagedDocumentFilesAreRefused_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("badLengthAt");
    QTest::addColumn<QString>("notice");
    QTest::newRow("one byte short") << 4019 << -1 << "nie jest dokumentem Kp/Kw: ma 4019 bajtów zamiast 4020.";
    QTest::newRow("one byte long") << 4021 << -1 << "nie jest dokumentem Kp/Kw: ma 4021 bajtów zamiast 4020.";
    QTest::newRow("empty") << 0 << -1 << "ma 0 bajtów zamiast 4020.";
    // Offset 201 * 4 = 804 is the length byte of the fifth title; rows are counted from 1 in the
    // notice.
    QTest::newRow("title length past its field") << 4020 << 201 * 4 << "pole Tytułem w wierszu 5 ma długość 201";
    // Offset 2010 + 201 * 9 = 3819 is the length byte of the tenth amount.
    QTest::newRow("amount length past its field") << 4020 << 2010 + 201 * 9 << "pole Kwota w wierszu 10 ma długość 201";
}

void TestCashDocument::damagedDocumentFilesAreRefused()
{
    QFETCH(int, size);
    QFETCH(int, badLengthAt);
    QFETCH(QString, notice);

    CashFolder folder;
    // Zero-filled, so every length is 0 apart from the one poisoned byte.
    std::string content(std::size_t(size), '\0');
    if (badLengthAt >= 0)
        content[std::size_t(badLengthAt)] = char(201);
    const std::string path = folder.path("DOKUMENTY/zly.kpw");
    writeFileAtomically(path, content);

    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path());
    desk.grid.titles[0] = "zostaje";
    dialogs.files = {path};
    // A refused read leaves the grid as it was, which the marker text "zostaje" shows.
    QVERIFY(!desk.readDocument());
    QCOMPARE(desk.grid.titles[0], std::string("zostaje"));
    const auto informed = dialogs.texts("inform");
    QCOMPARE(int(informed.size()), 1);
    QVERIFY2(QString::fromStdString(informed[0]).contains(notice), informed[0].c_str());
    // The single notice starts with "Plik" and the full path of the file that was refused.
    QVERIFY(QString::fromStdString(informed[0]).startsWith(QString::fromStdString("Plik " + path)));
}

void TestCashDocument::savingAsksBeforeReplacingAndKeepsTheFolder()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path());
    const QString before = QDir::currentPath();
    desk.grid.titles[1] = "Zaliczka";
    desk.grid.amounts[1] = "12,50";

    // A name typed without the extension gets ".kpw".
    dialogs.files = {folder.path("DOKUMENTY/zaliczka")};
    QVERIFY(desk.saveDocument());
    const std::string saved = folder.path("DOKUMENTY/zaliczka.kpw");
    QVERIFY(fileExists(saved));
    // The file dialog is asked for .kpw files, with kpw as default extension and DOKUMENTY as
    // starting folder.
    QCOMPARE(dialogs.fileRequests[0].filter, std::string("Dokumenty Kp i Kw|*.kpw"));
    QCOMPARE(dialogs.fileRequests[0].defaultExtension, std::string("kpw"));
    QCOMPARE(dialogs.fileRequests[0].startFolder, folder.path("DOKUMENTY"));
    // No question is asked when the target file does not exist yet.
    QCOMPARE(dialogs.texts("ask").size(), std::size_t(0));

    // The same name again: the file with the extension exists, so the question
    // comes; No keeps the file as it was.
    desk.grid.titles[1] = "Inna treść";
    dialogs.files = {folder.path("DOKUMENTY/zaliczka")};
    // No is given to the replace question, so the save returns false and the file keeps
    // "Zaliczka".
    dialogs.answers = {false};
    QVERIFY(!desk.saveDocument());
    QCOMPARE(dialogs.texts("ask").size(), std::size_t(1));

    // clearDocument resets the grid to a default CashGrid with every cell empty.
    desk.clearDocument();
    QCOMPARE(desk.grid, CashGrid{});
    dialogs.files = {saved};
    QVERIFY(desk.readDocument());
    QCOMPARE(desk.grid.titles[1], std::string("Zaliczka"));
    // "12,50" saved as typed is read with a point and aligned.
    QCOMPARE(desk.grid.amounts[1], std::string("   12.50"));

    // A character Windows-1250 cannot hold is named before saving; No saves nothing.
    desk.grid.titles[2] = "Zwrot → kaucji";
    dialogs.files = {folder.path("DOKUMENTY/euro.kpw")};
    dialogs.answers = {false};
    QVERIFY(!desk.saveDocument());
    QVERIFY(!fileExists(folder.path("DOKUMENTY/euro.kpw")));
    // The question names the field and its row counted from 1: titles[2] is "Tytułem 3".
    QVERIFY(QString::fromStdString(dialogs.texts("ask").back()).contains(QStringLiteral("Tytułem 3")));
    desk.grid.titles[2].clear();

    // A name that does not exist changes nothing; the working folder never moves.
    dialogs.files = {folder.path("DOKUMENTY/brak.kpw")};
    QVERIFY(!desk.readDocument());
    QCOMPARE(desk.grid.titles[1], std::string("Zaliczka"));
    // After the file dialogs the process's current directory is where it was before.
    QCOMPARE(QDir::currentPath(), before);
    // A missing file raises no error dialog.
    QCOMPARE(dialogs.errorCount(), 0);
}

// Numbers get a point for a comma, two decimals and right alignment to width 8; wider values are
// not cut; zero, empty text and non-numbers stay as typed apart from commas turned into points.
void TestCashDocument::amountsAreAlignedAsShown_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("comma") << "12,5" << "   12.50";
    QTest::newRow("whole") << "7" << "    7.00";
    // 0.125 is rounded up to 0.13.
    QTest::newRow("rounded") << "0.125" << "    0.13";
    // Ten characters, more than 8, kept whole.
    QTest::newRow("wider than 8") << "1234567.891" << "1234567.89";
    QTest::newRow("zero stays") << "0" << "0";
    QTest::newRow("empty stays") << "" << "";
    QTest::newRow("letters stay") << "abc" << "abc";
    QTest::newRow("two points stay, with points") << "1,2,3" << "1.2.3";
}

void TestCashDocument::amountsAreAlignedAsShown()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(alignedAmount(typed.toStdString())), shown);
}

// Columns: the amount cells from row 1, the printed total (empty when the print is refused) and
// the start of the expected notice.
void TestCashDocument::printedAmountsAddUp_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("total"); // empty: refused
    QTest::addColumn<QString>("notice");

    // 12.50 + 7.50 + 0.01, with 0.005 printed and counted as 0.01, gives 20.01.
    QTest::newRow("comma and points") << QStringList{"12,50", "7.5", "", "0.005"} << "   20.01" << "";
    // Each cell counts as printed, so the total is the sum of the printed amounts.
    QTest::newRow("hundredths as printed") << QStringList{"0.004", "0.004", "0.004"} << "    0.00" << "";
    QTest::newRow("two points") << QStringList{"12,50", "1.2.3"} << ""
                                << "Kwota w wierszu 2 (\"1.2.3\") nie jest liczbą.";
    QTest::newRow("letters") << QStringList{"12,50", "", "abc"} << ""
                             << "Kwota w wierszu 3 (\"abc\") nie jest liczbą.";
    // 5 - 10 = -5.00, shown in the notice with two decimals.
    QTest::newRow("negative total") << QStringList{"5", "-10"} << "" << "Suma dokumentu jest ujemna (-5.00).";
    // 99999999999.99 + 0.01 = 100000000000.00, which is refused as too large to write in words.
    QTest::newRow("too large for the words") << QStringList{"99999999999.99", "0.01"} << ""
                                             << "Suma dokumentu jest zbyt duża, by zapisać ją słownie.";
    QTest::newRow("fifty digits") << QStringList{QString(50, '9')} << ""
                                  << "Suma dokumentu jest zbyt duża, by zapisać ją słownie.";
}

// A refused print shows one notice, never opens the print dialog and leaves the fresh numbering at
// 1.
void TestCashDocument::printedAmountsAddUp()
{
    QFETCH(QStringList, cells);
    QFETCH(QString, total);
    QFETCH(QString, notice);

    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    QVERIFY(desk.open(opening(), "2026-12-13"));
    for (int r = 0; r < cells.size(); ++r)
        desk.grid.amounts[std::size_t(r)] = cells[r].toStdString();
    dialogs.prints = {true};
    QCOMPARE(desk.print(), !total.isEmpty());
    if (total.isEmpty()) {
        const auto informed = dialogs.texts("inform");
        QCOMPARE(int(informed.size()), 1);
        QVERIFY2(QString::fromStdString(informed[0]).startsWith(notice), informed[0].c_str());
        // Refused before the print dialog: no number is used up.
        QVERIFY(dialogs.texts("print").empty());
        QCOMPARE(readNumbering(folder.path("DOKUMENTY/nrkp.dat")).number, 1);
        return;
    }
    const PrintLog &log = *dialogs.printouts.at(0);
    // The total is printed at (152, 96); row r's amount is at (152, 46 + 5 * r).
    QCOMPARE(QString::fromStdString(textAt(log, 152, 96)), total);
    // The cells of the window are what was printed.
    Amount sum = 0;
    for (int r = 0; r < kCashRows; ++r) {
        QCOMPARE(textAt(log, 152, 46 + 5 * r), desk.grid.amounts[std::size_t(r)]);
        sum += numberValue(desk.grid.amounts[std::size_t(r)]);
    }
    QCOMPARE(QString::fromStdString(formatNumber(sum, 8)), total);
    QCOMPARE(QString::fromStdString(desk.totalText()), total);
}

// Columns: the typed amount and the expected line of words, which is passed through blanks()
// before the comparison.
void TestCashDocument::totalInWords_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("words");
    QTest::newRow("0.50") << "0.50" << "Słownie :·pięćdziesiąt··groszy";
    QTest::newRow("1.01") << "1.01" << "Słownie :jeden złoty jeden grosz";
    QTest::newRow("12.00") << "12" << "Słownie :dwanaście złotych·";
    QTest::newRow("22.00") << "22" << "Słownie :dwadzieścia dwa złotych·";
    QTest::newRow("10000.00") << "10000" << "Słownie :dziesięćtysiecy złotych·";
    QTest::newRow("123.45") << "123.45" << "Słownie :sto dwadzieścia trzy złotych czterdzieści pięć groszy";
}

void TestCashDocument::totalInWords()
{
    QFETCH(QString, amount);
    QFETCH(QString, words);
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    QVERIFY(desk.open(opening(), "2026-12-13"));
    // Only row 5 holds an amount, so the total equals this amount.
    desk.grid.amounts[4] = amount.toStdString();
    dialogs.prints = {true};
    QVERIFY(desk.print());
    QCOMPARE(QString::fromStdString(textAt(*dialogs.printouts[0], 12, 95)), blanks(words));
    // Both copies carry the words, the second 140 lower.
    QCOMPARE(QString::fromStdString(textAt(*dialogs.printouts[0], 12, 95 + 140)), blanks(words));
}

// A stored extension "/2026" is printed after the desk's own slash, giving "8//2026" in the
// heading.
void TestCashDocument::printoutPositions()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    writeNumbering(folder.path("DOKUMENTY/nrkw.dat"), 8, "/2026");
    QVERIFY(desk.open(opening(CashKind::Payment), "2026-12-13"));
    desk.grid.titles[0] = "Zwrot kaucji";
    desk.grid.amounts[0] = "150";
    desk.grid.titles[9] = "Ostatni";
    desk.grid.amounts[9] = "0,5";
    dialogs.prints = {true};
    QVERIFY(desk.print());
    const PrintLog &log = *dialogs.printouts[0];
    QCOMPARE(log.pages, 1);
    QVERIFY(log.ended);

    // Both copies are on page 1, the second drawn 140 lower with the same layout.
    for (const int top : {0, 140}) {
        const auto at = [&](int x, int y) { return textAt(log, x, top + y); };
        QCOMPARE(at(10, 6), std::string("Dowód wypłaty KW nr 8//2026"));
        QCOMPARE(at(155, 6), std::string("2026-12-13"));
        QCOMPARE(at(10, 12), std::string("Wystawił :"));
        QCOMPARE(at(100, 12), std::string("Komu :"));
        QCOMPARE(at(12, 17), std::string("Kwedo Sp. z o.o."));
        QCOMPARE(at(12, 29), std::string("NIP 525-000-00-00"));
        QCOMPARE(at(102, 17), std::string("Firma Łąka"));
        QCOMPARE(at(102, 29), std::string("małopolskie"));
        QCOMPARE(at(12, 40), std::string("Tytułem"));
        QCOMPARE(at(152, 40), std::string("Kwota"));
        QCOMPARE(at(12, 46), std::string("Zwrot kaucji"));
        QCOMPARE(at(12, 91), std::string("Ostatni"));
        // 150 is printed as "  150.00" and 0,5 as "    0.50", padded to width 8; their total is
        // 150.50.
        QCOMPARE(at(152, 46), std::string("  150.00"));
        QCOMPARE(at(152, 91), std::string("    0.50"));
        QCOMPARE(at(135, 96), std::string("Razem"));
        QCOMPARE(at(152, 96), std::string("  150.50"));
        QCOMPARE(at(11, 106), std::string("wystawił"));
        QCOMPARE(at(36, 106), std::string("sprawdził"));
        QCOMPARE(at(61, 106), std::string("zatwierdził"));
        QCOMPARE(at(86, 106), std::string("raport kasowy"));
        QCOMPARE(at(111, 106), std::string("pokwitowanie kwoty"));
        // Per copy: 1 rule, 2 address boxes, 10 title cells, 11 amount cells (10 rows and the
        // total) and 10 signature boxes.
        QVERIFY(hasBox(log, 10, top + 3, 170, 1));
        QVERIFY(hasBox(log, 10, top + 16, 80, 20));
        QVERIFY(hasBox(log, 100, top + 16, 80, 20));
        for (int r = 0; r < 10; ++r)
            QVERIFY(hasBox(log, 10, top + 45 + 5 * r, 140, 5));
        for (int r = 0; r <= 10; ++r)
            QVERIFY(hasBox(log, 150, top + 45 + 5 * r, 30, 5));
        for (const int x : {10, 35, 60, 85}) {
            QVERIFY(hasBox(log, x, top + 105, 25, 5));
            QVERIFY(hasBox(log, x, top + 110, 25, 10));
        }
        QVERIFY(hasBox(log, 110, top + 105, 70, 5));
        QVERIFY(hasBox(log, 110, top + 110, 70, 10));
    }
    // 2 * (1 + 2 + 10 + 11 + 10) = 68 boxes, so nothing beyond the checked boxes is drawn.
    QCOMPARE(int(log.boxes.size()), 2 * (1 + 2 + 10 + 11 + 10));

    // Fonts: the heading bold at the print size + 5, the amounts in Courier New 9.
    const auto *title = findText(log, "Dowód wypłaty KW nr 8//2026");
    QCOMPARE(title->font.size, kDefaultPrintSize + 5); // no print font chosen: the readable fallback
    QCOMPARE(title->font.styles, std::uint8_t(FontSetting::Bold));
    const auto *amount = findText(log, "  150.00");
    QCOMPARE(amount->font.face, std::string("Courier New"));
    QCOMPARE(amount->font.size, 9);
    QCOMPARE(findText(log, "Tytułem")->font.styles, std::uint8_t(FontSetting::Bold));
    // Only the amounts are in Courier New: the words and the second copy keep
    // the print font, here the readable fallback (none chosen).
    for (const auto &t : log.texts)
        if ((t.x != 152 && t.x != 135) || t.y % 140 == 40)
            QVERIFY2(t.font.face == kDefaultPrintFace, t.text.c_str());
    // Title cells are printed with no style bits.
    QCOMPARE(findText(log, "Zwrot kaucji")->font.styles, std::uint8_t(0));
    // In black everything is black.
    for (const auto &t : log.texts)
        QCOMPARE(t.font.colour, 0);
    for (const auto &b : log.boxes)
        QCOMPARE(b.pen, 0);
}

// With colour on, the heading is teal, the issuer and recipient names and the signature labels red
// and every box pen red, while labels such as "Od kogo :" and the grid text stay 0.
void TestCashDocument::colourPrintout()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path(), folder.path());
    QVERIFY(desk.open(opening(CashKind::Receipt), "2026-12-13"));
    desk.grid.titles[0] = "Wpłata";
    desk.grid.amounts[0] = "5";
    desk.colour = true;
    dialogs.prints = {true};
    QVERIFY(desk.print());
    const PrintLog &log = *dialogs.printouts[0];
    const auto colourOf = [&](const std::string &text) { return findText(log, text)->font.colour; };
    constexpr std::int32_t red = 0x0000FF, teal = 0x808000;
    // A fresh numbering gives number 1 and an empty extension, so the heading ends in "1/".
    QCOMPARE(colourOf("Dowód wpłaty KP nr 1/"), teal);
    QCOMPARE(colourOf("Od kogo :"), 0);
    QCOMPARE(colourOf("Kwedo Sp. z o.o."), red);
    QCOMPARE(colourOf("Firma Łąka"), red);
    QCOMPARE(colourOf("Tytułem"), 0);
    QCOMPARE(colourOf("Wpłata"), 0);
    QCOMPARE(colourOf("wystawił"), red);
    for (const auto &b : log.boxes)
        QCOMPARE(b.pen, red);
}

// library() gives nothing while kwtresc.dat is missing; once it exists it returns the lines
// without their CR LF ends, and libraryEditor asks for that file in edit mode.
void TestCashDocument::textLibrary()
{
    CashFolder folder;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    CashDesk desk(dialogs, fonts, folder.path());
    QVERIFY(desk.open(opening(CashKind::Payment), "2026-12-13"));
    QVERIFY(!desk.library());
    writeFileAtomically(folder.path("DOKUMENTY/kwtresc.dat"), "Zwrot kaucji\r\nZaliczka na delegacj\xea\r\n");
    QCOMPARE(*desk.library(), (std::vector<std::string>{"Zwrot kaucji", "Zaliczka na delegację"}));
    const TextWindowRequest editor = desk.libraryEditor();
    // The editor request names the file relative to the data folder.
    QCOMPARE(editor.file, std::string("DOKUMENTY/kwtresc.dat"));
    QCOMPARE(editor.mode, int(TextWindowRequest::Edit));
    QCOMPARE(editor.title, std::string("Edytor stałej treści"));
}

// QTEST_GUILESS_MAIN builds main on QCoreApplication, and the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCashDocument)
#include "tst_cash_document.moc"
