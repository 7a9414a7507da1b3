#include "common/system_programs.h"

#include <QtTest>

using namespace office;

namespace {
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
};

void TestSystemPrograms::notepadEditors_data()
{
    QTest::addColumn<QString>("visual");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("first");
    QTest::newRow("no variables") << "" << "" << "gnome-text-editor";
    QTest::newRow("visual first") << "kwrite" << "gedit" << "kwrite";
    QTest::newRow("editor when visual is a terminal editor") << "vim" << "featherpad" << "featherpad";
    QTest::newRow("command line with options is not a name") << "code --wait" << "" << "gnome-text-editor";
    QTest::newRow("path is not a name") << "/tmp/x/gedit" << "" << "gnome-text-editor";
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
    QCOMPARE(list.count(first), 1);
}

void TestSystemPrograms::fileGoesAsOneArgument()
{
    const std::string file = "/tmp/opis; rm -rf ~.txt";
    const auto commands = commandsFor("NOTEPAD.EXE", {file}, "", "");
    QCOMPARE(commands.back(), (Command{"xdg-open", {file}}));
    for (const auto &c : commands)
        QCOMPARE(c.arguments, std::vector<std::string>{file});
}

void TestSystemPrograms::calculatorsAndOthers()
{
    QCOMPARE(programs(commandsFor("calc.exe", {}, "gedit", "")),
             (QStringList{"gnome-calculator", "kcalc", "galculator", "qalculate-gtk"}));
    const auto other = commandsFor("salesbook.exe", {"a b", "c"}, "", "");
    QCOMPARE(other.size(), std::size_t(1));
    QCOMPARE(other.front(), (Command{"salesbook.exe", {"a b", "c"}}));
}

QTEST_APPLESS_MAIN(TestSystemPrograms)
#include "tst_system_programs.moc"
