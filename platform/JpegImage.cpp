// JpegImage: decoding a JPEG picture with libjpeg.
#include "platform/JpegImage.h"

#include "platform/PictureResource.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <stdexcept>
#include <string>

namespace {

// Everything libjpeg touches lives here, in the caller's frame, so that nothing in the frame
// that longjmp leaves has a destructor or a register copy to lose.
struct JpegSession {
    jpeg_decompress_struct Info;
    jpeg_error_mgr Errors;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

// libjpeg's own error_exit ends the process; this one returns to DecodeInto instead.
[[noreturn]] void ErrorExit(j_common_ptr info)
{
    auto* session = reinterpret_cast<JpegSession*>(info->client_data);
    (*info->err->format_message)(info, session->Message);
    std::longjmp(session->Jump, 1);
}

// libjpeg only warns about corrupt or missing data and pads the picture with grey; a picture
// that decoded only in part must not be shown as if it were whole.
void EmitMessage(j_common_ptr info, int level)
{
    if (level < 0)
        ErrorExit(info);
}

// Decodes into *image, which the caller owns; false with the message in session->Message.
// No object with a destructor is created in this frame after setjmp.
bool DecodeInto(JpegSession* session, const unsigned char* data, unsigned long size, QImage* image)
{
    session->Info.err = jpeg_std_error(&session->Errors);
    session->Errors.error_exit = ErrorExit;
    session->Errors.emit_message = EmitMessage;
    // jpeg_create_decompress clears the structure but keeps err and client_data.
    session->Info.client_data = session;
    if (setjmp(session->Jump)) {
        jpeg_destroy_decompress(&session->Info);
        return false;
    }
    jpeg_create_decompress(&session->Info);
    jpeg_mem_src(&session->Info, data, size);
    jpeg_read_header(&session->Info, TRUE);
    session->Info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&session->Info);

    const JDIMENSION width = session->Info.output_width;
    *image = QImage(static_cast<int>(width), static_cast<int>(session->Info.output_height),
        QImage::Format_RGB32);
    JSAMPARRAY row = (*session->Info.mem->alloc_sarray)(
        reinterpret_cast<j_common_ptr>(&session->Info), JPOOL_IMAGE, width * 3, 1);
    while (session->Info.output_scanline < session->Info.output_height) {
        const int line = static_cast<int>(session->Info.output_scanline);
        jpeg_read_scanlines(&session->Info, row, 1);
        QRgb* to = reinterpret_cast<QRgb*>(image->scanLine(line));
        const JSAMPLE* from = row[0];
        for (JDIMENSION x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[0], from[1], from[2]);
    }
    jpeg_finish_decompress(&session->Info);
    jpeg_destroy_decompress(&session->Info);
    return true;
}

// False with libjpeg's message in *problem when the bytes are no whole JPEG picture.
bool Decode(const QByteArray& bytes, QImage* image, std::string* problem)
{
    JpegSession session {};
    if (DecodeInto(&session, reinterpret_cast<const unsigned char*>(bytes.constData()),
            static_cast<unsigned long>(bytes.size()), image))
        return true;
    *problem = session.Message;
    return false;
}

} // namespace

QImage DecodeJpeg(const QByteArray& bytes)
{
    QImage image;
    std::string problem;
    if (!Decode(bytes, &image, &problem))
        throw std::runtime_error("JPEG picture cannot be decoded: " + problem);
    return image;
}

QImage LoadJpegResource(const QString& name)
{
    QImage image;
    std::string problem;
    if (!Decode(PictureResourceBytes(name), &image, &problem))
        throw PictureError(
            name, "JPEG picture " + name.toStdString() + " cannot be decoded: " + problem);
    return image;
}
