// DiceRolls: the 21 distinct rolls of two dice, each with the ways it comes in 36.
#pragma once

#include "game/GammonBones.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace gammon {

// A roll, the smaller die first; a double comes one way in 36, the others two (1-2 and 2-1).
struct DiceRoll {
    int32_t Low;
    int32_t High;
    int32_t Ways;
};

// Every roll once, by the smaller die and then the larger: 1-1, 1-2 ... 1-6, 2-2 ... 6-6. Sums in
// float over the rolls are taken in this order, so the searches' figures depend on it.
inline constexpr auto DiceRolls = [] {
    constexpr int32_t sides = TGammonBones::LargestDie;
    std::array<DiceRoll, sides*(sides + 1) / 2> rolls {};
    std::size_t n = 0;
    for (int32_t low = 1; low <= sides; ++low)
        for (int32_t high = low; high <= sides; ++high)
            rolls[n++] = {low, high, low == high ? 1 : 2};
    return rolls;
}();

static_assert(
    [] {
        int32_t ways = 0;
        for (const DiceRoll& roll : DiceRolls)
            ways += roll.Ways;
        return ways;
    }() == 36,
    "averages over the rolls divide by 36");

}
