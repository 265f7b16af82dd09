// GammonMatch: whole games between two players with seeded dice, for measuring their strength.
#include "ai/GammonMatch.h"

#include <cassert>
#include <cmath>
#include <utility>

namespace gammon {

GammonMatch::GammonMatch(Chooser first, Chooser second, uint64_t seed)
    : Choosers {std::move(first), std::move(second)}
    , Random(seed)
{
}

TGammonBones GammonMatch::Roll(std::mt19937_64& random)
{
    // Rejection keeps each face exactly equally likely, and the dice the same on every library.
    auto face = [&random] {
        uint64_t draw;
        do
            draw = random();
        while (draw >= UINT64_MAX - UINT64_MAX % 6);
        return static_cast<int32_t>(draw % 6);
    };
    const int32_t a = face();
    const int32_t b = face();
    TGammonBones dice;
    dice.SetDice(b + 1, a + 1);
    return dice;
}

int GammonMatch::PlayGame(int starter)
{
    // The board always stands with the side to move as row 0.
    TGammonBoard board;
    int mover = starter;
    for (;;) {
        const TGammonBones dice = Roll(Random);
        PlayMoves.Items.clear();
        Choosers[mover](board, dice, PlayMoves);
        assert(PlayMoves.Count() <= 4);
        for (const TGammonMove& move : PlayMoves.Items)
            board.ApplyMove(move);
        if (board.HasWon(0))
            return mover;
        board.Flip();
        mover = 1 - mover;
    }
}

void GammonMatch::Play(int64_t games)
{
    for (int64_t i = 0; i < games; ++i, ++Played)
        ++Wins[PlayGame(static_cast<int>(Played % 2))];
}

GammonMatch::Interval GammonMatch::WinInterval(int64_t wins, int64_t games)
{
    if (games <= 0)
        return {0.0, 1.0};
    constexpr double Z = 1.959963984540054;
    const double n = static_cast<double>(games);
    const double p = static_cast<double>(wins) / n;
    const double centre = (p + Z * Z / (2 * n)) / (1 + Z * Z / n);
    const double half = Z / (1 + Z * Z / n) * std::sqrt(p * (1 - p) / n + Z * Z / (4 * n * n));
    return {centre - half, centre + half};
}

}
