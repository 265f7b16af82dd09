/*
 * Draws checkers, dice and the icon by computing a colour for sample points and averaging several
 * per pixel. Checker colours come from checkerRaw times a gain per side, and calibrateCheckers
 * must set those gains before final pictures are drawn. Die colours come from dieColour, with
 * roundedCoverage deciding which samples belong to the die. Geometry is held in units of the small
 * sprites, so larger scales sample the same shapes more finely. renderIcon combines a checker and
 * a die with QPainter.
 */
#include "art.h"

#include <cmath>

#include <QPainter>
#include <QTransform>

namespace art {

namespace geo {
// Indexed by the face value itself, so entry 0 is an empty filler and a face must lie in 0 to 6.
// Positions are sprite pixels.
const std::vector<Pip> pips[7] = {
    {},
    {{17, 18}},
    {{9, 10}, {26, 27}},
    {{26, 10}, {17, 18}, {9, 27}},
    {{9, 10}, {26, 10}, {9, 27}, {26, 27}},
    {{9, 10}, {26, 10}, {17, 18}, {9, 27}, {26, 27}},
    {{9, 10}, {9, 18}, {9, 27}, {26, 10}, {26, 18}, {26, 27}},
};
}

namespace {

const Rgb magenta {255, 0, 255};
// Disc geometry of the 28 px sprite: centre between pixels 13 and 14.
constexpr float spriteCentre = 14.0f;
constexpr float spriteRadius = 13.9f;

struct CheckerLook {
    WoodStyle wood;
    Rgb groove;
    Rgb highlight;
    float highlightStrength;
    Rgb target;
};

// Entry 0 is White and entry 1 is Black, the same order as gains.
const CheckerLook looks[2] = {
    {{{196, 138, 72}, {146, 96, 44}, 0.45f, 2.0f, 0.35f, 0.8f, 0.08f}, {92, 56, 24},
        {255, 236, 200}, 0.45f, {155, 107, 52}},
    {{{52, 50, 45}, {34, 32, 28}, 0.45f, 2.0f, 0.35f, 0.8f, 0.05f}, {88, 86, 80}, {190, 188, 182},
        0.30f, {41, 39, 34}},
};

// Correction per side and channel, neutral until calibrateCheckers replaces it.
Rgb gains[2] = {{1, 1, 1}, {1, 1, 1}};

// u, v in units of the disc radius; light from the upper left.
Rgb checkerRaw(float u, float v, Side side)
{
    const CheckerLook& look = looks[side == Side::White ? 0 : 1];
    float r = std::sqrt(u * u + v * v);
    // Pixels on the border have samples outside the disc; pulling these back to the rim gives them
    // rim colour.
    if (r > 1.0f) {
        u /= r;
        v /= r;
        r = 1.0f;
    }
    // Sawn across a plank: straight grain under the turned rings.
    Rgb c = woodAt(look.wood, (u + 1.0f) * 14.0f,
        (v + 1.0f) * 14.0f + (side == Side::White ? 0 : 300), side == Side::White ? 71 : 72);

    // Rounded rim: normal tilts outward near the edge.
    float tilt = 1.1f * smoothstep(0.80f, 1.0f, r)
        + 0.25f * smoothstep(0.55f, 0.62f, r) * (1.0f - smoothstep(0.74f, 0.80f, r))
            * ((r - 0.55f) / 0.25f - 0.5f);
    // At the exact centre there is no direction to tilt in, so the normal stays upright and the
    // division by zero is avoided.
    float nx = r > 0 ? u / r * tilt : 0, ny = r > 0 ? v / r * tilt : 0;
    float len = std::sqrt(nx * nx + ny * ny + 1.0f);
    float lx = -0.45f, ly = -0.55f, lz = 0.70f;
    float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    // Divided by what a flat surface receives, so flat wood keeps its colour with a factor of 1.
    // At the outer edge, where tilt is 1.1, the factor is about 1.27 at the upper left and 0.30 at
    // the lower right.
    float lit = (nx * lx + ny * ly + lz) / (len * ln) / (lz / ln);
    float factor = 0.35f + 0.65f * lit;
    // Fine lathe marks.
    factor *= 1.0f + 0.035f * std::sin(r * 95.0f);
    c = c * factor;

    // Strongest at radius at and gone at width to either side: the first call below darkens from
    // 0.755 to 0.845.
    auto groove = [&](float at, float width, float strength) {
        float g = 1.0f - smoothstep(0.0f, width, std::fabs(r - at));
        c = mix(c, look.groove, g * strength);
    };
    // The grooves at 0.80 and 0.55 lie where the tilt terms above begin, so a change to one radius
    // needs the same change there.
    groove(0.80f, 0.045f, 0.85f);
    groove(0.55f, 0.035f, 0.7f);
    groove(0.26f, 0.03f, 0.6f);
    if (r < 0.08f)
        c = mix(c, look.groove, 0.5f);

    // A soft round gleam centred at u = -0.36, v = -0.42, on the side the light comes from. It is
    // mixed in after the grooves and so lies over them.
    float hx = u + 0.36f, hy = v + 0.42f;
    float h = std::exp(-(hx * hx + hy * hy) / (2.0f * 0.26f * 0.26f));
    c = mix(c, look.highlight, h * look.highlightStrength);
    if (r > 0.965f)
        c = c * 0.78f;
    return c;
}

Rgb checkerColour(float u, float v, Side side)
{
    return checkerRaw(u, v, side) * gains[side == Side::White ? 0 : 1];
}

bool insideSprite(int x, int y)
{
    float dx = x + 0.5f - spriteCentre, dy = y + 0.5f - spriteCentre;
    return dx * dx + dy * dy <= spriteRadius * spriteRadius;
}

// Averages 16 samples spread evenly over the pixel.
Rgb spritePixel(int x, int y, Side side)
{
    Rgb sum;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            float u = (x + (i + 0.5f) / 4.0f - spriteCentre) / spriteRadius;
            float v = (y + (j + 0.5f) / 4.0f - spriteCentre) / spriteRadius;
            sum = sum + checkerColour(u, v, side);
        }
    return sum * (1.0f / 16.0f);
}

Rgb spriteMean(Side side)
{
    Rgb sum;
    int n = 0;
    for (int y = 0; y < geo::checkerSize; ++y)
        for (int x = 0; x < geo::checkerSize; ++x)
            if (insideSprite(x, y)) {
                // Going through QRgb rounds and clamps as the stored bitmap does, so the mean
                // describes what the file will hold.
                Rgb c = fromQRgb(toQRgb(spritePixel(x, y, side)));
                sum = sum + c;
                ++n;
            }
    return sum * (1.0f / float(n));
}

// Die geometry in sprite pixels; the face occupies columns 1..35, rows 4..35.
constexpr float dieCorner = 3.5f;
const Rgb boardAroundDice {240, 213, 160};

// Measures the distance to a rectangle shrunk by the corner radius. At (0.5, 0.5) both offsets are
// -3, and 18 exceeds 12.25, so the point is cut off. The answer is all or nothing; soft edges come
// from the sampling in renderDie.
float roundedCoverage(float u, float v)
{
    float cx = std::clamp(u, dieCorner, geo::dieW - dieCorner);
    float cy = std::clamp(v, dieCorner, geo::dieH - dieCorner);
    float dx = u - cx, dy = v - cy;
    return dx * dx + dy * dy <= dieCorner * dieCorner ? 1.0f : 0.0f;
}

// The order of the tests matters: the top and bottom bands are taken first across the full width,
// then the two sides, and what remains is the face.
Rgb dieColour(float u, float v, int face)
{
    if (v < 4.0f) {
        // Upper edge of the die seen at a slant: a lighter rounded bevel.
        static const Rgb rows[4]
            = {{112, 100, 86}, {158, 144, 124}, {140, 126, 108}, {100, 89, 76}};
        Rgb c = rows[std::min(3, int(v))];
        float edge = std::min(u, geo::dieW - u);
        if (edge < 2.0f)
            c = c * (0.75f + 0.125f * edge);
        return c;
    }
    if (v >= 36.0f)
        return v < 37.0f ? Rgb {66, 58, 49} : Rgb {46, 41, 35};
    if (u < 1.0f)
        return Rgb {104, 92, 78} * (1.0f - 0.15f * (v - 4.0f) / 32.0f);
    if (u >= 36.0f)
        return Rgb {84, 74, 62} * (1.0f - 0.15f * (v - 4.0f) / 32.0f);

    // Falls evenly from 1 at the face's upper left corner to 0.65 at its lower right.
    float shade = 1.0f - 0.35f * ((u - 1.0f) / 35.0f + (v - 4.0f) / 32.0f) * 0.5f;
    Rgb c = Rgb {30, 29, 31} * shade;
    // Soft darkening where the face meets the rim.
    float edge = std::min({u - 1.0f, 36.0f - u, v - 4.0f, 36.0f - v});
    c = c * (0.8f + 0.2f * smoothstep(0.0f, 2.0f, edge));
    for (const auto& pip : geo::pips[face]) {
        // The added half moves from a pixel's index to its centre, so the pip at 17, 18 is centred
        // on 17.5, 18.5.
        float dx = u - (pip.x + 0.5f), dy = v - (pip.y + 0.5f);
        float d2 = dx * dx + dy * dy;
        if (d2 <= 2.55f * 2.55f) {
            // Pips are drilled: slightly shaded at the upper left inside.
            float s = smoothstep(-2.5f, 2.5f, -(dx + dy) * 0.7f);
            return mix(Rgb {250, 249, 244}, Rgb {205, 203, 196}, 0.55f * s);
        }
    }
    return c;
}

}

void calibrateCheckers()
{
    // Scale the look so the sprite's average colour lands on the wanted tone.
    for (Side side : {Side::White, Side::Black}) {
        int k = side == Side::White ? 0 : 1;
        // Starting again from neutral makes a repeated call give the same result.
        gains[k] = {1, 1, 1};
        // A mean of 124 against a target of 155 multiplies the gain by 1.25. Rounding and clamping
        // keep the mean from following the gain exactly, so the step is repeated. Each channel's
        // mean must be above zero.
        for (int pass = 0; pass < 4; ++pass) {
            Rgb m = spriteMean(side);
            const Rgb& t = looks[k].target;
            gains[k] = gains[k] * Rgb {t.r / m.r, t.g / m.g, t.b / m.b};
        }
    }
}

// The format has no alpha, so magenta marks the pixels outside the disc.
QImage renderCheckerBmp(Side side)
{
    QImage img(geo::checkerSize, geo::checkerSize, QImage::Format_RGB888);
    for (int y = 0; y < geo::checkerSize; ++y)
        for (int x = 0; x < geo::checkerSize; ++x) {
            QRgb c = toQRgb(magenta);
            if (insideSprite(x, y)) {
                c = toQRgb(spritePixel(x, y, side));
                // A disc pixel that happened to equal the marker would be taken for background, so
                // it is moved one step in red.
                if (c == toQRgb(magenta))
                    c = qRgb(254, 0, 255);
            }
            img.setPixel(x, y, c);
        }
    return img;
}

namespace {

// A disc of the checker's look on a transparent square, its edge antialiased in the alpha channel.
QImage renderDisc(Side side, int size, float centre, float radius)
{
    QImage img(size, size, QImage::Format_ARGB32);
    constexpr int ss = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            int inside = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    float u = (x + (i + 0.5f) / ss - centre) / radius;
                    float v = (y + (j + 0.5f) / ss - centre) / radius;
                    if (u * u + v * v <= 1.0f) {
                        sum = sum + checkerColour(u, v, side);
                        ++inside;
                    }
                }
            // The colour is averaged over the inside samples alone and the coverage goes into
            // alpha, so the edge does not darken. With 8 of 16 samples inside, alpha is 127.
            img.setPixel(x, y,
                inside ? toQRgb(sum * (1.0f / inside), inside * 255 / (ss * ss))
                       : qRgba(0, 0, 0, 0));
        }
    return img;
}

}

QImage renderChecker(Side side, int diameter)
{
    return renderDisc(side, diameter, diameter / 2.0f, diameter / 2.0f - 0.3f);
}

// Scales centre and radius together, so the disc keeps its proportions: at scale 2 they are 28 and
// 27.8.
QImage renderCheckerSprite(Side side, int scale)
{
    return renderDisc(side, geo::checkerSize * scale, spriteCentre * scale, spriteRadius * scale);
}

// With boardCorners, samples outside the rounded shape take the board colour; without it they
// become transparency.
QImage renderDie(int face, int scale, bool boardCorners)
{
    int w = geo::dieW * scale, h = geo::dieH * scale;
    QImage img(w, h, QImage::Format_ARGB32);
    constexpr int ss = 5;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb sum;
            float cover = 0;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    // Dividing by scale brings the sample back to sprite units, in which the die's
                    // shape and pips are defined.
                    float u = (x + (i + 0.5f) / ss) / scale;
                    float v = (y + (j + 0.5f) / ss) / scale;
                    float k = roundedCoverage(u, v);
                    cover += k;
                    if (k > 0)
                        sum = sum + dieColour(u, v, face);
                    else if (boardCorners)
                        sum = sum + boardAroundDice;
                }
            if (boardCorners)
                img.setPixel(x, y, toQRgb(sum * (1.0f / (ss * ss))));
            else
                img.setPixel(x, y,
                    cover > 0 ? toQRgb(sum * (1.0f / cover), int(cover * 255 / (ss * ss)))
                              : qRgba(0, 0, 0, 0));
        }
    return img;
}

QImage renderIcon(int size)
{
    // Drawn on a 256-pixel canvas and scaled down; a larger icon gets a canvas of its own size,
    // with every piece drawn at that size.
    const int zoom = size > 256 ? (size + 255) / 256 : 1;
    const int big = 256 * zoom;
    QImage canvas(big, big, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (zoom != 1)
        p.scale(zoom, zoom);
    // A piece drawn `zoom` times larger than its place on the 256 canvas.
    auto place = [&](QPointF at, const QImage& piece) {
        if (zoom == 1)
            p.drawImage(at, piece);
        else
            p.drawImage(QRectF(at, QSizeF(piece.size()) / zoom), piece);
    };

    QImage checker = renderChecker(Side::White, 168 * zoom);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    // The shadow sits 6 units right of and below the checker, and is drawn first so that the
    // checker covers most of it.
    p.drawEllipse(QRectF(12, 84, 166, 166));
    place(QPointF(6, 78), checker);

    // Transparent corners are needed because the turned die overlaps the checker.
    QImage die = renderDie(5, 4 * zoom, false);
    const QSizeF dieSize = QSizeF(die.size()) / zoom;
    p.save();
    // Painter transforms act on the drawing in reverse order: the die is centred on the origin,
    // shrunk to 0.8, turned, and then moved to 170, 88.
    p.translate(170, 88);
    p.rotate(-14);
    p.scale(0.8, 0.8);
    p.translate(-dieSize.width() / 2.0, -dieSize.height() / 2.0);
    p.setBrush(QColor(0, 0, 0, 80));
    // The corner radius of 14 is the die's 3.5 at four times its size.
    p.drawRoundedRect(QRectF(8, 10, dieSize.width(), dieSize.height()), 14, 14);
    place(QPointF(0, 0), die);
    p.restore();
    // Painting must be finished before the canvas is read below.
    p.end();

    return canvas.convertToFormat(QImage::Format_ARGB32)
        .scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}
