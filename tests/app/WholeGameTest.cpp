#include "tests/support/WholeGame.h"

#include "tests/app/FormTest.h"

#include <random>
#include <set>

using namespace testing_app;

namespace {

class WholeGame : public FormTest {
protected:
    std::mt19937 random {20261215};

    // Every tick leaves a position of play; during a flight the flown checker is off the board.
    ::testing::AssertionResult Consistent() const
    {
        TGammonBoard board = *form.Session.Sequencer.Board;
        if (form.Session.Sequencer.Phase == TurnPhase::ComputerMoves && form.Session.Sequencer.Tick >= 2)
            ++board.Points[1][form.Session.Sequencer.CurMove.FromPoint];
        if (!RowsValid(board))
            return ::testing::AssertionFailure() << "broken position";
        for (int32_t value : form.Session.Sequencer.Bones->Values)
            if (value < 0 || value > 6)
                return ::testing::AssertionFailure() << "die " << value;
        return ::testing::AssertionSuccess();
    }

    // One drag by a careless human: mostly a random legal move, now and then a checker dropped
    // where it can't go, which must put it back and change nothing.
    void HumanDrag()
    {
        const auto& moves = form.Control->Mover.Moves.Items;
        const TGammonMove move = moves[random() % moves.size()];
        const TGammonBoard before = *form.Session.Sequencer.Board;
        const int32_t diceBefore = form.Session.Sequencer.Bones->CountLeft();

        std::set<int32_t> targets;
        for (const auto& listed : moves)
            if (listed.FromPoint == move.FromPoint)
                targets.insert(listed.ToPoint);
        const int32_t elsewhere = static_cast<int32_t>(random() % 26);
        if (random() % 4 == 0 && !targets.count(elsewhere)) {
            Drag(Anchor(move.FromPoint), Anchor(elsewhere));
            ASSERT_EQ(*form.Session.Sequencer.Board, before) << move << " dropped on " << elsewhere;
            ASSERT_EQ(form.Session.Sequencer.Bones->CountLeft(), diceBefore);
            ASSERT_EQ(form.Control->InputState, InputMode::Picking);
            return;
        }

        Drag(Anchor(move.FromPoint), Anchor(move.ToPoint));
        TGammonBoard after = before;
        after.ApplyMove(move);
        ASSERT_EQ(*form.Session.Sequencer.Board, after) << move;
        ASSERT_EQ(form.Session.Sequencer.Bones->CountLeft(), diceBefore - 1) << move;
        ++HumanMoves;
    }

public:
    int HumanMoves = 0;
};

}

// The human's moves by mouse, the computer's by the real search, the dice from a seeded
// generator so that a failure can be replayed.
TEST_F(WholeGame, IsPlayedToTheEndThroughTheWindow)
{
    Show();
    constexpr int64_t TickLimit = 200000;
    const auto consistent = [&](int64_t tick) {
        const ::testing::AssertionResult result = Consistent();
        EXPECT_TRUE(result) << "tick " << tick;
        return static_cast<bool>(result);
    };
    const int64_t ticks = PlayToTheEnd(form, random, TickLimit, consistent, [&](int64_t tick) {
        HumanDrag();
        return !HasFatalFailure() && consistent(tick);
    });
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver) << ticks << " ticks";
    RecordProperty("ticks", static_cast<int>(ticks));
    RecordProperty("human_moves", HumanMoves);

    const bool whiteWon = HasWon(*form.Session.Sequencer.Board, 0);
    const bool blackWon = HasWon(*form.Session.Sequencer.Board, 1);
    ASSERT_NE(whiteWon, blackWon);
    ExpectWinnerOnTheThirtiethTick();
}
