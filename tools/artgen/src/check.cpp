/*
 * Checks a directory of finished pictures against the sizes, formats, colours and positions the
 * game's layout needs, and prints what it measures. checkAssets runs the checks in turn: headers
 * are read from the raw bytes, pixels through Qt. A problem goes through fail, which prints and
 * counts it without stopping, so that one run can show several. The count is shared by the whole
 * file and set to zero when a run starts, so two runs must not overlap. On request a sample
 * position is composed from the checked files and saved for a look by eye.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace art {

namespace {

int failures = 0;

void fail(const QString& what)
{
    ++failures;
    std::printf("FAIL %s\n", qPrintable(what));
}

void info(const QString& what) { std::printf("     %s\n", qPrintable(what)); }

// When the file is missing, too short or without the BM mark, ok stays false and the other fields
// keep these defaults.
struct BmpInfo {
    bool ok = false;
    int width = 0, height = 0, bits = 0, compression = -1;
};

// A file that can't be opened reads as an empty array, so the callers' length checks catch it
// together with files that are too short.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads n bytes stored lowest first, starting from the highest: 1C 00 00 00 gives 28. The caller
// must make sure that b reaches to at + n, and n must not exceed 4.
unsigned le(const QByteArray& b, int at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

BmpInfo bmpInfo(const QString& path)
{
    QByteArray b = readAll(path);
    BmpInfo r;
    // The file header of 14 bytes and the info header of 40 make 54, so the reads below stay
    // within the array.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M')
        return r;
    r.ok = true;
    r.width = int(le(b, 18, 4));
    // A bitmap stored from the top row down has a negative height. The conversion to int brings
    // the sign back, and expectBmp compares the absolute value.
    r.height = int(le(b, 22, 4));
    r.bits = int(le(b, 28, 2));
    r.compression = int(le(b, 30, 4));
    return r;
}

// Prints the header, compares it with what is expected and hands back the picture for the pixel
// checks. The result is null if the file isn't a BMP or Qt can't read it; a wrong size or depth is
// counted, but the picture is still returned.
QImage expectBmp(const QString& dir, const QString& name, int w, int h, int bits)
{
    QString path = dir + "/" + name;
    BmpInfo bi = bmpInfo(path);
    if (!bi.ok) {
        fail(name + ": not a BMP");
        return {};
    }
    info(QString("%1: %2 bytes, %3x%4 (height field %5), %6 bpp, compression %7")
             .arg(name)
             .arg(QFileInfo(path).size())
             .arg(bi.width)
             .arg(std::abs(bi.height))
             .arg(bi.height)
             .arg(bi.bits)
             .arg(bi.compression));
    if (bi.width != w || std::abs(bi.height) != h || bi.bits != bits || bi.compression != 0)
        fail(QString("%1: expected %2x%3 %4 bpp BI_RGB").arg(name).arg(w).arg(h).arg(bits));
    QImage img(path);
    if (img.isNull())
        fail(name + ": Qt cannot read it back");
    return img;
}

// The mask drops the alpha byte, which is 255 for opaque pixels and would spoil the comparison.
bool isMagenta(QRgb c) { return (c & 0xffffff) == 0xff00ff; }

// The largest difference in a single channel, so a limit of 12 means that red, green and blue each
// lie within 12 of the wanted colour.
float dist(QRgb c, Rgb want)
{
    return std::max(
        {std::fabs(qRed(c) - want.r), std::fabs(qGreen(c) - want.g), std::fabs(qBlue(c) - want.b)});
}

// The weights add up to 1, so the result stays on the 0 to 255 scale that the limits below use.
float luma(QRgb c) { return 0.30f * qRed(c) + 0.59f * qGreen(c) + 0.11f * qBlue(c); }

// The right and bottom of a QRect are the last column and row inside it, hence the <=. r must not
// be empty, because the sum is divided by the number of pixels.
Rgb meanOf(const QImage& img, QRect r)
{
    Rgb s;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            s = s + fromQRgb(img.pixel(x, y));
            ++n;
        }
    return s * (1.0f / float(n));
}

QString str(Rgb c)
{
    return QString("(%1,%2,%3)").arg(c.r, 0, 'f', 1).arg(c.g, 0, 'f', 1).arg(c.b, 0, 'f', 1);
}

void checkChecker(const QString& dir, const QString& name, Rgb target)
{
    QImage img = expectBmp(dir, name, 28, 28, 24);
    if (img.isNull())
        return;
    for (QPoint c : {QPoint(0, 0), QPoint(27, 0), QPoint(0, 27), QPoint(27, 27)})
        if (!isMagenta(img.pixel(c)))
            fail(QString("%1: corner (%2,%3) is not magenta").arg(name).arg(c.x()).arg(c.y()));
    Rgb sum;
    int n = 0, minX = 99, maxX = -1, minY = 99, maxY = -1;
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 28; ++x) {
            QRgb c = img.pixel(x, y);
            // The middle of 28 pixels lies between columns 13 and 14. Inside radius 13 a pixel
            // must be checker, beyond 14.2 it must be magenta, and in between either will do: (13,
            // 0) lies at 13.51, a corner at 19.09.
            float d = std::hypot(x - 13.5f, y - 13.5f);
            if (isMagenta(c)) {
                if (d < 13.0f)
                    fail(QString("%1: magenta inside the disc at (%2,%3)").arg(name).arg(x).arg(y));
                continue;
            }
            if (d > 14.2f)
                fail(
                    QString("%1: checker pixel outside r=14.2 at (%2,%3)").arg(name).arg(x).arg(y));
            // Background is exact magenta, so an edge softened against it would stay visible as a
            // pink fringe. A pixel of 70 % magenta and 30 % (155, 107, 52) comes to about (225,
            // 32, 194) and is caught here.
            if (qRed(c) > 170 && qBlue(c) > 170 && qGreen(c) < 110)
                fail(QString("%1: pixel blended with magenta at (%2,%3)").arg(name).arg(x).arg(y));
            sum = sum + fromQRgb(c);
            ++n;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    Rgb mean = sum * (1.0f / float(n));
    info(QString("%1: disc %2 px, columns %3..%4, rows %5..%6, mean %7")
             .arg(name)
             .arg(n)
             .arg(minX)
             .arg(maxX)
             .arg(minY)
             .arg(maxY)
             .arg(str(mean)));
    // The disc may fall one pixel short of the full 28 in each direction.
    if (maxX - minX + 1 < 27 || maxY - minY + 1 < 27)
        fail(name + ": disc narrower than 27 px");
    if (std::max({std::fabs(mean.r - target.r), std::fabs(mean.g - target.g),
            std::fabs(mean.b - target.b)})
        > 3)
        fail(name + ": mean colour off target " + str(target));
}

// Checks one die picture: board wood in its corners, a bevel that isn't too dark, a black face,
// and the pips. These are found as bright blobs, and their centres are compared with geo::pips, so
// face must be from 1 to 6.
void checkDie(const QString& dir, int face)
{
    QString name = QString("BN%1.bmp").arg(face);
    QImage img = expectBmp(dir, name, 37, 38, 24);
    if (img.isNull())
        return;
    const Rgb board {240, 213, 160};
    for (QPoint c : {QPoint(0, 0), QPoint(36, 0), QPoint(0, 37), QPoint(36, 37)})
        if (dist(img.pixel(c), board) > 12)
            fail(QString("%1: corner (%2,%3) is not board wood").arg(name).arg(c.x()).arg(c.y()));
    if (luma(img.pixel(18, 1)) < 80 || luma(img.pixel(0, 20)) < 50 || luma(img.pixel(36, 20)) < 50)
        fail(name + ": bevel or rim too dark");

    // Bright blobs on the face are pips; compare their centroids with the layout.
    bool seen[38][37] = {};
    std::vector<std::pair<float, float>> found;
    float darkSum = 0;
    int darkN = 0;
    // The scan leaves out the four top rows, the two bottom ones and the outermost columns. The
    // bevel, which has just been required to reach a luma of 80, would otherwise pass for a pip.
    for (int y = 4; y <= 35; ++y)
        for (int x = 1; x <= 35; ++x) {
            if (luma(img.pixel(x, y)) < 60) {
                darkSum += luma(img.pixel(x, y));
                ++darkN;
            }
            if (seen[y][x] || luma(img.pixel(x, y)) < 60)
                continue;
            // Flood fill over the four direct neighbours, with a stack of its own instead of
            // recursion. A pixel is marked as seen when it is pushed, so it can't be pushed twice
            // and counted double.
            std::vector<QPoint> stack {QPoint(x, y)};
            seen[y][x] = true;
            float wx = 0, wy = 0, w = 0;
            int count = 0;
            while (!stack.empty()) {
                QPoint q = stack.back();
                stack.pop_back();
                // Pixels are weighted by their brightness above 30, so the soft edge of a pip
                // pulls its centre less than the middle does: luma 60 weighs 30, luma 230 weighs
                // 200. With 60 as the lowest luma let in, the weight stays positive.
                float l = luma(img.pixel(q)) - 30;
                wx += l * q.x();
                wy += l * q.y();
                w += l;
                ++count;
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    QPoint r = q + d;
                    if (r.x() < 1 || r.x() > 35 || r.y() < 4 || r.y() > 35 || seen[r.y()][r.x()]
                        || luma(img.pixel(r)) < 60)
                        continue;
                    seen[r.y()][r.x()] = true;
                    stack.push_back(r);
                }
            }
            if (count < 12 || count > 40)
                fail(QString("%1: pip of odd size %2 px").arg(name).arg(count));
            found.push_back({wx / w, wy / w});
        }
    // The order serves the printed list; the comparison below searches all blobs for the nearest
    // one.
    std::sort(found.begin(), found.end());
    const auto& want = geo::pips[face];
    QString list;
    for (auto [x, y] : found)
        list += QString(" (%1,%2)").arg(x, 0, 'f', 2).arg(y, 0, 'f', 2);
    info(QString("%1: face luma %2, pips%3")
             .arg(name)
             .arg(darkSum / float(darkN), 0, 'f', 1)
             .arg(list));
    if (darkSum / float(darkN) > 40)
        fail(name + ": face is not black");
    // With equal numbers, a blob near each wanted pip means that no stray one is left over, as
    // long as the pips lie further apart than twice the tolerance. So the search below goes in one
    // direction.
    if (found.size() != want.size()) {
        fail(QString("%1: %2 pips, expected %3").arg(name).arg(found.size()).arg(want.size()));
        return;
    }
    for (const auto& pip : want) {
        float best = 1e9f;
        for (auto [x, y] : found)
            best = std::min(best, std::hypot(x - pip.x, y - pip.y));
        if (best > 0.35f)
            fail(QString("%1: no pip centred at (%2,%3)").arg(name).arg(pip.x).arg(pip.y));
    }
}

void checkJpeg(const QString& dir)
{
    QString path = dir + "/board.jpg";
    QByteArray b = readAll(path);
    if (b.size() < 4 || uchar(b[0]) != 0xff || uchar(b[1]) != 0xd8) {
        fail("board.jpg: not a JPEG");
        return;
    }
    bool jfif = false, sof0 = false;
    int at = 2;
    // Walks from segment to segment, beginning after the two bytes that open the file. The test
    // for four more bytes covers the marker and the length read next.
    while (at + 4 <= b.size() && uchar(b[at]) == 0xff) {
        int marker = uchar(b[at + 1]);
        int len = (uchar(b[at + 2]) << 8) | uchar(b[at + 3]);
        // The explicit length of 5 takes in the zero byte that ends the tag.
        if (marker == 0xe0 && b.mid(at + 4, 5) == QByteArray("JFIF\0", 5))
            jfif = true;
        // C4, C8 and CC lie among the frame markers but don't start a frame, so they are let
        // through.
        if (marker >= 0xc1 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc)
            fail(QString("board.jpg: non-baseline frame marker FF%1").arg(marker, 2, 16));
        if (marker == 0xc0) {
            sof0 = true;
            int precision = uchar(b[at + 4]);
            int h = (uchar(b[at + 5]) << 8) | uchar(b[at + 6]);
            int w = (uchar(b[at + 7]) << 8) | uchar(b[at + 8]);
            int n = uchar(b[at + 9]);
            QString comps;
            bool flat = n == 3;
            for (int i = 0; i < n; ++i) {
                // A component takes three bytes from at + 10 on, and the second holds its
                // sampling, one factor in each half. 0x11 is 1x1; 0x22 would print as 2x2 and
                // clear flat.
                int s = uchar(b[at + 11 + i * 3]);
                comps += QString(" %1x%2").arg(s >> 4).arg(s & 15);
                flat = flat && s == 0x11;
            }
            info(QString(
                "board.jpg: %1 bytes, SOF0 %2-bit %3x%4, %5 components, sampling%6, JFIF %7")
                     .arg(QFileInfo(path).size())
                     .arg(precision)
                     .arg(w)
                     .arg(h)
                     .arg(n)
                     .arg(comps)
                     .arg(jfif ? "yes" : "no"));
            if (w != 500 || h != 400 || precision != 8 || !flat)
                fail("board.jpg: expected 500x400, 8-bit, 3 components sampled 1x1");
        }
        // The compressed picture data follow this header and aren't made of segments, so the walk
        // ends here.
        if (marker == 0xda)
            break;
        // The length counts its own two bytes but not the two of the marker: a segment at 2 with
        // length 16 is followed by one at 20.
        at += 2 + len;
    }
    if (!jfif || !sof0)
        fail("board.jpg: missing JFIF header or baseline frame");

    QImage img(path);
    if (img.isNull()) {
        fail("board.jpg: Qt cannot read it back");
        return;
    }
    struct Region {
        const char* what;
        QRect r;
    };
    // The checks below pick these by index, so the order matters: 0 to 3 are frame, 4 the seam, 5
    // the hinge, which is printed but not judged, 6 and 7 the fields, 8 and 9 the shadows. The
    // field samples lie between the tips of the loops and clear of the roses; the seam sample lies
    // between the hinges.
    const Region regions[] = {
        {"top frame", QRect(30, 3, 190, 12)},
        {"right frame", QRect(483, 30, 14, 340)},
        {"bar clear zone top", QRect(233, 27, 14, 27)},
        {"bar clear zone bottom", QRect(252, 347, 14, 30)},
        {"seam", QRect(249, 100, 2, 200)},
        {"hinge", QRect(235, 64, 10, 24)},
        {"left field open", QRect(40, 160, 30, 80)},
        {"right field open", QRect(440, 160, 30, 80)},
        {"top shadow", QRect(40, 18, 180, 3)},
        {"left shadow", QRect(18, 160, 3, 80)},
    };
    Rgb m[10];
    for (int i = 0; i < 10; ++i) {
        m[i] = meanOf(img, regions[i].r);
        info(QString("board.jpg: %1 %2").arg(regions[i].what).arg(str(m[i])));
    }
    auto lum = [](Rgb c) { return 0.30f * c.r + 0.59f * c.g + 0.11f * c.b; };
    // Frame wood must have red above green above blue and be at least 40 darker than the open left
    // field.
    for (int i : {0, 1, 2, 3})
        if (!(m[i].r > m[i].g && m[i].g > m[i].b && lum(m[i]) < lum(m[6]) - 40))
            fail(QString("board.jpg: %1 is not darker orange-brown wood").arg(regions[i].what));
    if (lum(m[4]) > 70)
        fail("board.jpg: seam is not dark");
    if (lum(m[6]) < 180 || lum(m[7]) < 180)
        fail("board.jpg: fields are not pale");
    // Both shadow strips hug the walls of the left field and may have at most 80 % of its
    // brightness: with a field of 200 that is 160.
    if (lum(m[8]) > 0.8f * lum(m[6]) || lum(m[9]) > 0.8f * lum(m[6]))
        fail("board.jpg: wall shadows missing");

    // Grey outline on both sides of each loop at the height of the first checker.
    const Rgb grey {150, 136, 113};
    for (int col : geo::pointCols)
        for (int row : {geo::topRoundY, geo::bottomRoundY})
            for (int side : {-1, 1}) {
                // The outline is expected 16 columns from the middle, and the best match from 14
                // to 18 counts. For column 43 that means columns 25 to 29 on the left and 57 to 61
                // on the right.
                float best = 1e9f;
                for (int dx = 14; dx <= 18; ++dx)
                    best = std::min(best, dist(img.pixel(col + side * dx, row), grey));
                if (best > 40)
                    fail(QString("board.jpg: no loop outline beside (%1,%2)").arg(col).arg(row));
            }
}

}

// Returns 0 if nothing failed and 1 otherwise, whatever the number of problems. An empty
// previewPath leaves the preview out.
int checkAssets(const QString& dir, const QString& previewPath)
{
    failures = 0;
    checkChecker(dir, "ZW.bmp", {155, 107, 52});
    checkChecker(dir, "ZB.bmp", {41, 39, 34});
    for (int f = 1; f <= 6; ++f)
        checkDie(dir, f);
    checkJpeg(dir);
    // The returned pictures are dropped here: for these three the header and being readable are
    // all that is checked.
    expectBmp(dir, "about_board.bmp", 69, 55, 32);
    expectBmp(dir, "promo.bmp", 343, 200, 8);
    expectBmp(dir, "promo_en.bmp", 343, 200, 8);

    QString iconPath = dir + "/icon.png";
    QByteArray png = readAll(iconPath);
    QImage icon(iconPath);
    // 33 bytes hold the PNG signature of 8 and the header chunk of 25. This test has to come
    // before png[25], the colour type, is read.
    if (png.size() < 33 || icon.isNull()) {
        fail("icon.png: missing or unreadable");
    } else {
        int colourType = uchar(png[25]);
        info(QString("icon.png: %1 bytes, %2x%3, PNG colour type %4, corner alpha %5")
                 .arg(png.size())
                 .arg(icon.width())
                 .arg(icon.height())
                 .arg(colourType)
                 .arg(qAlpha(icon.pixel(0, 0))));
        // Colour type 6 is RGB with alpha.
        if (icon.size() != QSize(32, 32) || colourType != 6 || qAlpha(icon.pixel(0, 0)) != 0)
            fail("icon.png: expected 32x32 RGBA with a transparent background");
    }

    // The larger sets: the same pictures at two and three times the size; checkers with a
    // transparent surround and an opaque disc, everything else opaque.
    auto expectSize = [](const QString& path, QSize size, bool keyedCorners) {
        QImage img(path);
        const QString name = QFileInfo(path).fileName();
        if (img.isNull()) {
            fail(name + ": missing or unreadable");
            return;
        }
        if (img.size() != size)
            fail(QString("%1: %2x%3, expected %4x%5")
                     .arg(name)
                     .arg(img.width())
                     .arg(img.height())
                     .arg(size.width())
                     .arg(size.height()));
        // One corner and the middle stand for the whole picture. A JPEG has no alpha and reads as
        // 255, so the board passes as opaque.
        const QRgb corner = img.pixel(0, 0), centre = img.pixel(img.width() / 2, img.height() / 2);
        if (keyedCorners && (qAlpha(corner) != 0 || qAlpha(centre) != 255))
            fail(name + ": expected transparent corners around an opaque disc");
        if (!keyedCorners && (qAlpha(corner) != 255 || qAlpha(centre) != 255))
            fail(name + ": expected an opaque picture");
    };
    // The sizes follow from the plain ones: a die of 37 x 38 must be 74 x 76 in the @2x file and
    // 111 x 114 in the @3x file.
    for (int scale : {2, 3}) {
        const QString suffix = QString("@%1x").arg(scale);
        for (const char* checker : {"ZW", "ZB"})
            expectSize(dir + "/" + checker + suffix + ".png", QSize(28, 28) * scale, true);
        for (int f = 1; f <= 6; ++f)
            expectSize(
                dir + QString("/BN%1").arg(f) + suffix + ".png", QSize(37, 38) * scale, false);
        expectSize(dir + "/board" + suffix + ".jpg", QSize(500, 400) * scale, false);
        expectSize(dir + "/about_board" + suffix + ".png", QSize(69, 55) * scale, false);
        expectSize(dir + "/promo" + suffix + ".png", QSize(343, 200) * scale, false);
        expectSize(dir + "/promo_en" + suffix + ".png", QSize(343, 200) * scale, false);
    }
    for (int size : {48, 64, 128, 256, 512}) {
        QImage img(dir + QString("/icon%1.png").arg(size));
        // A missing file gives a null image, whose size differs, so the message comes before any
        // pixel is read.
        if (img.size() != QSize(size, size) || qAlpha(img.pixel(0, 0)) != 0)
            fail(QString("icon%1.png: expected %1x%1 with a transparent background").arg(size));
    }
    info("larger sets and icon sizes checked");

    if (!previewPath.isEmpty()) {
        // Faces count from 1, so dice[0] stays a null image.
        QImage dice[7];
        for (int f = 1; f <= 6; ++f)
            dice[f] = QImage(dir + QString("/BN%1.bmp").arg(f));
        std::vector<Placement> checkers;
        // Four stacks of five, 10 pixels from one checker to the next so that they overlap: the
        // top ones grow down from row 40 to 80, the bottom ones up from 364 to 324.
        for (int k = 0; k < 5; ++k) {
            checkers.push_back({43, 40 + 10 * k, Side::White});
            checkers.push_back({456, 40 + 10 * k, Side::Black});
            checkers.push_back({290, 364 - 10 * k, Side::Black});
            checkers.push_back({210, 364 - 10 * k, Side::White});
        }
        // Single checkers on the bar, at the right edge of the picture and alone on a point, to
        // show the other places a checker can lie.
        checkers.push_back({250, 40, Side::Black});
        checkers.push_back({250, 364, Side::White});
        checkers.push_back({496, 40, Side::Black});
        checkers.push_back({496, 364, Side::White});
        checkers.push_back({143, 40, Side::White});
        checkers.push_back({390, 364, Side::Black});
        QImage preview = composeBoard(QImage(dir + "/board.jpg"), QImage(dir + "/ZW.bmp"),
            QImage(dir + "/ZB.bmp"), checkers, dice,
            {{3, geo::diceX[0], geo::diceY}, {5, geo::diceX[1], geo::diceY}});
        // Saved even if checks have failed, and before the total is printed, so that a preview
        // that can't be written counts as a problem too.
        if (!preview.save(previewPath))
            fail("cannot write preview " + previewPath);
    }

    // The second text has no place for the number; printf ignores an argument its format doesn't
    // use.
    std::printf(failures ? "%d problem(s)\n" : "all checks passed\n", failures);
    return failures ? 1 : 0;
}

}
