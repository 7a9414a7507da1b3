/*
 * Checks conversion between Windows-1250 bytes and UTF-8: a lossless round trip for every byte,
 * agreement with the system iconv for the defined bytes, '?' for characters the code page lacks,
 * and the list of such characters that can be reported before storing.
 */
#include "common/codepage.h"

#include <algorithm>

#include <QProcess>
#include <QStringList>
#include <QTest>

using namespace office;

class TestCodepage : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void definedBytesAgreeWithIconv();
    void unmappableCharactersBecomeQuestionMarks();
    void charactersTheFilesCannotHold_data();
    void charactersTheFilesCannotHold();
};

void TestCodepage::everyByteRoundTrips()
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Every byte value, including the controls and the undefined ones, must come back unchanged
    // after a trip through UTF-8.
    QCOMPARE(utf8ToCp1250(cp1250ToUtf8(all)), all);
}

// glibc's converter is an independent reading of the code page; it leaves the
// five undefined bytes unconverted, which map to the C1 controls here.
void TestCodepage::definedBytesAgreeWithIconv()
{
    const QList<int> undefined = {0x81, 0x83, 0x88, 0x90, 0x98};
    for (int b = 0x80; b < 256; ++b) {
        if (undefined.contains(b)) {
            QCOMPARE(uint(cp1250ToUnicode(static_cast<unsigned char>(b))), uint(b));
            continue;
        }
        // Running one iconv process per byte ties each output to a single input byte, and the test
        // needs iconv on the PATH.
        QProcess iconv;
        iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("WINDOWS-1250"),
                                              QStringLiteral("-t"), QStringLiteral("UTF-8")});
        QVERIFY(iconv.waitForStarted());
        const char byte = static_cast<char>(b);
        iconv.write(&byte, 1);
        iconv.closeWriteChannel();
        QVERIFY(iconv.waitForFinished());
        const QByteArray expected = iconv.readAllStandardOutput();
        QCOMPARE(QByteArray::fromStdString(cp1250ToUtf8(std::string(1, byte))), expected);
    }
}

void TestCodepage::unmappableCharactersBecomeQuestionMarks()
{
    QCOMPARE(utf8ToCp1250("Zażółć gęślą jaźń"), std::string("Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1"));
    QCOMPARE(utf8ToCp1250("日本"), std::string("??"));
    // A byte that is not valid UTF-8 is replaced like an unmappable character, so 0xFF between two
    // letters gives "a?b".
    QCOMPARE(utf8ToCp1250(std::string("a\xff" "b")), std::string("a?b"));
}

void TestCodepage::charactersTheFilesCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("Polish letters, euro, quotes") << "Zażółć „Gęślą” — 5 €" << QStringList{};
    // Repeated characters are reported once, in order of first appearance, while the euro sign and
    // the typographic quotes exist in Windows-1250 and are not reported.
    QTest::newRow("each once, in order") << "Søren ø Ж € 😀 Ж" << QStringList{"ø", "Ж", "😀"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestCodepage::charactersTheFilesCannotHold()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QStringList got;
    for (const auto &c : charactersNotInCp1250(text.toStdString()))
        got << QString::fromStdString(c);
    QCOMPARE(got, found);
    // Exactly those become '?' when stored.
    const std::string stored = utf8ToCp1250(text.toStdString());
    // The expected count of '?' is those already in the text plus one for each occurrence of a
    // reported character; the emoji, though two UTF-16 units, must become a single '?', and Ж
    // appearing twice gives two.
    int expected = int(text.count(QLatin1Char('?')));
    for (const QString &c : found)
        expected += int(text.count(c));
    QCOMPARE(int(std::count(stored.begin(), stored.end(), '?')), expected);
}

QTEST_APPLESS_MAIN(TestCodepage)
#include "tst_codepage.moc"
