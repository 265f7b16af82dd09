// Whole games through the main window at full speed, the human played by a random mouse.
#include "tests/soak/SoakFixture.h"

#include <QCoreApplication>

using namespace soak;

namespace {

constexpr int GamesPerShard = 40;
// A game takes some 7000 ticks; one that runs this long has stopped moving.
constexpr int64_t TickLimit = 100000;
// A human turn is over within a few dozen gestures; this many means it can't end.
constexpr int GestureLimit = 2000;

class Soak : public SoakFixture {
protected:
    void PlayGame()
    {
        form.NewGame();
        Check("new game");
        const int64_t start = TickCount;
        const int64_t humanMoves = HumanMoves;
        while (!Broken && form.Session.Sequencer.Phase != TurnPhase::GameOver) {
            ASSERT_LT(TickCount - start, TickLimit) << "no end to the game, seed " << GetParam();
            Tick();
            // Let the window repaint now and then, at the size it has.
            if (TickCount % 97 == 0)
                QCoreApplication::processEvents();
            for (int gestures = 0; !Broken && form.Session.Sequencer.Phase == TurnPhase::HumanTurn
                 && (form.Control->InputState == InputMode::Picking
                     || form.Control->InputState == InputMode::Dragging);
                 ++gestures) {
                ASSERT_LT(gestures, GestureLimit) << "the human's turn never ends";
                HumanGesture();
            }
        }
        if (Broken)
            return;
        ASSERT_GT(HumanMoves, humanMoves) << "the mouse never played";
        // The winner's text, and a mouse that must change nothing now.
        const TGammonBoard final = *form.Session.Sequencer.Board;
        for (int i = 0; i < 31 && !Broken; ++i) {
            Tick();
            Mouse(QEvent::MouseButtonPress, Near(Uniform(0, 25)), Qt::LeftButton, Qt::LeftButton);
            Mouse(QEvent::MouseMove, Anywhere(), Qt::NoButton, Qt::LeftButton);
            Mouse(QEvent::MouseButtonRelease, Near(Uniform(0, 25)), Qt::LeftButton, Qt::NoButton);
        }
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
        ASSERT_EQ(*form.Session.Sequencer.Board, final);
    }
};

}

// Each shard plays its games from its own seed; a failure names the seed, the event and the
// tick, and replays the same way.
TEST_P(Soak, RandomMouseGamesEndWithOneSideBorneOff)
{
    Show();
    int games = 0;
    for (; games < GamesPerShard && !Broken; ++games) {
        SCOPED_TRACE(::testing::Message() << "game " << games);
        ASSERT_NO_FATAL_FAILURE(PlayGame());
    }
    if (Broken)
        return;
    EXPECT_EQ(Reached.GamesOver, GamesPerShard);
    RecordProperty("games", games);
    RecordProperty("ticks", static_cast<int>(TickCount));
    RecordProperty("mouse_events", static_cast<int>(EventCount));
    RecordProperty("human_moves", static_cast<int>(HumanMoves));
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Values(101u, 202u, 303u, 404u, 505u, 606u));
