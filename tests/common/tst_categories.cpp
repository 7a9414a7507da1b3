/*
 * Checks the file of category and group names: loading creates a missing file with defaults,
 * saving writes a fixed 640-byte layout, and a short file or unreachable path raises IoError. As
 * the tests read it, the layout is 40 slots of 16 bytes, with the 20 categories at offsets 0 to
 * 304 and the 20 groups at 320 to 624. Each slot is a length byte followed by at most 15
 * Windows-1250 bytes. Names are saved through saveCategoryNames and read back both through
 * loadCategoryNames and as raw bytes, so the layout and the parser are checked against each other.
 */
#include "common/categories.h"
#include "common/files.h"
#include "common/io_error.h"

#include <QTemporaryDir>
#include <QTest>

using namespace office;

namespace {

// The stored bytes of one name: the length byte and the Windows-1250 characters.
QByteArray storedName(const std::string &content, std::size_t offset)
{
    // The length byte is read as unsigned so that a value above 127 is not taken as negative, and
    // substr stops at the end of the content if the length runs past it.
    const auto length = std::size_t(std::uint8_t(content.at(offset)));
    return QByteArray::fromStdString(content.substr(offset + 1, length));
}

} // namespace

class TestCategories : public QObject {
    Q_OBJECT
private slots:
    void freshFileHoldsFortyUnknownNames();
    void existingFileIsReadAsItIs();
    void namesAreStoredAtTheirOffsets_data();
    void namesAreStoredAtTheirOffsets();
    void damagedOrUnreachableFileIsAnError_data();
    void damagedOrUnreachableFileIsAnError();
};

void TestCategories::freshFileHoldsFortyUnknownNames()
{
    QTemporaryDir dir;
    const std::string path = joinPath(dir.path().toStdString(), "kategorie_kl.dat");
    const CategoryNames names = loadCategoryNames(path);
    // Loading a path where no file exists creates the file, so all 20 categories and all 20 groups
    // come back as the default name, and every one of the 40 written slots holds it.
    for (std::size_t i = 0; i < 20; ++i) {
        QCOMPARE(names.categories[i], std::string("nieznana"));
        QCOMPARE(names.groups[i], std::string("nieznana"));
    }
    const std::string content = readWholeFile(path);
    QCOMPARE(content.size(), std::size_t(640));
    for (std::size_t offset = 0; offset < 640; offset += 16)
        QCOMPARE(storedName(content, offset), QByteArray("nieznana"));
}

void TestCategories::existingFileIsReadAsItIs()
{
    QTemporaryDir dir;
    const std::string path = joinPath(dir.path().toStdString(), "kategorie_3.dat");
    CategoryNames names = CategoryNames::defaults();
    names.categories[0] = "Hurtownie";
    names.groups[18] = "Stali";
    saveCategoryNames(path, names);
    const std::string before = readWholeFile(path);
    const CategoryNames read = loadCategoryNames(path);
    QCOMPARE(read.categories[0], std::string("Hurtownie"));
    QCOMPARE(read.groups[18], std::string("Stali"));
    // Loading an existing file must not rewrite it, so its bytes are compared before and after the
    // load.
    QCOMPARE(readWholeFile(path), before);
}

void TestCategories::namesAreStoredAtTheirOffsets_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<int>("number"); // 1..20
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("offset");

    // Offsets are (number - 1) * 16 for categories and 320 + (number - 1) * 16 for groups, so
    // category 3 gives 32, category 20 gives 304, group 1 gives 320 and group 20 gives 624.
    QTest::newRow("16 characters cut to 15")
        << false << 3 << QStringLiteral("Dostawcy krajowi") << QStringLiteral("Dostawcy krajow") << 32;
    QTest::newRow("polish letters are one byte each")
        << false << 20 << QStringLiteral("Źródła żółtej gęśli") << QStringLiteral("Źródła żółtej g") << 304;
    QTest::newRow("empty name stays empty") << true << 1 << QString() << QString() << 320;
    QTest::newRow("group 20 is stored") << true << 20 << QStringLiteral("Ukryta") << QStringLiteral("Ukryta")
                                        << 624;
}

void TestCategories::namesAreStoredAtTheirOffsets()
{
    QFETCH(bool, group);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, kept);
    QFETCH(int, offset);

    QTemporaryDir dir;
    const std::string path = joinPath(dir.path().toStdString(), "kategorie_pr.dat");
    CategoryNames names = CategoryNames::defaults();
    (group ? names.groups : names.categories)[std::size_t(number - 1)] = name.toStdString();
    saveCategoryNames(path, names);

    const std::string content = readWholeFile(path);
    QCOMPARE(content.size(), std::size_t(640));
    // The length byte can equal the QString size because each kept character, Polish letters
    // included, is one UTF-16 unit and one stored byte; the two cut names give 15.
    QCOMPARE(int(std::uint8_t(content[std::size_t(offset)])), kept.size());
    const CategoryNames read = loadCategoryNames(path);
    QCOMPARE(QString::fromStdString((group ? read.groups : read.categories)[std::size_t(number - 1)]), kept);
    // The neighbours keep their names.
    const std::size_t other = number == 1 ? 1 : 0;
    QCOMPARE((group ? read.groups : read.categories)[other], std::string("nieznana"));
    QCOMPARE((group ? read.categories : read.groups)[std::size_t(number - 1)], std::string("nieznana"));
}

void TestCategories::damagedOrUnreachableFileIsAnError_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("bytes"); // -1: no file written

    QTest::newRow("file shorter than a record") << QStringLiteral("kategorie_fa.dat") << 100;
    QTest::newRow("folder missing") << QStringLiteral("Admini/kategorie_fa.dat") << -1;
}

void TestCategories::damagedOrUnreachableFileIsAnError()
{
    QFETCH(QString, relative);
    QFETCH(int, bytes);
    QTemporaryDir dir;
    const std::string path = joinPath(dir.path().toStdString(), relative.toStdString());
    if (bytes >= 0)
        writeFileAtomically(path, std::string(std::size_t(bytes), 'x'));
    QVERIFY_THROWS_EXCEPTION(IoError, loadCategoryNames(path));
    // A file too short to hold all the slots is left as it was rather than replaced by defaults;
    // where the folder is missing, the file cannot be created, so loading fails as well.
    if (bytes >= 0)
        QCOMPARE(readWholeFile(path), std::string(std::size_t(bytes), 'x'));
}

QTEST_APPLESS_MAIN(TestCategories)
#include "tst_categories.moc"
