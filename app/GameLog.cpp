// GameLog: the turns of the game in progress, gathered as they are played, for the review and
// the games kept.
#include "app/GameLog.h"

#include <algorithm>

namespace gammon {

// Appends turns to the borrowed game, which must outlive the log. No counters are kept: Count
// scans the turns, and the index Add returns for a human turn is the one Judge takes.
GameLog::GameLog(RecordedGame& game)
    : Game(game)
{
}

void GameLog::Start(const QString& level, const QString& rules)
{
    Game = {};
    Game.Started = QDateTime::currentDateTime();
    Game.Level = level;
    Game.Rules = rules;
}

int32_t GameLog::Add(Side mover, const TGammonBones& roll, const std::vector<TGammonMove>& moves)
{
    // Counted before the turn is appended, so a side's first turn gets 0.
    const int32_t index = Count(mover);
    RecordedTurn turn;
    turn.Mover = mover;
    turn.Dice[0] = roll.Values[0];
    turn.Dice[1] = roll.Values[1];
    turn.Moves = moves;
    turn.Played = QDateTime::currentDateTime();
    Game.Turns.push_back(std::move(turn));
    return index;
}

void GameLog::Judge(int32_t humanTurn, double loss)
{
    int32_t seen = 0;
    for (RecordedTurn& turn : Game.Turns) {
        if (turn.Mover != Side::Human)
            continue;
        // With turns human, computer, human, index 1 reaches the third; a negative or too large
        // index matches nothing.
        if (seen++ == humanTurn) {
            turn.Loss = loss;
            return;
        }
    }
}

int32_t GameLog::Count(Side mover) const
{
    return static_cast<int32_t>(std::count_if(Game.Turns.begin(), Game.Turns.end(),
        [mover](const RecordedTurn& turn) { return turn.Mover == mover; }));
}

}
