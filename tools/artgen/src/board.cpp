/*
 * Draws the board picture from nothing: wooden frame, two playing fields, points, compass roses,
 * wall shadows and hinges. renderBoard works in two passes. The first colours each device pixel by
 * the region it lies in, field, seam or frame, with wood computed from noise; the second paints
 * the inlays and the brass over that with QPainter. Both passes reckon in the 500 x 400 picture,
 * so a larger scale adds pixels without moving anything. The order of the second pass matters,
 * since the shadows have to fall on finished inlays and the hinges lie outside the clip that holds
 * the inlays in the fields.
 */
#include "art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

namespace {

struct Vec3 {
    float x, y, z;
};

// Divides by the length, so v must not be the zero vector; the callers pass a constant or a vector
// whose z is 1.
Vec3 normalized(Vec3 v)
{
    float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

// Light comes from the upper left, so walls throw shadow down and to the right.
const Vec3 light = normalized({-0.45f, -0.55f, 0.70f});

struct HalfBox {
    float x0, x1; // outer edges of this half: image border and the seam
    float left, right; // wall thickness
};
// The walls differ in thickness so that they end exactly at the field columns: 249 - 19 = 230 is
// leftX1 and 500 - 20 = 480 is rightX1. A field column changed in geo needs its thickness changed
// here too.
const HalfBox halves[2] = {{0, 249, 18, 19}, {251, 500, 18, 20}};

// x, y: the pixel of the 500 x 400 picture; at a larger scale every device pixel inside it gets
// the same answer, so regions keep their edges on the picture's pixel grid.
bool inField(int x, int y)
{
    if (y < geo::fieldY0 || y >= geo::fieldY1)
        return false;
    // The upper bounds are exclusive: column 229 is field, column 230 already wall.
    return (x >= geo::leftX0 && x < geo::leftX1) || (x >= geo::rightX0 && x < geo::rightX1);
}

// px, py: the sample's place on the 500 x 400 picture; x: the picture column it lies in.
Rgb frameColour(int x, float px, float py)
{
    bool leftHalf = x < geo::seamX0;
    const HalfBox& hb = halves[leftHalf ? 0 : 1];
    const float thick[4] = {hb.left, hb.right, float(geo::rim), float(geo::rim)};
    const float dist[4] = {px - hb.x0, hb.x1 - px, py, geo::boardH - py};
    float ratio[4];
    // Depth counts as a share of the wall's thickness, so walls of different widths still meet
    // corner to corner. At (5.5, 10.5) the left wall gives 5.5 / 18 = 0.31 and the top one 10.5 /
    // 18 = 0.58, so the left wall gets the pixel.
    for (int i = 0; i < 4; ++i)
        ratio[i] = dist[i] / thick[i];
    // Mitred corners: a pixel belongs to the wall it is relatively deepest in.
    int b = int(std::min_element(ratio, ratio + 4) - ratio);
    float second = 1e9f;
    for (int i = 0; i < 4; ++i)
        if (i != b)
            second = std::min(second, ratio[i]);

    bool vertical = b < 2;
    // The eight walls have seeds of their own, 500 to 503 on the left and 510 to 513 on the right.
    // The seed also shifts the place across the grain, so that walls don't repeat the same stretch
    // of wood.
    uint32_t seed = 500U + (leftHalf ? 0U : 10U) + uint32_t(b);
    float along = vertical ? py : px;
    float across = (vertical ? px : py) + float(seed) * 37.0f;
    Rgb c = woodAt(wood::frame, along, across, seed);

    static const float outward[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    float dOuter = dist[b];
    float dInner = thick[b] - dist[b];
    // Rounded top edges of the wall: tilt towards the outside and the inside.
    float tilt = 0.9f * (1.0f - smoothstep(0.0f, 5.0f, dOuter))
        - 1.1f * (1.0f - smoothstep(0.0f, 4.0f, dInner));
    Vec3 n = normalized({tilt * outward[b][0], tilt * outward[b][1], 1.0f});
    // Dividing by light.z gives a flat top the value 1, and so a factor of 1: the wood keeps its
    // own colour there and the tilted edges turn lighter or darker.
    float lit = (n.x * light.x + n.y * light.y + n.z * light.z) / light.z;
    float factor = 0.3f + 0.7f * lit;
    if (dOuter < 1.0f)
        factor *= 0.82f;
    if (dInner < 1.0f)
        factor *= 0.72f;
    // The gap between the two smallest ratios, turned back into pixels, tells how near the mitre
    // is; below 0.8 the dark joint line is drawn. The limit on ratio[b] ends that line just short
    // of the field's corner.
    if ((second - ratio[b]) * thick[b] < 0.8f && ratio[b] < 0.95f)
        factor *= 0.8f;
    // Inlaid maple stringing a little inside the outer edge of each half.
    if (dOuter > 5.0f && dOuter < 6.3f)
        return mix(Rgb {236, 206, 150}, Rgb {200, 160, 105},
                   hashNoise(int(along / 3), 0, seed) * 0.5f)
            * factor;
    // Dark grooves 0.7 wide on both sides of the stringing. The stringing itself has returned by
    // now, so it gets neither these nor the sheen.
    if ((dOuter > 4.3f && dOuter <= 5.0f) || (dOuter >= 6.3f && dOuter < 7.0f))
        factor *= 0.7f;
    // Gentle varnish sheen across the whole lid.
    factor *= 0.94f + 0.12f * fbm(px * 0.006f, py * 0.006f, 900, 2);
    return c * factor;
}

Rgb seamColour(int x, float py)
{
    // Without the half pixel the samples at scale 1 fall on whole rows; the factor 0.2 stretches
    // the noise over about five rows.
    float n = 0.85f + 0.3f * valueNoise(0.5f, (py - 0.5f) * 0.2f, 77);
    return x == geo::seamX0 ? Rgb {52, 30, 14} * n : Rgb {34, 19, 9} * n;
}

// Outline of one point: a half circle of radius hw round (cx, roundY) on the side away from the
// tip, then two mirrored curves to the tip and back. The sign of len makes it work both ways:
// 107.5 for a top point from 40.5 to 148, -110.5 for a bottom one from 363.5 to 253.
QPainterPath loopPath(float cx, float roundY, float tipY, float hw)
{
    float dir = tipY > roundY ? 1.0f : -1.0f;
    float len = tipY - roundY;
    QPainterPath path;
    path.moveTo(cx - hw, roundY);
    // Qt counts angles counter-clockwise, so from the left end a sweep of -180 passes over the
    // top, as a tip below needs; a tip above needs +180.
    path.arcTo(QRectF(cx - hw, roundY - hw, 2 * hw, 2 * hw), 180.0, dir > 0 ? -180.0 : 180.0);
    path.cubicTo(QPointF(cx + hw, roundY + 0.32f * len),
        QPointF(cx + hw * 0.3f, roundY + 0.78f * len), QPointF(cx, tipY));
    path.cubicTo(QPointF(cx - hw * 0.3f, roundY + 0.78f * len),
        QPointF(cx - hw, roundY + 0.32f * len), QPointF(cx - hw, roundY));
    path.closeSubpath();
    return path;
}

const QColor outlineGrey(150, 136, 113);

// A wood texture drawn at `scale` times the picture's pixels, laid one texel to a device pixel
// under a painter that scales the picture up by the same factor.
QBrush texture(const QImage& wood, int scale)
{
    QBrush brush(wood);
    if (scale != 1)
        brush.setTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale));
    return brush;
}

// In here light is the pale wood and hides the light direction of the same name. The painter must
// already be scaled by scale, or the textures come out too small.
void drawPoints(QPainter& p, const QImage& dark, const QImage& light, int scale)
{
    for (int i = 0; i < 12; ++i) {
        float cx = geo::pointCols[i] + 0.5f;
        int k = i % 6;
        for (int top = 0; top < 2; ++top) {
            float roundY = top ? geo::topRoundY + 0.5f : geo::bottomRoundY - 0.5f;
            float tipY = top ? geo::topTipY + 1.0f : geo::bottomTipY;
            // Facing points get opposite woods and neighbours alternate: for i = 0 the top point
            // gives (0 + 1) % 2 = 1, dark, and the bottom one 0, light. Six is even, so the
            // pattern runs on across the bar.
            bool isDark = ((k + top) % 2) == 1;
            QPainterPath path = loopPath(cx, roundY, tipY, geo::pointHalfWidth);
            p.fillPath(path, texture(isDark ? dark : light, scale));
            // A fine stringing line inside the inlay.
            float dir = top ? 1.0f : -1.0f;
            QPainterPath inner
                = loopPath(cx, roundY, tipY - dir * 5.5f, geo::pointHalfWidth - 3.0f);
            p.setPen(QPen(isDark ? QColor(168, 128, 86, 150) : QColor(180, 150, 105, 110), 0.8));
            p.drawPath(inner);
            // The pen straddles the path, so beside the round end the outline lies 16 pixels from
            // the middle of the point, where checkJpeg looks for this grey.
            p.setPen(QPen(outlineGrey, 1.5));
            p.drawPath(path);
        }
    }
}

// Zero degrees points right and angles grow clockwise on screen, because y runs downwards: 90 is
// straight below c.
QPointF polar(QPointF c, float r, float deg)
{
    float a = deg * std::numbers::pi_v<float> / 180.0f;
    return {c.x() + r * std::cos(a), c.y() + r * std::sin(a)};
}

void drawRose(QPainter& p, QPointF c, const QImage& dark, const QImage& light, const QImage& red,
    const QImage& ground, int scale)
{
    float R = geo::roseR;
    p.setPen(Qt::NoPen);
    // The band is what is left of a dark disc of radius 42 once a ground disc of radius 37.5
    // covers its middle. The dots sit at 39.75, halfway across it.
    p.setBrush(texture(dark, scale));
    p.drawEllipse(c, R, R);
    p.setBrush(texture(ground, scale));
    p.drawEllipse(c, R - 4.5, R - 4.5);
    p.setPen(QPen(outlineGrey, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, R, R);
    p.drawEllipse(c, R - 4.5, R - 4.5);
    // Small maple dots around the band, one per compass division.
    p.setPen(Qt::NoPen);
    p.setBrush(texture(light, scale));
    for (int i = 0; i < 16; ++i)
        p.drawEllipse(polar(c, R - 2.25f, i * 22.5f), 1.1, 1.1);
    p.setPen(QPen(QColor(150, 136, 113, 160), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, R * 0.52f, R * 0.52f);

    // A ray is two triangles that share the edge from centre to tip, each in its own wood, so that
    // it looks folded. Its base corners lie halfBase from the centre, 45 degrees to either side of
    // the tip.
    auto ray = [&](float deg, float len, float halfBase, const QImage& a, const QImage& b) {
        QPointF tip = polar(c, len, deg);
        QPointF left = polar(c, halfBase, deg - 45.0f);
        QPointF right = polar(c, halfBase, deg + 45.0f);
        QPainterPath pa, pb;
        pa.moveTo(c);
        pa.lineTo(left);
        pa.lineTo(tip);
        pa.closeSubpath();
        pb.moveTo(c);
        pb.lineTo(tip);
        pb.lineTo(right);
        pb.closeSubpath();
        p.fillPath(pa, texture(a, scale));
        p.fillPath(pb, texture(b, scale));
        p.setPen(QPen(outlineGrey, 0.9));
        p.drawPath(pa);
        p.drawPath(pb);
    };
    // The shortest rays come first, so that longer ones cover their bases: the lengths are 23.1,
    // 32.8 and 37, the last ending just inside the band.
    for (int i = 0; i < 8; ++i)
        ray(22.5f + i * 45.0f, R * 0.55f, 4.5f, red, light);
    for (int i = 0; i < 4; ++i)
        ray(45.0f + i * 90.0f, R * 0.78f, 7.0f, dark, light);
    for (int i = 0; i < 4; ++i)
        ray(i * 90.0f, R - 5.0f, 9.0f, dark, light);
    p.setPen(QPen(outlineGrey, 0.9));
    p.setBrush(texture(red, scale));
    p.drawEllipse(c, 3.2, 3.2);
}

void drawWallShadows(QPainter& p)
{
    for (int f = 0; f < 2; ++f) {
        int x0 = f ? geo::rightX0 : geo::leftX0;
        int x1 = f ? geo::rightX1 : geo::leftX1;
        QRectF field(x0, geo::fieldY0, x1 - x0, geo::fieldY1 - geo::fieldY0);
        p.save();
        p.setClipRect(field);
        p.setPen(Qt::NoPen);

        QLinearGradient top(0, geo::fieldY0, 0, geo::fieldY0 + 23);
        top.setColorAt(0.0, QColor(38, 18, 4, 185));
        top.setColorAt(0.25, QColor(38, 18, 4, 120));
        top.setColorAt(0.6, QColor(38, 18, 4, 40));
        top.setColorAt(1.0, QColor(38, 18, 4, 0));
        // Past its end a gradient carries on with its last colour, here fully transparent, so
        // filling the whole field darkens no more than the first 23 rows.
        p.fillRect(field, top);

        QLinearGradient left(x0, 0, x0 + 18, 0);
        left.setColorAt(0.0, QColor(38, 18, 4, 140));
        left.setColorAt(0.3, QColor(38, 18, 4, 80));
        left.setColorAt(0.7, QColor(38, 18, 4, 20));
        left.setColorAt(1.0, QColor(38, 18, 4, 0));
        p.fillRect(field, left);

        // The lit walls opposite only leave a faint crease.
        p.fillRect(QRectF(x0, geo::fieldY1 - 1, x1 - x0, 1), QColor(70, 40, 15, 70));
        p.fillRect(
            QRectF(x1 - 1, geo::fieldY0, 1, geo::fieldY1 - geo::fieldY0), QColor(70, 40, 15, 70));
        p.restore();
    }
}

void drawScrew(QPainter& p, QPointF c, float angle)
{
    QRadialGradient g(c + QPointF(-0.8, -0.8), 3.4);
    g.setColorAt(0.0, QColor(255, 240, 190));
    g.setColorAt(0.5, QColor(196, 160, 80));
    g.setColorAt(1.0, QColor(110, 82, 34));
    p.setPen(QPen(QColor(80, 58, 22), 0.6));
    p.setBrush(g);
    p.drawEllipse(c, 2.6, 2.6);
    p.setPen(QPen(QColor(70, 50, 18), 0.9));
    QPointF d = polar(QPointF(0, 0), 2.0f, angle);
    p.drawLine(c - d, c + d);
}

void drawHinge(QPainter& p, int y0)
{
    QRectF plate(geo::hingeX0, y0, geo::hingeX1 - geo::hingeX0, geo::hingeH);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 14, 4, 90));
    p.drawRoundedRect(plate.translated(1.5, 2.0), 2.5, 2.5);

    QLinearGradient brass(plate.topLeft(), plate.bottomRight());
    brass.setColorAt(0.0, QColor(236, 204, 124));
    brass.setColorAt(0.45, QColor(196, 156, 74));
    brass.setColorAt(1.0, QColor(140, 104, 44));
    p.setBrush(brass);
    p.setPen(QPen(QColor(96, 70, 28), 0.9));
    p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    // Brushed metal: faint horizontal streaks.
    for (int y = y0 + 2; y < y0 + geo::hingeH - 2; ++y) {
        int a = int(40 * hashNoise(y, 3, 41));
        p.fillRect(
            QRectF(plate.left() + 1.5, y, plate.width() - 3, 1), QColor(255, 245, 210, a / 2));
    }

    // Knuckles of the pin barrel lie along the seam.
    QRectF barrel(geo::seamX0 - 4, y0 - 1, 10, geo::hingeH + 2);
    // The barrel reaches from 245 to 255, centred on the middle of the seam, and the gradient
    // across it makes it look round.
    QLinearGradient cyl(barrel.left(), 0, barrel.right(), 0);
    cyl.setColorAt(0.0, QColor(120, 88, 36));
    cyl.setColorAt(0.3, QColor(252, 232, 170));
    cyl.setColorAt(0.6, QColor(190, 150, 70));
    cyl.setColorAt(1.0, QColor(92, 66, 26));
    p.setBrush(cyl);
    p.setPen(QPen(QColor(80, 58, 22), 0.8));
    p.drawRoundedRect(barrel, 3, 3);
    p.setPen(QPen(QColor(70, 50, 18, 200), 0.8));
    // Four lines cut the 35 pixels of the barrel into five knuckles of 7.
    for (int k = 1; k < 5; ++k) {
        float y = barrel.top() + barrel.height() * k / 5.0f;
        p.drawLine(QPointF(barrel.left() + 0.5, y), QPointF(barrel.right() - 0.5, y));
    }

    float sy[2] = {y0 + 8.0f, y0 + geo::hingeH - 8.0f};
    for (int i = 0; i < 2; ++i) {
        drawScrew(p, QPointF(geo::hingeX0 + 6.5, sy[i]), 30.0f + 50.0f * i);
        drawScrew(p, QPointF(geo::hingeX1 - 6.5, sy[i]), 110.0f + 40.0f * i);
    }
}

}

QImage renderBoard(int scale)
{
    const int w = geo::boardW * scale, h = geo::boardH * scale;
    QImage img(w, h, QImage::Format_RGB32);
    for (int dy = 0; dy < h; ++dy) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(dy));
        const int y = dy / scale;
        const float py = (dy + 0.5f) / scale;
        for (int dx = 0; dx < w; ++dx) {
            // The picture column chooses the region, while px, the middle of the device pixel,
            // chooses the colour: at scale 2 device column 37 has x = 18 and px = 18.75.
            const int x = dx / scale;
            const float px = (dx + 0.5f) / scale;
            Rgb c;
            // The field's grain runs down the picture. The right half is read 613 further across
            // the grain, so that it doesn't repeat the left one.
            if (inField(x, y))
                c = woodAt(wood::field, py, px + (x >= geo::seamX0 ? 613.0f : 0.0f), 21);
            else if (x >= geo::seamX0 && x < geo::seamX1)
                c = seamColour(x, py);
            else
                c = frameColour(x, px, py);
            line[dx] = toQRgb(c);
        }
    }

    QImage walnut = woodTexture(geo::boardW, geo::boardH, wood::walnut, 31, true, scale);
    QImage maple = woodTexture(geo::boardW, geo::boardH, wood::maple, 32, true, scale);
    QImage cherry = woodTexture(geo::boardW, geo::boardH, wood::cherry, 33, false, scale);
    QImage ground = woodTexture(geo::boardW, geo::boardH, wood::field, 34, false, scale);

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Everything below is laid out on the 500 x 400 picture.
    if (scale != 1)
        p.scale(scale, scale);
    p.save();
    // Set after the scaling, so the region is given in picture pixels like everything else here.
    QRegion fields(
        geo::leftX0, geo::fieldY0, geo::leftX1 - geo::leftX0, geo::fieldY1 - geo::fieldY0);
    fields += QRegion(
        geo::rightX0, geo::fieldY0, geo::rightX1 - geo::rightX0, geo::fieldY1 - geo::fieldY0);
    p.setClipRegion(fields);
    drawPoints(p, walnut, maple, scale);
    for (int f = 0; f < 2; ++f)
        drawRose(p, QPointF(geo::roseX[f] + 0.5, geo::roseY + 0.5), walnut, maple, cherry, ground,
            scale);
    p.restore();
    // The shadows come after the inlays to darken them as well. The hinges need the clip gone,
    // since they lie on the walls between the fields.
    drawWallShadows(p);
    for (int y0 : geo::hingeY)
        drawHinge(p, y0);
    // Ends the painting before the image is handed out, as the painter would otherwise still be
    // active on it at the return.
    p.end();
    return img;
}

}
