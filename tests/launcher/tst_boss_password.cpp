/*
 * Tests BossPassword against a fresh temporary data folder in each case. The password is set
 * through one object and then often checked through another, so each check reads what was stored
 * on disk rather than what one object remembers. The cases cover exact matching, the form the
 * stored text takes, refusing an empty password, changing the password only with the current one,
 * and how damaged or missing files are handled.
 */
#include "common/files.h"
#include "launcher/boss_password.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

class TestBossPassword : public QObject {
    Q_OBJECT
private slots:
    void checksOnlyTheStoredPassword_data();
    void checksOnlyTheStoredPassword();
    void fileHoldsAHashNotThePassword();
    void emptyPasswordIsNeverSet();
    void changeNeedsTheCurrentPassword();
    void damagedOrMissingFileIsReported_data();
    void damagedOrMissingFileIsReported();

private:
    // Creates the Admini subfolder, where the password file is expected to live (see
    // fileHoldsAHashNotThePassword), and returns the temporary folder itself as the data folder.
    static std::string dataFolder(const QTemporaryDir &dir)
    {
        QDir(dir.path()).mkpath(QStringLiteral("Admini"));
        return dir.path().toStdString();
    }
};

void TestBossPassword::checksOnlyTheStoredPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    // Only this row matches; the other rows differ by letter case, by missing diacritics, by a
    // cut, or by one trailing blank.
    QTest::newRow("right") << QStringLiteral("Zażółć gęślą 7") << true;
    QTest::newRow("another") << QStringLiteral("zazolc gesla 7") << false;
    QTest::newRow("other case") << QStringLiteral("zażółć gęślą 7") << false;
    QTest::newRow("a prefix") << QStringLiteral("Zażółć") << false;
    QTest::newRow("with a blank added") << QStringLiteral("Zażółć gęślą 7 ") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestBossPassword::checksOnlyTheStoredPassword()
{
    QFETCH(QString, typed);
    QFETCH(bool, right);
    QTemporaryDir dir;
    BossPassword password(dataFolder(dir));
    QVERIFY(!password.isSet());
    password.set("Zażółć gęślą 7");
    QVERIFY(password.isSet());
    // A second BossPassword built on the same folder does the check, so the answer has to come
    // from the file the first object wrote.
    QCOMPARE(BossPassword(dir.path().toStdString()).check(typed.toStdString()), right);
}

void TestBossPassword::fileHoldsAHashNotThePassword()
{
    QTemporaryDir dir;
    BossPassword password(dataFolder(dir));
    password.set("tajne-haslo-szefa");
    QCOMPARE(password.path(), dir.path().toStdString() + "/Admini/haslo_szefa.dat");
    const std::string stored = readWholeFile(password.path());
    // rfind with start position 0 can only match at the very beginning, so this asserts the stored
    // text starts with the argon2id prefix.
    QVERIFY(stored.rfind("$argon2id$", 0) == 0);
    QVERIFY(stored.find("tajne") == std::string::npos);
    QVERIFY(stored.find("szefa") == std::string::npos);
    // Salted: the same password stored again gives another text.
    password.set("tajne-haslo-szefa");
    // The same password stored a second time gives a different text, yet it still checks true
    // below.
    QVERIFY(readWholeFile(password.path()) != stored);
    QVERIFY(password.check("tajne-haslo-szefa"));
}

void TestBossPassword::emptyPasswordIsNeverSet()
{
    QTemporaryDir dir;
    BossPassword password(dataFolder(dir));
    QVERIFY_THROWS_EXCEPTION(PasswordError, password.set(""));
    QVERIFY(!password.isSet());
    password.set("pierwsze");
    // An empty new password must throw even when the current password is right, and the old
    // password must stay valid.
    QVERIFY_THROWS_EXCEPTION(PasswordError, password.change("pierwsze", ""));
    QVERIFY(password.check("pierwsze"));
}

void TestBossPassword::changeNeedsTheCurrentPassword()
{
    QTemporaryDir dir;
    BossPassword password(dataFolder(dir));
    password.set("pierwsze");
    const std::string before = readWholeFile(password.path());
    QVERIFY(!password.change("zgadywane", "drugie"));
    // A refused change must leave the file byte for byte as it was.
    QCOMPARE(readWholeFile(password.path()), before);
    QVERIFY(password.change("pierwsze", "drugie"));
    QVERIFY(password.check("drugie"));
    QVERIFY(!password.check("pierwsze"));
}

void TestBossPassword::damagedOrMissingFileIsReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not set") << QByteArray();
    QTest::newRow("the password in the clear") << QByteArray("haslo\n");
    QTest::newRow("cut short") << QByteArray("$argon2id$v=19$m=65536");
    // 10 prefix bytes plus 200 letters give 210 bytes, which is a well-formed start followed by an
    // overlong body.
    QTest::newRow("too long") << QByteArray("$argon2id$") + QByteArray(200, 'a');
}

void TestBossPassword::damagedOrMissingFileIsReported()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    BossPassword password(dataFolder(dir));
    if (!content.isEmpty())
        writeFileAtomically(password.path(), content.toStdString());
    // Only the "cut short" row starts with this text. check returns false for it, while the
    // clear-text, overlong and missing cases must throw PasswordError.
    if (content.startsWith("$argon2id$v=19$m=65536")) {
        QVERIFY(!password.check("haslo")); // the library refuses a hash it cannot read
        return;
    }
    QVERIFY_THROWS_EXCEPTION(PasswordError, password.check("haslo"));
}

QTEST_APPLESS_MAIN(TestBossPassword)
#include "tst_boss_password.moc"
