#include "contacts/companions.h"
#include "contacts/contact_record.h"
#include "platform/qt_launcher.h"
#include "support/contact_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;
using namespace office::contact;
using office::testing::contactRecord;

namespace {

using Arguments = std::vector<std::string>;

// A stand-in for a companion program: it writes each argument it got, ended
// by a NUL byte, into the file named by COMPANION_LOG.
void writeStandIn(const QString &path)
{
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Writing into a ".part" file and then renaming it means the log appears only when complete.
    // The test waits for it to exist and then reads it whole.
    script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$COMPANION_LOG.part\"\n"
                 "mv \"$COMPANION_LOG.part\" \"$COMPANION_LOG\"\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

Arguments received(const QString &log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Arguments arguments;
    // Each argument ends with a NUL, so splitting leaves one empty piece after the last one. A log
    // of "a\0\0" splits into "a", "" and "", and the pop below leaves "a" and the empty argument.
    for (const QByteArray &part : file.readAll().split('\0'))
        arguments.push_back(part.toStdString());
    arguments.pop_back(); // after the last NUL
    return arguments;
}

} // namespace

// The declarations let QFETCH carry Companion values and argument lists as test-data columns.
Q_DECLARE_METATYPE(Companion)
Q_DECLARE_METATYPE(Arguments)

class TestCompanions : public QObject {
    Q_OBJECT
private slots:
    void standInReceivesEachArgumentWhole_data();
    void standInReceivesEachArgumentWhole();
    void onlyForTheStoredRecordOnTheCard_data();
    void onlyForTheStoredRecordOnTheCard();
    void mail();
};

void TestCompanions::standInReceivesEachArgumentWhole_data()
{
    QTest::addColumn<Companion>("companion");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<Arguments>("expected");
    // Each expected firm text ends with a space after the name. The record's quotes reach the
    // program unchanged.
    QTest::newRow("comments, quote in the name")
        << Companion::Comments << ".dos" << Arguments{"42.dos", "Komentarze dla: Firma \"Orzeł\" S.A. "};
    QTest::newRow("documents")
        << Companion::Documents << ".kli" << Arguments{"42.kli", "Rejestr dokumentów dla: Firma \"Orzeł\" S.A. "};
    // An empty second name is an argument of its own, empty.
    QTest::newRow("tasks") << Companion::Tasks << ".kli"
                           << Arguments{"42.kli", "Firma \"Orzeł\" S.A. ", "", "C:\\Temp $HOME `id` ul. Zł\\ota 1"};
    // The pattern goes to the reader as it is, never expanded by a shell.
    QTest::newRow("reader") << Companion::TaskReader << ".kli" << Arguments{"*.kli"};
}

void TestCompanions::standInReceivesEachArgumentWhole()
{
    QFETCH(Companion, companion);
    QFETCH(QString, suffix);
    QFETCH(Arguments, expected);
    QTemporaryDir bin;
    const QString log = bin.filePath(QStringLiteral("arguments"));
    // The companions are found under their own name or without its ".exe".
    for (const char *name : {"notebook", "docbook.exe", "taskbook", "taskreader.exe"})
        writeStandIn(bin.filePath(QLatin1String(name)));
    // a.kli in the working directory means a shell would expand "*.kli" to that file. Getting
    // "*.kli" back therefore proves no shell ran.
    QFile::copy(bin.filePath(QStringLiteral("notebook")), bin.filePath(QStringLiteral("a.kli")));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    qputenv("COMPANION_LOG", log.toUtf8());
    const QString before = QDir::currentPath();
    QDir::setCurrent(bin.path()); // where "*.kli" would match a file

    const Record buffer = contactRecord("42", {{nazwa1, "Firma \"Orzeł\" S.A."},
                                               {nazwa2, ""},
                                               {miejscowosc, "C:\\Temp $HOME `id`"},
                                               {adres, "ul. Zł\\ota 1"}});
    // The record has identifier 42, which gives "42" plus the suffix as the first argument of the
    // firm companions.
    const Command command = companionCommand(companion, buffer, suffix.toStdString());
    QtLauncher launcher;
    QVERIFY(launcher.start(command.program, command.arguments));
    QTRY_VERIFY(QFile::exists(log));
    QCOMPARE(received(log), expected);
    QDir::setCurrent(before);
    qputenv("PATH", path);
}

void TestCompanions::onlyForTheStoredRecordOnTheCard_data()
{
    QTest::addColumn<QString>("bufferId");
    QTest::addColumn<QString>("cardId");
    QTest::addColumn<QString>("openedId");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("stored record") << "42" << "42" << "42" << false << "";
    // While a new record is being added, the card has no identifier yet, so the notice for new
    // records is given.
    QTest::newRow("a new record being entered") << "42" << "" << "42" << true << kCompanionNewRecordNotice;
    // A refused lock leaves the buffer zeroed and nothing opened.
    QTest::newRow("after a refused lock") << "" << "" << "" << false << kCompanionNoRecordNotice;
    // "Wstaw wpis": another firm in the buffer, the card keeps its identifier.
    QTest::newRow("another firm inserted") << "7" << "42" << "42" << false << kCompanionNoRecordNotice;
    // A refusal is expected even though buffer, card and opened record agree, since only an
    // identifier of digits passes.
    QTest::newRow("identifier not digits") << "4 2" << "4 2" << "4 2" << false << kCompanionNoRecordNotice;
    QTest::newRow("identifier with a path") << "../x" << "../x" << "../x" << false << kCompanionNoRecordNotice;
    QTest::newRow("opened another record") << "42" << "42" << "41" << false << kCompanionNoRecordNotice;
}

void TestCompanions::onlyForTheStoredRecordOnTheCard()
{
    QFETCH(QString, bufferId);
    QFETCH(QString, cardId);
    QFETCH(QString, openedId);
    QFETCH(bool, adding);
    QFETCH(QString, refusal);
    const Record buffer = contactRecord(bufferId.toStdString());
    const CardState state{cardId.toStdString(), openedId.toStdString(), adding};
    // The three companions that name a firm share one rule, so each must give the same refusal, or
    // none.
    for (Companion c : {Companion::Comments, Companion::Documents, Companion::Tasks}) {
        const auto refused = companionRefusal(c, buffer, state);
        QCOMPARE(QString::fromStdString(refused.value_or("")), refusal);
    }
    // The reader names no firm.
    QVERIFY(!companionRefusal(Companion::TaskReader, buffer, state));
}

void TestCompanions::mail()
{
    // An empty address gives no command.
    QVERIFY(!mailCommand(""));
    // An address containing a space is still passed as one argument.
    QCOMPARE(*mailCommand("jan kowalski@firma.pl"), (Command{"mailer.exe", {"jan kowalski@firma.pl"}}));
    // The command line holds at most 200 characters: "mailer.exe " and 189 of the address.
    std::string address, kept;
    for (int i = 0; i < 100; ++i)
        address += "ą";
    kept = address + std::string(89, 'b');
    address += std::string(100, 'b');
    QCOMPARE(mailCommand(address)->arguments, std::vector<std::string>{kept});
}

QTEST_MAIN(TestCompanions)
#include "tst_companions.moc"
