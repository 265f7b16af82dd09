/*
 * Checks how the dice fill, lose and copy their four slots, where 0 marks a slot with no die left
 * to play. Two different dice take slots 0 and 1, while a double fills all four. Rolls are tested
 * both for range over many throws and, with a given seed, for the exact slot order.
 */
#include "game/GammonBones.h"

#include "tests/support/BoardText.h"

#include <array>
#include <random>
#include <set>

#include <gtest/gtest.h>

namespace {

// Copies the slots into a std::array, which compares by content; raw arrays would compare by
// address.
std::array<int32_t, 4> Slots(const TGammonBones& dice)
{
    return {dice.Values[0], dice.Values[1], dice.Values[2], dice.Values[3]};
}

}

TEST(GammonBones, NewDiceAreEmpty)
{
    TGammonBones dice;
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {0, 0, 0, 0}));
    EXPECT_FALSE(dice.AnyLeft());
}

TEST(GammonBones, SetDiceFillsFourSlotsForADouble)
{
    TGammonBones dice;
    dice.SetDice(3, 5);
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {3, 5, 0, 0}));
    dice.SetDice(4, 4);
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {4, 4, 4, 4}));
    // Following a double, this shows that slots 2 and 3 are cleared and not left at 4.
    dice.SetDice(2, 6);
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {2, 6, 0, 0}));
}

TEST(GammonBones, UseDieStrikesTheFirstMatchingSlot)
{
    TGammonBones dice;
    dice.SetDice(4, 4);
    // One call strikes one slot, from the front, and the remaining dice don't shift down.
    const std::array<int32_t, 4> expected[]
        = {{0, 4, 4, 4}, {0, 0, 4, 4}, {0, 0, 0, 4}, {0, 0, 0, 0}};
    int32_t left = 4;
    for (const auto& e : expected) {
        EXPECT_TRUE(dice.AnyLeft());
        EXPECT_EQ(dice.CountLeft(), left);
        dice.UseDie(4);
        EXPECT_EQ(Slots(dice), e);
        --left;
    }
    EXPECT_FALSE(dice.AnyLeft());
    EXPECT_EQ(dice.CountLeft(), 0);

    // A die that isn't there changes nothing: 6 leaves 3 and 5 alone.
    dice.SetDice(3, 5);
    dice.UseDie(6);
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {3, 5, 0, 0}));
    dice.UseDie(5);
    EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {3, 0, 0, 0}));
}

TEST(GammonBones, AssignCopiesAllSlots)
{
    // A zero before three twos can't come from SetDice, so only a slot-by-slot copy gives this
    // result.
    TGammonBones source = Dice(0, 2, 2, 2), copy = Dice(6, 5);
    copy.Assign(source);
    EXPECT_EQ(Slots(copy), Slots(source));
}

TEST(GammonBones, RollGivesTwoFreshDiceAndCoversAllFaces)
{
    TGammonBones dice;
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        // 9 and 7 are no die faces, so a slot that Roll failed to overwrite breaks the range
        // checks below.
        dice.SetDice(9, 7);
        dice.Roll();
        const auto s = Slots(dice);
        ASSERT_GE(s[0], 1);
        ASSERT_LE(s[0], 6);
        ASSERT_GE(s[1], 1);
        ASSERT_LE(s[1], 6);
        // Rolling 3 and 3 must put 3 in the last two slots as well; 2 and 5 must leave them 0.
        const int32_t extra = s[0] == s[1] ? s[0] : 0;
        ASSERT_EQ(s[2], extra);
        ASSERT_EQ(s[3], extra);
        seen.insert(s[0]);
        seen.insert(s[1]);
    }
    EXPECT_EQ(seen.size(), 6u);
}

// Slot 0 takes the second draw and slot 1 the first. Swapping them changes no other test: both
// orders give uniform dice, so only a known seed can tell them apart.
TEST(GammonBones, SlotZeroTakesTheSecondDraw)
{
    bool drawsDiffered = false;
    for (uint32_t seed : {1u, 2u, 3u, 42u, 2024u, 0xdeadbeefu}) {
        SCOPED_TRACE(seed);
        // The roll's own draws: a generator seeded alike, faces 0..5, first draw then second.
        std::mt19937 generator(seed);
        std::uniform_int_distribution<int32_t> face(0, 5);
        // The draws are computed here because the standard leaves the distribution's mapping to
        // the library, so fixed numbers might not hold elsewhere. Two separate statements keep
        // their order certain.
        const int32_t first = face(generator) + 1;
        const int32_t second = face(generator) + 1;
        drawsDiffered = drawsDiffered || first != second;

        TGammonBones dice;
        dice.Roll(seed);
        // Draws of 2 and then 5 must read {5, 2, 0, 0}.
        const int32_t extra = first == second ? first : 0;
        EXPECT_EQ(Slots(dice), (std::array<int32_t, 4> {second, first, extra, extra}));
    }
    // A seed whose two draws differ is what makes the test see a swap.
    EXPECT_TRUE(drawsDiffered);
}
