/*
 * Checks stock movements on a card, the pending documents they fill, the document counter files,
 * the printed layout and the document desk, without any window. Movement checks pair a widget-free
 * Card with ScriptedDialogs, which records each notice shown and answers print dialogs from a
 * scripted list. Counter checks work in a DataDir, a temporary data directory laid out the way
 * ensureCompanyFile and ensureStockFiles expect. Printout checks draw onto a RecordingCanvas and
 * find texts and boxes by their exact coordinates. Desk checks drive DocumentDesk through open,
 * print, storeParameters and openFulfilment.
 */
#include "common/company.h"
#include "common/files.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/record_file.h"
#include "platform/scripted_dialogs.h"
#include "stock/document_desk.h"
#include "stock/stock_document_printout.h"
#include "stock/stock_documents.h"
#include "stock/stock_settings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <set>
#include <sys/wait.h>
#include <unistd.h>

using namespace office;
using namespace office::stock;

namespace {

// A card without widgets: the texts a movement reads and writes.
struct Card : MovementCard {
    // Defaults describe an item with 10.00 on stock, price 10 and VAT 23; `ile` (the quantity to
    // move) and `data` stay empty until a test or a movement fills them.
    std::string nazwa1 = "Wkręt 4x40", symbol = "25.94.11", cena = "10", stawka = "23", ile, stan = "10.00", data;
    bool refuse = false; // the price computation refuses (gross to net over a zero price)
    // Running sum of every difference the movement applied, so a test can prove that nothing moved
    // even where the stock text would not show it.
    Amount moved = 0;

    std::string name() const override { return nazwa1; }
    std::string pkwiu() const override { return symbol; }
    std::string price() const override { return cena; }
    std::string vat() const override { return stawka; }
    std::string movedQuantity() const override { return ile; }
    std::string quantity() const override { return stan; }
    // An empty return means success; any other text is the refusal that the movement shows as a
    // notice. Example: with `stan` "10.00" and difference -10, `stan` becomes 0 formatted to width
    // 12, that is "        0.00".
    std::string move(Amount difference, const std::string &today) override
    {
        if (refuse)
            return "Cena w magazynie wynosi 0: cen netto nie da się wyliczyć z cen brutto.";
        stan = formatNumber(numberValue(stan, NumberForm::WithExponent) + difference, 12);
        // The price is rewritten to width 10 only after the movement has read it, which is why a
        // row can keep "10" while the card ends with "     10.00".
        cena = formatNumber(numberValue(cena), 10);
        data = today;
        moved += difference;
        return {};
    }
    void clearMovedQuantity() override { ile.clear(); }
};

// The three subdirectories are created before ensureCompanyFile and ensureStockFiles run, so those
// calls find the layout they write into; QTemporaryDir deletes the whole tree when the fixture is
// destroyed.
struct DataDir {
    QTemporaryDir dir;
    DataDir()
    {
        QDir(dir.path()).mkpath(QStringLiteral("DANE"));
        QDir(dir.path()).mkpath(QStringLiteral("Admini"));
        QDir(dir.path()).mkpath(QStringLiteral("FONT"));
        ensureCompanyFile(path());
        ensureStockFiles(path());
    }
    std::string path() const { return dir.path().toStdString(); }
    std::string counter(DocumentKind kind) const { return documentCounterPath(path(), kind); }
    // Reads the single record at offset 0: the number is the text from byte 0 and the extension
    // the text from byte 11, the same split that write uses.
    DocumentNumber read(DocumentKind kind) const
    {
        const Record r = readRecordAt(counter(kind), DocumentNumber::kSize, 0);
        return {r.text(0, 10), r.text(11, 20)};
    }
    // Replaces the whole counter file with one record, so a test can plant any number, including
    // ones that are not numbers at all.
    void write(DocumentKind kind, const std::string &number, const std::string &extension) const
    {
        Record r(DocumentNumber::kSize);
        r.setText(0, 10, number);
        r.setText(11, 20, extension);
        writeAllRecords(counter(kind), {r});
    }
};

// The cells follow the order Name, Pkwiu, Price, Vat, Quantity. A non-empty name is what makes the
// printout treat a row as used and give it a number.
DocumentRow named(const std::string &name)
{
    DocumentRow row;
    row.cells = {name, "PKWiU " + name, "     10.00", "23", "      1.00"};
    return row;
}

// Column x 11 holds the "Lp" numbers and x 21 the names, so this collects one printed column in
// drawing order, heading first.
std::vector<std::string> textsAt(const PrintLog &log, int page, int x)
{
    std::vector<std::string> found;
    for (const auto &t : log.textsOn(page))
        if (t.x == x)
            found.push_back(t.text);
    return found;
}

} // namespace

class TestStockDocuments : public QObject {
    Q_OBJECT
private slots:
    void movement_data();
    void movement();
    void refusedComputationLeavesNoRow();
    void unreadableQuantityMovesNothing_data();
    void unreadableQuantityMovesNothing();
    void fullDocumentRefusesTheMovement();
    void rowKeepsTheCardTextsAsTyped();
    void unprintedQuestion();

    void newCounterPrintsTwo();
    void countersAreCreatedOnlyWhenMissing();
    void storedNumberIsFollowedByTheNext();
    void numberThatIsNoNumberCountsAsZero();
    void numberBeyondTheCounterIsRefused();
    void twoProcessesNeverTakeOneNumber();

    void printoutLayout();
    void printoutNumbersNamedRowsOnly();
    void fortyRowsBreakAfterThirtyOne();
    void printingTakesTheNextNumber();
    void cancelledPrintChangesNothing();
    void missingCounterPrintsNothing();

    void deskPrintsThePendingDocumentAndEmptiesIt();
    void parametersOnlyForTheBoss();
    void fulfilmentPrintsTheItemAloneAndKeepsThePendingWz();
};

void TestStockDocuments::movement_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<bool>("control");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("after");

    // The outcomes go into the table as ints because QTest columns need a registered type;
    // movement turns them back with int(result).
    const int moved = int(MovementOutcome::Moved);
    const int above = int(MovementOutcome::AboveStock);
    // Issuing exactly the whole stock is allowed: 10 - 10 gives 0.00.
    QTest::newRow("WZ of the whole stock") << int(DocumentKind::WZ) << "10.00" << "10" << true << moved
                                           << "        0.00";
    // 10.5 exceeds the 10.00 on stock, so with the control on the card keeps its quantity.
    QTest::newRow("WZ above the stock") << int(DocumentKind::WZ) << "10.00" << "10.5" << true << above << "10.00";
    QTest::newRow("RW above the stock") << int(DocumentKind::RW) << "10.00" << "10.01" << true << above << "10.00";
    // With the control off an internal issue may go negative: 2 - 5 = -3.00.
    QTest::newRow("RW without control") << int(DocumentKind::RW) << "       2.00" << "5" << false << moved
                                        << "       -3.00";
    // From a negative stock any issue counts as above the stock, even 0.5.
    QTest::newRow("issue from a negative stock") << int(DocumentKind::WZ) << "-1.00" << "0.5" << true << above
                                                 << "-1.00";
    // Receipts skip the stock check whatever the control says: -4 + 1234.5 = 1230.50.
    QTest::newRow("PZ is never checked") << int(DocumentKind::PZ) << "-4.00" << "1234.5" << true << moved
                                         << "     1230.50";
    // An empty stock text reads as zero, so 0 + 3 gives "        3.00".
    QTest::newRow("PW into an empty quantity") << int(DocumentKind::PW) << "" << "3" << true << moved
                                               << "        3.00";
}

void TestStockDocuments::movement()
{
    QFETCH(int, kind);
    QFETCH(QString, quantity);
    QFETCH(QString, moved);
    QFETCH(bool, control);
    QFETCH(int, outcome);
    QFETCH(QString, after);

    Card card;
    card.stan = quantity.toStdString();
    card.ile = moved.toStdString();
    PendingDocument document;
    ScriptedDialogs dialogs;
    const auto result = moveOnCard(DocumentKind(kind), card, control, document, dialogs, "2024-05-06");
    QCOMPARE(int(result), outcome);
    QCOMPARE(card.stan, after.toStdString());
    // On success the row's quantity is the moved amount formatted to width 10, `ile` is cleared
    // for the next entry, the date is stamped and no dialog appears. On refusal nothing on the
    // card or the document changes except the single above-stock notice.
    if (result == MovementOutcome::Moved) {
        QCOMPARE(document.rows()[0].cells[DocumentRow::Quantity], formatNumber(numberValue(moved.toStdString()), 10));
        QVERIFY(card.ile.empty());
        QCOMPARE(card.data, std::string("2024-05-06"));
        QVERIFY(dialogs.shown.empty());
    } else {
        QVERIFY(document.empty());
        QCOMPARE(card.ile, moved.toStdString());
        QVERIFY(card.data.empty());
        QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{kAboveStockNotice});
    }
}

// A refusal from card.move itself gives Refused: exactly one notice, no row, the stock untouched
// and `ile` kept.
void TestStockDocuments::refusedComputationLeavesNoRow()
{
    Card card;
    card.ile = "2";
    card.refuse = true;
    PendingDocument document;
    ScriptedDialogs dialogs;
    QCOMPARE(moveOnCard(DocumentKind::PZ, card, true, document, dialogs, "2024-05-06"), MovementOutcome::Refused);
    QCOMPARE(int(dialogs.texts("inform").size()), 1);
    QVERIFY(document.empty());
    QCOMPARE(card.stan, std::string("10.00"));
    QCOMPARE(card.ile, std::string("2"));
}

// Each text either begins with a readable number or contains one, yet none of them is a number as
// a whole; the whole text must parse.
void TestStockDocuments::unreadableQuantityMovesNothing_data()
{
    QTest::addColumn<QString>("ile");
    QTest::newRow("pasted letter first") << "x7";
    QTest::newRow("pasted letters after") << "12abc";
    QTest::newRow("two points") << "1.5.0";
    QTest::newRow("unit after it") << "3 szt";
}

void TestStockDocuments::unreadableQuantityMovesNothing()
{
    QFETCH(QString, ile);
    // A receipt and an issue are refused alike, so the reading of `ile` comes before any stock
    // check.
    for (const DocumentKind kind : {DocumentKind::PZ, DocumentKind::RW}) {
        Card card;
        card.ile = ile.toStdString();
        PendingDocument document;
        ScriptedDialogs dialogs;
        QCOMPARE(moveOnCard(kind, card, true, document, dialogs, "2024-05-06"), MovementOutcome::Refused);
        // The notice quotes the field label and the text exactly as typed.
        QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{unreadableNumberNotice("Ile ?", card.ile)});
        QVERIFY(document.empty());
        QCOMPARE(card.moved, Amount(0));
        QCOMPARE(card.stan, std::string("10.00"));
        QCOMPARE(card.ile, ile.toStdString()); // kept for correcting
    }
}

// PendingDocument::kRows is 200, as the final notice text shows. Starting from 0, each of the 200
// receipts of 1 adds a row and one unit, reaching 200.
void TestStockDocuments::fullDocumentRefusesTheMovement()
{
    Card card;
    PendingDocument document;
    ScriptedDialogs dialogs;
    card.stan = "0";
    for (int i = 0; i < PendingDocument::kRows; ++i) {
        card.ile = "1";
        QCOMPARE(moveOnCard(DocumentKind::PZ, card, true, document, dialogs, "d"), MovementOutcome::Moved);
    }
    QCOMPARE(card.stan, formatNumber(200, 12));
    card.ile = "1";
    // The 201st movement is refused before card.move runs, so stock, moved total and `ile` all
    // stay as they were.
    QCOMPARE(moveOnCard(DocumentKind::PZ, card, true, document, dialogs, "d"), MovementOutcome::DocumentFull);
    QCOMPARE(card.stan, formatNumber(200, 12));
    QCOMPARE(card.moved, Amount(200));
    QCOMPARE(card.ile, std::string("1"));
    QCOMPARE(int(dialogs.texts("inform").size()), 1);
    QVERIFY(dialogs.texts("inform")[0].find("Dokument PZ ma już 200 pozycji") == 0);
    // Another kind still has room.
    PendingDocument wz;
    // Each kind has its own PendingDocument, so a WZ of 1 against the 200 on stock still goes
    // through.
    QCOMPARE(moveOnCard(DocumentKind::WZ, card, true, wz, dialogs, "d"), MovementOutcome::Moved);
}

// The 45 ASCII letters plus nine Polish letters go into the row cut to 50 characters, the last
// four letters dropped. Multi-byte UTF-8 characters are therefore counted as characters, not
// bytes.
void TestStockDocuments::rowKeepsTheCardTextsAsTyped()
{
    Card card;
    card.nazwa1 = std::string(45, 'x') + "ąęśćżźńół";
    card.cena = "10";
    card.stawka = "zw";
    card.ile = "2.5";
    PendingDocument document;
    ScriptedDialogs dialogs;
    document.add(named("first"));
    // The row is appended after the existing one, at index 1, not written over index 0.
    QCOMPARE(moveOnCard(DocumentKind::PZ, card, true, document, dialogs, "d"), MovementOutcome::Moved);
    const DocumentRow &row = document.rows()[1];
    QCOMPARE(row.cells[DocumentRow::Name], std::string(45, 'x') + "ąęśćż");
    QCOMPARE(row.cells[DocumentRow::Pkwiu], std::string("25.94.11"));
    // Price and VAT are copied as typed ("10", "zw"); only the quantity is reformatted to width
    // 10.
    QCOMPARE(row.cells[DocumentRow::Price], std::string("10"));
    QCOMPARE(row.cells[DocumentRow::Vat], std::string("zw"));
    QCOMPARE(row.cells[DocumentRow::Quantity], std::string("      2.50"));
    QCOMPARE(card.cena, std::string("     10.00"));
}

// No unprinted document gives an empty question. One gives the singular wording, two the plural
// one, with the kinds listed PZ before RW even though RW was filled first. "\r" separates the two
// lines of the question.
void TestStockDocuments::unprintedQuestion()
{
    PendingDocuments documents;
    QVERIFY(unprintedDocumentsQuestion(documents).empty());
    documents[DocumentKind::RW].add(named("a"));
    QCOMPARE(unprintedDocumentsQuestion(documents),
             std::string("Dokument RW nie został wydrukowany.\rJego pozycje zostaną utracone. Kontynuować ?"));
    documents[DocumentKind::PZ].add(named("b"));
    QCOMPARE(unprintedDocumentsQuestion(documents),
             std::string("Dokumenty PZ, RW nie zostały wydrukowane.\rIch pozycje zostaną utracone. Kontynuować ?"));
    documents.clear();
    QVERIFY(documents.unprinted().empty());
}

// Every fresh counter file is 32 bytes and holds "1". Taking a number increments and stores it
// first, so the first document printed bears 2, and the other kinds keep their own counters.
void TestStockDocuments::newCounterPrintsTwo()
{
    DataDir d;
    for (const DocumentKind kind : kDocumentKinds) {
        QCOMPARE(readWholeFile(d.counter(kind)).size(), std::size_t(32));
        QCOMPARE(d.read(kind).number, std::string("1"));
    }
    const DocumentNumber taken = takeDocumentNumber(d.counter(DocumentKind::PZ));
    QCOMPARE(taken.number, std::string("2"));
    QCOMPARE(d.read(DocumentKind::PZ).number, std::string("2"));
    QCOMPARE(d.read(DocumentKind::WZ).number, std::string("1"));
}

// Running ensureStockFiles again leaves an existing counter with its number and extension and only
// creates the missing ones.
void TestStockDocuments::countersAreCreatedOnlyWhenMissing()
{
    DataDir d;
    d.write(DocumentKind::WZ, "7", "/2024");
    ensureStockFiles(d.path());
    QCOMPARE(d.read(DocumentKind::WZ).number, std::string("7"));
    QCOMPARE(d.read(DocumentKind::WZ).extension, std::string("/2024"));
    QCOMPARE(d.read(DocumentKind::RW).number, std::string("1"));
}

// An extension longer than its field is cut to 20 characters when stored, and the next number
// taken keeps that cut extension.
void TestStockDocuments::storedNumberIsFollowedByTheNext()
{
    DataDir d;
    storeDocumentNumber(d.counter(DocumentKind::RW), {"100", "/M/2024/abcdefghijklmnopq"});
    QCOMPARE(d.read(DocumentKind::RW).extension, std::string("/M/2024/abcdefghijkl"));
    const DocumentNumber next = takeDocumentNumber(d.counter(DocumentKind::RW));
    QCOMPARE(next.number, std::string("101"));
    QCOMPARE(next.extension, std::string("/M/2024/abcdefghijkl"));
}

// A stored number that does not parse counts as 0, so the next one is 1.
void TestStockDocuments::numberThatIsNoNumberCountsAsZero()
{
    DataDir d;
    d.write(DocumentKind::PW, "abc", "");
    QCOMPARE(takeDocumentNumber(d.counter(DocumentKind::PW)).number, std::string("1"));
}

void TestStockDocuments::numberBeyondTheCounterIsRefused()
{
    // Cut to ten characters the next number would start the count again at 1000000000.
    DataDir d;
    d.write(DocumentKind::WZ, "9999999999", "/x");
    // The refusal throws IoError and leaves the stored number as it was.
    QVERIFY_THROWS_EXCEPTION(IoError, takeDocumentNumber(d.counter(DocumentKind::WZ)));
    QCOMPARE(d.read(DocumentKind::WZ).number, std::string("9999999999"));
    // 9999999998 is followed by 9999999999, the largest value that still fits.
    d.write(DocumentKind::WZ, "9999999998", "/x");
    QCOMPARE(takeDocumentNumber(d.counter(DocumentKind::WZ)).number, std::string("9999999999"));
}

// Three forked children each take 200 numbers from the same WZ counter and send every value over
// one pipe to the parent. Exactly 600 values must arrive, all different, and the counter must end
// at 1 + 600 = 601.
void TestStockDocuments::twoProcessesNeverTakeOneNumber()
{
    DataDir d;
    const std::string path = d.counter(DocumentKind::WZ);
    constexpr int kEach = 200;
    int fds[2];
    QVERIFY(::pipe(fds) == 0);
    std::vector<pid_t> children;
    for (int c = 0; c < 3; ++c) {
        const pid_t pid = ::fork();
        // Each child writes raw ints and leaves through _exit, which skips the atexit handlers and
        // static destructors it inherited from the test process; status 2 marks a short write to
        // the pipe.
        if (pid == 0) {
            ::close(fds[0]);
            for (int i = 0; i < kEach; ++i) {
                const int n = std::stoi(takeDocumentNumber(path).number);
                // A write of sizeof(int) bytes is below PIPE_BUF, so POSIX keeps it atomic and the
                // three children's values never interleave within one int.
                if (::write(fds[1], &n, sizeof n) != sizeof n)
                    ::_exit(2);
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    ::close(fds[1]);
    std::multiset<int> numbers;
    int n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n)
        numbers.insert(n);
    ::close(fds[0]);
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    QCOMPARE(int(numbers.size()), 3 * kEach);
    // The multiset counts every value received; copying it into a set drops duplicates, so equal
    // sizes prove that no two takes returned the same number.
    QCOMPARE(int(std::set<int>(numbers.begin(), numbers.end()).size()), 3 * kEach);
    QCOMPARE(d.read(DocumentKind::WZ).number, std::to_string(1 + 3 * kEach));
}

void TestStockDocuments::printoutLayout()
{
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    canvas.beginJob();
    CurrentFonts fonts;
    fonts.printFace = "Arial";
    fonts.printSize = 10;
    CompanyData company;
    company.texts = {"Hurtownia Ala", "ul. Polna 1", "00-001 Warszawa", "NIP 1", "konto", "bank"};
    // The grid always has the full kRows entries, with default rows free; only the first entry is
    // filled here.
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("Wkręt");
    grid[0].cells[DocumentRow::Name] = std::string(50, 'n');
    grid[0].cells[DocumentRow::Pkwiu] = "12345678901234567890";
    printStockDocument(canvas, fonts, company, DocumentKind::PW, {"8", "/2024"}, "2024-05-06", grid);

    const auto texts = log->textsOn(1);
    // Returns the first text drawn at exactly (x, y), or nullptr when none is there.
    auto at = [&](int x, int y) -> const PrintLog::Text * {
        for (const auto &t : texts)
            if (t.x == x && t.y == y)
                return &t;
        return nullptr;
    };
    // Company lines are printed at y 5 and 15 for the first and third texts, and the NIP text is
    // left out of the header.
    QCOMPARE(at(10, 5)->text, std::string("Hurtownia Ala"));
    QCOMPARE(at(10, 15)->text, std::string("00-001 Warszawa"));
    for (const auto &t : texts)
        QVERIFY(t.text != "NIP 1");
    QCOMPARE(at(10, 25)->text, std::string("Dokument PW nr 8/2024 z dnia 2024-05-06"));
    // The title is drawn 5 points larger than the chosen print size of 10.
    QCOMPARE(at(10, 25)->font.size, 15);
    QCOMPARE(at(146, 37)->text, std::string("Ilość"));
    QCOMPARE(int(at(146, 37)->font.styles), int(FontSetting::Bold));
    // Rows start one unit inside their boxes (row box at y 45, text at y 46; columns at box x +
    // 1), and the row text is not bold.
    QCOMPARE(at(11, 46)->text, std::string("1"));
    QCOMPARE(int(at(11, 46)->font.styles), 0);
    // The name is cut to 40 characters and the PKWiU to 15, to fit their columns.
    QCOMPARE(at(21, 46)->text, std::string(40, 'n'));
    QCOMPARE(at(71, 46)->text, std::string("123456789012345"));
    // Numeric columns use Courier New size 9 whatever print font was chosen; the name keeps the
    // chosen face.
    QCOMPARE(at(101, 46)->text, std::string("     10.00"));
    QCOMPARE(at(101, 46)->font.face, std::string("Courier New"));
    QCOMPARE(at(101, 46)->font.size, 9);
    QCOMPARE(at(146, 46)->font.face, std::string("Courier New"));
    QCOMPARE(at(21, 46)->font.face, std::string("Arial"));
    // Six heading boxes 10 high at y 35, six row boxes 6 high at y 45.
    std::vector<std::tuple<int, int, int, int>> boxes;
    for (const auto &b : log->boxes)
        boxes.emplace_back(b.x, b.y, b.width, b.height);
    // The six columns start at x 10, 20, 70, 100, 120 and 145 with widths 10, 50, 30, 20, 25 and
    // 35, ending at 180; only the one filled row gets boxes.
    const std::vector<std::tuple<int, int, int, int>> expected{
        {10, 35, 10, 10}, {20, 35, 50, 10}, {70, 35, 30, 10}, {100, 35, 20, 10}, {120, 35, 25, 10}, {145, 35, 35, 10},
        {10, 45, 10, 6},  {20, 45, 50, 6},  {70, 45, 30, 6},  {100, 45, 20, 6},  {120, 45, 25, 6},  {145, 45, 35, 6}};
    QCOMPARE(boxes, expected);
}

void TestStockDocuments::printoutNumbersNamedRowsOnly()
{
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    canvas.beginJob();
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("a");
    // A row with only a PKWiU has no name, so it is neither printed nor counted, and the next
    // named row is numbered 2.
    grid[1].cells[DocumentRow::Pkwiu] = "no name";
    grid[2] = named("c");
    printStockDocument(canvas, CurrentFonts{}, CompanyData{}, DocumentKind::WZ, {"2", ""}, "d", grid);
    QCOMPARE(textsAt(*log, 1, 11), (std::vector<std::string>{"Lp", "1", "2"}));
    QCOMPARE(textsAt(*log, 1, 21), (std::vector<std::string>{"Nazwa", "a", "c"}));
    for (const auto &t : log->texts)
        QVERIFY(t.text != "no name");
}

void TestStockDocuments::fortyRowsBreakAfterThirtyOne()
{
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    canvas.beginJob();
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    // The 40 named rows sit at even indexes with a free row between each pair; free rows are
    // skipped and numbering stays continuous.
    for (int i = 0; i < 40; ++i)
        grid[std::size_t(i) * 2] = named("item " + std::to_string(i + 1));
    printStockDocument(canvas, CurrentFonts{}, CompanyData{}, DocumentKind::PZ, {"2", ""}, "d", grid);
    QCOMPARE(log->pages, 2);
    const auto first = textsAt(*log, 1, 11);
    // Page 1 holds the "Lp" heading plus 31 numbered rows.
    QCOMPARE(int(first.size()), 1 + 31);
    QCOMPARE(first.back(), std::string("31"));
    std::vector<std::pair<int, std::string>> second;
    for (const auto &t : log->textsOn(2))
        if (t.x == 11)
            second.push_back({t.y, t.text});
    QCOMPARE(int(second.size()), 9);
    // Page 2 starts its rows at y 6 and steps 6 per row, so the ninth and last, number 40, lands
    // at 6 + 8 * 6 = 54.
    QCOMPARE(second.front(), std::make_pair(6, std::string("32")));
    QCOMPARE(second.back(), std::make_pair(6 + 8 * 6, std::string("40")));
    // The heading stays on the first page.
    for (const auto &t : log->textsOn(2))
        QVERIFY(t.text != "Lp");
}

void TestStockDocuments::printingTakesTheNextNumber()
{
    DataDir d;
    // The counter starts at 7, so the print must bear 8 and leave 8 stored.
    d.write(DocumentKind::PZ, "7", "/2024");
    ScriptedDialogs dialogs;
    dialogs.prints = {true};
    CurrentFonts fonts;
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("a");
    // The print yields the taken number when the print dialog is accepted and an empty optional
    // otherwise.
    const auto number = runStockDocumentPrintout(dialogs, fonts, printFontPath(d.path()), d.path(), DocumentKind::PZ,
                                                 "2024-05-06", grid);
    QVERIFY(number);
    QCOMPARE(number->number, std::string("8"));
    QCOMPARE(d.read(DocumentKind::PZ).number, std::string("8"));
    QCOMPARE(d.read(DocumentKind::PZ).extension, std::string("/2024"));
    QCOMPARE(int(dialogs.printouts.size()), 1);
    const PrintLog &log = *dialogs.printouts[0];
    QVERIFY(log.started && log.ended);
    // The proposed file name is the document's own, not one for every PZ.
    QCOMPARE(log.jobName, std::string("Dokument PZ nr 8/2024"));
    QCOMPARE(textsAt(log, 1, 10).back(), std::string("Dokument PZ nr 8/2024 z dnia 2024-05-06"));
    // No print font chosen yet: the title stands out above readable rows.
    for (const auto &t : log.texts) {
        if (t.text == "Dokument PZ nr 8/2024 z dnia 2024-05-06")
            QCOMPARE(t.font.size, kDefaultPrintSize + 5);
        if (t.text == "Lp")
            QCOMPARE(t.font.size, kDefaultPrintSize);
    }
}

// With the print dialog refused, the counter file stays byte for byte as it was and no printout is
// recorded, so the number is taken only after the dialog is accepted.
void TestStockDocuments::cancelledPrintChangesNothing()
{
    DataDir d;
    const std::string before = readWholeFile(d.counter(DocumentKind::WZ));
    ScriptedDialogs dialogs;
    dialogs.prints = {false};
    CurrentFonts fonts;
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("a");
    QVERIFY(!runStockDocumentPrintout(dialogs, fonts, printFontPath(d.path()), d.path(), DocumentKind::WZ, "d", grid));
    QCOMPARE(readWholeFile(d.counter(DocumentKind::WZ)), before);
    QVERIFY(dialogs.printouts.empty());
}

// Without the counter the accepted print is never started, one error is shown and the counter file
// is not recreated.
void TestStockDocuments::missingCounterPrintsNothing()
{
    DataDir d;
    removeFile(d.counter(DocumentKind::RW));
    ScriptedDialogs dialogs;
    dialogs.prints = {true};
    CurrentFonts fonts;
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("a");
    QVERIFY(!runStockDocumentPrintout(dialogs, fonts, printFontPath(d.path()), d.path(), DocumentKind::RW, "d", grid));
    QCOMPARE(dialogs.errorCount(), 1);
    QVERIFY(!dialogs.printouts[0]->started);
    QVERIFY(!fileExists(d.counter(DocumentKind::RW)));
}

// Three PZ receipts and one WZ issue fill two pending documents through the desk's own pending
// set.
void TestStockDocuments::deskPrintsThePendingDocumentAndEmptiesIt()
{
    DataDir d;
    d.write(DocumentKind::PZ, "7", "/2024");
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    DocumentDesk desk(dialogs, fonts);
    desk.setFiles(d.path(), printFontPath(d.path()));
    Card card;
    for (const char *moved : {"1", "2", "3"}) {
        card.ile = moved;
        moveOnCard(DocumentKind::PZ, card, true, desk.pending()[DocumentKind::PZ], dialogs, "d");
    }
    card.ile = "1";
    moveOnCard(DocumentKind::WZ, card, true, desk.pending()[DocumentKind::WZ], dialogs, "d");

    // Opening a pending document shows its heading and rows with an empty number and extension,
    // free rows after the last movement.
    auto opened = desk.open(DocumentKind::PZ, "2024-05-06");
    QCOMPARE(opened.heading, std::string("Dokument PZ"));
    QVERIFY(opened.number.empty() && opened.extension.empty());
    QCOMPARE(opened.grid[2].cells[DocumentRow::Quantity], std::string("      3.00"));
    QVERIFY(opened.grid[3].free());
    // The user's edits of the grid are printed, the pending document is not touched by them.
    opened.grid[1].cells[DocumentRow::Name] = "zmieniona nazwa";
    // The first print is refused and must leave the pending PZ intact; the second is accepted and
    // takes number 8 from the stored 7.
    dialogs.prints = {false, true};
    QVERIFY(!desk.print(opened.grid, "2024-05-06"));
    QVERIFY(!desk.pending()[DocumentKind::PZ].empty());
    const auto number = desk.print(opened.grid, "2024-05-06");
    QCOMPARE(number->number, std::string("8"));
    QCOMPARE(textsAt(*dialogs.printouts.back(), 1, 21), (std::vector<std::string>{"Nazwa", "Wkręt 4x40",
                                                                                  "zmieniona nazwa", "Wkręt 4x40"}));
    // A successful print empties only the printed kind: the WZ keeps its row and the PZ reopens
    // empty.
    QVERIFY(desk.pending()[DocumentKind::PZ].empty());
    QVERIFY(!desk.pending()[DocumentKind::WZ].empty());
    QVERIFY(desk.open(DocumentKind::PZ, "d").grid[0].free());
}

void TestStockDocuments::parametersOnlyForTheBoss()
{
    DataDir d;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    DocumentDesk desk(dialogs, fonts);
    desk.setFiles(d.path(), printFontPath(d.path()));
    desk.open(DocumentKind::WZ, "d");
    // storeParameters gets whether the user is the boss; refused, it shows the boss-only notice
    // and leaves the counter at 1.
    QVERIFY(!desk.storeParameters(false, {"100", "/A"}));
    QCOMPARE(dialogs.texts("inform"), std::vector<std::string>{Dialogs::kBossOnlyNotice});
    QCOMPARE(d.read(DocumentKind::WZ).number, std::string("1"));
    QVERIFY(desk.storeParameters(true, {"100", "/A"}));
    QCOMPARE(d.read(DocumentKind::WZ).number, std::string("100"));
    std::vector<DocumentRow> grid(PendingDocument::kRows);
    grid[0] = named("a");
    dialogs.prints = {true};
    // The print goes to the kind opened last, WZ, taking 101 after the stored 100 and leaving the
    // PZ counter at 1.
    QCOMPARE(desk.print(grid, "d")->number, std::string("101"));
    QCOMPARE(d.read(DocumentKind::PZ).number, std::string("1"));
}

void TestStockDocuments::fulfilmentPrintsTheItemAloneAndKeepsThePendingWz()
{
    DataDir d;
    QDir(d.dir.path()).mkpath(QStringLiteral("REZERWACJA"));
    // ReservationFile::path returns an optional, dereferenced here because the REZERWACJA
    // directory exists.
    const std::string rez = *ReservationFile::path(d.path(), 1, "5");
    std::vector<ReservationRow> rows(ReservationFile::kRows);
    rows[0] = {"4", "2024-05-01", "Nowak"};
    rows[1] = {"2", "", "Kowalski"};
    ReservationFile::write(rez, rows);
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    DocumentDesk desk(dialogs, fonts);
    desk.setFiles(d.path(), printFontPath(d.path()));
    desk.pending()[DocumentKind::WZ].add(named("pending"));
    desk.open(DocumentKind::WZ, "d");
    // Storing 40 with "/W" sets the WZ counter before the fulfilment opens.
    QVERIFY(desk.storeParameters(true, {"40", "/W"}));

    const Reservations::Fulfilment fulfilment{rez, 1, rows[1], "2"};
    DocumentRow item;
    item.cells = {"Farba", "20.30", "     25.00", "23", ""};
    // The fulfilment opens a WZ holding only the given item, with the quantity from the
    // fulfilment, and, unlike a pending document, with the stored number and extension filled in.
    auto opened = desk.openFulfilment(fulfilment, item, "2024-05-06");
    QCOMPARE(opened.heading, std::string("Dokument WZ"));
    QCOMPARE(opened.number, std::string("40"));
    QCOMPARE(opened.extension, std::string("/W"));
    QCOMPARE(opened.grid[0].cells[DocumentRow::Quantity], std::string("2"));
    QVERIFY(opened.grid[1].free());
    // A cancelled print leaves the reservation.
    dialogs.prints = {false};
    QVERIFY(!desk.print(opened.grid, "d"));
    QCOMPARE(ReservationFile::read(rez)[1].quantity, std::string("2"));
    dialogs.prints = {true};
    // The accepted print takes 41 and prints only "Farba", not the pending row.
    QCOMPARE(desk.print(opened.grid, "d")->number, std::string("41"));
    QCOMPARE(textsAt(*dialogs.printouts.back(), 1, 21), (std::vector<std::string>{"Nazwa", "Farba"}));
    const auto after = ReservationFile::read(rez);
    // Only the fulfilled row is reset to a default ReservationRow; the other reservation, the
    // pending WZ and the desk's fulfilment mode are checked separately below.
    QVERIFY(after[1] == ReservationRow{});
    QVERIFY(after[0] == rows[0]);
    QCOMPARE(desk.pending()[DocumentKind::WZ].rows()[0].cells[DocumentRow::Name], std::string("pending"));
    QVERIFY(!desk.servesFulfilment());
}

QTEST_GUILESS_MAIN(TestStockDocuments)
#include "tst_stock_documents.moc"
