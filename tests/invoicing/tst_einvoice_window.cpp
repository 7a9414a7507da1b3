/*
 * Drives the invoicing window's e-invoice actions against a temporary installation, with every
 * dialog answered from queues in ScriptedDialogs. Each test builds a Running, opens a line on the
 * card or works on the whole list, queues file names, folders, yes/no answers or typed inputs, and
 * then triggers an action by its object name. The window takes the queued answers in order, so
 * they must be pushed before the trigger that uses them. The checks then read the files in the
 * output folder, the copies kept under DOKUMENTY and the texts the dialogs recorded by kind.
 */
#include "common/files.h"
#include "common/record_file.h"
#include "invoicing/invoice_record.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/scripted_dialogs.h"
#include "support/einvoice_documents.h"
#include "support/installation.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QtTest>

using namespace office;
using namespace office::invoice;
using office::testing::document;
using office::testing::Installation;

namespace {

// Takes the card by value, so the number is set on a copy. The identifier and the number are
// passed separately, so two records can share a number, as the duplicate case needs.
Record recordOf(InvoiceCard card, const std::string &identifier, const std::string &number)
{
    // This number is what the tests later find in the exported file's name and in its P_2 element.
    card.text(numer) = number;
    return office::testing::recordOf(card, identifier);
}

// An installation with a company and three documents: VAT invoice 5/2026, a
// pro forma and a VAT invoice 6/2026 whose buyer's NIP has a wrong check digit;
// with `duplicate` a second VAT invoice 5/2026 after them.
struct Running {
    Installation at;
    // Holds the queues of scripted answers and records each text shown, grouped by kind such as
    // "inform", "ask" or "progress".
    ScriptedDialogs dialogs;
    // Declared before session and window, so it is destroyed after both; the setup and the window
    // keep using it.
    InvoicingSettings settings;
    std::unique_ptr<MainSession> session;
    std::unique_ptr<InvoicingWindow> window;
    // A separate folder that the save dialog answers point into; written() lists only this folder,
    // so it starts empty in every test.
    QTemporaryDir output;

    explicit Running(bool duplicate = false)
    {
        InvoiceCard wrongBuyer = document(1, {{"Toner", "1", "200", "23"}});
        // Only the NIP differs from the first document; refusedDocumentWritesNothing expects the
        // refusal to name the buyer's NIP field first.
        wrongBuyer.text(nip) = "5260250275";
        // The vector order is the list order: open(0) is the first VAT invoice, open(1) the pro
        // forma and open(2) the one with the wrong NIP.
        std::vector<Record> records{recordOf(document(1, {{"Papier", "2", "10", "23"}}), "1", "5"),
                                    recordOf(document(3, {{"Papier", "1", "10", "23"}}), "2", "1"),
                                    recordOf(wrongBuyer, "3", "6")};
        // Identifier 4 but number 5, so two documents in the register share type and number.
        if (duplicate)
            records.push_back(recordOf(document(1, {{"Koperty", "1", "10", "23"}}), "4", "5"));
        // The register is written before the session exists, so startUp reads all the records.
        writeAllRecords(at.path("DANE/spis_fa.dat"), records);
        writeCompanyData(at.path(), office::testing::seller());
        // Exports keep a copy under DOKUMENTY/<identifier>/, so the folder is made before any test
        // exports.
        QDir(at.dir.path()).mkpath(QStringLiteral("DOKUMENTY"));
        session = std::make_unique<MainSession>(invoicingProgramSetup(&settings), dialogs, at.path(),
                                                std::vector<std::string>{"invoicing", "", "123456789s"});
        window = std::make_unique<InvoicingWindow>(*session, settings);
        // Loads the register into the list; selectLine and openSelected act on its lines.
        window->startUp();
    }

    void open(int line)
    {
        window->selectLine(line);
        window->openSelected();
    }
    // The tests check results right after this call, so the action's handler has done its work by
    // the time it returns.
    void trigger(const char *name) { window->findChild<QAction *>(QString::fromLatin1(name))->trigger(); }
    // Sorted by name, files only, so a comparison with a one-item list proves exactly one file was
    // written.
    QStringList written() const { return QDir(output.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

class TestEInvoiceWindow : public QObject {
    Q_OBJECT
private slots:
    void itemsInThePrintoutsMenu();
    void documentOnTheCard();
    void notAVatInvoice();
    void refusedDocumentWritesNothing();
    void duplicateNumberWarnsOnTheCard();
    void documentsOfTheList();
    void savingASentDocument();
    void typedKsefNumber_data();
    void typedKsefNumber();
    void receiptFromTheMenu();
};

void TestEInvoiceWindow::itemsInThePrintoutsMenu()
{
    Running r;
    const auto *card = r.window->findChild<QAction *>(QStringLiteral("Eksport_efaktury"));
    const auto *list = r.window->findChild<QAction *>(QStringLiteral("Eksport_efaktur_listy"));
    QVERIFY(card && list);
    QCOMPARE(card->text(), QStringLiteral("Eksport e-faktury (KSeF)"));
    QCOMPARE(list->text(), QStringLiteral("Eksport e-faktur listy"));
    // At least one associated object means the card action is placed in a menu or widget, not only
    // created.
    QVERIFY(card->associatedObjects().size() > 0);
}

void TestEInvoiceWindow::documentOnTheCard()
{
    Running r;
    r.open(0);
    const std::string target = joinPath(r.output.path().toStdString(), "FV_5_2026.xml");
    // The queued path is the answer the save dialog gets.
    r.dialogs.files.push_back(target);
    r.trigger("Eksport_efaktury");
    QCOMPARE(r.dialogs.fileRequests.size(), std::size_t(1));
    // The save dialog proposes the name from the number.
    QVERIFY(r.dialogs.fileRequests[0].startFolder.ends_with("/FV_5_2026.xml"));
    QCOMPARE(r.written(), QStringList{"FV_5_2026.xml"});
    QVERIFY(readWholeFile(target).find("<P_2>5/2026</P_2>") != std::string::npos);
    // The message is the notice, the target path and a blank line, joined with \r; its end is
    // checked below.
    QVERIFY(r.dialogs.texts("inform").back().starts_with("Zapisano e-fakturę 5/2026:\r" + target + "\r\r"));
    // The file sent is kept, and a later export gives its bytes again.
    const std::string kept = r.at.path("DOKUMENTY/1/FV_5_2026.xml");
    QCOMPARE(readWholeFile(target), readWholeFile(kept));
    QVERIFY(r.dialogs.texts("inform").back().ends_with(kept));

    // Cancelling the save dialog writes nothing.
    r.dialogs.files.push_back(std::nullopt);
    // The earlier file is removed first, so an empty folder afterwards proves the cancelled export
    // wrote nothing.
    QFile::remove(QString::fromStdString(target));
    r.trigger("Eksport_efaktury");
    QVERIFY(r.written().isEmpty());
}

void TestEInvoiceWindow::notAVatInvoice()
{
    Running r;
    r.open(1);
    r.trigger("Eksport_efaktury");
    // A pro forma is refused before any save dialog is shown.
    QVERIFY(r.dialogs.fileRequests.empty());
    QVERIFY(r.dialogs.texts("inform").back().find("nie jest fakturą VAT") != std::string::npos);
}

void TestEInvoiceWindow::refusedDocumentWritesNothing()
{
    Running r;
    r.open(2);
    r.trigger("Eksport_efaktury");
    QVERIFY(r.dialogs.fileRequests.empty());
    // rfind at position 0 checks that the message starts with the field's label and name.
    QVERIFY(r.dialogs.texts("inform").back().rfind("NIP nabywcy (nip)", 0) == 0);
}

void TestEInvoiceWindow::duplicateNumberWarnsOnTheCard()
{
    Running r(true);
    r.open(0);
    const std::string target = joinPath(r.output.path().toStdString(), "FV_5_2026.xml");
    // The duplicate question is answered No, so the export stops before asking for a file.
    r.dialogs.answers.push_back(false);
    r.trigger("Eksport_efaktury");
    QVERIFY(r.dialogs.fileRequests.empty());
    const std::string warning = r.dialogs.texts("ask").back();
    QVERIFY2(warning.find("Ten sam rodzaj i numer ma w rejestrze także: Faktura Vat 5/2026") != std::string::npos,
             warning.c_str());
    QVERIFY(warning.ends_with("Zapisać mimo to e-fakturę 5/2026?"));

    // The user may still send this one.
    r.dialogs.answers.push_back(true);
    r.dialogs.files.push_back(target);
    r.trigger("Eksport_efaktury");
    QCOMPARE(r.written(), QStringList{"FV_5_2026.xml"});

    // The list export refuses both.
    QFile::remove(QString::fromStdString(target));
    r.dialogs.folders.push_back(r.output.path().toStdString());
    r.trigger("Eksport_efaktur_listy");
    QVERIFY(r.written().isEmpty());
    // Three rejected: both invoices numbered 5 and the one with the wrong NIP; the pro forma is
    // not counted.
    QVERIFY(r.dialogs.texts("inform").back().find("odrzucone: 3.") != std::string::npos);
}

void TestEInvoiceWindow::documentsOfTheList()
{
    Running r;
    r.dialogs.folders.push_back(r.output.path().toStdString());
    r.trigger("Eksport_efaktur_listy");
    QCOMPARE(r.written(), QStringList{"FV_5_2026.xml"});
    QCOMPARE(r.dialogs.texts("progress").size(), std::size_t(1));
    // The last step is (2, 2): only the two VAT invoices are stepped, and the pro forma is left
    // out of the totals as well.
    QCOMPARE(r.dialogs.progressSteps.back(), std::make_pair(2, 2));
    const std::string summary = r.dialogs.texts("inform").back();
    QVERIFY2(summary.rfind("Zapisane e-faktury: 1, odrzucone: 1.", 0) == 0, summary.c_str());
    QVERIFY(summary.find("Faktura Vat 6/2026: NIP nabywcy") != std::string::npos);

    // Stopped at once: nothing written, and the summary says so.
    QFile::remove(r.output.filePath(QStringLiteral("FV_5_2026.xml")));
    r.dialogs.folders.push_back(r.output.path().toStdString());
    // Stops the progress at its first step, before anything is written.
    r.dialogs.stopProgressAt = 0;
    r.trigger("Eksport_efaktur_listy");
    QVERIFY(r.written().isEmpty());
    QVERIFY(r.dialogs.texts("inform").back().find("przerwano") != std::string::npos);
}

void TestEInvoiceWindow::savingASentDocument()
{
    Running r;
    r.open(0);
    // The save dialog is cancelled, yet the export still keeps its copy, as the next check shows.
    r.dialogs.files.push_back(std::nullopt);
    r.trigger("Eksport_efaktury");
    const std::string kept = r.at.path("DOKUMENTY/1/FV_5_2026.xml");
    QVERIFY(fileExists(kept));
    const auto askedBefore = r.dialogs.texts("ask").size();
    // Kept, no number: asked first; No stores nothing and keeps the file.
    r.dialogs.answers = {false};
    r.window->saveDocument();
    QCOMPARE(r.dialogs.texts("ask").size(), askedBefore + 1);
    QVERIFY(r.dialogs.texts("ask").back().find(kept) != std::string::npos);
    QVERIFY(fileExists(kept));
    // Yes, and Yes to saving: the document is saved and its file set aside.
    r.dialogs.answers = {true, true};
    r.window->saveDocument();
    QVERIFY(!fileExists(kept));
    // The kept file is renamed with the .zmieniony suffix rather than deleted.
    QVERIFY(fileExists(kept + ".zmieniony"));

    // Exported again and numbered: saving is refused without a question.
    r.dialogs.files.push_back(std::nullopt);
    r.trigger("Eksport_efaktury");
    QVERIFY(fileExists(kept));
    // The typed KSeF number is taken from this queue by the Numer_KSeF action.
    r.dialogs.inputs.push_back("7251000001-20260306-0100001AF629-A3");
    r.trigger("Numer_KSeF");
    const auto asked = r.dialogs.texts("ask").size();
    // A snapshot of the register, compared after the refused save to prove no record changed.
    const std::vector<Record> before = readAllRecords(r.at.path("DANE/spis_fa.dat"), kRecordSize);
    r.window->saveDocument();
    QCOMPARE(r.dialogs.texts("ask").size(), asked);
    QVERIFY(r.dialogs.texts("inform").back().find("fakturą korygującą") != std::string::npos);
    QVERIFY(readAllRecords(r.at.path("DANE/spis_fa.dat"), kRecordSize) == before);
}

void TestEInvoiceWindow::typedKsefNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("notice");
    // Each row pairs a typed number with a piece of the first message shown; only the first row is
    // accepted.
    QTest::newRow("right") << "7251000001-20260306-0100001AF629-A3" << "Zapisano numer KSeF";
    QTest::newRow("wrong check") << "7251000001-20260306-0100001AF629-A4" << "sumę kontrolną";
    QTest::newRow("other NIP") << "5265877635-20250826-0100001AF629-AF" << "NIP sprzedawcy";
}

void TestEInvoiceWindow::typedKsefNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, notice);
    Running r;
    r.open(0);
    // A second prompt, if one follows a refused number, gets the cancel answer.
    r.dialogs.inputs = {typed.toStdString(), std::nullopt};
    r.trigger("Numer_KSeF");
    const std::vector<std::string> informs = r.dialogs.texts("inform");
    QVERIFY(!informs.empty());
    // front() is the first message, the one that reacts to the typed number.
    QVERIFY2(QString::fromStdString(informs.front()).contains(notice), informs.front().c_str());
}

void TestEInvoiceWindow::receiptFromTheMenu()
{
    Running r;
    const std::string path = joinPath(r.output.path().toStdString(), "upo.xml");
    // A well-formed file whose content the receipt reader does not accept; the summary lists it as
    // a rejected file with its reason.
    writeFileAtomically(path, "<Potwierdzenie/>");
    r.dialogs.files.push_back(path);
    r.trigger("Wczytaj_UPO");
    const std::string summary = r.dialogs.texts("inform").back();
    QVERIFY2(summary.find("Odrzucony plik:\r" + path + ": to nie jest UPO") != std::string::npos, summary.c_str());
}

QTEST_MAIN(TestEInvoiceWindow)
#include "tst_einvoice_window.moc"
