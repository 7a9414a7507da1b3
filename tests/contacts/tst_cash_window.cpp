/*
 * Drives the contact program's cash-document window through its real widgets. Running assembles an
 * installation, scripted dialogs, a recording launcher, a session and the contact window. Each
 * test opens the cash window from the card as Kp or Kw. It then types into the window's grid and
 * fields, or clicks its buttons by object name. Results are read back from labels, from files
 * under DOKUMENTY, from printouts the scripted dialogs record and from programs the launcher
 * records. Each slot builds its own Running, so no state passes between tests.
 */
#include "common/company.h"
#include "common/files.h"
#include "common/text_file.h"
#include "contacts/cash_document.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "contacts/ui/card_form.h"
#include "contacts/ui/cash_window.h"
#include "platform/launcher.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_window.h"
#include "support/installation.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using namespace office;
using namespace office::contact;
using namespace office::testing;

namespace {

// A contact program on an installation with the cash documents' folder.
struct Running {
    // Members are built in declaration order. The session takes the dialogs and the installation's
    // path, and the window takes the session, so these lines must stay above them.
    Installation installation;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    MainSession session;
    ContactWindow window;

    // boss only swaps the empty third login entry for a non-empty one. printingFromTheWindow
    // relies on the default, an ordinary user, being refused "Zapisz parametry".
    explicit Running(office::Program which = office::Program::Clients, bool boss = false)
        : session(contact::programSetup(which), dialogs, installation.path(),
                  {"program", "", boss ? "123456789s" : ""}),
          window(session)
    {
        // The DOKUMENTY folder is made before startUp, so the numbering and library files the
        // tests look for have a folder to go to.
        QDir(installation.dir.path()).mkpath(QStringLiteral("DOKUMENTY"));
        // The launcher is set before startUp so that the calculator test sees each start in
        // launcher.started instead of a real process.
        window.setLauncher(launcher);
        window.startUp();
        window.show();
    }

    // This is null until the card first opens the cash window, which is why the tests check it
    // before using it.
    CashWindow *cash() const { return window.cashWindow(); }
    template <typename T = QWidget>
    T *in(const char *name) const
    {
        // Children are found by object name, and the result is null when no child has that name or
        // type.
        return cash()->findChild<T *>(QLatin1String(name));
    }
    // For example, label(9) reads the text of the QLabel named "Label9".
    QString label(int n) const { return in<QLabel>(qPrintable(QStringLiteral("Label%1").arg(n)))->text(); }
    void click(const char *name) const { QTest::mouseClick(in<QPushButton>(name), Qt::LeftButton); }
    QTableWidget *table() const { return in<QTableWidget>("tabela"); }
    // This waits 150 ms so delayed updates, such as the aligned amounts, the total and the change,
    // reach the widgets before they are compared.
    void tick() const { QTest::qWait(150); }
};

void typeText(QWidget *widget, const QString &text)
{
    // Each character goes as its own key event carrying that text, so the editor's filtering sees
    // it as typed, unlike setText.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Types into a cell of the grid through its editor and leaves the editor with Enter.
void typeInCell(QTableWidget *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // editItem opens the cell editor and gives it focus, so the viewport's focus widget is that
    // editor. QVERIFY here only returns from this helper.
    QWidget *editor = table->viewport()->focusWidget();
    QVERIFY(editor);
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The short wait lets the committed cell reach the table before the caller reads it.
    QTest::qWait(20);
}

// Returns the text printed at position (10, 6), or an empty string when nothing was printed there.
std::string printedTitle(const PrintLog &log)
{
    for (const auto &t : log.texts)
        if (t.x == 10 && t.y == 6)
            return t.text;
    return {};
}

} // namespace

class TestCashWindow : public QObject {
    Q_OBJECT
private slots:
    void openingTakesTheCardAsShown_data();
    void openingTakesTheCardAsShown();
    void amountsTotalAndChange();
    void printingFromTheWindow();
    void sidesEditedForThisWindowOnly();
    void textLibraryPickAndEdit();
    void libraryEditsSurviveReopeningTheTextWindow();
    void calculator();
    void screenshot();
};

// Each row is one of the two document kinds, opened either by the card's button or by the menu
// action.
void TestCashWindow::openingTakesTheCardAsShown_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Kp button") << true << false;
    QTest::newRow("Kw button") << false << false;
    QTest::newRow("Kp menu item") << true << true;
    QTest::newRow("Kw menu item") << false << true;
}

void TestCashWindow::openingTakesTheCardAsShown()
{
    QFETCH(bool, receipt);
    QFETCH(bool, fromMenu);
    Running p;
    // The company data as the file holds it when the window opens.
    CompanyData company;
    company.texts = {"Kwedo", "ul. Polna 3", "Warszawa", "NIP 1", "konto", "bank"};
    writeCompanyData(p.session.dataDirectory().path, company);
    // Edits typed on the card and not saved go to the document.
    p.window.card()->edit(nazwa1)->setText(QStringLiteral("Firma Łąka"));
    p.window.card()->edit(miejscowosc)->setText(QStringLiteral("Kraków"));
    p.window.card()->edit(adres)->setText(QStringLiteral("ul. Długa 1"));
    p.window.card()->edit(wojewodztwo)->setText(QStringLiteral("małopolskie"));

    if (fromMenu)
        p.window.findChild<QAction *>(receipt ? QStringLiteral("Kp") : QStringLiteral("Kw"))->trigger();
    else
        QTest::mouseClick(receipt ? p.window.card()->receiptButton() : p.window.card()->paymentButton(),
                          Qt::LeftButton);
    QVERIFY(p.cash());
    QVERIFY(p.cash()->isVisible());
    QCOMPARE(p.cash()->windowTitle(), receipt ? QStringLiteral("Dokument Kp") : QStringLiteral("Dokument Kw"));
    QCOMPARE(p.in<QLabel>("naglowek")->text(), receipt ? QStringLiteral("Dowód wpłaty") : QStringLiteral("Dowód wypłaty"));
    QCOMPARE(p.label(8), receipt ? QStringLiteral("Od kogo") : QStringLiteral("Komu"));
    QCOMPARE(p.label(3), QStringLiteral("Kwedo"));
    QCOMPARE(p.label(6), QStringLiteral("NIP 1"));
    QCOMPARE(p.label(9), QStringLiteral("Firma Łąka"));
    QCOMPARE(p.label(12), QStringLiteral("małopolskie"));
    // On a fresh installation the number field starts at "1", and opening creates only the
    // numbering file of the kind being opened.
    QCOMPARE(p.in<QLineEdit>("numerkp")->text(), QStringLiteral("1"));
    QCOMPARE(p.in<QLineEdit>("data")->text(), QString::fromStdString(p.session.today()));
    QVERIFY(fileExists(p.session.dataPath(receipt ? "DOKUMENTY/nrkp.dat" : "DOKUMENTY/nrkw.dat")));
    QVERIFY(!fileExists(p.session.dataPath(receipt ? "DOKUMENTY/nrkw.dat" : "DOKUMENTY/nrkp.dat")));

    // "Powrót" hides the window; the next opening finds the rows as they were left.
    p.table()->item(2, 0)->setText(QStringLiteral("zostaje"));
    // SpeedButton1 is "Powrót". Reopening below always uses the payment button, so in the Kp rows
    // the window comes back as the other kind.
    p.click("SpeedButton1");
    QVERIFY(!p.cash()->isVisible());
    QTest::mouseClick(p.window.card()->paymentButton(), Qt::LeftButton);
    QCOMPARE(p.table()->item(2, 0)->text(), QStringLiteral("zostaje"));
    // The side label follows the kind now opened, "Komu", while the grid rows keep their text.
    QCOMPARE(p.label(8), QStringLiteral("Komu"));
}

void TestCashWindow::amountsTotalAndChange()
{
    Running p;
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(p.cash()));

    // After "12,5x" is typed, the comma becomes a point and the letter is dropped, giving 12.50
    // padded to eight characters.
    typeInCell(p.table(), 0, 1, QStringLiteral("12,5x"));
    // A comma is a point and letters are dropped; after Enter the amounts are aligned.
    p.tick();
    QCOMPARE(p.table()->item(0, 1)->text(), QStringLiteral("   12.50"));
    typeInCell(p.table(), 1, 1, QStringLiteral("7.25"));
    // The current cell moves off the row before the wait. The total is 12.50 + 7.25 = 19.75, shown
    // as "   19.75".
    p.table()->setCurrentCell(3, 0);
    p.tick();
    QCOMPARE(p.table()->item(1, 1)->text(), QStringLiteral("    7.25"));
    QCOMPARE(p.in<QLineEdit>("razem")->text(), QStringLiteral("   19.75"));

    auto *cash = p.in<QLineEdit>("gotowka");
    cash->setFocus();
    typeText(cash, QStringLiteral("50"));
    QTest::keyClick(cash, Qt::Key_Return);
    // Enter formats the cash field as "   50.00". The change is 50.00 − 19.75 = 30.25.
    QCOMPARE(cash->text(), QStringLiteral("   50.00"));
    p.tick();
    QCOMPARE(p.in<QLineEdit>("reszta")->text(), QStringLiteral("   30.25"));

    // Column 0 takes any text.
    typeInCell(p.table(), 0, 0, QStringLiteral("Zapłata, 1/2026"));
    QCOMPARE(p.table()->item(0, 0)->text(), QStringLiteral("Zapłata, 1/2026"));

    // SpeedButton14 empties the rows, and the total drops back to "    0.00".
    p.click("SpeedButton14");
    p.tick();
    QCOMPARE(p.table()->item(0, 0)->text(), QString());
    QCOMPARE(p.in<QLineEdit>("razem")->text(), QStringLiteral("    0.00"));
}

void TestCashWindow::printingFromTheWindow()
{
    // Producers is used here, and the payment button opens a Kw document.
    Running p(office::Program::Producers);
    QTest::mouseClick(p.window.card()->paymentButton(), Qt::LeftButton);
    p.table()->item(0, 0)->setText(QStringLiteral("Zwrot"));
    // "1.2.3" is no number, so the first print attempt below must stop with one inform dialog.
    p.table()->item(0, 1)->setText(QStringLiteral("1.2.3"));

    // A cell that is no number stops the printout before the print dialog.
    p.click("SpeedButton13");
    QCOMPARE(p.dialogs.texts("inform").size(), std::size_t(1));
    QVERIFY(p.dialogs.texts("print").empty());

    p.table()->item(0, 1)->setText(QStringLiteral("2,5"));
    // The typed 77 is not what gets printed. The title and the field afterwards show 1, the number
    // from the numbering file.
    p.in<QLineEdit>("numerkp")->setText(QStringLiteral("77"));
    p.in<QRadioButton>("k2")->setChecked(true);
    // The scripted print dialog is told to accept once.
    p.dialogs.prints = {true};
    p.click("SpeedButton13");
    QCOMPARE(int(p.dialogs.printouts.size()), 1);
    QCOMPARE(printedTitle(*p.dialogs.printouts[0]), std::string("Dowód wypłaty KW nr 1/"));
    // The window shows what was printed: the number and the aligned amount.
    QCOMPARE(p.in<QLineEdit>("numerkp")->text(), QStringLiteral("1"));
    QCOMPARE(p.table()->item(0, 1)->text(), QStringLiteral("    2.50"));
    // After printing number 1, the numbering file holds 2, the next number.
    QCOMPARE(readNumbering(p.session.dataPath("DOKUMENTY/nrkw.dat")).number, 2);

    // "Zapisz parametry" is the boss's; an ordinary user is told so.
    p.in<QLineEdit>("numerkp")->setText(QStringLiteral("500"));
    p.click("SpeedButton15");
    QCOMPARE(p.dialogs.texts("inform").back(), std::string(Dialogs::kBossOnlyNotice));
    // The refusal leaves the numbering file at 2 even though 500 was typed.
    QCOMPARE(readNumbering(p.session.dataPath("DOKUMENTY/nrkw.dat")).number, 2);
    // It is enabled only while a number is typed.
    p.in<QLineEdit>("numerkp")->clear();
    p.tick();
    QVERIFY(!p.in<QPushButton>("SpeedButton15")->isEnabled());
}

void TestCashWindow::sidesEditedForThisWindowOnly()
{
    // Runs as the boss. The side panel is opened by SpeedButton8 and starts from the card's
    // nazwa1.
    Running p(office::Program::Clients, true);
    p.window.card()->edit(nazwa1)->setText(QStringLiteral("Pierwsza"));
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    p.click("SpeedButton8");
    QVERIFY(p.in("Panel_edycja")->isVisible());
    auto *first = p.in<QLineEdit>("pole1");
    QCOMPARE(first->text(), QStringLiteral("Pierwsza"));
    first->setText(QStringLiteral("Inna nazwa"));
    // "Zaniechaj" drops the panel's edit, so label 9 still shows the card's name.
    p.click("Zaniechaj");
    QCOMPARE(p.label(9), QStringLiteral("Pierwsza"));
    p.click("SpeedButton8");
    p.in<QLineEdit>("pole1")->setText(QStringLiteral("Inna nazwa"));
    p.click("Wstaw");
    QVERIFY(!p.in("Panel_edycja")->isVisible());
    QCOMPARE(p.label(9), QStringLiteral("Inna nazwa"));
    // "Wstaw" changes only this window's label 9. The card's own field keeps "Pierwsza".
    QCOMPARE(p.window.card()->edit(nazwa1)->text(), QStringLiteral("Pierwsza"));

    p.table()->item(0, 1)->setText(QStringLiteral("1"));
    p.dialogs.prints = {true};
    p.click("SpeedButton13");
    // The edited side is printed at position (102, 17) of the first printout.
    bool found = false;
    for (const auto &t : p.dialogs.printouts.at(0)->texts)
        found = found || (t.x == 102 && t.y == 17 && t.text == "Inna nazwa");
    QVERIFY(found);
}

void TestCashWindow::textLibraryPickAndEdit()
{
    Running p;
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    auto *list = p.in<QListWidget>("lista");
    // Without a library nothing happens.
    p.click("SpeedButton6");
    QVERIFY(!list->isVisible());

    saveLines(p.session.dataPath("DOKUMENTY/kptresc.dat"), {"Zwrot kaucji", "Ąbonament", "Opłata"});
    // Row 4 is current when the list opens. The picked text lands in row 4, column 0, even though
    // column 1 is the current cell.
    p.table()->setCurrentCell(4, 1);
    p.click("SpeedButton6");
    QVERIFY(list->isVisible());
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    // The list is not in file order: "Ąbonament" comes first and "Zwrot kaucji" last.
    QCOMPARE(shown, (QStringList{"Ąbonament", "Opłata", "Zwrot kaucji"}));
    QTest::keyClick(list, Qt::Key_Escape);
    QVERIFY(!list->isVisible());
    // Escape closes the list without writing into the row.
    QCOMPARE(p.table()->item(4, 0)->text(), QString());

    p.click("SpeedButton6");
    const QPoint second = list->visualItemRect(list->item(1)).center();
    // A click selects the second item, and the double-click picks it, so "Opłata" goes into the
    // row and the list closes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second);
    QVERIFY(!list->isVisible());
    QCOMPARE(p.table()->item(4, 0)->text(), QStringLiteral("Opłata"));
}

void TestCashWindow::libraryEditsSurviveReopeningTheTextWindow()
{
    Running p;
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    // SpeedButton5 opens the shared text window on the library of the open kind, and creates
    // kptresc.dat when it is missing.
    p.click("SpeedButton5");
    TextWindow *text = p.window.textWindow();
    QVERIFY(text->isVisible());
    QCOMPARE(text->windowTitle(), QStringLiteral("Edytor stałej treści"));
    QVERIFY(fileExists(p.session.dataPath("DOKUMENTY/kptresc.dat")));
    text->memo()->setPlainText(QStringLiteral("Wpłata własna\nZwrot zaliczki"));

    // The library of the other kind opened while the first is being edited.
    QTest::mouseClick(p.window.card()->paymentButton(), Qt::LeftButton);
    p.click("SpeedButton5");
    // Switching to the Kw library first saves what was typed for Kp, then points the text window
    // at kwtresc.dat.
    QCOMPARE(loadLines(p.session.dataPath("DOKUMENTY/kptresc.dat")),
             (std::vector<std::string>{"Wpłata własna", "Zwrot zaliczki"}));
    QCOMPARE(text->logic().path(), p.session.dataPath("DOKUMENTY/kwtresc.dat"));
    text->memo()->setPlainText(QStringLiteral("Wypłata"));

    // The help (a text that is only viewed) opened while the library is edited.
    p.window.findChild<QAction *>(QStringLiteral("Pomoc"))->trigger();
    // Opening the help saves the Kw library text before the help replaces it.
    QCOMPARE(loadLines(p.session.dataPath("DOKUMENTY/kwtresc.dat")), (std::vector<std::string>{"Wypłata"}));
    // What was typed into the help is not saved when another text is opened.
    text->memo()->setPlainText(QStringLiteral("zmiana"));
    p.click("SpeedButton5");
    // Reopening the library does not write the typed "zmiana" into the help file.
    QVERIFY(loadLines(p.session.dataPath(helpFileName(p.session.program()))) != std::vector<std::string>{"zmiana"});
}

void TestCashWindow::calculator()
{
    Running p;
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    // SpeedButton2 starts "calc.exe" with no arguments through the launcher, and no message is
    // shown.
    p.click("SpeedButton2");
    QCOMPARE(int(p.launcher.started.size()), 1);
    QCOMPARE(p.launcher.started[0].program, std::string("calc.exe"));
    QVERIFY(p.launcher.started[0].arguments.empty());
    QVERIFY(p.dialogs.texts("inform").empty());
    // When the launcher reports the program as not found, one inform dialog follows.
    p.launcher.found = false;
    p.click("SpeedButton2");
    QCOMPARE(p.dialogs.texts("inform").size(), std::size_t(1));
}

void TestCashWindow::screenshot()
{
    Running p;
    p.window.card()->edit(nazwa1)->setText(QStringLiteral("Firma Łąka"));
    QTest::mouseClick(p.window.card()->receiptButton(), Qt::LeftButton);
    p.table()->item(0, 0)->setText(QStringLiteral("Zapłata za fakturę 12/2026"));
    p.table()->item(0, 1)->setText(QStringLiteral("   12.50"));
    QVERIFY(QTest::qWaitForWindowExposed(p.cash()));
    p.tick();
    // The images go to BUILD_DIR. The second image is taken after SpeedButton11 has shown Memo1.
    p.cash()->grab().save(QStringLiteral(BUILD_DIR "/cash_window.png"));
    p.click("SpeedButton11");
    p.cash()->grab().save(QStringLiteral(BUILD_DIR "/cash_window_help.png"));
    QVERIFY(p.in("Memo1")->isVisible());
    p.click("SpeedButton12");
    QVERIFY(!p.in("Memo1")->isVisible());
}

// QTEST_MAIN creates the application object that these widget tests need.
QTEST_MAIN(TestCashWindow)
#include "tst_cash_window.moc"
