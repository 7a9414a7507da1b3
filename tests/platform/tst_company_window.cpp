/*
 * Tests CompanyWindow, which shows six company texts in six line edits and stores them in
 * Admini/firma.dat as six fixed-size fields. It also checks which programs offer the window in
 * their menus. writeCompanyData and readCompanyData let the tests set and check the stored texts
 * directly, and readWholeFile gives the raw bytes. openData loads the file, or creates it empty,
 * and shows the window. "Zapisz" writes and hides it, "Anuluj" hides it without writing, and from
 * a program's menu only the boss user gets the window at all.
 */
#include "browser/main_session.h"
#include "common/company.h"
#include "common/files.h"
#include "contacts/contact_list.h"
#include "contacts/ui/contact_window.h"
#include "invoicing/invoice_list.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/company_window.h"
#include "contacts/contact_variant.h"
#include "invoicing/invoicing_settings.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_settings.h"
#include "support/installation.h"
#include "stock/stock_list.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace office;
using office::testing::Installation;

namespace {


CompanyData sample()
{
    CompanyData data;
    // Six sample texts, one per edit in order, with Polish letters and quotes so that both pass
    // through storage.
    data.texts = {"Zakład Usług Różnych", "\"Pszczółka\" s.c.", "ul. Łąkowa 5, 00-950 Łódź",
                  "123-456-32-18",        "12 1020 1026 0000 0202 0000 0000", "PKO BP"};
    return data;
}

// Types as a user does, letter by letter (Polish letters included).
void type(QWidget *edit, const QString &text)
{
    // Each character goes as its own key event with Qt::Key_unknown, so non-ASCII letters are
    // typed too and maxLength cuts the text as it would for a user.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void press(QWidget *window, const char *name)
{
    // Buttons are looked up by object name. On failure QVERIFY ends only this helper, with the
    // test already marked failed.
    auto *button = window->findChild<QPushButton *>(QLatin1String(name));
    QVERIFY(button);
    button->click();
}

} // namespace

class TestCompanyWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheStoredTexts();
    void savesTheSixTextsAtMost50Long();
    void cancelWritesNothing();
    void everyProgramOffersItToTheBossOnly();
    void screenshot();
};

void TestCompanyWindow::showsTheStoredTexts()
{
    Installation inst;
    writeCompanyData(inst.path(), sample());
    ScriptedDialogs dialogs;
    CompanyWindow window(dialogs, [&] { return inst.path(); });
    QVERIFY(window.openData());
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Dane firmy"));
    for (int i = 1; i <= 6; ++i) {
        QLineEdit *edit = window.findChild<QLineEdit *>(QStringLiteral("firma%1").arg(i));
        QVERIFY(edit);
        // Edit firmaN shows texts[N-1], and each edit accepts at most 50 characters.
        QCOMPARE(edit->text().toStdString(), sample().texts[std::size_t(i - 1)]);
        QCOMPARE(edit->maxLength(), 50);
    }
    // Every edit is named by its label, reachable with the label's accelerator.
    int buddies = 0;
    for (QLabel *label : window.findChildren<QLabel *>())
        if (qobject_cast<QLineEdit *>(label->buddy())) {
            QVERIFY(label->text().contains(QLatin1Char('&')));
            ++buddies;
        }
    QCOMPARE(buddies, 6);
}

void TestCompanyWindow::savesTheSixTextsAtMost50Long()
{
    Installation inst;
    ScriptedDialogs dialogs;
    CompanyWindow window(dialogs, [&] { return inst.path(); });
    // A newcomer: no company file yet. It is created empty.
    QVERIFY(window.openData());
    // The 306 zero bytes are six fields of 51 bytes, each a length byte followed by 50 bytes of
    // text, all empty.
    QCOMPARE(readWholeFile(inst.path("Admini/firma.dat")), std::string(306, '\0'));
    for (int i = 1; i <= 6; ++i)
        QVERIFY(window.edit(i)->text().isEmpty());

    // This name has 63 characters; the edit's limit keeps the first 50.
    type(window.edit(1), QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Żuraw i Wspólnicy sp. z o.o."));
    type(window.edit(3), QStringLiteral("ul. Długa 1, 80-001 Gdańsk"));
    type(window.edit(4), QStringLiteral("525-000-00-00"));
    press(&window, "Zapisz");
    QVERIFY(!window.isVisible());

    const std::string bytes = readWholeFile(inst.path("Admini/firma.dat"));
    QCOMPARE(bytes.size(), std::size_t(306));
    // The first field's length byte counts the 50 characters kept.
    QCOMPARE(int(std::uint8_t(bytes[0])), 50);
    const CompanyData data = readCompanyData(inst.path());
    QCOMPARE(QString::fromStdString(data.texts[0]),
             QStringLiteral("Przedsiębiorstwo Handlowo-Usługowe Żuraw i Wspólni"));
    // Edit 2 was left empty and is stored as an empty text.
    QCOMPARE(data.texts[1], std::string());
    QCOMPARE(data.texts[2], std::string("ul. Długa 1, 80-001 Gdańsk"));
    QCOMPARE(data.texts[3], std::string("525-000-00-00"));
    // Byte 153 = 3 × 51 starts the fourth field. Its length byte is 13, the length of
    // "525-000-00-00".
    QCOMPARE(int(std::uint8_t(bytes[153])), 13);
}

void TestCompanyWindow::cancelWritesNothing()
{
    Installation inst;
    writeCompanyData(inst.path(), sample());
    const std::string before = readWholeFile(inst.path("Admini/firma.dat"));
    ScriptedDialogs dialogs;
    CompanyWindow window(dialogs, [&] { return inst.path(); });
    QVERIFY(window.openData());
    window.edit(5)->setText(QStringLiteral("00 0000 0000"));
    press(&window, "Anuluj");
    QVERIFY(!window.isVisible());
    // The change typed into edit 5 is dropped, and the file is byte for byte as before.
    QCOMPARE(readWholeFile(inst.path("Admini/firma.dat")), before);
}

void TestCompanyWindow::everyProgramOffersItToTheBossOnly()
{
    // The session is built twice, once with the boss's arguments and once with a third argument
    // one digit shorter. Only the first gets a visible window; the second gets one information
    // dialog instead.
    for (bool boss : {true, false}) {
        Installation inst;
        ScriptedDialogs dialogs;
        MainSession session(contact::programSetup(Program::Clients), dialogs, inst.path(),
                            {"clients", "launcher", boss ? "123456789s" : "12345678s"});
        ContactWindow window(session);
        window.startUp();
        QAction *item = window.findChild<QAction *>(QStringLiteral("Dane_firmy"));
        QVERIFY(item);
        // The action sits in the extras menu for both users; they differ only once it is
        // triggered.
        QCOMPARE(window.extrasMenu()->actions().contains(item), true);
        item->trigger();
        auto *company = window.findChild<CompanyWindow *>();
        QCOMPARE(company != nullptr && company->isVisible(), boss);
        QCOMPARE(dialogs.texts("inform").size(), std::size_t(boss ? 0 : 1));
    }
    Installation inst;
    ScriptedDialogs dialogs;
    // The stock window is only constructed, without startUp, and already carries both actions.
    MainSession session(stockProgramSetup(), dialogs, inst.path(), {"stock"});
    StockWindow window(session);
    QVERIFY(window.findChild<QAction *>(QStringLiteral("Dane_firmy")));
    QVERIFY(window.findChild<QAction *>(QStringLiteral("Definiowanie_kategorii")));

    // Invoicing offers the company data and the list font, but no category names.
    InvoicingSettings settings;
    // One settings object is handed both to the program setup, by pointer, and to the invoicing
    // window, and lives for the rest of the test.
    MainSession invoicingSession(invoicingProgramSetup(&settings), dialogs, inst.path(), {"invoicing"});
    InvoicingWindow faktura(invoicingSession, settings);
    QVERIFY(faktura.findChild<QAction *>(QStringLiteral("Dane_firmy")));
    QVERIFY(faktura.findChild<QAction *>(QStringLiteral("Dopasuj_czcionke")));
    QVERIFY(!faktura.findChild<QAction *>(QStringLiteral("Definiowanie_kategorii")));
}

void TestCompanyWindow::screenshot()
{
    Installation inst;
    writeCompanyData(inst.path(), sample());
    ScriptedDialogs dialogs;
    CompanyWindow window(dialogs, [&] { return inst.path(); });
    QVERIFY(window.openData());
    QVERIFY(window.grab().save(QStringLiteral(BUILD_DIR "/company_window.png")));
}

QTEST_MAIN(TestCompanyWindow)
#include "tst_company_window.moc"
