/*
 * Builds repeatable noise and uses it to paint wood. An integer hash gives a value for each
 * lattice point, valueNoise blends the four around a position, fbm sums layers of that, and woodAt
 * turns several such sums into a colour between a style's light and dark tones. There is no stored
 * random state: the same coordinates and seed give the same picture.
 */
#include "art.h"

#include <algorithm>
#include <cmath>

namespace art {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Needs e0 and e1 to differ, since it divides by their distance. From 0 to 2, x = 0.5 gives t =
// 0.25 and a result of about 0.156.
float smoothstep(float e0, float e1, float x)
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3.0f - 2.0f * t);
}

QRgb toQRgb(Rgb c, int alpha)
{
    // Shading can push a channel past 255, so it is rounded and clamped here; 300 becomes 255
    // instead of wrapping.
    auto ch = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
    return qRgba(ch(c.r), ch(c.g), ch(c.b), alpha);
}

Rgb fromQRgb(QRgb c) { return {float(qRed(c)), float(qGreen(c)), float(qBlue(c))}; }

static uint32_t mixBits(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float hashNoise(int x, int y, uint32_t seed)
{
    uint32_t h = mixBits(static_cast<uint32_t>(x) * 0x9E3779B1U
        ^ mixBits(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float valueNoise(float x, float y, uint32_t seed)
{
    // Floor rather than a plain cast keeps cells continuous below zero: -0.25 falls in cell -1
    // with tx = 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    float a = hashNoise(ix, iy, seed), b = hashNoise(ix + 1, iy, seed);
    float c = hashNoise(ix, iy + 1, seed), d = hashNoise(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Dividing by the summed weights keeps the result in the range of one layer; four octaves weigh 1
// + 0.5 + 0.25 + 0.125 = 1.875. Needs at least one octave, or it divides zero by zero.
float fbm(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + static_cast<uint32_t>(i) * 1013U);
        norm += amp;
        amp *= 0.5f;
        // Factors near but not equal to 2, plus a shift, keep the lattices of successive layers
        // from lining up.
        x = x * 2.03f + 17.1f;
        y = y * 1.97f + 5.3f;
    }
    return sum / norm;
}

// Here a runs along the grain and c across it.
Rgb woodAt(const WoodStyle& s, float a, float c, uint32_t seed)
{
    // Rings are bent by low-frequency noise stretched along the grain, like a sawn plank.
    float warp = fbm(a * 0.0045f, c * 0.012f, seed, 4) - 0.5f;
    float wobble = fbm(a * 0.03f, c * 0.05f, seed + 55, 2) - 0.5f;
    float coord = c * s.ringScale + warp * s.warp + wobble * s.wobble;
    float t = coord - std::floor(coord);
    // Darkens slowly over most of a ring and drops back quickly at its end, which gives the sharp
    // line between rings.
    float ring = smoothstep(0.35f, 0.88f, t) * (1.0f - smoothstep(0.9f, 1.0f, t));
    float streak = fbm(a * 0.012f, c * 0.55f, seed + 101, 3) - 0.5f;
    float blotch = fbm(a * 0.004f, c * 0.015f, seed + 202, 2) - 0.5f;
    // A v of 0 is the light tone and 1 the dark one. With contrast 0.8, a full ring alone gives
    // 0.8 * 0.55 + 0.18 = 0.62.
    float v = s.contrast * (0.55f * ring + s.streaks * 1.8f * streak + 0.6f * blotch) + 0.18f;
    float pore = valueNoise(a * 0.22f, c * 2.2f, seed + 303);
    v += s.pores * smoothstep(0.72f, 0.95f, pore);
    return mix(s.light, s.dark, clamp01(v));
}

QImage woodTexture(
    int w, int h, const WoodStyle& style, uint32_t seed, bool verticalGrain, int scale)
{
    QImage img(w * scale, h * scale, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Samples pixel centres in unscaled units, so a larger scale shows the same plank in
            // finer detail: at scale 2 the first two pixels sample 0.25 and 0.75.
            float px = (x + 0.5f) / scale, py = (y + 0.5f) / scale;
            line[x]
                = toQRgb(verticalGrain ? woodAt(style, py, px, seed) : woodAt(style, px, py, seed));
        }
    }
    return img;
}

namespace wood {
const WoodStyle frame {{206, 120, 58}, {128, 62, 26}, 0.11f, 5.0f, 0.35f, 0.85f, 0.10f};
// Values are positional and follow the member order of WoodStyle. This style gives one value more
// than the other four, which leave that member at its default.
const WoodStyle field {{246, 224, 178}, {216, 182, 126}, 0.06f, 2.2f, 0.3f, 0.45f, 0.05f, 0.08f};
const WoodStyle walnut {{132, 82, 46}, {66, 36, 18}, 0.16f, 3.0f, 0.4f, 0.8f, 0.12f};
const WoodStyle maple {{252, 238, 206}, {226, 200, 152}, 0.12f, 3.0f, 0.3f, 0.5f, 0.04f};
const WoodStyle cherry {{200, 118, 64}, {140, 70, 34}, 0.14f, 3.0f, 0.35f, 0.7f, 0.08f};
}

}
