/*
 * Composes pictures from a board and separately rendered pieces, and reduces a picture to a small
 * palette. Pieces go onto a copy of the board once their magenta has been made transparent,
 * checkers first and dice after them. The about picture and the promo both start from the opening
 * position with two dice: one shrinks that scene, the other draws it tilted, then adds a fade,
 * large pieces and a title. A board passed in must already be drawn at the scale given with it.
 * Quantizing stands apart from this: it picks its palette by median cut, then maps the pixels with
 * error diffusion.
 */
#include "art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace art {

// The mask leaves alpha out of the test, so magenta matches at whatever alpha. A matching pixel
// becomes 0, and the others keep the alpha they came with.
QImage keyMagenta(const QImage& bmp)
{
    // Same rule the game uses: exact magenta is transparent.
    QImage out = bmp.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        // The cast holds because this format stores one QRgb per pixel.
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] & 0xffffff) == 0xff00ff)
                line[x] = 0;
    }
    return out;
}

// Checkers are placed by their centre, dice by their top left corner. Only positions are
// multiplied by the scale, so the pictures must come at that size. The dice array is indexed by
// the face itself, which must stay within it.
QImage composeBoard(const QImage& board, const QImage& white, const QImage& black,
    const std::vector<Placement>& checkers, const QImage dice[7],
    const std::vector<DiePlacement>& placedDice, int scale)
{
    QImage out = board.convertToFormat(QImage::Format_RGB32);
    QImage keyed[2] = {keyMagenta(white), keyMagenta(black)};
    QPainter p(&out);
    // Drawn in list order, so where checkers overlap the later one lies on top.
    for (const auto& c : checkers)
        p.drawImage((c.cx - geo::checkerSize / 2) * scale, (c.cy - geo::checkerSize / 2) * scale,
            keyed[c.side == Side::White ? 0 : 1]);
    for (const auto& d : placedDice)
        p.drawImage(d.x * scale, d.y * scale, dice[d.face]);
    p.end();
    return out;
}

std::vector<Placement> startingPosition()
{
    // Point 1 is bottom right, next to the trays; 13..24 run along the top from the left.
    auto point = [](int n, bool& top) {
        top = n >= 13;
        // Column index from the left: 13 gives 0 and 24 gives 11 along the top, 12 gives 0 and 1
        // gives 11 along the bottom.
        int idx = top ? n - 13 : 12 - n;
        return geo::pointCols[idx];
    };
    // Point and count from White's side, fifteen checkers in all.
    const std::array<std::pair<int, int>, 4> layout = {{{24, 2}, {13, 5}, {8, 3}, {6, 5}}};
    std::vector<Placement> out;
    for (int s = 0; s < 2; ++s)
        for (auto [n, count] : layout) {
            // Black's points are White's mirrored: 24 becomes 1, 13 becomes 12, 8 becomes 17 and 6
            // becomes 19.
            int num = s == 0 ? n : 25 - n;
            bool top = false;
            int col = point(num, top);
            for (int k = 0; k < count; ++k) {
                // Each further checker sits 10 units nearer the middle of the board; y grows
                // downwards, so the bottom stacks subtract.
                int cy = top ? geo::topRoundY + 10 * k : geo::bottomRoundY - 10 * k;
                out.push_back({col, cy, s == 0 ? Side::White : Side::Black});
            }
        }
    return out;
}

namespace {

// The starting position with two dice, from the board picture drawn at `scale` and the pieces
// of the same scale.
QImage sceneBoard(const QImage& board, int face1, int face2, int scale)
{
    // Slot 0 stays a null picture, so that a face is its own index.
    QImage dice[7];
    for (int f = 1; f <= 6; ++f)
        dice[f] = renderDie(f, scale, true);
    const std::vector<DiePlacement> placed
        = {{face1, geo::diceX[0], geo::diceY}, {face2, geo::diceX[1], geo::diceY}};
    if (scale == 1)
        return composeBoard(board, renderCheckerBmp(Side::White), renderCheckerBmp(Side::Black),
            startingPosition(), dice, placed);
    return composeBoard(board, renderCheckerSprite(Side::White, scale),
        renderCheckerSprite(Side::Black, scale), startingPosition(), dice, placed, scale);
}

// The proportions are not kept, and w and h must be positive for the halving to end.
QImage downscale(const QImage& src, int w, int h)
{
    // Halve in steps first so the final filter sees every source pixel.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    // Both sides must be at least twice the target, so halving never goes below it. For 69 x 55, a
    // 600 x 440 picture goes to 300 x 220, 150 x 110 and 75 x 55 before the final step. A smaller
    // source skips the loop.
    while (img.width() >= 2 * w && img.height() >= 2 * h)
        img = img.scaled(
            img.width() / 2, img.height() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}

QImage renderAboutBoard(const QImage& board, int scale)
{
    QImage scene = sceneBoard(board, 3, 5, scale);
    return downscale(scene, 69 * scale, 55 * scale).convertToFormat(QImage::Format_RGB32);
}

// Painted from back to front, so the order of the steps matters: the fade has to dim the board but
// not the large pieces or the title.
QImage renderPromo(const QImage& board, int scale, bool english)
{
    constexpr int W = 343, H = 200;
    // The pixels start out undefined; the opaque backdrop is what first sets them.
    QImage img(W * scale, H * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // Laid out on the 343 x 200 picture; the pictures drawn into it come at `scale` times their
    // size there.
    if (scale != 1)
        p.scale(scale, scale);
    // Dividing by the scale cancels the painter's own: at scale 2 a 144 pixel picture takes 72
    // units, which is 144 pixels again.
    auto place = [&](QPointF at, const QImage& picture) {
        if (scale == 1)
            p.drawImage(at, picture);
        else
            p.drawImage(QRectF(at, QSizeF(picture.size()) / scale), picture);
    };

    // Backdrop: a dark tabletop with a warm pool of lamp light.
    QRadialGradient lamp(QPointF(W * 0.6, H * 0.75), W * 0.8);
    lamp.setColorAt(0.0, QColor(92, 52, 24));
    lamp.setColorAt(1.0, QColor(22, 11, 5));
    // The rectangle is in pixels and the painter scales it once more, so above scale 1 it runs
    // past the edges and is clipped.
    p.fillRect(img.rect(), lamp);

    // The board, tilted a little, its right half under the light.
    QImage scene = sceneBoard(board, 6, 4, scale);
    p.save();
    // The last transform applies first: the board's centre moves to the origin, is shrunk and
    // turned 9 degrees anticlockwise there, then lands at 188.65, 144.
    p.translate(W * 0.55, H * 0.72);
    p.rotate(-9);
    p.scale(0.62, 0.62);
    p.translate(-geo::boardW / 2.0, -geo::boardH / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(QRectF(10, 14, geo::boardW, geo::boardH), 8, 8);
    place(QPointF(0, 0), scene);
    p.restore();

    // Fade the top so the title reads clearly.
    QLinearGradient fade(0, 0, 0, H * 0.62);
    // The fade ends at 124, 0.62 of the height; below that its last, fully transparent colour
    // carries on and changes nothing.
    fade.setColorAt(0.0, QColor(16, 8, 3, 235));
    fade.setColorAt(0.55, QColor(16, 8, 3, 170));
    fade.setColorAt(1.0, QColor(16, 8, 3, 0));
    p.fillRect(img.rect(), fade);

    // Foreground pieces, larger than life.
    auto shadowed = [&](const QImage& piece, QPointF at, double angle, double size) {
        const QSizeF drawn = QSizeF(piece.size()) / scale;
        p.save();
        p.translate(at);
        p.rotate(angle);
        p.scale(size, size);
        // Puts the middle of the piece on the given point, so that it turns about its own centre.
        p.translate(-drawn.width() / 2.0, -drawn.height() / 2.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(
            QRectF(6, 8, drawn.width(), drawn.height()), drawn.width() / 2.2, drawn.height() / 2.2);
        place(QPointF(0, 0), piece);
        p.restore();
    };
    shadowed(renderChecker(Side::Black, 72 * scale), QPointF(38, 168), 0, 1.0);
    shadowed(renderChecker(Side::White, 72 * scale), QPointF(78, 178), 0, 1.0);
    // Rendered at twice the scale and shrunk to 0.78, so these dice come out 1.56 times the size
    // of those on the board.
    shadowed(renderDie(6, 2 * scale, false), QPointF(300, 158), 12, 0.78);
    shadowed(renderDie(3, 2 * scale, false), QPointF(250, 172), -17, 0.78);

    auto title = [&](const QString& text, int px, QPointF at, QColor top, QColor bottom) {
        QFont font("DejaVu Sans");
        font.setBold(true);
        font.setPixelSize(px);
        QPainterPath path;
        // The point given is the left end of the baseline. As an outline the text can take a
        // gradient and a pen, and it scales without blurring.
        path.addText(at, font, text);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 150));
        p.drawPath(path.translated(2.0, 2.5));
        // The gradient spans the letters' real bounds, so each title runs through its full range
        // of colours.
        QRectF r = path.boundingRect();
        QLinearGradient gold(r.topLeft(), r.bottomLeft());
        gold.setColorAt(0.0, top);
        gold.setColorAt(0.5, QColor(240, 196, 96));
        gold.setColorAt(1.0, bottom);
        p.setPen(QPen(QColor(60, 30, 8), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(gold);
        p.drawPath(path);
    };
    // "Backgammon" is twice as long: smaller, so that it ends over the board as "Нарды" does.
    if (english)
        title(QStringLiteral("Backgammon"), 36, QPointF(14, 50), QColor(255, 244, 200),
            QColor(178, 112, 36));
    else
        title(QStringLiteral("Нарды"), 54, QPointF(14, 54), QColor(255, 244, 200),
            QColor(178, 112, 36));
    title(QStringLiteral("Orvik 1.2"), 30, QPointF(18, 90), QColor(255, 236, 190),
        QColor(190, 122, 46));
    p.end();
    return img.convertToFormat(QImage::Format_RGB32);
}

namespace {

// A group of pixels in the median cut. The longest channel (0 red, 1 green, 2 blue) and its range
// hold only after measure, which must run again whenever the pixels change.
struct Box {
    std::vector<std::array<int, 3>> px;
    int longest = 0;
    int range = 0;
};

void measure(Box& b)
{
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (const auto& c : b.px)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], c[k]);
            hi[k] = std::max(hi[k], c[k]);
        }
    b.longest = 0;
    // Starting below 0 lets a box of one colour still record range 0; on a tie the earlier channel
    // stays.
    b.range = -1;
    for (int k = 0; k < 3; ++k)
        if (hi[k] - lo[k] > b.range) {
            b.range = hi[k] - lo[k];
            b.longest = k;
        }
}

}

// Returns an indexed picture whose table is filled up to the number asked for, which must be 1 to
// 256 to fit 8-bit indices. The source needs at least one pixel, since averages divide by the
// count.
QImage quantize(const QImage& src, int colours)
{
    QImage rgb = src.convertToFormat(QImage::Format_RGB32);
    // Median cut for the palette...
    std::vector<Box> boxes(1);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            QRgb c = rgb.pixel(x, y);
            // Repeated colours are kept, so large areas weigh more in the medians and averages.
            boxes[0].px.push_back({qRed(c), qGreen(c), qBlue(c)});
        }
    measure(boxes[0]);
    while (int(boxes.size()) < colours) {
        // The root tempers the area: range 40 over 10000 pixels scores 4000 and is split before
        // range 100 over 400 pixels, which scores 2000.
        auto score = [](const Box& b) { return double(b.range) * std::sqrt(double(b.px.size())); };
        auto it = std::max_element(boxes.begin(), boxes.end(),
            [&](const Box& a, const Box& b) { return score(a) < score(b); });
        // If even the best box has no range, each box holds a single colour and no split would
        // help.
        if (it->px.size() < 2 || it->range == 0)
            break;
        int k = it->longest;
        std::sort(it->px.begin(), it->px.end(),
            [k](const auto& a, const auto& b) { return a[k] < b[k]; });
        Box upper;
        // Split by count, not by value: five pixels give two and three, so neither half is empty.
        size_t half = it->px.size() / 2;
        upper.px.assign(it->px.begin() + long(half), it->px.end());
        it->px.resize(half);
        measure(*it);
        measure(upper);
        // Comes last, because growing the vector can invalidate the iterator.
        boxes.push_back(std::move(upper));
    }
    QList<QRgb> palette;
    for (const auto& b : boxes) {
        double s[3] = {0, 0, 0};
        for (const auto& c : b.px)
            for (int k = 0; k < 3; ++k)
                s[k] += c[k];
        double n = double(b.px.size());
        palette.push_back(qRgb(
            int(std::lround(s[0] / n)), int(std::lround(s[1] / n)), int(std::lround(s[2] / n))));
    }
    while (palette.size() < colours)
        palette.push_back(qRgb(0, 0, 0));

    // ...then a mild Floyd-Steinberg pass so wood gradients do not band.
    const int w = rgb.width(), h = rgb.height();
    QImage out(w, h, QImage::Format_Indexed8);
    out.setColorTable(palette);
    // Two rows of errors with a spare cell at either end, so spreading past an edge needs no test.
    // Width 4 takes 36 floats.
    std::vector<float> err((w + 2) * 2 * 3, 0.0f);
    auto e = [&](int row, int x, int k) -> float& {
        return err[((row & 1) * (w + 2) + x + 1) * 3 + k];
    };
    constexpr float strength = 0.7f;
    for (int y = 0; y < h; ++y) {
        // Row y + 1 shares its slot with row y - 1, whose old errors must go before new ones are
        // added.
        for (int x = -1; x <= w; ++x)
            for (int k = 0; k < 3; ++k)
                e(y + 1, x, k) = 0;
        for (int x = 0; x < w; ++x) {
            QRgb c = rgb.pixel(x, y);
            float want[3] = {qRed(c) + e(y, x, 0), qGreen(c) + e(y, x, 1), qBlue(c) + e(y, x, 2)};
            int best = 0;
            float bestD = 1e30f;
            for (int i = 0; i < palette.size(); ++i) {
                float dr = want[0] - qRed(palette[i]), dg = want[1] - qGreen(palette[i]),
                      db = want[2] - qBlue(palette[i]);
                // Weighted by how strongly the eye takes each channel, green most.
                float d = dr * dr * 0.30f + dg * dg * 0.59f + db * db * 0.11f;
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            // In an indexed picture this sets a palette index, not a colour.
            out.setPixel(x, y, uint(best));
            const int got[3] = {qRed(palette[best]), qGreen(palette[best]), qBlue(palette[best])};
            for (int k = 0; k < 3; ++k) {
                // Only 0.7 of the error is passed on. Wanting 100 and getting 90 leaves 7: 3.0625
                // goes right, and 1.3125, 2.1875 and 0.4375 go to the row below.
                float q = (want[k] - got[k]) * strength;
                e(y, x + 1, k) += q * 7 / 16;
                e(y + 1, x - 1, k) += q * 3 / 16;
                e(y + 1, x, k) += q * 5 / 16;
                e(y + 1, x + 1, k) += q * 1 / 16;
            }
        }
    }
    return out;
}

}
