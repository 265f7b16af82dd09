/*
 * Turns a QImage into a BMP or JPEG file. The BMP is assembled whole in memory, headers first,
 * then palette, then rows, so its sizes and pixel offset are worked out before the first byte is
 * stored. The JPEG goes through libjpeg one row at a time, and its setup calls depend on their
 * order. Both writers return false when the output file cannot be opened.
 */
#include "art.h"

#include <QFile>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace art {

namespace {

// Low byte first, as BMP fields require whatever the host's byte order: 0x1234 is stored as 34 12.
void put16(std::vector<unsigned char>& b, unsigned v)
{
    b.push_back(v & 0xff);
    b.push_back((v >> 8) & 0xff);
}

void put32(std::vector<unsigned char>& b, unsigned v)
{
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

}

// Plain BI_RGB bitmap, rows stored bottom-up as most readers expect.
bool writeBmp(const QString& path, const QImage& img, int bits)
{
    if (bits != 8 && bits != 24 && bits != 32)
        return false;
    if (bits == 8 && img.format() != QImage::Format_Indexed8)
        return false;
    const unsigned w = unsigned(img.width()), h = unsigned(img.height());
    // Rows are padded to a multiple of four bytes: 37 pixels at 24 bits need 111 bytes and take
    // 112.
    const unsigned rowBytes = (w * unsigned(bits) + 31) / 32 * 4;
    const unsigned paletteBytes = bits == 8 ? 256 * 4 : 0;
    const unsigned offset = 14 + 40 + paletteBytes;
    const unsigned fileSize = offset + rowBytes * h;

    std::vector<unsigned char> b;
    b.reserve(fileSize);
    b.push_back('B');
    b.push_back('M');
    put32(b, fileSize);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, w);
    // A positive height declares the rows bottom-up, so it must agree with the downward loop over
    // y below.
    put32(b, h);
    put16(b, 1);
    put16(b, unsigned(bits));
    put32(b, 0); // BI_RGB
    put32(b, rowBytes * h);
    put32(b, 2835); // 72 dpi
    put32(b, 2835);
    put32(b, bits == 8 ? 256 : 0);
    put32(b, 0);
    if (bits == 8) {
        const auto table = img.colorTable();
        // All 256 entries are written even for a shorter colour table, because offset already
        // counts 1024 palette bytes.
        for (int i = 0; i < 256; ++i) {
            QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            b.push_back(qBlue(c));
            b.push_back(qGreen(c));
            b.push_back(qRed(c));
            b.push_back(0);
        }
    }
    for (int y = int(h) - 1; y >= 0; --y) {
        size_t start = b.size();
        for (unsigned x = 0; x < w; ++x) {
            if (bits == 8) {
                b.push_back(static_cast<unsigned char>(img.pixelIndex(int(x), y)));
                continue;
            }
            QRgb c = img.pixel(int(x), y);
            b.push_back(qBlue(c));
            b.push_back(qGreen(c));
            b.push_back(qRed(c));
            if (bits == 32)
                b.push_back(0xff); // opaque for readers that honour the fourth byte
        }
        while (b.size() - start < rowBytes)
            b.push_back(0);
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size())) == qint64(b.size());
}

// Baseline JFIF without chroma subsampling: the fine point outlines keep their colour.
bool writeJpeg(const QString& path, const QImage& img, int quality)
{
    FILE* f = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!f)
        return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(img.width());
    cinfo.image_height = JDIMENSION(img.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks defaults from in_color_space, so the input fields come before it and the sampling
    // factors after it, or they would be overwritten.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    for (int i = 0; i < cinfo.num_components; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(size_t(img.width()) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = int(cinfo.next_scanline);
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = img.pixel(x, y);
            row[size_t(x) * 3] = static_cast<unsigned char>(qRed(c));
            row[size_t(x) * 3 + 1] = static_cast<unsigned char>(qGreen(c));
            row[size_t(x) * 3 + 2] = static_cast<unsigned char>(qBlue(c));
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // libjpeg leaves the stream open, and closing it flushes the last buffered bytes, so a late
    // write error shows up here.
    return std::fclose(f) == 0;
}

}
