// PictureResource: finding a picture compiled into the program by its name.
#include "platform/PictureResource.h"

#include <QDir>
#include <QFileInfo>

QString FindPictureResource(const QString& name)
{
    // Compiled in, so never changing: listed once, not for every picture and scale at start.
    static const QFileInfoList entries
        = QDir(QStringLiteral(":/pictures")).entryInfoList(QDir::Files);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0
            || entry.completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return entry.filePath();
    }
    return {};
}

QString PictureResourcePath(const QString& name)
{
    const QString path = FindPictureResource(name);
    if (path.isEmpty())
        throw PictureError(
            name, "picture not found among the program's resources: " + name.toStdString());
    return path;
}
