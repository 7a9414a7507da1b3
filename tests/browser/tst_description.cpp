/*
 * Tests DescriptionEditor, which opens and saves a record's free-text description as a file under
 * OPISY, named after a prefix and the record's identifier, and prints it. Fixture builds a
 * temporary data directory with OPISY and FONT folders, points the editor at it for fonts and
 * optionally writes the print font file. ScriptedDialogs records the informs, errors and
 * printouts. Each open fixes the file that the following close writes; after a refused open, close
 * writes nothing. Printing is checked through a PrintLog: page count, text positions and fonts,
 * including the fallback when no print font exists.
 */
#include "browser/description.h"
#include "common/printout.h"
#include "common/files.h"
#include "common/fonts.h"
#include "common/text_file.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;

namespace {

// A data directory with OPISY and a FONT folder holding the print font.
struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    CurrentFonts fonts;
    DescriptionEditor editor{dialogs, fonts};

    // Passing false leaves FONT empty, so printing falls back to the default face and size, as
    // cancelledPrintDialogPrintsNothing checks.
    explicit Fixture(bool withPrintFont = true)
    {
        for (const char *folder : {"OPISY", "FONT"})
            QDir(dir.path()).mkpath(QLatin1String(folder));
        editor.setFontDirectory(path());
        if (withPrintFont)
            writeFontFile(fontFilePath(path(), kPrintFontFile), {0x000080, "Liberation Mono", 10, 0});
    }
    // With no argument the result is the temporary directory itself, passed to the editor as the
    // data directory.
    std::string path(const std::string &relative = "") const { return joinPath(dir.path().toStdString(), relative); }
    QStringList files(const QString &folder = QString()) const
    {
        return QDir(dir.filePath(folder)).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }
};

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
        lines.push_back("wiersz " + std::to_string(i));
    return lines;
}

} // namespace

class TestDescription : public QObject {
    Q_OBJECT
private slots:
    void openingAndClosingWithoutFileCreatesEmptyFile();
    void savedLinesComeBackInCodePage();
    void emptyIdentifierUsesFileNoRecordOwns();
    void unsafeIdentifierTouchesNoFile_data();
    void unsafeIdentifierTouchesNoFile();
    void failedSaveKeepsPanelOpen();
    void printoutPages_data();
    void printoutPages();
    void printoutFontsAndPlaces();
    void cancelledPrintDialogPrintsNothing();
    void headingPerProgram();
};

void TestDescription::openingAndClosingWithoutFileCreatesEmptyFile()
{
    Fixture f;
    // Opening a missing description gives empty lines and creates no file. Only the close creates
    // opis_pr_27.dat: the prefix, an underscore, the identifier and .dat.
    const auto lines = f.editor.open(f.path(), "OPISY/opis_pr", "27");
    QVERIFY(lines);
    QVERIFY(lines->empty());
    QVERIFY(f.files("OPISY").isEmpty());
    QVERIFY(f.editor.close(*lines));
    QCOMPARE(f.files("OPISY"), QStringList{QStringLiteral("opis_pr_27.dat")});
    QCOMPARE(readWholeFile(f.path("OPISY/opis_pr_27.dat")), std::string());
}

void TestDescription::savedLinesComeBackInCodePage()
{
    Fixture f;
    QVERIFY(f.editor.open(f.path(), "OPISY/opis_kl", "5"));
    const std::vector<std::string> lines = {"Zażółć gęślą jaźń", "", "ŁÓDŹ, ul. Świętokrzyska 1"};
    QVERIFY(f.editor.close(lines));
    const std::string bytes = readWholeFile(f.path("OPISY/opis_kl_5.dat"));
    QVERIFY(bytes.find("\xa3\xd3\x44\x8f") != std::string::npos); // "ŁÓDŹ" in Windows-1250
    // The empty middle line is written as its own CRLF, hence two in a row.
    QVERIFY(bytes.find("\r\n\r\n") != std::string::npos);
    const auto again = f.editor.open(f.path(), "OPISY/opis_kl", "5");
    QVERIFY(again);
    QCOMPARE(*again, lines);
    // Another record's description is another file.
    const auto other = f.editor.open(f.path(), "OPISY/opis_kl", "6");
    QVERIFY(other && other->empty());
}

void TestDescription::emptyIdentifierUsesFileNoRecordOwns()
{
    Fixture f;
    // An empty identifier still opens, without any dialog, and saves to opis_1_.dat.
    QVERIFY(f.editor.open(f.path(), "OPISY/opis_1", ""));
    QVERIFY(f.editor.close({"nowy towar"}));
    QCOMPARE(f.files("OPISY"), QStringList{QStringLiteral("opis_1_.dat")});
    QVERIFY(f.dialogs.shown.empty());
}

void TestDescription::unsafeIdentifierTouchesNoFile_data()
{
    QTest::addColumn<QString>("identifier");
    // Each row holds something other than plain digits.
    QTest::newRow("parent folder") << QStringLiteral("../../Admini/firma");
    QTest::newRow("slash") << QStringLiteral("1/2");
    QTest::newRow("letters") << QStringLiteral("12a");
    QTest::newRow("leading blank") << QStringLiteral(" 12");
    QTest::newRow("sign") << QStringLiteral("-1");
}

void TestDescription::unsafeIdentifierTouchesNoFile()
{
    QFETCH(QString, identifier);
    Fixture f;
    // A file the identifier might point at stays as it is.
    QDir(f.dir.path()).mkpath(QStringLiteral("Admini"));
    saveLines(f.path("Admini/firma.dat"), {"dane"});
    const QStringList before = f.files(QStringLiteral("Admini"));

    // A refused open shows exactly one inform, naming the identifier, and descriptionPath gives no
    // path for it either.
    QVERIFY(!f.editor.open(f.path(), "OPISY/opis_pr", identifier.toStdString()));
    QCOMPARE(f.dialogs.texts("inform").size(), std::size_t(1));
    QVERIFY(QString::fromStdString(f.dialogs.texts("inform").front()).contains(identifier));
    // Closing after a refused opening writes nothing either.
    QVERIFY(f.editor.close({"tekst"}));
    QVERIFY(f.files("OPISY").isEmpty());
    QCOMPARE(f.files(QStringLiteral("Admini")), before);
    QCOMPARE(loadLines(f.path("Admini/firma.dat")), std::vector<std::string>{"dane"});
    QVERIFY(!descriptionPath(f.path(), "OPISY/opis_pr", identifier.toStdString()));
}

void TestDescription::failedSaveKeepsPanelOpen()
{
    Fixture f;
    QVERIFY(f.editor.open(f.path(), "OPISY/opis_pr", "3"));
    // Removing OPISY after the open makes the write fail. close then returns false and shows
    // exactly one error.
    QVERIFY(QDir(f.dir.path()).rmdir(QStringLiteral("OPISY")));
    QVERIFY(!f.editor.close({"tekst"}));
    QCOMPARE(f.dialogs.errorCount(), 1);
}

void TestDescription::printoutPages_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QList<int>>("perPage");
    QTest::newRow("empty box: heading only") << 0 << QList<int>{0};
    // Pages hold 51 lines each. 52 lines spill one line onto a second page, 102 fill exactly two
    // with no empty third, and 120 split as 51, 51 and 18.
    QTest::newRow("51 lines fill one page") << 51 << QList<int>{51};
    QTest::newRow("52 lines") << 52 << QList<int>{51, 1};
    QTest::newRow("102 lines, no empty third page") << 102 << QList<int>{51, 51};
    QTest::newRow("120 lines") << 120 << QList<int>{51, 51, 18};
}

void TestDescription::printoutPages()
{
    QFETCH(int, lines);
    QFETCH(QList<int>, perPage);
    Fixture f;
    // Queuing true accepts the print dialog. Without it, nothing is printed, as in
    // cancelledPrintDialogPrintsNothing.
    f.dialogs.prints.push_back(true);
    f.editor.print("Firma", numberedLines(lines));
    QCOMPARE(f.dialogs.printouts.size(), std::size_t(1));
    const PrintLog &log = *f.dialogs.printouts.front();
    QVERIFY(log.started && log.ended);
    QCOMPARE(log.pages, int(perPage.size()));
    int number = 1;
    for (int page = 1; page <= log.pages; ++page) {
        auto texts = log.textsOn(page);
        // On page 1 the first text is the heading; it is removed before the lines are counted.
        if (page == 1) {
            QCOMPARE(texts.front().text, std::string("Firma"));
            texts.erase(texts.begin());
        }
        QCOMPARE(int(texts.size()), perPage[page - 1]);
        const int top = page == 1 ? 16 : 6;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            QCOMPARE(texts[i].text, "wiersz " + std::to_string(number++));
            QCOMPARE(texts[i].x, 10);
            QCOMPARE(texts[i].y, top + 5 * int(i));
        }
    }
}

void TestDescription::printoutFontsAndPlaces()
{
    Fixture f;
    f.dialogs.prints.push_back(true);
    // The third argument becomes the print job's name.
    f.editor.print("Hurtownia „Zgoda”", {"pierwszy"}, "Opis firmy");
    const PrintLog &log = *f.dialogs.printouts.front();
    QCOMPARE(log.jobName, std::string("Opis firmy"));
    const auto &heading = log.texts.at(0);
    QCOMPARE(heading.text, std::string("Hurtownia „Zgoda”"));
    QCOMPARE(heading.x, 10);
    QCOMPARE(heading.y, 6);
    QCOMPARE(heading.font.face, std::string("Liberation Mono"));
    // The heading takes the print font's face and colour, in bold at size 15: the file's size of
    // 10 plus 5.
    QCOMPARE(heading.font.size, 15);
    QCOMPARE(int(heading.font.styles), int(FontSetting::Bold));
    QCOMPARE(heading.font.colour, 0x000080);
    const auto &body = log.texts.at(1);
    QCOMPARE(body.font.size, 10);
    QCOMPARE(int(body.font.styles), 0);
    // The print font became the program's current values.
    QCOMPARE(f.fonts.printFace, std::string("Liberation Mono"));
}

void TestDescription::cancelledPrintDialogPrintsNothing()
{
    Fixture f(false);
    // With nothing queued in prints, the dialog counts as cancelled: one "print" dialog is shown
    // and no printout is made.
    f.editor.print("Firma", {"a"});
    QVERIFY(f.dialogs.printouts.empty());
    QCOMPARE(f.dialogs.texts("print").size(), std::size_t(1));
    // Without a print font the printout falls back to a readable face and
    // size: the heading 5 points above the 10 of the text.
    f.dialogs.prints.push_back(true);
    f.editor.print("Firma", {"a"});
    const PrintLog &log = *f.dialogs.printouts.front();
    QCOMPARE(log.texts.at(0).font.size, kDefaultPrintSize + 5);
    QCOMPARE(log.texts.at(1).font.size, kDefaultPrintSize);
    QCOMPARE(log.texts.at(0).font.face, std::string(kDefaultPrintFace));
}

void TestDescription::headingPerProgram()
{
    QCOMPARE(descriptionHeading(Program::Invoicing, "12/FV/2024", "Firma"), std::string("12/FV/2024 Firma"));
    QCOMPARE(descriptionHeading(Program::Clients, "K-1", "Firma"), std::string("Firma"));
}

QTEST_APPLESS_MAIN(TestDescription)
#include "tst_description.moc"
