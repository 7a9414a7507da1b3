/*
 * Starts external programs detached, never waiting for them. start gets from commandsFor a list of
 * candidate commands, built from the program name, the VISUAL and EDITOR variables and, for a text
 * editor name, the desktop's default text editor, and runs the first whose executable is found and
 * starts. startIn runs a program found by companionIn with its folder as the working directory;
 * startWithin runs an executable given by path in a chosen working directory.
 */
#include "platform/qt_launcher.h"

#include "common/system_programs.h"
#include "platform/qt_text.h"

#include <QCoreApplication>
#include <QFile>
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
    // A name with a slash is a path: it counts only when it is an existing executable file.
    if (name.contains(QLatin1Char('/'))) {
        const QFileInfo file(name);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    // Names that fail isPlainProgramName are not searched for at all.
    if (!isPlainProgramName(program))
        return {};
    // The program's own folder is searched before the PATH, so a copy placed beside the program
    // wins.
    const QString own = QStandardPaths::findExecutable(name, {QCoreApplication::applicationDirPath()});
    if (!own.isEmpty())
        return own;
    return QStandardPaths::findExecutable(name);
}

// The desktop's own text editor: the default application for text/plain, as
// xdg-mime tells it, started as its desktop entry says. Nothing when the
// desktop names none (or xdg-mime is not there).
std::optional<Command> desktopTextEditor(const std::vector<std::string> &files)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/plain")});
    // Waits at most 3000 ms; on timeout the process is killed and waited for, so the QProcess is
    // not destroyed while still running.
    if (!query.waitForFinished(3000)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    // Worked example: the output "a.desktop;b.desktop" gives "a.desktop".
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).section(QLatin1Char(';'), 0, 0).trimmed();
    // An id with a slash is refused, so locate looks only inside the applications folders.
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1Char('/')))
        return std::nullopt;
    QFile entry(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id));
    // locate returns an empty name when no entry is found.
    if (entry.fileName().isEmpty() || !entry.open(QIODevice::ReadOnly))
        return std::nullopt;
    return desktopEntryCommand(entry.readAll().toStdString(), files);
}

} // namespace

bool QtLauncher::start(const std::string &program, const std::vector<std::string> &arguments)
{
    // Only a text editor name pays for the xdg-mime query, which can take up to three seconds.
    const bool editor = isTextEditor(program);
    const auto commands = commandsFor(program, arguments, us(qEnvironmentVariable("VISUAL")),
                                      us(qEnvironmentVariable("EDITOR")),
                                      editor ? desktopTextEditor(arguments) : std::nullopt);
    // Commands are tried in the order commandsFor gives; an executable not found or a failed start
    // moves on to the next, and false comes only when every one fails or there is none.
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

bool QtLauncher::startIn(const std::string &folder, const std::string &program,
                         const std::vector<std::string> &arguments)
{
    const auto path = companionIn(folder, program);
    if (!path)
        return false;
    const QFileInfo file(qs(*path));
    // The companion must be executable; no search on the PATH is made here.
    if (!file.isExecutable())
        return false;
    QStringList list;
    for (const auto &argument : arguments)
        list << qs(argument);
    return QProcess::startDetached(file.absoluteFilePath(), list, qs(folder));
}

bool QtLauncher::startWithin(const std::string &workingDirectory, const std::string &executable,
                             const std::vector<std::string> &arguments)
{
    // No lookup: the executable must be an existing executable file as given.
    const QFileInfo file(qs(executable));
    if (!file.isFile() || !file.isExecutable())
        return false;
    QStringList list;
    for (const auto &argument : arguments)
        list << qs(argument);
    return QProcess::startDetached(file.absoluteFilePath(), list, qs(workingDirectory));
}

} // namespace office
