// GameReplay: a recorded game's turns played again from its start.
#include "store/GameReplay.h"

namespace gammon {

bool ReplayTurn(TGammonBoard& board, std::optional<Side> lastMover, bool fromInitial,
    const RecordedTurn& turn, Rules rules)
{
    const auto isDie = [](int32_t die) { return die >= 1 && die <= TGammonBones::LargestDie; };
    if (board.HasWon(0) || board.HasWon(1))
        return false;
    // The sides take turns, and a game from the initial position is begun by the human: a turn
    // recorded twice or one missing shows here.
    if (lastMover ? turn.Mover == *lastMover : fromInitial && turn.Mover != Side::Human)
        return false;
    if (!isDie(turn.Dice[0]) || !isDie(turn.Dice[1]))
        return false;
    TGammonBones roll;
    roll.SetDice(turn.Dice[0], turn.Dice[1]);
    // The computer's moves are in its numbering: played as row 0 of the turned board.
    TGammonBoard mover = board;
    if (turn.Mover == Side::Computer)
        mover.Flip();
    if (!IsWholePlay(mover, roll, turn.Moves, rules))
        return false;
    for (const TGammonMove& move : turn.Moves)
        mover.ApplyMove(move);
    if (turn.Mover == Side::Computer)
        mover.Flip();
    board = mover;
    return true;
}

GameReplay ReplayTurns(
    std::span<const RecordedTurn> turns, Rules rules, const std::optional<TGammonBoard>& from)
{
    GameReplay replay;
    TGammonBoard& board = replay.After;
    if (from)
        board = *from;
    else
        board.Setup();
    for (const RecordedTurn& turn : turns) {
        const TGammonBoard before = board;
        if (!ReplayTurn(board, replay.LastMover, !from, turn, rules))
            break;
        TGammonBones roll;
        roll.SetDice(turn.Dice[0], turn.Dice[1]);
        replay.Steps.push_back({before, roll});
        replay.LastMover = turn.Mover;
    }
    return replay;
}

}
