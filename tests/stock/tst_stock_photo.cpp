// The photo link of an item: its bytes, and the pictures it may not name.
#include "common/files.h"
#include "stock/stock_photo.h"
#include "support/contact_fixture.h"

#include <QFile>
#include <QtTest>

using namespace office;
using namespace office::stock;
using namespace office::testing;

class TestStockPhoto : public QObject {
    Q_OBJECT
private slots:
    void linkBytes();
    void picturesThatCannotBeLinked_data();
    void picturesThatCannotBeLinked();
};

// One record of 251 bytes: the length, the path in Windows-1250, zeros after it.
void TestStockPhoto::linkBytes()
{
    DataDirectoryFixture data;
    const std::string link = *photoLinkPath(data.path(), 2, "31");
    QCOMPARE(link, data.path("DANE/opis_2_31.fot"));
    QVERIFY(!photoLinkPath(data.path(), 2, "../x"));

    attachPhoto(link, "/home/ala/zdjęcia/łódź.jpg");
    std::string expected(251, '\0');
    const std::string path = "/home/ala/zdj\xEA" "cia/\xB3\xF3" "d\x9F.jpg";
    expected[0] = char(path.size());
    expected.replace(1, path.size(), path);
    QCOMPARE(readWholeFile(link), expected);

    // A picture that is gone shows no photo; detaching leaves the picture alone.
    QVERIFY(!itemPhoto(data.path(), 2, "31"));
    const std::string picture = data.path("OBRAZKI/zawias.jpg");
    writeFileAtomically(picture, "jpg");
    attachPhoto(link, picture);
    QCOMPARE(itemPhoto(data.path(), 2, "31").value_or(""), picture);
    detachPhoto(link);
    QVERIFY(!fileExists(link));
    QVERIFY(fileExists(picture));

    // 250 characters fit the link; one more would be cut to another file's name.
    const std::string fits = "/" + std::string(249, 'a');
    QVERIFY(photoRefusal(fits).find("Nie można odczytać") != std::string::npos);
    QVERIFY(photoRefusal(fits + "b").find("nie można zapamiętać") != std::string::npos);
}

void TestStockPhoto::picturesThatCannotBeLinked_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("ordinary") << "zawias.jpg" << qint64(1000) << "";
    QTest::newRow("Polish letters") << "żółw ćma.jpg" << qint64(1000) << "";
    QTest::newRow("not Windows-1250") << "写真.jpg" << qint64(1000) << "nie można zapamiętać";
    QTest::newRow("missing") << "" << qint64(-1) << "Nie można odczytać";
    QTest::newRow("at the size limit") << "duze.jpg" << qint64(kMaxPhotoFileSize) << "";
    QTest::newRow("over the size limit") << "za_duze.jpg" << qint64(kMaxPhotoFileSize + 1) << "za duże";
}

void TestStockPhoto::picturesThatCannotBeLinked()
{
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(QString, refusal);
    DataDirectoryFixture data;
    const std::string path = data.path(name.isEmpty() ? "brak.jpg" : name.toStdString());
    if (size >= 0) {
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size)); // sparse: no disk taken
    }
    const QString found = QString::fromStdString(photoRefusal(path));
    if (refusal.isEmpty())
        QCOMPARE(found, QString());
    else
        QVERIFY2(found.contains(refusal), qPrintable(found));
}

QTEST_GUILESS_MAIN(TestStockPhoto)
#include "tst_stock_photo.moc"
