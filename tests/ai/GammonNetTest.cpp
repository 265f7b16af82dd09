#include "ai/GammonNet.h"

#include "tests/ai/PlayedPositions.h"
#include "tests/support/BoardText.h"

#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Units = std::vector<std::pair<int, float>>;

Units ActiveUnits(const TGammonBoard& board, int mover)
{
    gammon::GammonNet::Active active;
    gammon::GammonNet::Encode(board, mover, active);
    Units units;
    for (int32_t a = 0; a < active.Count; ++a)
        units.emplace_back(active.Index[a], active.Value[a]);
    return units;
}

TGammonBoard Flipped(TGammonBoard board)
{
    board.Flip();
    return board;
}

// A net with seeded weights of the size learning gives them.
void Randomize(gammon::GammonNet& net, uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> weight(-1.0f, 1.0f);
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

// Worked by hand: row 0 has a blot on its 2, five on its 6, one on the bar and eight off; row 1
// has three on its 24 (row 0's 1), two on its 1 (row 0's 24) and ten off. A side's block is
// 98 units: point q at 4(q-1) (first, second, third checker, half a unit for each beyond),
// then the bar (half a unit each) at 96 and the borne-off (a fifteenth each) at 97.
TEST(GammonNet, EncodesEachSideInItsOwnNumberingSideToMoveFirst)
{
    const TGammonBoard board = BoardFromText("2:1 6:5 bar:1 off:8 / 1:3 24:2 off:10");
    const Units rowZeroToMove = {{4, 1.0f}, {20, 1.0f}, {21, 1.0f}, {22, 1.0f}, {23, 1.0f},
        {96, 0.5f}, {97, 8.0f / 15.0f}, {98, 1.0f}, {99, 1.0f}, {190, 1.0f}, {191, 1.0f},
        {192, 1.0f}, {195, 10.0f / 15.0f}};
    const Units rowOneToMove = {{0, 1.0f}, {1, 1.0f}, {92, 1.0f}, {93, 1.0f}, {94, 1.0f},
        {97, 10.0f / 15.0f}, {102, 1.0f}, {118, 1.0f}, {119, 1.0f}, {120, 1.0f}, {121, 1.0f},
        {194, 0.5f}, {195, 8.0f / 15.0f}};
    EXPECT_EQ(ActiveUnits(board, 0), rowZeroToMove);
    EXPECT_EQ(ActiveUnits(board, 1), rowOneToMove);

    // Fifteen on one point light four units, the last with (15 - 3) / 2.
    const Units stack = ActiveUnits(BoardFromText("13:15 / 12:15"), 0);
    ASSERT_EQ(stack.size(), 8u);
    EXPECT_EQ(stack[3], std::make_pair(51, 6.0f));
}

// Judging row 1 to move must be exactly judging the flipped board with row 0 to move: the
// chooser relies on it to judge a play's position from the opponent's side without a flip.
TEST(GammonNet, RowOneToMoveIsTheFlippedBoardWithRowZeroToMove)
{
    gammon::GammonNet net;
    Randomize(net, 17);
    for (const PlayedPosition& p : PlayedPositions(4242, 300)) {
        SCOPED_TRACE(BoardText(p.board));
        ASSERT_EQ(ActiveUnits(p.board, 1), ActiveUnits(Flipped(p.board), 0));
        ASSERT_EQ(net.Evaluate(p.board, 1), net.Evaluate(Flipped(p.board), 0));
    }
}

// A position judged from the sums of another and the places that differ must be judged as if
// summed afresh: places on the board in either side's numbering, bars, trays, tall stacks.
TEST(GammonNet, ChangedPlacesJudgeAsTheWholePosition)
{
    gammon::GammonNet net;
    Randomize(net, 23);
    std::mt19937 random(99);
    for (const PlayedPosition& p : PlayedPositions(777, 200)) {
        for (int mover = 0; mover < 2; ++mover) {
            gammon::GammonNet::Sums sums;
            net.Sum(p.board, mover, sums);
            TGammonBoard changed = p.board;
            gammon::GammonNet::Changes changes;
            // Four checkers carried from place to place, anywhere: fifteen a row stay, so the
            // inputs stay within what positions light.
            auto change = [&](int row, int index, int32_t by) {
                const int32_t before = changed.Points[row][index];
                changed.Points[row][index] += by;
                // Each side counts the points from its own end: row 1's point p is its 25 - p.
                const bool point = index != TGammonBoard::Bar && index != TGammonBoard::Off;
                const int place = point && row == 1 ? 25 - index : index;
                gammon::GammonNet::Change(
                    changes, row == mover ? 0 : 1, place, before, changed.Points[row][index]);
            };
            for (int n = 0; n < 4; ++n) {
                const int row = static_cast<int>(random() % 2);
                int from = static_cast<int>(random() % 26);
                while (changed.Points[row][from] == 0)
                    from = (from + 1) % 26;
                change(row, from, -1);
                change(row, static_cast<int>(random() % 26), 1);
            }
            SCOPED_TRACE(testing::Message() << BoardText(p.board) << " to " << BoardText(changed)
                                            << ", row " << mover << " to move");
            ASSERT_NEAR(net.Chance(sums, changes), net.Evaluate(changed, mover), 1e-5);
        }
    }
}

TEST(GammonNet, NewNetJudgesEveryPositionEven)
{
    const gammon::GammonNet net;
    for (const char* board : {InitialPosition, "1:2 2:2 off:11 / 7:15"})
        EXPECT_EQ(net.Evaluate(BoardFromText(board)), 0.5f) << board;
}

TEST(GammonNet, SavedWeightsLoadBackAndOthersAreRefused)
{
    gammon::GammonNet net;
    Randomize(net, 5);
    const std::vector<unsigned char> bytes = net.Save();
    ASSERT_EQ(bytes.size(), gammon::GammonNet::FileSize);
    EXPECT_LT(bytes.size(), 100u * 1024u);

    gammon::GammonNet loaded;
    ASSERT_TRUE(loaded.Load(bytes.data(), bytes.size()));
    EXPECT_EQ(loaded.Save(), bytes);
    const TGammonBoard board = BoardFromText(InitialPosition);
    EXPECT_EQ(loaded.Evaluate(board), net.Evaluate(board));

    struct Damage {
        const char* name;
        int flipAt; // a byte turned to something else, or -1
        int sizeChange;
    };
    const Damage damages[] = {
        {"short by a byte", -1, -1},
        {"a byte too many", -1, 1},
        {"wrong magic", 0, 0},
        {"other format version", 4, 0},
        {"other input count", 8, 0},
        {"other hidden count", 12, 0},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<unsigned char> damaged = bytes;
        damaged.resize(damaged.size() + d.sizeChange);
        if (d.flipAt >= 0)
            damaged[d.flipAt] ^= 1;
        gammon::GammonNet kept;
        Randomize(kept, 9);
        const float before = kept.Evaluate(board);
        EXPECT_FALSE(kept.Load(damaged.data(), damaged.size()));
        EXPECT_EQ(kept.Evaluate(board), before);
    }
}

// The learned weights, hand-checked on positions whose outcome is plain: a race that is won or
// lost whatever the dice, and the start, where the side to move has the first roll.
TEST(GammonNet, BuiltinWeightsJudgePlainPositions)
{
    const gammon::GammonNet& net = gammon::GammonNet::Builtin();
    // Row 0 needs two rolls at most; row 1 has 270 pips to go and no contact.
    const TGammonBoard won = BoardFromText("1:2 2:2 off:11 / 7:15");
    EXPECT_GT(net.Evaluate(won), 0.97f);
    EXPECT_LT(net.Evaluate(won, 1), 0.03f);
    // The same race the other way round.
    const TGammonBoard lost = BoardFromText("18:15 / 23:2 24:2 off:11");
    EXPECT_LT(net.Evaluate(lost), 0.03f);
    const float start = net.Evaluate(BoardFromText(InitialPosition));
    EXPECT_GT(start, 0.5f);
    EXPECT_LT(start, 0.6f);
}
