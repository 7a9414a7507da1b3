/*
 * Installs the build once, into a temporary root, by running cmake --install with DESTDIR pointing
 * at that root and the prefix set to /usr. The tests then inspect the result under root_/usr. They
 * check that every expected file is present and that programs are executable. They check that each
 * built tool has a manual page and that each desktop entry starts an installed command with an
 * existing icon. Finally they run the installed launcher and compare the data folder it lays out
 * with the one the preparation script lays out. initTestCase has to run first, because every later
 * case reads the files it installs.
 */
#include "launcher/suite.h"
#include "support/folder_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace office;
using office::testing::folderTree;

// What `cmake --install` of the build puts under /usr: the same rules make the
// package (scripts/package.sh), so its file list is checked here.
class TestInstallation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsEveryInstalledPiece();
    void everyToolHasItsManualPage();
    void desktopEntriesStartInstalledCommands();
    void installedLauncherLaysOutWhatTheScriptLaysOut();

private:
    // Maps a path relative to /usr onto the installed copy under the temporary root.
    QString usr(const QString &relative) const { return root_.path() + QStringLiteral("/usr/") + relative; }
    static bool run(const QString &program, const QStringList &arguments, QString *output = nullptr,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // Merging stderr into stdout gives a single text to show when a step fails.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // Waits at most 120 seconds. A process that is still running after that counts as a
        // failure.
        const bool ended = process.waitForFinished(120000);
        if (output)
            *output = QString::fromUtf8(process.readAll());
        // Success needs all three: the process ended in time, it was not killed or crashed, and it
        // returned exit code 0.
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir root_;
};

void TestInstallation::initTestCase()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // DESTDIR moves every installed file under root_, while the paths recorded for /usr stay as
    // they are.
    environment.insert(QStringLiteral("DESTDIR"), root_.path());
    QString output;
    QVERIFY2(run(QStringLiteral("cmake"),
                 {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), QStringLiteral("/usr")},
                 &output, environment),
             qPrintable(output));
}

void TestInstallation::holdsEveryInstalledPiece()
{
    QStringList expected{"bin/biuro", "lib/biuro/biuro", "share/man/man1/biuro.1.gz", "share/biuro/layout.txt",
                         "share/applications/biuro.desktop", "share/icons/hicolor/48x48/apps/biuro.png",
                         "share/icons/hicolor/32x32/apps/biuro.png", "share/doc/biuro/copyright",
                         "share/doc/biuro/changelog.gz", "share/biuro/ksef/schemat_FA(3)_v1-0E.xsd",
                         "share/biuro/ksef/bazowe/StrukturyDanych_v10-0E.xsd",
                         "share/biuro/ksef/bazowe/ElementarneTypyDanych_v10-0E.xsd",
                         "share/biuro/ksef/bazowe/KodyKrajow_v10-0E.xsd", "share/biuro/ksef/LICENSE.txt"};
    // Each suite program adds four pieces: its binary under lib/biuro, its desktop entry, and its
    // 48x48 and 32x32 icons.
    for (const SuiteProgram &program : suitePrograms())
        expected << "lib/biuro/" + QString::fromStdString(program.name)
                 << "share/applications/biuro-" + QString::fromStdString(program.name) + ".desktop"
                 << "share/icons/hicolor/48x48/apps/biuro-" + QString::fromStdString(program.name) + ".png"
                 << "share/icons/hicolor/32x32/apps/biuro-" + QString::fromStdString(program.name) + ".png";
    for (const char *shipped : {"OBRAZKI", "POMOC"}) {
        const QDir source(QStringLiteral(PROJECT_DATA_DIR "/install/") + QLatin1String(shipped));
        // An empty source folder would make the loop below check nothing, so at least one shipped
        // file is required.
        QVERIFY(!source.entryList(QDir::Files).isEmpty());
        for (const QString &name : source.entryList(QDir::Files))
            expected << QStringLiteral("share/biuro/install/") + QLatin1String(shipped) + '/' + name;
    }
    for (const QString &piece : expected)
        QVERIFY2(QFileInfo::exists(usr(piece)), qPrintable(piece));
    for (const QString &program : {"lib/biuro/biuro", "lib/biuro/invoicing", "lib/biuro/stock"})
        QVERIFY2(QFileInfo(usr(program)).isExecutable(), qPrintable(program));
    // bin/biuro must be a symbolic link that resolves to the launcher binary in lib/biuro.
    QCOMPARE(QFileInfo(usr("bin/biuro")).symLinkTarget(), QFileInfo(usr("lib/biuro/biuro")).absoluteFilePath());
}

void TestInstallation::everyToolHasItsManualPage()
{
    const QDir tools(QStringLiteral(BUILD_DIR "/src/tools"));
    const QStringList built = tools.entryList(QDir::Files | QDir::Executable);
    // Requiring one known tool keeps the loop from passing on an empty or wrongly located build
    // folder.
    QVERIFY(built.contains(QStringLiteral("office-network")));
    for (const QString &tool : built) {
        QVERIFY2(QFileInfo(usr("bin/" + tool)).isExecutable(), qPrintable(tool));
        QVERIFY2(QFileInfo::exists(usr("share/man/man1/" + tool + ".1.gz")), qPrintable(tool));
    }
}

void TestInstallation::desktopEntriesStartInstalledCommands()
{
    const QDir entries(usr("share/applications"));
    const QStringList names = entries.entryList({QStringLiteral("*.desktop")});
    // Exactly five desktop entries are expected under share/applications.
    QCOMPARE(names.size(), 5);
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    for (const QString &name : names) {
        QFile file(entries.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Takes the text after the first line starting with Exec= and stops at the end of that
        // line. The first word must be an installed command, and a second word, if present, must
        // name a suite program.
        const QString exec = text.section(QStringLiteral("\nExec="), 1).section(QLatin1Char('\n'), 0, 0);
        const QStringList words = exec.split(QLatin1Char(' '));
        QVERIFY2(QFileInfo(usr("bin/" + words.first())).isExecutable(), qPrintable(name));
        if (words.size() > 1)
            QVERIFY2(findSuiteProgram(words.at(1).toStdString()), qPrintable(name));
        const QString icon = text.section(QStringLiteral("\nIcon="), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(QFileInfo::exists(usr("share/icons/hicolor/48x48/apps/" + icon + ".png")), qPrintable(name));
        // The validator is run only where desktop-file-validate is installed. When it runs, it
        // must succeed and print nothing.
        if (!validator.isEmpty()) {
            QString output;
            QVERIFY2(run(validator, {entries.filePath(name)}, &output) && output.isEmpty(), qPrintable(output));
        }
    }
}

void TestInstallation::installedLauncherLaysOutWhatTheScriptLaysOut()
{
    QTemporaryDir work;
    const QString byScript = work.path() + "/skrypt";
    const QString byLauncher = work.path() + "/biuro";
    QString output;
    QVERIFY2(run(QStringLiteral("bash"), {QStringLiteral(PROJECT_DATA_DIR "/../scripts/prepare_data.sh"), byScript},
                 &output),
             qPrintable(output));
    // The installed launcher takes the installed files (share/biuro beside it), not the repository's.
    QVERIFY(QFile::rename(usr("share/biuro/install/POMOC/faktura.dat"), usr("share/biuro/install/POMOC/faktura.tmp")));
    const bool failed = !run(usr("lib/biuro/biuro"), {QStringLiteral("--przygotuj"), byLauncher}, &output);
    // The file is renamed back before the launcher's result is asserted, so the installed tree is
    // restored even when the launcher failed.
    QVERIFY(QFile::rename(usr("share/biuro/install/POMOC/faktura.tmp"), usr("share/biuro/install/POMOC/faktura.dat")));
    QVERIFY2(!failed, qPrintable(output));
    QVERIFY(!QFileInfo::exists(byLauncher + "/POMOC/faktura.dat"));
    // The trial folder is cleared, and the launcher is run again through the bin/biuro link with
    // every installed file in place.
    QDir(byLauncher).removeRecursively();
    QVERIFY2(run(usr("bin/biuro"), {QStringLiteral("--przygotuj"), byLauncher}, &output), qPrintable(output));
    // Both write the workstation setting naming their own folder; the rest is equal.
    auto launcherTree = folderTree(byLauncher);
    auto scriptTree = folderTree(byScript);
    // remove returning 1 proves each tree held the setting exactly once before it is set aside.
    QVERIFY(launcherTree.remove(QStringLiteral("Admini/siec.dat")) == 1);
    QVERIFY(scriptTree.remove(QStringLiteral("Admini/siec.dat")) == 1);
    QCOMPARE(launcherTree, scriptTree);
}

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
