#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace office::testing {

// The text of a PDF as `pdftotext -layout` lays it out, pages split by "\f";
// a null string when the tool is missing.
inline QString pdfText(const QString &path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                         QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace office::testing
