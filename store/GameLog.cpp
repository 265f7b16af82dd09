// GameLog: the game in progress as it is played.
#include "store/GameLog.h"

#include <algorithm>
#include <utility>

namespace gammon {

void GameLog::Start(Level level, Rules rules, const QDateTime& at)
{
    // Clears the last game's Result too; while one is set, Open() stays false.
    Game = {};
    Game.Started = at;
    Game.Level = QString::fromUtf8(LevelOf(level).Name);
    Game.Rules = QString::fromUtf8(RulesName(rules));
    Logging = true;
}

void GameLog::Resume(const RecordedGame& earlier)
{
    // Taken out first, since assigning `earlier` overwrites the whole Game.
    std::vector<RecordedTurn> since = std::move(Game.Turns);
    const std::optional<Winner> result = Game.Result;
    const QDateTime ended = Game.Ended;
    Game = earlier;
    // Human turns logged before this shift in number: after 3 earlier ones, the first becomes turn
    // 4 for Judged.
    Game.Turns.insert(Game.Turns.end(), since.begin(), since.end());
    // An end seen in this run stands, though the database may not have it yet.
    if (result) {
        Game.Result = result;
        Game.Ended = ended;
    }
    Logging = true;
}

const RecordedTurn& GameLog::Played(
    Side side, const TGammonBones& dice, std::vector<TGammonMove> moves, const QDateTime& at)
{
    RecordedTurn turn;
    turn.Mover = side;
    turn.Dice[0] = dice.Values[0];
    turn.Dice[1] = dice.Values[1];
    turn.Moves = std::move(moves);
    turn.Played = at;
    Game.Turns.push_back(std::move(turn));
    // The reference holds only until Turns next grows or is replaced.
    return Game.Turns.back();
}

void GameLog::Ended(Winner winner, const QDateTime& at)
{
    // Setting Result is what closes the log; Logging stays true.
    Game.Result = winner;
    Game.Ended = at;
}

int32_t GameLog::HumanTurns() const
{
    return static_cast<int32_t>(std::count_if(Game.Turns.begin(), Game.Turns.end(),
        [](const RecordedTurn& turn) { return turn.Mover == Side::Human; }));
}

bool GameLog::Judged(int32_t humanTurn, double loss)
{
    int32_t seen = 0;
    for (RecordedTurn& turn : Game.Turns) {
        // The count rises only on human turns: for human, computer, human and `humanTurn` 2, the
        // third entry matches. Zero or less matches none.
        if (turn.Mover == Side::Human && ++seen == humanTurn) {
            turn.Loss = loss;
            return true;
        }
    }
    return false;
}

}
