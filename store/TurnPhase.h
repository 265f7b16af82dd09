// TurnPhase: the phases of the turn sequencer.
#pragma once

#include <cstdint>

// None: only before the first NewGame; RollPause: the bare board, then the roll; DiceShown: the
// new dice on show; HumanTurn: the board control takes the human's moves; ComputerMoves: the
// computer's planned moves fly one by one; GameOver: the winner's text.
enum class TurnPhase : uint8_t {
    None = 0,
    RollPause = 1,
    DiceShown = 2,
    HumanTurn = 3,
    ComputerMoves = 4,
    GameOver = 5
};
