// GameReplay: a recorded game's turns played again from the initial position.
#include "store/GameReplay.h"

namespace gammon {

GameReplay ReplayTurns(std::span<const RecordedTurn> turns, Rules rules)
{
    const auto isDie = [](int32_t die) { return die >= 1 && die <= TGammonBones::LargestDie; };
    GameReplay replay;
    TGammonBoard& board = replay.After;
    board.Setup();
    for (const RecordedTurn& turn : turns) {
        if (board.HasWon(0) || board.HasWon(1))
            break;
        if (!isDie(turn.Dice[0]) || !isDie(turn.Dice[1]))
            break;
        TGammonBones roll;
        roll.SetDice(turn.Dice[0], turn.Dice[1]);
        // The computer's moves are in its numbering: played as row 0 of the turned board.
        TGammonBoard mover = board;
        if (turn.Mover == Side::Computer)
            mover.Flip();
        if (!IsWholePlay(mover, roll, turn.Moves, rules))
            break;
        for (const TGammonMove& move : turn.Moves)
            mover.ApplyMove(move);
        if (turn.Mover == Side::Computer)
            mover.Flip();
        replay.Steps.push_back({board, roll});
        board = mover;
    }
    return replay;
}

}
