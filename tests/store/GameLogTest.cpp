// The coach's judgement of the human's nth turn lands on that turn, in the game log and in the
// games database, however the two sides' turns are interleaved.
#include "store/GameLog.h"

#include "store/GameDatabase.h"

#include <optional>
#include <vector>

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace gammon;

namespace {

const QDateTime Evening(QDate(2024, 5, 1), QTime(19, 0), Qt::UTC);
constexpr double Loss = 0.375;

struct JudgeCase {
    const char* name;
    std::vector<Side> movers;
    // The human's turn judged, from 1.
    int32_t humanTurn;
    // What each turn carries afterwards.
    std::vector<std::optional<double>> losses;
};

// The human's 2nd turn is the game's 3rd when he began, its 4th when the computer did (a game
// taken up after the computer's turn); counting every turn instead would judge the computer's.
const JudgeCase Cases[] = {
    {"the human first", {Side::Human, Side::Computer, Side::Human, Side::Computer}, 2,
        {std::nullopt, std::nullopt, Loss, std::nullopt}},
    {"the computer first", {Side::Computer, Side::Human, Side::Computer, Side::Human}, 2,
        {std::nullopt, std::nullopt, std::nullopt, Loss}},
    {"the human's first", {Side::Computer, Side::Human, Side::Computer, Side::Human}, 1,
        {std::nullopt, Loss, std::nullopt, std::nullopt}},
};

std::vector<std::optional<double>> LossesOf(const std::vector<RecordedTurn>& turns)
{
    std::vector<std::optional<double>> losses;
    for (const RecordedTurn& turn : turns)
        losses.push_back(turn.Loss);
    return losses;
}

RecordedTurn TurnOf(Side mover)
{
    RecordedTurn turn;
    turn.Mover = mover;
    turn.Dice[0] = 3;
    turn.Dice[1] = 1;
    turn.Played = Evening;
    return turn;
}

}

// A regression: a log that counted every turn stored the judgement of the human's 2nd turn on
// the game's 2nd, the computer's.
TEST(GameLog, JudgesTheHumansOwnNthTurn)
{
    for (const JudgeCase& c : Cases) {
        SCOPED_TRACE(c.name);
        GameLog log;
        log.Start(Level::Normal, Rules::Free, Evening);
        TGammonBones dice;
        dice.SetDice(3, 1);
        for (const Side mover : c.movers)
            log.Played(mover, dice, {}, Evening);
        EXPECT_TRUE(log.Judged(c.humanTurn, Loss));
        EXPECT_EQ(LossesOf(log.Game.Turns), c.losses);
    }
}

TEST(GameLog, RefusesAJudgementOfNoHumanTurn)
{
    GameLog log;
    log.Start(Level::Normal, Rules::Free, Evening);
    TGammonBones dice;
    dice.SetDice(3, 1);
    for (const Side mover : {Side::Human, Side::Computer, Side::Computer})
        log.Played(mover, dice, {}, Evening);
    EXPECT_FALSE(log.Judged(2, Loss));
    EXPECT_FALSE(log.Judged(0, Loss));
    EXPECT_EQ(LossesOf(log.Game.Turns),
        (std::vector<std::optional<double>> {std::nullopt, std::nullopt, std::nullopt}));
}

// The database counts the human's turns itself, in SQL: the same turn must carry it.
TEST(GameDatabase, JudgesTheHumansOwnNthTurn)
{
    for (const JudgeCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir folder;
        GameDatabase database(folder.path());
        ASSERT_EQ(database.Open(), GameDatabase::State::Ready);
        qint64 game = 0;
        ASSERT_TRUE(database.StartGame("normal", "free", Evening, game));
        int32_t number = 0;
        for (const Side mover : c.movers)
            ASSERT_TRUE(database.AddTurn(game, ++number, TurnOf(mover)));
        EXPECT_TRUE(database.JudgeTurn(game, c.humanTurn, Loss));
        const std::optional<RecordedGame> read = database.ReadGame(game);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(LossesOf(read->Turns), c.losses);
        // No such human turn: nothing is changed.
        EXPECT_FALSE(database.JudgeTurn(game, 3, 1.0));
        EXPECT_EQ(LossesOf(database.ReadGame(game)->Turns), c.losses);
    }
}
