#include "platform/qt_launcher.h"

#include "common/system_programs.h"
#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace office {
namespace {

// The executable that a program name stands for: a path is taken as it is; a
// bare name is looked for in the program's own folder, then on the PATH.
QString findProgram(const std::string &program)
{
    const QString name = qs(program);
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    if (!isPlainProgramName(program))
        return {};
    const QString own = QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()});
    if (!own.isEmpty())
        return own;
    return QStandardPaths::findExecutable(name);
}

} // namespace

bool QtLauncher::start(const std::string &program, const std::vector<std::string> &arguments)
{
    const auto commands = commandsFor(program, arguments, us(qEnvironmentVariable("VISUAL")),
                                      us(qEnvironmentVariable("EDITOR")));
    for (const auto &command : commands) {
        const QString executable = findProgram(command.program);
        if (executable.isEmpty())
            continue;
        QStringList list;
        for (const auto &argument : command.arguments)
            list << qs(argument);
        if (QProcess::startDetached(executable, list))
            return true;
    }
    return false;
}

} // namespace office
