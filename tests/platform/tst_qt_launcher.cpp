// The real launcher on a desktop made of small scripts: which text editor
// "notepad.exe" starts, and that a file name reaches it as one argument.
#include "platform/qt_launcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace office;

namespace {

// Writes an executable shell script: the `#!/bin/sh` line is prepended to the body, and the owner
// gets read, write and execute rights, so the launcher can run it from the PATH.
void writeScript(const QString &path, const QByteArray &body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class TestQtLauncher : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void notepadStartsTheDesktopsEditor_data();
    void notepadStartsTheDesktopsEditor();

private:
    // The original values of the five variables each data row overwrites; `initTestCase` saves
    // them once before the first row, and `cleanupTestCase` puts them back after the last.
    QByteArray path_, dataHome_, dataDirs_, visual_, editor_;
};

void TestQtLauncher::initTestCase()
{
    path_ = qgetenv("PATH");
    dataHome_ = qgetenv("XDG_DATA_HOME");
    dataDirs_ = qgetenv("XDG_DATA_DIRS");
    visual_ = qgetenv("VISUAL");
    editor_ = qgetenv("EDITOR");
}

void TestQtLauncher::cleanupTestCase()
{
    qputenv("PATH", path_);
    qputenv("XDG_DATA_HOME", dataHome_);
    qputenv("XDG_DATA_DIRS", dataDirs_);
    qputenv("VISUAL", visual_);
    qputenv("EDITOR", editor_);
}

void TestQtLauncher::notepadStartsTheDesktopsEditor_data()
{
    QTest::addColumn<bool>("desktopDefault"); // xdg-mime names an entry
    QTest::addColumn<QString>("onPath");      // a known editor on the PATH, or none
    QTest::addColumn<QString>("started");     // which one runs; empty: none
    // With a desktop default, myedit wins even though mousepad is also on the PATH; without one,
    // mousepad is found; with neither, nothing starts.
    QTest::newRow("the desktop's default") << true << "mousepad" << "myedit";
    QTest::newRow("a known editor") << false << "mousepad" << "mousepad";
    QTest::newRow("none at all") << false << "" << "";
}

void TestQtLauncher::notepadStartsTheDesktopsEditor()
{
    QFETCH(bool, desktopDefault);
    QFETCH(QString, onPath);
    QFETCH(QString, started);
    QTemporaryDir tmp;
    const QDir root(tmp.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("share/applications"));
    const QString bin = root.filePath(QStringLiteral("bin"));
    const QString marker = root.filePath(QStringLiteral("started.txt"));
    // Each editor writes its name and its arguments, one a line.
    const auto editor = [&](const QString &name) {
        // `printf '%s\n'` prints its name and then each argument on its own line, so a file name
        // split into several words would show up as extra lines in the marker.
        writeScript(bin + '/' + name, "printf '%s\\n' " + name.toUtf8() + " \"$@\" > '" + marker.toUtf8() + "'\n");
    };
    editor(QStringLiteral("myedit"));
    if (!onPath.isEmpty())
        editor(onPath);
    if (desktopDefault) {
        // This fake xdg-mime prints the same entry name whatever it is asked, so myedit becomes
        // the default for every type.
        writeScript(bin + QStringLiteral("/xdg-mime"), "echo myedit.desktop\n");
        QFile entry(root.filePath(QStringLiteral("share/applications/myedit.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Mój edytor\nExec=" + bin.toUtf8() + "/myedit %F\n");
    }
    // myedit itself is on the PATH only as a desktop entry would name it.
    const QString path = onPath.isEmpty() && !desktopDefault ? root.filePath(QStringLiteral("share")) : bin;
    qputenv("PATH", path.toUtf8());
    // Both XDG directories point at the temporary `share`, so only the entry written above can be
    // found.
    qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("share")).toUtf8());
    qputenv("XDG_DATA_DIRS", root.filePath(QStringLiteral("share")).toUtf8());
    // With VISUAL and EDITOR unset, only the desktop default or the PATH can pick the editor.
    qunsetenv("VISUAL");
    qunsetenv("EDITOR");

    QtLauncher launcher;
    // The `;` would end a shell command, so zle.txt would appear only if the name went through a
    // shell.
    const std::string file = root.filePath(QStringLiteral("opis; touch zle.txt")).toStdString();
    // `start` must report success exactly in the rows that expect an editor to run.
    QCOMPARE(launcher.start("notepad.exe", {file}), !started.isEmpty());
    if (started.isEmpty())
        return;
    QStringList lines;
    // The editor runs on its own, so `QTRY_VERIFY` polls this check, which rereads the marker
    // until it holds at least the name and one argument.
    const auto written = [&] {
        QFile f(marker);
        if (f.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.size() >= 2;
    };
    QTRY_VERIFY(written());
    // Exactly two lines, the editor's name and the whole path, show that the path arrived as a
    // single argument.
    QCOMPARE(lines, (QStringList{started, QString::fromStdString(file)}));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("zle.txt"))));
}

QTEST_GUILESS_MAIN(TestQtLauncher)
#include "tst_qt_launcher.moc"
