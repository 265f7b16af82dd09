#pragma once

#include <cstdint>
#include <vector>

#include <QImage>
#include <QString>

namespace art {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }

float clamp01(float v);
float smoothstep(float e0, float e1, float x);
QRgb toQRgb(Rgb c, int alpha = 255);
Rgb fromQRgb(QRgb c);

// Deterministic noise: everything is seeded so reruns give identical files.
float hashNoise(int x, int y, uint32_t seed);
float valueNoise(float x, float y, uint32_t seed);
float fbm(float x, float y, uint32_t seed, int octaves);

struct WoodStyle {
    Rgb light, dark;
    float ringScale; // growth rings per pixel across the grain
    float warp; // how far the rings wander
    float streaks; // fine lines along the grain
    float contrast;
    float pores;
    float wobble = 0.35f; // small kinks in the rings
};

// Grain runs along `along`; `across` crosses the growth rings.
Rgb woodAt(const WoodStyle& style, float along, float across, uint32_t seed);
// w x h picture pixels, drawn at `scale` device pixels to one.
QImage woodTexture(
    int w, int h, const WoodStyle& style, uint32_t seed, bool verticalGrain, int scale = 1);

namespace wood {
extern const WoodStyle frame, field, walnut, maple, cherry;
}

// Positions the game's painter relies on (pixel columns/rows of the board picture).
namespace geo {
inline constexpr int boardW = 500, boardH = 400;
inline constexpr int rim = 18;
inline constexpr int leftX0 = 18, leftX1 = 230; // field columns [x0, x1)
inline constexpr int rightX0 = 269, rightX1 = 480;
inline constexpr int fieldY0 = 18, fieldY1 = 382;
inline constexpr int seamX0 = 249, seamX1 = 251;
inline constexpr int pointCols[12] = {43, 76, 110, 143, 176, 210, 290, 323, 356, 390, 423, 456};
inline constexpr int topRoundY = 40, topTipY = 147;
inline constexpr int bottomRoundY = 364, bottomTipY = 253;
inline constexpr float pointHalfWidth = 16.0f;
inline constexpr int roseX[2] = {125, 371};
inline constexpr int roseY = 200, roseR = 42;
inline constexpr int diceX[2] = {106, 353};
inline constexpr int diceY = 180;
inline constexpr int hingeY[2] = {60, 306};
inline constexpr int hingeH = 33;
inline constexpr int hingeX0 = 233, hingeX1 = 265; // [x0, x1)
inline constexpr int checkerSize = 28;
inline constexpr int dieW = 37, dieH = 38;
// Pip centres per face, as pixel column/row.
struct Pip {
    int x, y;
};
extern const std::vector<Pip> pips[7];
}

// Every picture takes a scale: 1 for the files the game has always had, 2 and 3 for the same
// geometry drawn with two and three times the pixels each way.
QImage renderBoard(int scale);

enum class Side { White, Black };
void calibrateCheckers();
QImage renderCheckerBmp(Side side);
QImage renderChecker(Side side, int diameter);
// The 28-pixel sprite's disc at `scale`, with an antialiased edge in alpha instead of the key.
QImage renderCheckerSprite(Side side, int scale);
QImage renderDie(int face, int scale, bool boardCorners);
// The window and desktop icon at any size; up to 256 px scaled down from a 256 px drawing.
QImage renderIcon(int size);

struct Placement {
    int cx, cy;
    Side side;
};
struct DiePlacement {
    int face, x, y;
};
QImage keyMagenta(const QImage& bmp);
QImage composeBoard(const QImage& board, const QImage& white, const QImage& black,
    const std::vector<Placement>& checkers, const QImage dice[7],
    const std::vector<DiePlacement>& placedDice, int scale = 1);
std::vector<Placement> startingPosition();
QImage renderAboutBoard(const QImage& board, int scale);
// The about window's picture with the program's name in Russian, or in English.
QImage renderPromo(const QImage& board, int scale, bool english = false);
QImage quantize(const QImage& src, int colours);

bool writeBmp(const QString& path, const QImage& img, int bits);
bool writeJpeg(const QString& path, const QImage& img, int quality);

int checkAssets(const QString& dir, const QString& previewPath);

}
