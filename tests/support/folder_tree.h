#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace office::testing {

// Every entry under `root` by its relative path: "folder", "link -> TARGET" or
// "file <sha1 of its content>", to compare two laid-out folders.
inline QMap<QString, QString> folderTree(const QString &root)
{
    QMap<QString, QString> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString relative = QDir(root).relativeFilePath(path);
        if (info.isSymLink())
            tree[relative] = QStringLiteral("link -> ") + info.symLinkTarget().section(QLatin1Char('/'), -1);
        else if (info.isDir())
            tree[relative] = QStringLiteral("folder");
        else {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            tree[relative] = QStringLiteral("file ") +
                             QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        }
    }
    return tree;
}

} // namespace office::testing
