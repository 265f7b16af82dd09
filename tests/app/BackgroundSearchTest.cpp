#include "session/BackgroundSearch.h"

#include "windows/SettingsWindow.h"
#include "tests/app/FormTest.h"
#include "tests/support/BoardText.h"

#include <gtest/gtest.h>

namespace {

std::vector<TGammonMove> PlayAt(gammon::Level level, const char* board, TGammonBones dice)
{
    const auto player = gammon::LevelOf(level).Make();
    player->FindBest(BoardFromText(board), dice);
    return player->Best.Items;
}

}

// The answer is the level's own play for the roll, handed out once.
TEST(BackgroundSearch, AnswersWithTheLevelsPlayOnce)
{
    gammon::BackgroundSearch search;
    for (const gammon::LevelRow& row : gammon::Levels()) {
        SCOPED_TRACE(row.Name);
        search.Start(row.Id, BoardFromText(InitialPosition), Dice(6, 5));
        search.WaitIdle();
        const auto answer = search.TakeAnswer();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, PlayAt(row.Id, InitialPosition, Dice(6, 5)));
        EXPECT_FALSE(search.TakeAnswer().has_value());
    }
}

// A game that changed drops what was asked for the old one: only the latest request is
// answered, and a forgotten one never is.
TEST(BackgroundSearch, OnlyTheLatestRequestIsAnswered)
{
    const char* race = "off:3 9:2 7:2 6:3 5:2 4:2 2:1 / off:2 18:3 19:3 20:2 22:3 23:2";
    gammon::BackgroundSearch search;
    search.Start(gammon::Level::Strong, BoardFromText(InitialPosition), Dice(6, 5));
    search.Start(gammon::Level::Strong, BoardFromText(race), Dice(5, 3));
    search.WaitIdle();
    const auto answer = search.TakeAnswer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, PlayAt(gammon::Level::Strong, race, Dice(5, 3)));

    search.Start(gammon::Level::Strong, BoardFromText(InitialPosition), Dice(6, 5));
    search.Forget();
    search.WaitIdle();
    EXPECT_FALSE(search.TakeAnswer().has_value());
}

namespace {

class MasterTurn : public testing_app::FormTest {
protected:
    void PlayAtMaster()
    {
        const auto levels = gammon::Levels();
        for (size_t i = 0; i < levels.size(); ++i)
            if (levels[i].Id == gammon::Level::Master)
                form.SettingsPanel()->LevelBox->setCurrentIndex(static_cast<int>(i));
    }
};

}

// The master's search runs beside the window: the tick that ends the dice's showing finds no
// play yet and returns at once, and the computer's turn begins on a tick after the play is found,
// with the play the master makes for the roll.
TEST_F(MasterTurn, SearchesWhileTheWindowGoesOn)
{
    Show();
    PlayAtMaster();
    // The human can't move; the computer's checkers are spread and both sides have blots, so
    // that every candidate meets hundreds of answers.
    const char* board = "bar:1 6:2 5:2 4:2 3:2 2:2 1:4 / 24:1 22:1 20:1 18:1 16:1 14:1 12:1 10:1 "
                        "8:1 off:6";
    ToHumanTurn(board, Dice(0, 0));
    ASSERT_EQ(form.Session.Sequencer.GameLevel, gammon::Level::Master);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    Ticks(15);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    const TGammonBones dice = *form.Session.Sequencer.Bones;

    Ticks(30);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown) << "the window waited for the search";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            Ticks(1);
            return form.Session.Sequencer.Phase == TurnPhase::ComputerMoves;
        },
        20000));
    TGammonBoard turned = BoardFromText(board);
    turned.Flip();
    const auto master = gammon::LevelOf(gammon::Level::Master).Make();
    master->FindBest(turned, dice);
    EXPECT_EQ(form.Session.Sequencer.Plan->Items, master->Best.Items);
    EXPECT_EQ(form.Session.Sequencer.PlanIndex, 0);
}
