// JpegImage: decoding a JPEG picture with libjpeg.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes JPEG bytes into a Format_RGB32 image. A corrupt or truncated picture throws
// std::runtime_error with libjpeg's message; it never ends the process.
QImage DecodeJpeg(const QByteArray& bytes);

// Decodes a JPEG compiled into the program, found by name without regard to case; throws
// PictureError when it can't.
QImage LoadJpegResource(const QString& name);
