// Each program started as a user starts it, in an empty installation (the
// folders and nothing else): the files it creates are compared byte for byte
// with what the installation's file catalogue says.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

using Files = std::map<QString, QByteArray>;

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

QByteArray textField(int capacity, const QByteArray &text)
{
    // A field is a length byte, the text, then zeros up to capacity, which makes capacity + 1
    // bytes. For example, textField(15, "nieznana") is 1 + 8 + 7 = 16 bytes. The text is expected
    // to be no longer than capacity.
    QByteArray f(1, char(text.size()));
    f += text;
    f += zeros(capacity - int(text.size()));
    return f;
}

QByteArray int32(int v)
{
    // Little-endian 32-bit value: int32(2) gives the bytes 02 00 00 00.
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

QByteArray mainRecord(int size)
{
    // A record of size bytes beginning with the field "1" (11 bytes: 0x01, '1', nine zeros) and
    // zero after it. left() cuts the appended zeros back to size.
    return (textField(10, "1") + zeros(size)).left(size);
}

QByteArray categoryNames()
{
    QByteArray b;
    // 40 fields of 16 bytes make 640 bytes.
    for (int i = 0; i < 40; ++i)
        b += textField(15, "nieznana");
    return b;
}

QByteArray networkConfig(const QByteArray &startDirectory)
{
    // One byte 1, then the start directory cut to 200 bytes in a 201-byte field, then an empty
    // 201-byte field, which makes 403 bytes. The expected content therefore depends on the
    // temporary installation's path.
    return QByteArray(1, '\1') + textField(200, startDirectory.left(200)) + textField(200, "");
}

Files commonFiles(const QByteArray &dir)
{
    // KOSZ/w_uzyciu.dat: the empty file whose lock tells a restore that a program works here.
    return {{"Admini/siec.dat", networkConfig(dir)}, {"Admini/firma.dat", zeros(306)}, {"KOSZ/w_uzyciu.dat", {}}};
}

Files expectedInvoicing(const QByteArray &dir)
{
    Files f = commonFiles(dir);
    QByteArray invoice = mainRecord(5773);
    invoice[53] = 1;
    f["Admini/dokument.dat"] = QByteArray(1, '\1');
    f["Admini/kontrola.dat"] = QByteArray(1, '\1');
    f["Admini/ustalenia_1.dat"] = zeros(580);
    // 147 zeros, the 21-byte field "przelew", then 412 zeros make the 580 bytes.
    f["Admini/platnosc.dat"] = zeros(147) + textField(20, "przelew") + zeros(580 - 147 - 21);
    f["DANE/produkty.dat"] = zeros(205);
    f["Admini/id_fa.dat"] = int32(2);
    f["Admini/kategorie_fa.dat"] = categoryNames();
    f["DANE/spis_fa.dat"] = invoice;
    // The same record is expected in both files, so it is built once.
    f["DANE/sp_fa.dat"] = invoice;
    f["KOSZ/1.f"] = int32(1);
    return f;
}

Files expectedContacts(const QByteArray &dir, const QString &suffix, const QString &lockExtension)
{
    Files f = commonFiles(dir);
    // suffix names the files and lockExtension the KOSZ file holding int32(1): "kl" and "k" for
    // clients, "pr" and "p" for producers.
    f["Admini/id_" + suffix + ".dat"] = int32(2);
    f["Admini/kategorie_" + suffix + ".dat"] = categoryNames();
    f["DANE/spis_" + suffix + ".dat"] = mainRecord(1678);
    f["DANE/sp_" + suffix + ".dat"] = mainRecord(1678);
    f["KOSZ/1." + lockExtension] = int32(1);
    QByteArray envelope = zeros(324);
    for (const QByteArray &size : {"50", "100", "150", "200"})
        envelope += textField(5, size);
    for (const QByteArray &size : {"50", "100", "150", "200"})
        envelope += textField(5, size);
    // Eight 6-byte size fields after 324 zeros, then three more fields, make 324 + 48 + 6 + 51 +
    // 51 = 480 bytes.
    envelope += textField(5, "5") + textField(50, "5") + textField(50, "5");
    f["Admini/dane_kop_1.dat"] = envelope;
    f["Admini/dane_kop_log_1.dat"] = zeros(243);
    f["Admini/dane_kop_for.dat"] = zeros(21);
    f["Admini/dane_kop_ori_1.dat"] = zeros(3);
    return f;
}

Files expectedStock(const QByteArray &dir)
{
    Files f = commonFiles(dir);
    f["DANE/produkty.dat"] = zeros(205);
    for (const char *kind : {"pz", "wz", "pw", "rw"})
        f[QStringLiteral("DANE/%1.dat").arg(QLatin1String(kind))] = textField(10, "1") + zeros(21);
    f["Admini/druk_mag.dat"] =
        QByteArray("\1\1") + textField(80, "Spis z natury") + textField(5, "35");
    f["Admini/dowolna.dat"] = categoryNames();
    return f;
}

Files filesUnder(const QString &root)
{
    Files found;
    // Hidden files count too, and empty folders add no entry. Keys are paths relative to root, and
    // std::map keeps them sorted, so the name lists built later compare in a fixed order.
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        found[QDir(root).relativeFilePath(path)] = file.readAll();
    }
    return found;
}

} // namespace

class TestFreshStart : public QObject {
    Q_OBJECT
private slots:
    void createsExactlyTheCatalogueFiles_data();
    void createsExactlyTheCatalogueFiles();
};

void TestFreshStart::createsExactlyTheCatalogueFiles_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("invoicing") << "invoicing/invoicing";
    QTest::newRow("producers") << "contacts/producers";
    QTest::newRow("clients") << "contacts/clients";
    QTest::newRow("stock") << "stock/stock";
}

void TestFreshStart::createsExactlyTheCatalogueFiles()
{
    QFETCH(QString, program);
    QTemporaryDir installation;
    // Only the folders are made; every file must come from the program itself.
    for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI", "DOKUMENTY",
                               "REZERWACJA", "Koperty", "FONT", "Szablony", "Stopki"})
        QVERIFY(QDir(installation.path()).mkpath(QLatin1String(folder)));
    const QByteArray dir = installation.path().toUtf8();

    Files expected;
    // The row's path is matched by its last part, and anything that is not invoicing, producers or
    // clients is taken as stock.
    if (program.endsWith(QLatin1String("invoicing")))
        expected = expectedInvoicing(dir);
    else if (program.endsWith(QLatin1String("producers")))
        expected = expectedContacts(dir, QStringLiteral("pr"), QStringLiteral("p"));
    else if (program.endsWith(QLatin1String("clients")))
        expected = expectedContacts(dir, QStringLiteral("kl"), QStringLiteral("k"));
    else
        expected = expectedStock(dir);

    QProcess process;
    process.setWorkingDirectory(installation.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BUILD_DIR "/src/") + program, {});
    QVERIFY(process.waitForStarted());

    // The program is up once it has created everything it creates at start.
    QElapsedTimer clock;
    clock.start();
    // Polls every 100 ms until as many files exist as expected, or for 20 seconds at most. The
    // extra 500 ms lets writes still under way finish, and the state check then shows the program
    // had not stopped by itself.
    while (filesUnder(installation.path()).size() < expected.size() && clock.elapsed() < 20000)
        QTest::qWait(100);
    QTest::qWait(500);
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished();

    const Files found = filesUnder(installation.path());
    QStringList names, expectedNames;
    for (const auto &[name, bytes] : found)
        names << name;
    for (const auto &[name, bytes] : expected)
        expectedNames << name;
    // Names are compared first, so found.at() below finds every expected name.
    QCOMPARE(names, expectedNames);
    for (const auto &[name, bytes] : expected) {
        // A mismatch reports the file and both contents in hex.
        if (found.at(name) != bytes)
            QFAIL(qPrintable(name + QStringLiteral(" differs: ") + found.at(name).toHex() +
                             QStringLiteral(" instead of ") + bytes.toHex()));
    }
}

// The test itself needs no widgets; only the started program draws, offscreen.
QTEST_GUILESS_MAIN(TestFreshStart)
#include "tst_fresh_start.moc"
