#include "common/files.h"
#include "common/network_check.h"
#include "common/record_file.h"
#include "common/startup.h"
#include "contacts/contact_variant.h"
#include "contacts/ui/contact_window.h"
#include "invoicing/invoicing_settings.h"
#include "invoicing/ui/invoicing_window.h"
#include "platform/program_start.h"
#include "platform/scripted_dialogs.h"
#include "stock/stock_settings.h"
#include "stock/ui/stock_window.h"
#include "support/contact_fixture.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace office;
using namespace office::testing;

namespace {

// One program's main window on a data directory, built as the program's main()
// builds it, with scripted answers.
struct ProgramWindow {
    ScriptedDialogs dialogs;
    InvoicingSettings settings;
    MainSession session;
    std::unique_ptr<MainFrame> window;

    static ProgramSetup setupOf(Program program, InvoicingSettings &settings)
    {
        switch (program) {
        case Program::Invoicing: return invoicingProgramSetup(&settings);
        case Program::Stock: return stockProgramSetup();
        default: return contact::programSetup(program);
        }
    }

    ProgramWindow(Program program, const std::string &dir)
        : session(setupOf(program, settings), dialogs, dir, {"program"})
    {
        switch (program) {
        case Program::Invoicing: window = std::make_unique<InvoicingWindow>(session, settings); break;
        case Program::Stock: window = std::make_unique<StockWindow>(session); break;
        default: window = std::make_unique<ContactWindow>(session); break;
        }
    }

    // The stock program asks for a warehouse before its menus work.
    void chooseWarehouseIfAsked()
    {
        if (auto *stock = dynamic_cast<StockWindow *>(window.get()); stock && !session.initialised())
            stock->chooseWarehouse(1);
    }

    // What the user does to end the program.
    void askToEnd(const QString &how)
    {
        if (how == QLatin1String("menu"))
            window->findChild<QAction *>(QStringLiteral("Wyjscie"))->trigger();
        else if (how == QLatin1String("Koniec"))
            window->findChild<QPushButton *>(QStringLiteral("Koniec"))->click();
        else
            window->close(); // the window's close button
    }
};

Program programNamed(const QString &name)
{
    if (name == QLatin1String("invoicing"))
        return Program::Invoicing;
    if (name == QLatin1String("producers"))
        return Program::Producers;
    if (name == QLatin1String("stock"))
        return Program::Stock;
    return Program::Clients;
}

std::string lockOfFirstRecord(Program program)
{
    return "KOSZ/" + lockFileName(program, 1, "1");
}

// The child process: the program started and ended with "Tak"; its exit code is
// what runMainWindow returns.
int runChild(QApplication &app, const QString &program, const QString &how)
{
    DataDirectoryFixture data;
    ProgramWindow p(programNamed(program), data.path());
    p.dialogs.answers = {true};
    QTimer::singleShot(100, [&] {
        p.chooseWarehouseIfAsked();
        p.askToEnd(how);
    });
    // A child that never ends fails the test through its own code.
    QTimer::singleShot(15000, [&app] { app.exit(99); });
    return runMainWindow(app, *p.window, p.dialogs, {});
}

// The child process of the signal test: the program on the parent's data
// directory, with the first record open and locked; "gotowy" on its output
// tells the parent so. Only a signal ends it.
int runUntilSignalled(QApplication &app, const QString &program, const QString &dir)
{
    ProgramWindow p(programNamed(program), dir.toStdString());
    QTimer::singleShot(100, [&] {
        p.chooseWarehouseIfAsked();
        std::fputs("gotowy\n", stdout);
        std::fflush(stdout);
    });
    QTimer::singleShot(15000, [&app] { app.exit(99); });
    return runMainWindow(app, *p.window, p.dialogs, {});
}

} // namespace

class TestProgramExit : public QObject {
    Q_OBJECT
private slots:
    void eventLoopEndsAfterYes_data();
    void eventLoopEndsAfterYes();
    void processEndsWithStatusZero_data();
    void processEndsWithStatusZero();
    void terminationSignalGivesUpTheLock_data();
    void terminationSignalGivesUpTheLock();
    void killedProgramsRecordIsTakenOver_data();
    void killedProgramsRecordIsTakenOver();
    void networkQuestionComesBeforeAnyLock_data();
    void networkQuestionComesBeforeAnyLock();
};

void TestProgramExit::eventLoopEndsAfterYes_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");
    for (const char *program : {"clients", "producers", "invoicing", "stock"})
        for (const char *how : {"menu", "close"})
            QTest::addRow("%s, %s", program, how) << QString::fromLatin1(program) << QString::fromLatin1(how);
    QTest::newRow("invoicing, Koniec") << "invoicing" << "Koniec";
}

void TestProgramExit::eventLoopEndsAfterYes()
{
    QFETCH(QString, program);
    QFETCH(QString, how);
    DataDirectoryFixture data;
    const Program which = programNamed(program);
    ProgramWindow p(which, data.path());
    p.dialogs.answers = {false, true};
    const std::string lock = data.path(lockOfFirstRecord(which));

    bool stillRunningAfterNo = false;
    QTimer::singleShot(100, [&] {
        p.chooseWarehouseIfAsked();
        QVERIFY(fileExists(lock));
        // "Nie": nothing changes.
        p.askToEnd(how);
        stillRunningAfterNo = p.window->isVisible() && p.window->isEnabled() && !p.window->exiting() &&
                              fileExists(lock);
        // "Tak": the lock goes and the loop ends.
        QTimer::singleShot(300, [&] { p.askToEnd(how); });
    });
    QTimer::singleShot(10000, [] { qApp->exit(99); });

    const int code = runMainWindow(*qApp, *p.window, p.dialogs, {});

    QCOMPARE(code, 0);
    QVERIFY(stillRunningAfterNo);
    QCOMPARE(p.dialogs.texts("ask"), (std::vector<std::string>{"Koniec pracy ?", "Koniec pracy ?"}));
    QVERIFY(!fileExists(lock));
    // Nothing could take a lock again while the window faded out.
    QVERIFY(!p.window->isEnabled());
}

void TestProgramExit::processEndsWithStatusZero_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("how");
    QTest::newRow("clients, menu") << "clients" << "menu";
    QTest::newRow("producers, close") << "producers" << "close";
    QTest::newRow("invoicing, Koniec") << "invoicing" << "Koniec";
    QTest::newRow("stock, menu") << "stock" << "menu";
}

void TestProgramExit::processEndsWithStatusZero()
{
    QFETCH(QString, program);
    QFETCH(QString, how);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), program, how});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestProgramExit::terminationSignalGivesUpTheLock_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("signal");
    QTest::newRow("clients, SIGTERM") << "clients" << int(SIGTERM);
    QTest::newRow("invoicing, SIGHUP") << "invoicing" << int(SIGHUP);
    QTest::newRow("stock, SIGTERM") << "stock" << int(SIGTERM);
}

// A log-out or a shutdown ends the program without a question, and the record
// it held is free for the other workstations afterwards.
void TestProgramExit::terminationSignalGivesUpTheLock()
{
    QFETCH(QString, program);
    QFETCH(int, signal);
    DataDirectoryFixture data;
    const std::string lock = data.path(lockOfFirstRecord(programNamed(program)));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--signal"), program, QString::fromStdString(data.path())});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 20000);
    QVERIFY(fileExists(lock));
    QCOMPARE(::kill(pid_t(child.processId()), signal), 0);
    QVERIFY(child.waitForFinished(20000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(!fileExists(lock));
}

void TestProgramExit::killedProgramsRecordIsTakenOver_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("clients") << "clients";
    QTest::newRow("invoicing") << "invoicing";
    QTest::newRow("stock") << "stock";
}

// kill -9 (or a power cut) leaves the lock file behind; the record is not held
// by anybody any more, so the next one to open it takes it over, with a notice.
void TestProgramExit::killedProgramsRecordIsTakenOver()
{
    QFETCH(QString, program);
    DataDirectoryFixture data;
    const Program which = programNamed(program);
    const std::string lock = data.path(lockOfFirstRecord(which));
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--signal"), program, QString::fromStdString(data.path())});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine(), 20000);
    QVERIFY(fileExists(lock));

    {
        // While it lives, the record is refused as ever, saying since when.
        ProgramWindow other(which, data.path());
        other.window->startUp();
        other.chooseWarehouseIfAsked();
        QCOMPARE(other.session.openedIdentifier(), std::string());
        QVERIFY(other.dialogs.texts("inform").back().find("Rekord jest zajęty od") != std::string::npos);
        other.session.finish();
    }

    QCOMPARE(::kill(pid_t(child.processId()), SIGKILL), 0);
    QVERIFY(child.waitForFinished(20000));
    QVERIFY(fileExists(lock));

    ProgramWindow next(which, data.path());
    next.window->startUp();
    next.chooseWarehouseIfAsked();
    QCOMPARE(next.session.openedIdentifier(), std::string("1"));
    const auto notices = next.dialogs.texts("inform");
    QCOMPARE(std::count_if(notices.begin(), notices.end(),
                           [](const std::string &n) { return n.find("bez jego zwolnienia") != std::string::npos; }),
             1);
    next.session.finish();
    QVERIFY(!fileExists(lock));
}

void TestProgramExit::networkQuestionComesBeforeAnyLock_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("Tak: switched to local") << true;
    QTest::newRow("Nie") << false;
}

// A share without the file the check looks for: the question is asked before
// anything is made or locked there, whatever the answer.
void TestProgramExit::networkQuestionComesBeforeAnyLock()
{
    QFETCH(bool, answer);
    DataDirectoryFixture workstation;
    DataDirectoryFixture share;
    NetworkConfig config = NetworkConfig::defaults(workstation.path());
    config.mode = 2;
    config.networkDirectory = share.path();
    writeAllRecords(networkConfigPath(workstation.path()), {config.toRecord()});

    ProgramWindow p(Program::Clients, workstation.path());
    p.dialogs.answers = {answer};
    QTimer::singleShot(10000, [] { qApp->exit(99); });
    QCOMPARE(runMainWindow(*qApp, *p.window, p.dialogs, {}), 0);
    QCOMPARE(p.dialogs.texts("ask"), std::vector<std::string>{kNetworkQuestion});
    QCOMPARE(QDir(QString::fromStdString(share.path("KOSZ"))).entryList(QDir::Files | QDir::Hidden).size(), 0);
    QVERIFY(!fileExists(share.path("DANE/spis_kl.dat")));
    QVERIFY(!fileExists(workstation.path("KOSZ/1.k")));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--run") == 0)
        return runChild(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--signal") == 0)
        return runUntilSignalled(app, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestProgramExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program_exit.moc"
