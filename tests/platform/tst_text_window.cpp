/*
 * Drives the producers' ContactWindow through its text window, its notepad action, a network check
 * when help is opened, and its description panel. `Running` sets up each test: a temporary data
 * folder with the expected subfolders and the installed pictures, a MainSession, and a shown
 * window. The session's dialogs are a ScriptedDialogs and launches go to a RecordingLauncher. Each
 * test queues print answers or yes/no answers in `dialogs` before the action that asks for them.
 * It then checks the recorded dialogs, printouts and launches and the files left in the folder.
 */
#include "common/files.h"
#include "common/network_check.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "common/text_file.h"
#include "common/text_window_logic.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "platform/description_panel.h"
#include "platform/launcher.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_window.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;

namespace {

// A producers' window on a fresh data directory that is also the start-up directory.
struct Running {
    // Members are destroyed in reverse order, so the window goes first, then the session, and the
    // folder last, after everything that used it.
    QTemporaryDir tmp;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    std::unique_ptr<MainSession> session;
    std::unique_ptr<ContactWindow> window;

    Running()
    {
        // The folders the program expects under its data directory; they start out empty apart
        // from the copied pictures.
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "FONT", "OBRAZKI", "POMOC"})
            QDir(tmp.path()).mkdir(QString::fromLatin1(folder));
        const QDir pictures(QStringLiteral(PROJECT_DATA_DIR "/install/OBRAZKI"));
        for (const QString &name : pictures.entryList(QDir::Files))
            QFile::copy(pictures.filePath(name), tmp.filePath(QStringLiteral("OBRAZKI/") + name));
        session = std::make_unique<MainSession>(contact::programSetup(Program::Producers), dialogs,
                                                tmp.path().toStdString(), std::vector<std::string>{"producers"});
        window = std::make_unique<ContactWindow>(*session);
        // Set before `startUp`, so every launch the window makes is recorded instead of run.
        window->setLauncher(launcher);
        window->startUp();
        window->show();
    }
    std::string path(const std::string &relative) const { return joinPath(tmp.path().toStdString(), relative); }
    // Actions are found by object name; the result is null if no action has that name.
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
    TextWindow *textWindow() const { return window->textWindow(); }
    QPushButton *button(QWidget *in, const char *name) const
    {
        return in->findChild<QPushButton *>(QLatin1String(name));
    }
};

// Types text into a widget one character at a time: a newline becomes a Return key, so the editor
// starts a new line, and any other character is sent as a text-only key event.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace

class TestTextWindow : public QObject {
    Q_OBJECT
private slots:
    void helpOpensInViewModeAndPrints();
    void editModeSavesOnReturn();
    void notepadStartsTheEditorWithoutFile();
    void unreachableNetworkAtHelpEndsProgram();
    void descriptionPanelLoadsSavesAndPrints();
    void descriptionRefusesUnsafeIdentifier();
};

void TestTextWindow::helpOpensInViewModeAndPrints()
{
    Running r;
    // Creating the text window must not show any dialog.
    QVERIFY(r.window->createTextWindow());
    QVERIFY(r.dialogs.shown.empty());
    QVERIFY(QFile::copy(QStringLiteral(PROJECT_DATA_DIR "/install/POMOC/bazaadresowa.dat"),
                        QString::fromStdString(r.path("POMOC/bazaadresowa.dat"))));
    // The help file's contents are kept so the end of the test can show that view mode saved
    // nothing.
    const std::string before = readWholeFile(r.path("POMOC/bazaadresowa.dat"));

    QAction *help = r.action("Pomoc");
    QVERIFY(help);
    help->trigger();
    TextWindow *text = r.textWindow();
    QVERIFY(text->isVisible());
    QCOMPARE(text->windowTitle(), QStringLiteral("Przewodnik po bazie adresowej."));
    QVERIFY(text->findChild<QLabel *>()->text() == QStringLiteral("Notatnik"));
    QPlainTextEdit *memo = text->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    const auto lines = loadLines(r.path("POMOC/bazaadresowa.dat"));
    QCOMPARE(memo->toPlainText().split(QLatin1Char('\n')).first(), QString::fromStdString(lines.front()));
    text->grab().save(QStringLiteral(BUILD_DIR "/text_window.png"));

    // Queues the answer for the print dialog that the Drukuj button opens.
    r.dialogs.prints.push_back(true);
    r.button(text, "Drukuj")->click();
    QCOMPARE(r.dialogs.printouts.size(), std::size_t(1));
    const PrintLog &log = *r.dialogs.printouts.front();
    QCOMPARE(log.texts.front().text, std::string("Przewodnik po bazie adresowej."));
    // One text for the title plus one per line of the help file.
    QCOMPARE(log.texts.size(), lines.size() + 1);

    memo->selectAll();
    // Overwriting the box in view mode and then returning must leave the file as it was.
    typeText(memo, QStringLiteral("nadpisane"));
    r.button(text, "Powrot")->click();
    QVERIFY(!text->isVisible());
    QCOMPARE(readWholeFile(r.path("POMOC/bazaadresowa.dat")), before);
}

void TestTextWindow::editModeSavesOnReturn()
{
    Running r;
    r.window->openTextWindow(paymentFormsRequest());
    TextWindow *text = r.textWindow();
    QVERIFY(text->isVisible());
    // In edit mode the file already exists before anything has been typed.
    QVERIFY(fileExists(r.path("Admini/formyplatnosci.dat")));
    QPlainTextEdit *memo = text->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    QVERIFY(memo->toPlainText().isEmpty());
    typeText(memo, QStringLiteral("gotówka\nprzelew 14 dni"));
    r.button(text, "Powrot")->click();
    QVERIFY(!text->isVisible());
    QCOMPARE(loadLines(r.path("Admini/formyplatnosci.dat")),
             (std::vector<std::string>{"gotówka", "przelew 14 dni"}));
    // Opened again, the box shows the file as saved.
    r.window->openTextWindow(paymentFormsRequest());
    // Reopened, each saved line ends with a newline, so the box shows a trailing one.
    QCOMPARE(memo->toPlainText(), QStringLiteral("gotówka\nprzelew 14 dni\n"));
}

void TestTextWindow::notepadStartsTheEditorWithoutFile()
{
    Running r;
    r.action("Notatnik")->trigger();
    QCOMPARE(r.launcher.started.size(), std::size_t(1));
    QCOMPARE(r.launcher.started.front().program, std::string("notepad.exe"));
    QVERIFY(r.launcher.started.front().arguments.empty());
    QVERIFY(r.dialogs.texts("inform").empty());
    // A desktop without a text editor: the user is told, not left guessing.
    r.launcher.found = false;
    r.action("Notatnik")->trigger();
    QCOMPARE(r.dialogs.texts("inform"), std::vector<std::string>{kNoTextEditorNotice});
}

void TestTextWindow::unreachableNetworkAtHelpEndsProgram()
{
    Running r;
    QVERIFY(r.window->createTextWindow());
    // The workstation's lock file exists once the text window has been created.
    QVERIFY(fileExists(r.path("KOSZ/1.p")));
    // The server goes away while the program runs.
    NetworkConfig config;
    config.mode = 2;
    config.localDirectory = r.path("");
    // A network folder that was never created, written into the settings so that opening help
    // finds the network unreachable.
    config.networkDirectory = r.path("serwer");
    writeAllRecords(networkConfigPath(r.path("")), {config.toRecord()});
    QSignalSpy ended(r.window.get(), &MainFrame::ended);
    // The queued "no" answers the network question, which ends the program.
    r.dialogs.answers.push_back(false);
    r.action("Pomoc")->trigger();
    QCOMPARE(r.dialogs.texts("ask"), std::vector<std::string>{kNetworkQuestion});
    QCOMPARE(ended.count(), 1);
    QVERIFY(!r.textWindow()->isVisible());
    // The workstation's record lock does not stay behind.
    QVERIFY(!fileExists(r.path("KOSZ/1.p")));
}

void TestTextWindow::descriptionPanelLoadsSavesAndPrints()
{
    Running r;
    DescriptionPanel *panel = r.window->descriptionPanel();
    // The panel takes an identifier, a name and a code; while it is open, the menu bar is
    // disabled.
    QVERIFY(panel->open({"27", "Hurtownia Żuraw", "HZ-01"}));
    QVERIFY(panel->isVisible());
    QVERIFY(!r.window->menuBar()->isEnabled());
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label_opis"))->text(), QStringLiteral("Opis firmy"));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label_nazwa"))->text(), QStringLiteral("Hurtownia Żuraw"));
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("Label_kod"))->text(), QStringLiteral("HZ-01"));
    typeText(panel->box(), QStringLiteral("Dostawy we wtorki.\nKontakt: pani Jadwiga Łęcka"));
    r.window->grab().save(QStringLiteral(BUILD_DIR "/description_panel.png"));

    r.dialogs.prints.push_back(true);
    r.button(panel, "Drukuj_opis")->click();
    const PrintLog &log = *r.dialogs.printouts.at(0);
    QCOMPARE(log.jobName, std::string("Opis firmy"));
    // The name, then each of the two typed lines.
    QCOMPARE(log.texts.size(), std::size_t(3));
    QCOMPARE(log.texts[0].text, std::string("Hurtownia Żuraw"));
    QCOMPARE(log.texts[2].text, std::string("Kontakt: pani Jadwiga Łęcka"));

    QCOMPARE(r.button(panel, "Zamknij_opis")->text(), QStringLiteral("Zamknij okno opisu"));
    r.button(panel, "Zamknij_opis")->click();
    QVERIFY(!panel->isVisible());
    QVERIFY(r.window->menuBar()->isEnabled());
    // Closing the panel saves the box to `OPISY/opis_pr_` plus the identifier plus `.dat`.
    QCOMPARE(loadLines(r.path("OPISY/opis_pr_27.dat")),
             (std::vector<std::string>{"Dostawy we wtorki.", "Kontakt: pani Jadwiga Łęcka"}));
    QVERIFY(panel->open({"27", "Hurtownia Żuraw", "HZ-01"}));
    QCOMPARE(panel->box()->toPlainText(), QStringLiteral("Dostawy we wtorki.\nKontakt: pani Jadwiga Łęcka\n"));
}

void TestTextWindow::descriptionRefusesUnsafeIdentifier()
{
    Running r;
    DescriptionPanel *panel = r.window->descriptionPanel();
    // An identifier containing `../` is refused with one notice, and nothing is written to OPISY.
    QVERIFY(!panel->open({"../Admini/firma", "X", ""}));
    QVERIFY(!panel->isVisible());
    QVERIFY(r.window->menuBar()->isEnabled());
    QCOMPARE(r.dialogs.texts("inform").size(), std::size_t(1));
    QVERIFY(QDir(r.tmp.filePath(QStringLiteral("OPISY"))).isEmpty());
}

QTEST_MAIN(TestTextWindow)
#include "tst_text_window.moc"
