// PictureResource: finding a picture compiled into the program by its name, and reading it.
#include "platform/PictureResource.h"

#include "platform/JpegImage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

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

QByteArray PictureResourceBytes(const QString& name)
{
    QFile file(PictureResourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw PictureError(name, "picture cannot be read: " + name.toStdString());
    return file.readAll();
}

bool IsJpeg(const QByteArray& bytes) { return bytes.startsWith("\xFF\xD8"); }

QImage ReadPictureResource(const QString& name)
{
    const QByteArray bytes = PictureResourceBytes(name);
    if (IsJpeg(bytes))
        return DecodeJpeg(bytes);
    // The built-in readers named by the bytes' signature: left to guess, Qt loads every image
    // plug-in to ask it first. The pictures are stored without a suffix to go by.
    const char* format = bytes.startsWith("BM") ? "bmp"
        : bytes.startsWith("\x89PNG")           ? "png"
                                                : nullptr;
    QImage image;
    if (format) {
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    if (image.isNull())
        image = QImage::fromData(bytes);
    if (image.isNull())
        throw PictureError(name, "picture cannot be read: " + name.toStdString());
    return image;
}

QIcon ProgramIcon()
{
    // As pictures read by their bytes: a file name would have Qt look through its icon and
    // image plug-ins and the MIME database first.
    QIcon icon;
    for (const QString& name : {QStringLiteral("icon"), QStringLiteral("icon48"),
             QStringLiteral("icon64"), QStringLiteral("icon128")})
        icon.addPixmap(QPixmap::fromImage(ReadPictureResource(name)));
    return icon;
}
