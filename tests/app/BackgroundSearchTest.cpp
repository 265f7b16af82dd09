#include "app/BackgroundSearch.h"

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
