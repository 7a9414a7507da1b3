/*
 * Tests the font settings file and the current font values: the record's byte layout, reading it
 * into CurrentFonts, choosing a font through a dialog callback that may store a new file, where
 * the file lies relative to the working directory, and the font a printout falls back to. Each
 * test builds its own temporary folder through FontFolder, so no file is shared between tests.
 * compareCurrent checks the stored font and the print face and size together, because reading or
 * choosing is expected to set all three at once.
 */
#include "common/files.h"
#include "common/fonts.h"
#include "common/io_error.h"
#include "common/printout.h"
#include "common/recording_canvas.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace office;

// Lets QFETCH and the data columns of choosing carry FontSetting values.
Q_DECLARE_METATYPE(office::FontSetting)

namespace {

// A temporary folder that holds a FONT subfolder by default; passing false leaves it out, so tests
// can see how reading and choosing behave when that folder is missing.
struct FontFolder {
    QTemporaryDir dir;
    explicit FontFolder(bool withFont = true)
    {
        if (withFont)
            QDir(dir.path()).mkpath(QStringLiteral("FONT"));
    }
    std::string path(const char *name = "fonty_kl_2007.dat") const
    {
        return fontFilePath(dir.path().toStdString(), name);
    }
};

FontSetting courier()
{
    return {0x000080, "Courier New", 10, FontSetting::Italic};
}

// Values unlike any font the tests write, so a test can tell whether a call changed them.
CurrentFonts someCurrentValues()
{
    CurrentFonts current;
    current.set({0x00FF00, "Arial", 8, FontSetting::Bold});
    return current;
}

void compareCurrent(const CurrentFonts &current, const FontSetting &expected)
{
    QCOMPARE(current.font, expected);
    QCOMPARE(current.printFace, expected.face);
    QCOMPARE(current.printSize, expected.size);
}

} // namespace

class TestFonts : public QObject {
    Q_OBJECT
private slots:
    void recordLayout();
    void readingTakesTheFileIntoAllCurrentValues();
    void readingWithoutAFileChangesNothing();
    void choosing_data();
    void choosing();
    void choosingWithoutFontFolderIsAnErrorAndChangesNothing();
    void fontFilesFollowTheCurrentDirectory();
    void printoutsFallBackToAReadableFont_data();
    void printoutsFallBackToAReadableFont();
};

void TestFonts::recordLayout()
{
    FontFolder folder;
    writeFontFile(folder.path(), {0x00123456, "Arial", 12, FontSetting::Bold | FontSetting::Underline});
    const std::string bytes = readWholeFile(folder.path());
    // The record is 76 bytes: the colour at offset 0 with its low byte first, a length byte and
    // the face from offset 4, the size as four bytes from offset 68, and the style bits at offset
    // 72.
    QCOMPARE(bytes.size(), std::size_t(76));
    QCOMPARE(QByteArray::fromStdString(bytes.substr(0, 4)), QByteArray("\x56\x34\x12\x00", 4));
    QCOMPARE(QByteArray::fromStdString(bytes.substr(4, 6)), QByteArray("\x05" "Arial"));
    QCOMPARE(QByteArray::fromStdString(bytes.substr(68, 4)), QByteArray("\x0C\x00\x00\x00", 4));
    QCOMPARE(int(bytes[72]), 5);

    // A file written elsewhere: padding and unknown style bits carry no meaning.
    std::string foreign = bytes;
    // Bytes 66 and 75 lie outside the face and the size, so changing them must not change what is
    // read.
    foreign[66] = 'z';
    // 0xF2 in the style byte reads back as Italic alone, so bits outside the known styles are
    // dropped on reading.
    foreign[72] = char(0xF2);
    foreign[75] = 'z';
    // writeFileAtomically is used instead of writeFontFile so the altered bytes reach the file as
    // they are.
    writeFileAtomically(folder.path(), foreign);
    const auto read = readFontFile(folder.path());
    QVERIFY(read);
    QCOMPARE(*read, (FontSetting{0x00123456, "Arial", 12, FontSetting::Italic}));
}

void TestFonts::readingTakesTheFileIntoAllCurrentValues()
{
    FontFolder folder;
    writeFontFile(folder.path(), courier());
    CurrentFonts current = someCurrentValues();
    CzytajFonty(folder.path(), current);
    compareCurrent(current, courier());
}

void TestFonts::readingWithoutAFileChangesNothing()
{
    // Runs once with an empty FONT folder and once without it; in both cases there is no file, and
    // CzytajFonty must leave the current values unchanged.
    for (bool withFontFolder : {true, false}) {
        FontFolder folder(withFontFolder);
        CurrentFonts current = someCurrentValues();
        CzytajFonty(folder.path(), current);
        compareCurrent(current, someCurrentValues().font);
    }
}

void TestFonts::choosing_data()
{
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<FontSetting>("chosen");
    QTest::addColumn<FontSetting>("stored");

    // A 70-character face; the stored record keeps only its first 60 characters, as longFaceCut
    // expects.
    const FontSetting longFace{0xFF0000, std::string(60, 'A') + "BCDEFGHIJK", 14, FontSetting::StrikeOut};
    FontSetting longFaceCut = longFace;
    longFaceCut.face = std::string(60, 'A');

    QTest::newRow("first choice writes the file") << false << true << courier() << courier();
    QTest::newRow("choice replaces the file") << true << true << longFace << longFaceCut;
    // On cancel the chosen and stored columns are not used, so default values fill them.
    QTest::newRow("cancel without a file") << false << false << FontSetting{} << FontSetting{};
    QTest::newRow("cancel keeps the file") << true << false << FontSetting{} << FontSetting{};
}

void TestFonts::choosing()
{
    QFETCH(bool, fileBefore);
    QFETCH(bool, confirmed);
    QFETCH(FontSetting, chosen);
    QFETCH(FontSetting, stored);

    FontFolder folder;
    const FontSetting earlier{0x008000, "Times New Roman", 11, FontSetting::Bold | FontSetting::Italic};
    if (fileBefore)
        writeFontFile(folder.path(), earlier);
    const std::string bytesBefore = fileBefore ? readWholeFile(folder.path()) : std::string();

    CurrentFonts current = someCurrentValues();
    std::optional<FontSetting> preset;
    // The callback stands in for the font dialog: it records the preset it is shown and returns
    // the chosen font, or nothing to cancel.
    const bool result = ZapiszFonty(folder.path(), current, [&](const FontSetting &p) {
        preset = p;
        return confirmed ? std::optional<FontSetting>(chosen) : std::nullopt;
    });

    QCOMPARE(result, confirmed);
    // The dialog is shown on every row, cancel included; its preset is the file's font when a file
    // exists and a default FontSetting otherwise.
    QVERIFY(preset);
    QCOMPARE(*preset, fileBefore ? earlier : FontSetting{});
    if (confirmed) {
        QCOMPARE(readFontFile(folder.path()).value_or(FontSetting{}), stored);
        compareCurrent(current, stored);
    } else {
        // A cancel neither creates the file nor rewrites it, so the raw bytes are compared, not
        // only the decoded font.
        QCOMPARE(fileExists(folder.path()), fileBefore);
        if (fileBefore)
            QCOMPARE(readWholeFile(folder.path()), bytesBefore);
        compareCurrent(current, someCurrentValues().font);
    }
}

void TestFonts::choosingWithoutFontFolderIsAnErrorAndChangesNothing()
{
    FontFolder folder(false);
    CurrentFonts current = someCurrentValues();
    // Without the FONT folder, storing throws IoError; the current values stay as they were, and
    // the folder is not created along the way.
    QVERIFY_THROWS_EXCEPTION(IoError,
                             ZapiszFonty(folder.path(), current, [](const FontSetting &) { return courier(); }));
    compareCurrent(current, someCurrentValues().font);
    QVERIFY(!folderExists(joinPath(folder.dir.path().toStdString(), "FONT")));
}

void TestFonts::fontFilesFollowTheCurrentDirectory()
{
    QTemporaryDir start;
    QTemporaryDir data;
    // The one-argument fontFilePath resolves against the working directory at the moment of the
    // call, so calls made in two directories must give two paths.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    const std::string atStart = fontFilePath("fonty_fa_2006.dat");
    QVERIFY(QDir::setCurrent(data.path()));
    const std::string later = fontFilePath("fonty_fa_2006.dat");
    // The working directory is restored before comparing, because a failing QCOMPARE returns from
    // the slot and would leave the process in a temporary folder.
    QDir::setCurrent(before);
    QCOMPARE(QString::fromStdString(atStart), QDir(start.path()).canonicalPath() + "/FONT/fonty_fa_2006.dat");
    QCOMPARE(QString::fromStdString(later), QDir(data.path()).canonicalPath() + "/FONT/fonty_fa_2006.dat");
}

void TestFonts::printoutsFallBackToAReadableFont_data()
{
    QTest::addColumn<bool>("fontFile");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("printFace");
    QTest::addColumn<int>("printSize");
    QTest::addColumn<bool>("notice");

    // No file, an empty face or a size of 0 fall back to Arial and 10 without a notice; a size
    // outside kSmallestPrintSize to kLargestPrintSize also prints at 10 but raises one notice.
    QTest::newRow("fresh installation: no font file") << false << "" << 0 << "Arial" << 10 << false;
    QTest::newRow("chosen font") << true << "Courier New" << 11 << "Courier New" << 11 << false;
    QTest::newRow("no size chosen") << true << "Courier New" << 0 << "Courier New" << 10 << false;
    QTest::newRow("no face chosen") << true << "" << 12 << "Arial" << 12 << false;
    QTest::newRow("smallest usable") << true << "Arial" << kSmallestPrintSize << "Arial" << kSmallestPrintSize
                                     << false;
    QTest::newRow("largest usable") << true << "Arial" << kLargestPrintSize << "Arial" << kLargestPrintSize
                                    << false;
    QTest::newRow("damaged: huge negative") << true << "Arial" << -1770638717 << "Arial" << 10 << true;
    QTest::newRow("negative") << true << "Arial" << -1 << "Arial" << 10 << true;
    QTest::newRow("too small to read") << true << "Arial" << 2 << "Arial" << 10 << true;
    QTest::newRow("larger than a page") << true << "Arial" << 1000 << "Arial" << 10 << true;
}

void TestFonts::printoutsFallBackToAReadableFont()
{
    QFETCH(bool, fontFile);
    QFETCH(QString, face);
    QFETCH(int, size);
    QFETCH(QString, printFace);
    QFETCH(int, printSize);
    QFETCH(bool, notice);
    FontFolder folder;
    if (fontFile)
        writeFontFile(folder.path(kPrintFontFile), {0, face.toStdString(), size, 0});
    auto log = std::make_shared<PrintLog>();
    RecordingCanvas canvas(log);
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    startPrintout(canvas, fonts, folder.path(kPrintFontFile), &dialogs);
    QCOMPARE(fonts.printFace, printFace.toStdString());
    QCOMPARE(fonts.printSize, printSize);
    // The font as stored stays what it is; only the printout's copy falls back.
    QCOMPARE(fonts.font.size, fontFile ? size : 0);
    QCOMPARE(int(dialogs.texts("inform").size()), notice ? 1 : 0);
    // The single inform notice must name the stored size that was rejected.
    if (notice)
        QVERIFY(dialogs.texts("inform").front().find(std::to_string(size)) != std::string::npos);
    QVERIFY(log->started);
}

QTEST_APPLESS_MAIN(TestFonts)
#include "tst_fonts.moc"
