#include "browser/main_session.h"
#include "common/files.h"
#include "contacts/contact_variant.h"
#include "platform/main_frame.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

namespace {

struct Installation {
    QTemporaryDir dir;
    explicit Installation(bool withAdmini = true)
    {
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI"})
            if (withAdmini || std::string(folder) != "Admini")
                QDir(dir.path()).mkpath(QLatin1String(folder));
    }
    std::string path(const char *relative = "") const
    {
        return joinPath(dir.path().toStdString(), relative);
    }
};

ProgramSetup clientsSetup()
{
    return contact::programSetup(Program::Clients);
}

// The frame of the clients program, started on an installation.
struct Started {
    Installation inst;
    ScriptedDialogs dialogs;
    MainSession session;
    MainFrame window;
    explicit Started(bool withAdmini = true)
        : inst(withAdmini), session(clientsSetup(), dialogs, inst.path(), {"clients"}), window(session)
    {
        window.startUp();
    }
};

bool menusEnabled(MainFrame &window)
{
    for (QAction *a : window.menuBar()->actions())
        if (!a->isEnabled())
            return false;
    return true;
}

} // namespace

class TestMainFrame : public QObject {
    Q_OBJECT
private slots:
    void startsOnAFreshInstallation();
    void exitAnsweredNoKeepsTheWindow();
    void exitAnsweredYesReleasesTheLockAndEnds();
    void missingAdminiIsReportedAndTheProgramKeepsRunning();
};

void TestMainFrame::startsOnAFreshInstallation()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    QVERIFY(dialogs.shown.empty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Klienci - bazy lokalne"));
    QCOMPARE(window.list()->model()->rowCount(), 1);
    QCOMPARE(window.countLabel()->text(), QStringLiteral(" 1 poz"));
    QVERIFY(menusEnabled(window));
    QVERIFY(fileExists(inst.path("KOSZ/1.k")));
}

void TestMainFrame::exitAnsweredNoKeepsTheWindow()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    window.show();
    QSignalSpy ended(&window, &MainFrame::ended);
    dialogs.answers = {false};
    window.close(); // the window's close button
    QCOMPARE(dialogs.texts("ask"), std::vector<std::string>{"Koniec pracy ?"});
    QCOMPARE(dialogs.shown.back().title, std::string("Pytanie"));
    QVERIFY(window.isVisible());
    QTest::qWait(400);
    QCOMPARE(ended.count(), 0);
    QVERIFY(fileExists(inst.path("KOSZ/1.k")));
}

void TestMainFrame::exitAnsweredYesReleasesTheLockAndEnds()
{
    Started s;
    auto &[inst, dialogs, session, window] = s;
    window.show();
    QSignalSpy ended(&window, &MainFrame::ended);
    dialogs.answers = {true};
    window.requestExit();
    QVERIFY(!fileExists(inst.path("KOSZ/1.k")));
    QVERIFY(ended.wait(5000));
    QVERIFY(window.windowOpacity() < 0.1);
}

void TestMainFrame::missingAdminiIsReportedAndTheProgramKeepsRunning()
{
    Started s(false);
    auto &[inst, dialogs, session, window] = s;
    QCOMPARE(dialogs.errorCount(), 1);
    QVERIFY(QString::fromStdString(dialogs.texts("error").front()).contains(QStringLiteral("Admini/siec.dat")));
    QVERIFY(!menusEnabled(window));
    QCOMPARE(window.list()->model()->rowCount(), 0);
    // Nothing was created in place of the missing folder's files.
    QCOMPARE(QDir(QString::fromStdString(inst.path("DANE"))).entryList(QDir::Files).size(), 0);
    // The program still answers: the exit question works.
    dialogs.answers = {false};
    window.close();
    QCOMPARE(dialogs.texts("ask").size(), std::size_t(1));
}

QTEST_MAIN(TestMainFrame)
#include "tst_main_frame.moc"
