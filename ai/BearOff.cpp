// BearOff: how many rolls a side needs to bear off from each arrangement of its home board.
#include "ai/BearOff.h"

#include "game/DiceRolls.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace gammon {

namespace {

constexpr int32_t MostCheckers = TGammonBoard::CheckersPerSide;

// Arrangements of up to m checkers on k points: C(m + k, k).
constexpr auto Ways = [] {
    std::array<std::array<int32_t, MostCheckers + 1>, 7> ways {};
    for (int k = 0; k <= 6; ++k)
        for (int m = 0; m <= MostCheckers; ++m)
            ways[k][m] = k == 0 ? 1 : ways[k - 1][m] + (m > 0 ? ways[k][m - 1] : 0);
    return ways;
}();
static_assert(Ways[6][MostCheckers] == BearOff::Positions);

// Skip[p][left][n]: arrangements that come before those with n checkers on point p when
// `left` checkers remain for points p..6, counting points in order 1..6.
constexpr auto Skip = [] {
    std::array<std::array<std::array<int32_t, MostCheckers + 1>, MostCheckers + 1>, 7> skip {};
    for (int p = 1; p <= 6; ++p)
        for (int left = 0; left <= MostCheckers; ++left)
            for (int n = 1; n <= left; ++n)
                skip[p][left][n] = skip[p][left][n - 1] + Ways[6 - p][left - (n - 1)];
    return skip;
}();

// The play of one roll that leaves the fewest rolls expected, walked move by move.
class BestPlay {
public:
    BestPlay(const std::vector<float>& means)
        : Means(means)
    {
    }

    // The index of the arrangement the best play of `dice` (one to four dice) leaves.
    int32_t Find(int32_t* home, const int32_t* dice, int count)
    {
        BestMean = 1e9f;
        Best = -1;
        Walk(home, dice, count, 6);
        assert(Best >= 0);
        return Best;
    }

private:
    const std::vector<float>& Means;
    float BestMean = 0.0f;
    int32_t Best = -1;

    // A double's moves are walked from the highest source down only: any order of them can
    // be played that way, to the same end.
    void Walk(int32_t* home, const int32_t* dice, int count, int32_t top)
    {
        int32_t highest = 6;
        while (highest > 0 && home[highest] == 0)
            --highest;
        // Every die left is played while a checker is left to play it: one always can be here.
        if (count == 0 || highest == 0) {
            const int32_t index = BearOff::Index(home);
            if (Means[static_cast<std::size_t>(index)] < BestMean) {
                BestMean = Means[static_cast<std::size_t>(index)];
                Best = index;
            }
            return;
        }
        const int32_t die = dice[0];
        const bool same = count > 1 && dice[1] == die;
        for (int32_t p = 1; p <= std::min(highest, top); ++p) {
            if (home[p] == 0 || (p < die && p != highest))
                continue;
            --home[p];
            if (p > die)
                ++home[p - die];
            Walk(home, dice + 1, count - 1, same ? p : 6);
            if (p > die)
                --home[p - die];
            ++home[p];
        }
    }
};

}

int32_t BearOff::Index(const int32_t* home)
{
    int32_t index = 0;
    int32_t left = MostCheckers;
    for (int p = 1; p <= 6; ++p) {
        assert(home[p] >= 0 && home[p] <= left);
        index += Skip[p][left][home[p]];
        left -= home[p];
    }
    return index;
}

BearOff::BearOff()
    : Chances(static_cast<std::size_t>(Positions) * MaxRolls, 0.0f)
    , Means(Positions, 0.0f)
{
    // Every play lowers the pips, so arrangements are worked out in order of their pips.
    std::vector<std::array<int32_t, 7>> byPips[6 * MostCheckers + 1];
    std::array<int32_t, 7> home {};
    for (home[1] = 0; home[1] <= MostCheckers; ++home[1])
        for (home[2] = 0; home[1] + home[2] <= MostCheckers; ++home[2])
            for (home[3] = 0; home[1] + home[2] + home[3] <= MostCheckers; ++home[3])
                for (home[4] = 0; home[1] + home[2] + home[3] + home[4] <= MostCheckers; ++home[4])
                    for (home[5] = 0;
                         home[1] + home[2] + home[3] + home[4] + home[5] <= MostCheckers; ++home[5])
                        for (home[6] = 0; home[1] + home[2] + home[3] + home[4] + home[5] + home[6]
                             <= MostCheckers;
                             ++home[6]) {
                            int32_t pips = 0;
                            for (int p = 1; p <= 6; ++p)
                                pips += p * home[p];
                            byPips[pips].push_back(home);
                        }

    Chances[0] = 1.0f;
    BestPlay best(Means);
    for (const auto& group : byPips)
        for (std::array<int32_t, 7> arrangement : group) {
            const int32_t index = Index(arrangement.data());
            if (index == 0)
                continue;
            float* chance = &Chances[static_cast<std::size_t>(index) * MaxRolls];
            float mean = 1.0f;
            for (const DiceRoll& roll : DiceRolls) {
                const int32_t a = roll.Low, b = roll.High;
                int32_t after;
                if (a == b) {
                    const int32_t dice[4] = {a, a, a, a};
                    after = best.Find(arrangement.data(), dice, 4);
                } else {
                    const int32_t highFirst[2] = {b, a}, lowFirst[2] = {a, b};
                    const int32_t one = best.Find(arrangement.data(), highFirst, 2);
                    const int32_t other = best.Find(arrangement.data(), lowFirst, 2);
                    after = Means[static_cast<std::size_t>(other)]
                            < Means[static_cast<std::size_t>(one)]
                        ? other
                        : one;
                }
                const float weight = static_cast<float>(roll.Ways) / 36.0f;
                mean += weight * Means[static_cast<std::size_t>(after)];
                const float* next = &Chances[static_cast<std::size_t>(after) * MaxRolls];
                for (int n = 1; n < MaxRolls; ++n)
                    chance[n] += weight * next[n - 1];
            }
            Means[static_cast<std::size_t>(index)] = mean;
        }
}

bool BearOff::Applies(const TGammonBoard& board)
{
    for (int32_t i = 7; i <= TGammonBoard::Bar; ++i)
        if (board.Points[0][i] > 0)
            return false;
    for (int32_t i = 1; i <= 18; ++i)
        if (board.Points[1][i] > 0)
            return false;
    return board.Points[1][TGammonBoard::Bar] == 0;
}

float BearOff::ChanceAfter(const TGammonBoard& after) const
{
    assert(Applies(after));
    int32_t own[7], other[7];
    for (int p = 1; p <= 6; ++p) {
        own[p] = after.Points[0][p];
        other[p] = after.Points[1][25 - p];
    }
    const float* mine = Chance(Index(own));
    const float* theirs = Chance(Index(other));
    // Row 1 rolls first: row 0 wins when it needs fewer rolls than row 1.
    float win = 0.0f, theirsBy = 0.0f;
    for (int n = 0; n < MaxRolls; ++n) {
        theirsBy += theirs[n];
        win += mine[n] * (1.0f - theirsBy);
    }
    return win < 0.0f ? 0.0f : win;
}

const BearOff& BearOff::Table()
{
    static const BearOff table;
    return table;
}

}
