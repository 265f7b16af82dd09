// PictureResource: finding a picture compiled into the program by its name.
#pragma once

#include <QString>

// The resource path of the picture under ":/pictures" whose name matches without regard to case
// (an extension, if any, may be left out). Throws std::runtime_error naming the picture when
// there is none.
QString PictureResourcePath(const QString& name);
// The same lookup for a picture that may be missing: an empty string when there is none.
QString FindPictureResource(const QString& name);
