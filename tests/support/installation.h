#pragma once

#include "common/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace office::testing {

// A data directory laid out like an installation (folders, shipped pictures and
// help texts) that is also the process's current directory, as when a program is
// started in it. `without` names one folder to leave out.
struct Installation {
    QTemporaryDir dir;
    QString before = QDir::currentPath();

    explicit Installation(const char *without = "")
    {
        const QDir root(dir.path());
        for (const char *folder : {"Admini", "DANE", "KOSZ", "OPISY", "POMOC", "OBRAZKI", "FONT", "REZERWACJA"})
            if (std::string(folder) != without)
                root.mkpath(QLatin1String(folder));
        for (const char *shipped : {"OBRAZKI", "POMOC"}) {
            const QDir source(QStringLiteral(PROJECT_DATA_DIR "/install/") + QLatin1String(shipped));
            for (const QString &name : source.entryList(QDir::Files))
                QFile::copy(source.filePath(name), root.filePath(QLatin1String(shipped) + '/' + name));
        }
        QDir::setCurrent(dir.path());
    }
    ~Installation() { QDir::setCurrent(before); }
    Installation(const Installation &) = delete;
    Installation &operator=(const Installation &) = delete;

    std::string path(const std::string &relative = "") const
    {
        return joinPath(dir.path().toStdString(), relative);
    }
};

} // namespace office::testing
