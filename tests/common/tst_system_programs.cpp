/*
 * Tests how names of Windows programs map to candidate commands on Linux and how a desktop entry's
 * Exec line becomes a command. commandsFor returns an ordered list of Command values: a desktop
 * command if one is given, then the visual or editor value when it is a plain program name, then
 * fixed fallbacks, with a generic opener last when there is a file. Each file is passed as one
 * argument of its own, never through a shell. desktopEntryCommand reads the Exec key of the
 * [Desktop Entry] group, expands field codes, and returns nothing for entries that are hidden,
 * need a terminal or cannot be parsed.
 */
#include "common/system_programs.h"

#include <QtTest>

using namespace office;

namespace {
// Keeps only the program names, in order, for list comparisons.
QStringList programs(const std::vector<Command> &commands)
{
    QStringList list;
    for (const auto &c : commands)
        list << QString::fromStdString(c.program);
    return list;
}
} // namespace

class TestSystemPrograms : public QObject {
    Q_OBJECT
private slots:
    void notepadEditors_data();
    void notepadEditors();
    void fileGoesAsOneArgument();
    void calculatorsAndOthers();
    void desktopEditorComesFirst();
    void desktopEntries_data();
    void desktopEntries();
};

void TestSystemPrograms::notepadEditors_data()
{
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("first");
    // With neither value set, the first command is the desktop's default text editor.
    QTest::newRow("no variables") << "" << "" << "gnome-text-editor";
    QTest::newRow("visual first") << "kwrite" << "gedit" << "kwrite";
    // A terminal editor in visual is passed over and editor's value is used instead.
    QTest::newRow("editor when visual is a terminal editor") << "vim" << "featherpad" << "featherpad";
    QTest::newRow("command line with options is not a name") << "code --wait" << "" << "gnome-text-editor";
    QTest::newRow("path is not a name") << "/tmp/x/gedit" << "" << "gnome-text-editor";
    // Shell text is rejected as a name, never run.
    QTest::newRow("shell text is not a name") << "gedit;touch${IFS}x" << "" << "gnome-text-editor";
    QTest::newRow("option is not a name") << "-e" << "" << "gnome-text-editor";
}

void TestSystemPrograms::notepadEditors()
{
    QFETCH(QString, visual);
    QFETCH(QString, editor);
    QFETCH(QString, first);
    const auto commands = commandsFor("notepad.exe", {}, visual.toStdString(), editor.toStdString());
    const QStringList list = programs(commands);
    QCOMPARE(list.front(), first);
    QVERIFY(list.contains(QStringLiteral("gedit")));
    QVERIFY(list.contains(QStringLiteral("pluma")));
    // Without a file there is nothing for xdg-open to open.
    QVERIFY(!list.contains(QStringLiteral("xdg-open")));
    // The chosen first program is not listed a second time.
    QCOMPARE(list.count(first), 1);
}

void TestSystemPrograms::fileGoesAsOneArgument()
{
    // The name holds shell syntax; every command must receive it as a single argument.
    const std::string file = "/tmp/opis; rm -rf ~.txt";
    // An upper-case name matches the same mapping.
    const auto commands = commandsFor("NOTEPAD.EXE", {file}, "", "");
    // With a file, the generic opener is the last fallback.
    QCOMPARE(commands.back(), (Command{"xdg-open", {file}}));
    for (const auto &c : commands)
        QCOMPARE(c.arguments, std::vector<std::string>{file});
}

void TestSystemPrograms::calculatorsAndOthers()
{
    // A calculator name maps to four calculators, and the visual value plays no part.
    QCOMPARE(programs(commandsFor("calc.exe", {}, "gedit", "")),
             (QStringList{"gnome-calculator", "kcalc", "galculator", "qalculate-gtk"}));
    // An unknown program runs under its own name with its arguments unchanged.
    const auto other = commandsFor("salesbook.exe", {"a b", "c"}, "", "");
    QCOMPARE(other.size(), std::size_t(1));
    QCOMPARE(other.front(), (Command{"salesbook.exe", {"a b", "c"}}));
}

void TestSystemPrograms::desktopEditorComesFirst()
{
    const Command desktop{"/usr/bin/gnome-text-editor", {"/tmp/a.txt"}};
    // A desktop command supplied by the caller comes before the visual value.
    const auto commands = commandsFor("notepad.exe", {"/tmp/a.txt"}, "kwrite", "", desktop);
    QCOMPARE(commands.front(), desktop);
    QCOMPARE(commands[1].program, std::string("kwrite"));
}

void TestSystemPrograms::desktopEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("command"); // empty: none
    const QString head = QStringLiteral("[Desktop Entry]\nType=Application\nName=Edytor\n");
    // %U with no files expands to nothing.
    QTest::newRow("field code without a file") << head + "Exec=gnome-text-editor %U\n" << QStringList{}
                                               << QStringList{"gnome-text-editor"};
    QTest::newRow("files for %F") << head + "Exec=kate -b %F\n" << QStringList{"/tmp/a b.txt", "/tmp/c"}
                                  << QStringList{"kate", "-b", "/tmp/a b.txt", "/tmp/c"};
    // Quotes group the path, %% becomes %, %i is dropped and %f takes the one file.
    QTest::newRow("quoted path, %% and icon code")
        << head + "Exec=\"/opt/My Editor/edit\" --title=100%% %i %f\n" << QStringList{"/tmp/x;y"}
        << QStringList{"/opt/My Editor/edit", "--title=100%", "/tmp/x;y"};
    // CR LF line ends and blanks around = are accepted.
    QTest::newRow("CR LF lines, blanks round =") << "[Desktop Entry]\r\nExec = mousepad %F\r\n" << QStringList{}
                                                 << QStringList{"mousepad"};
    // Only the Exec of the Desktop Entry group counts.
    QTest::newRow("Exec of another group is not the entry's")
        << head + "Exec=gedit %U\n[Desktop Action new-window]\nExec=gedit --new-window\n" << QStringList{}
        << QStringList{"gedit"};
    QTest::newRow("needs a terminal") << head + "Exec=vim %F\nTerminal=true\n" << QStringList{} << QStringList{};
    QTest::newRow("hidden") << head + "Exec=gedit\nHidden=true\n" << QStringList{} << QStringList{};
    QTest::newRow("no Exec") << head << QStringList{} << QStringList{};
    // An unclosed quote gives no command.
    QTest::newRow("open quote") << head + "Exec=\"gedit %U\n" << QStringList{} << QStringList{};
}

void TestSystemPrograms::desktopEntries()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, files);
    QFETCH(QStringList, command);
    std::vector<std::string> fileList;
    for (const QString &f : files)
        fileList.push_back(f.toStdString());
    const auto found = desktopEntryCommand(entry.toStdString(), fileList);
    // A command is expected exactly when the row lists one.
    QCOMPARE(found.has_value(), !command.isEmpty());
    if (!found)
        return;
    QStringList got{QString::fromStdString(found->program)};
    for (const auto &a : found->arguments)
        got << QString::fromStdString(a);
    QCOMPARE(got, command);
}

QTEST_APPLESS_MAIN(TestSystemPrograms)
#include "tst_system_programs.moc"
