#include "ai/FeatureNet.h"

#include "ai/GammonNet.h"
#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using gammon::FeatureNet;
using Features = std::vector<float>;

Features Described(const TGammonBoard& board, int mover)
{
    Features features(FeatureNet::Features);
    FeatureNet::Describe(board, mover, features.data());
    return features;
}

// One side's features in the order of FeatureNet::Feature, as counts before their scaling.
struct Counts {
    int pips, blots, shots, prime, home, anchors, back, free, outside;
};

Features Scaled(Counts mover, Counts other, bool race)
{
    Features features;
    for (const Counts& c : {mover, other})
        for (float f : {c.pips / 150.0f, c.blots / 5.0f, c.shots / 36.0f, c.prime / 6.0f,
                 c.home / 6.0f, c.anchors / 2.0f, c.back / 5.0f, c.free / 36.0f, c.outside / 15.0f})
            features.push_back(f);
    features.push_back(race ? 1.0f : 0.0f);
    return features;
}

TGammonBoard Flipped(TGammonBoard board)
{
    board.Flip();
    return board;
}

void Randomize(FeatureNet& net, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> weight(-0.5f, 0.5f);
    for (auto& row : net.HiddenWeights)
        for (float& w : row)
            w = weight(random);
    for (float& w : net.HiddenBias)
        w = weight(random);
    for (float& w : net.OutputWeights)
        w = weight(random);
    net.OutputBias = weight(random);
}

}

// Each row's working, in the side's own numbering (row 1's point p of the text is its 25 - p).
TEST(FeatureNet, DescribesPositionsWorkedByHand)
{
    struct Case {
        const char* name;
        const char* board;
        Features expected;
    };
    const Case cases[] = {
        // 167 pips; points 6, 8, 13 and 24 made, no two together. The back checkers on 24
        // land on the opponent's 1 + x: its points 6, 8, 13 stop x = 5, 7, 12. Of the rolls
        // 1-4, 2-3, 1-6, 2-5, 3-4 (twice each) and 3-3, 4-4, 5-5, 6-6 one stop is shut: 22.
        {"the initial position", InitialPosition,
            Scaled({167, 0, 0, 1, 1, 1, 2, 22, 10}, {167, 0, 0, 1, 1, 1, 2, 22, 10}, false)},
        // Row 0's blot on 10 is six pips from row 1's checker on 4, and row 0's 6 point stops
        // a 2: any 6 (11 rolls), 1-5 and 2-4 (through 5 or 8), 3-3: 16. Row 1's blot (its 21)
        // is 6 and 2 pips from row 0's checkers: any 6 or 2 (20), 1-5, 3-3, 1-1: 24. Row 1's
        // back checker stops on row 0's 4 + x, shut for x = 2: only 1-1 and 2-2 fail.
        {"blots in reach", "10:1 6:14 / 4:1 19:14",
            Scaled({94, 1, 16, 1, 1, 0, 0, 36, 1}, {105, 1, 24, 1, 1, 0, 1, 34, 1}, false)},
        // Row 1's six home points shut out the checker on the bar: no roll moves it.
        {"closed out", "bar:1 6:14 / 19:2 20:2 21:2 22:2 23:2 24:5",
            Scaled({109, 0, 0, 1, 1, 0, 1, 0, 1}, {45, 0, 0, 6, 6, 0, 0, 36, 0}, false)},
        // Past each other: the blots can't be hit and nothing stands in the way.
        {"race", "3:1 off:14 / 20:1 off:14",
            Scaled({3, 1, 0, 0, 0, 0, 0, 36, 0}, {5, 1, 0, 0, 0, 0, 0, 36, 0}, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TGammonBoard board = BoardFromText(c.board);
        EXPECT_EQ(Described(board, 0), c.expected);
        // Row 1 to move: the same two sides, the other first.
        Features swapped(c.expected.begin() + FeatureNet::SideFeatures,
            c.expected.begin() + 2 * FeatureNet::SideFeatures);
        swapped.insert(
            swapped.end(), c.expected.begin(), c.expected.begin() + FeatureNet::SideFeatures);
        swapped.push_back(c.expected.back());
        EXPECT_EQ(Described(board, 1), swapped);
    }
}

TEST(FeatureNet, NoContactOnlyOnceTheSidesHavePassed)
{
    const struct {
        const char* board;
        bool expected;
    } cases[] = {
        {InitialPosition, false},
        {"3:1 off:14 / 20:1 off:14", true},
        // Face to face on neighbouring points: row 0 on 12 can't go up to row 1's 13.
        {"12:15 / 13:15", true},
        {"13:15 / 12:15", false},
        // A checker on the bar must come in through the other's home board.
        {"bar:1 1:14 / 24:15", false},
        {"1:15 / bar:1 24:14", false},
        {"off:15 / 1:15", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeatureNet::NoContact(BoardFromText(c.board)), c.expected) << c.board;
}

// The choosers judge a play's position with row 1 to move; that must be the flipped board
// with row 0 to move, features and all.
TEST(FeatureNet, RowOneToMoveIsTheFlippedBoardWithRowZeroToMove)
{
    FeatureNet net;
    Randomize(net, 3);
    for (const PlayedPosition& p : PlayedPositions(515, 300)) {
        SCOPED_TRACE(BoardText(p.board));
        ASSERT_EQ(Described(p.board, 1), Described(Flipped(p.board), 0));
        ASSERT_EQ(net.Evaluate(p.board, 1), net.Evaluate(Flipped(p.board), 0));
    }
}

// A position judged from another's sums, the places that changed and its own features must
// be judged as if summed afresh.
TEST(FeatureNet, ChangedPlacesJudgeAsTheWholePosition)
{
    FeatureNet net;
    Randomize(net, 8);
    TGammonMover mover;
    for (const PlayedPosition& p : PlayedPositions(606, 200)) {
        // A legal move of row 0, judged with row 1 to move as the choosers do.
        mover.Generate(p.board, p.dice);
        if (mover.Moves.Items.empty())
            continue;
        TGammonBoard after = p.board;
        after.ApplyMove(mover.Moves.Items.back());
        FeatureNet::Sums sums;
        net.Sum(p.board, 1, sums);
        gammon::GammonNet::Changes changes;
        for (int row = 0; row < 2; ++row)
            for (int index = 0; index <= TGammonBoard::Bar; ++index) {
                const bool point = index != TGammonBoard::Bar && index != TGammonBoard::Off;
                if (p.board.Points[row][index] != after.Points[row][index])
                    gammon::GammonNet::Change(changes, row == 1 ? 0 : 1,
                        row == 1 && point ? 25 - index : index, p.board.Points[row][index],
                        after.Points[row][index]);
            }
        float features[FeatureNet::Features];
        FeatureNet::Describe(after, 1, features);
        SCOPED_TRACE(BoardText(p.board) + " to " + BoardText(after));
        ASSERT_NEAR(net.Chance(sums, changes, features), net.Evaluate(after, 1), 1e-5);
    }
}

// Seeded from the strong level's net, with the new units silent, the net must judge exactly
// as that net: the trainer starts from there.
TEST(FeatureNet, SeededFromGammonNetJudgesAsIt)
{
    FeatureNet net;
    Randomize(net, 11);
    for (int j = 0; j < FeatureNet::Hidden; ++j)
        net.OutputWeights[j] = 0.0f;
    for (int f = 0; f < FeatureNet::Features; ++f)
        for (int j = 0; j < gammon::GammonNet::Hidden; ++j)
            net.HiddenWeights[FeatureNet::BoardInputs + f][j] = 0.0f;
    const gammon::GammonNet& strong = gammon::GammonNet::Builtin();
    net.Seed(strong);
    for (const PlayedPosition& p : PlayedPositions(42, 100)) {
        SCOPED_TRACE(BoardText(p.board));
        ASSERT_NEAR(net.Evaluate(p.board, 0), strong.Evaluate(p.board, 0), 1e-6);
    }
}

TEST(FeatureNet, SavedWeightsLoadBackAndOthersAreRefused)
{
    FeatureNet net;
    Randomize(net, 5);
    const std::vector<unsigned char> bytes = net.Save();
    ASSERT_EQ(bytes.size(), FeatureNet::FileSize);
    FeatureNet loaded;
    ASSERT_TRUE(loaded.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded.Save(), bytes);

    // The strong level's file, a truncated one, and ones with a wrong header word.
    const std::vector<unsigned char> strong = gammon::GammonNet::Builtin().Save();
    EXPECT_FALSE(loaded.Load(strong.data(), strong.size()));
    EXPECT_FALSE(loaded.Load(bytes.data(), bytes.size() - 1));
    for (std::size_t at : {0u, 4u, 8u, 12u}) {
        std::vector<unsigned char> damaged = bytes;
        damaged[at] ^= 1;
        EXPECT_FALSE(loaded.Load(damaged.data(), damaged.size())) << "byte " << at;
    }
    EXPECT_EQ(loaded.Save(), bytes);
}

TEST(FeatureNet, BuiltinWeightsLoad)
{
    const FeatureNet& net = FeatureNet::Builtin();
    const float chance = net.Evaluate(BoardFromText(InitialPosition));
    EXPECT_GT(chance, 0.4f);
    EXPECT_LT(chance, 0.7f);
}
