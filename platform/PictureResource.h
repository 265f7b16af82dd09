// PictureResource: finding a picture compiled into the program by its name, and reading it.
#pragma once

#include <stdexcept>
#include <string>

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>

// A picture the program carries can't be found, read or decoded; Picture is its name.
class PictureError : public std::runtime_error {
public:
    PictureError(const QString& picture, const std::string& problem)
        : std::runtime_error(problem)
        , Picture(picture)
    {
    }

    QString Picture;
};

// The resource path of the picture under ":/pictures" whose name matches without regard to case
// (an extension, if any, may be left out). Throws PictureError when there is none.
QString PictureResourcePath(const QString& name);
// The same lookup for a picture that may be missing: an empty string when there is none.
QString FindPictureResource(const QString& name);
// That picture's bytes as compiled in. Throws PictureError when there is none by that name or it
// can't be read.
QByteArray PictureResourceBytes(const QString& name);
// Whether the bytes are a JPEG, which libjpeg decodes.
bool IsJpeg(const QByteArray& bytes);
// That picture decoded: JPEGs through libjpeg, BMP and PNG through Qt's built-in readers. Throws
// PictureError when there is none by that name or it can't be read; a corrupt JPEG throws
// std::runtime_error with libjpeg's message.
QImage ReadPictureResource(const QString& name);

// The program's icon at the sizes a title bar, task bar or window switcher draws it, twice over
// for a high-density screen, so that none is enlarged. 256 and 512 are left out: decoding them
// took a tenth of the start, and the menus and docks that draw icons that large take them from
// the installed icon theme.
QIcon ProgramIcon();
