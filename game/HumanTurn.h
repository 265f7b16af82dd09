// HumanTurn: one turn of row 0 played a single move at a time, each of which can be taken back.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "game/MoveText.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <vector>

// What the mouse does on the board. Idle: before the first human turn; Picking: a press lifts a
// checker where a listed move starts; Dragging: one checker lifted, following the mouse;
// Confirming: no legal move left, and the turn waits for a click on the dice (ConfirmTurnEnd);
// TurnOver: no legal move left. Idle and TurnOver ignore the mouse.
enum class InputMode : uint8_t {
    Idle = 0,
    Picking = 1,
    Dragging = 2,
    Confirming = 3,
    TurnOver = 4
};

namespace gammon {

// The human's input goes through its operations, whoever gives it: the mouse, the keys, a typed
// move, a test. A lifted checker is off the board until it is dropped or put back.
class HumanTurn {
public:
    // A move of the turn as it can be taken back: the position and dice it was played from, and
    // the move itself.
    struct Played {
        TGammonBoard Board;
        TGammonBones Dice;
        TGammonMove Move;
    };

    // Its Moves are the legal single moves in force: for the position and dice as they stand.
    TGammonMover Mover;
    // The turn's moves so far, the last at the back.
    std::vector<Played> History;
    // The rules the moves are listed by; set before Begin.
    Rules PlayRules = Rules::Free;
    InputMode InputState = InputMode::Idle;
    // Where the lifted checker came from.
    int32_t PickedPoint = 0;
    // A turn whose last move was played waits in Confirming for Confirm, so that the last move
    // too can be taken back.
    bool ConfirmTurnEnd = false;

    // Begin, then Picking, or TurnOver when no move is listed.
    void BeginTurn(TGammonBoard& board, TGammonBones& dice);
    // In Picking, when a listed move starts at `from`: its checker leaves row 0 and the turn is
    // Dragging. False, nothing changed, otherwise.
    bool Lift(int32_t from);
    // In Dragging: the checker goes back, then the last listed move from PickedPoint to `to` is
    // played and the state is what follows a move. False, back in Picking, when none is listed;
    // false, nothing changed, when nothing is lifted.
    bool Drop(int32_t to);
    // Dragging: the lifted checker back where it came from, and Picking again.
    void PutBack();
    // A lifted checker back, then all the moves played by the turn's rules, or none; then the
    // state is what follows a move. NotYourTurn, nothing changed, outside Picking and Dragging.
    MoveCheck PlayWritten(const std::vector<WrittenMove>& moves);
    // Ends a turn waiting in Confirming; false in any other state.
    bool Confirm();
    // The position with a lifted checker counted where it came from: what is saved, told and
    // judged.
    TGammonBoard WholeBoard() const;

    // Lists the legal moves for the board and dice as they stand; the turn is played on them
    // from now on. Moves played before are kept: a turn begins again after each change.
    void Begin(TGammonBoard& board, TGammonBones& dice);
    // No legal move is left: the turn is over.
    bool Over() const { return Mover.Moves.Count() == 0; }
    // Whether a listed move starts at the index.
    bool CanMoveFrom(int32_t from) const;
    // The places a listed move starts from, each once, in rising order.
    std::vector<int32_t> Starts() const;
    // The places a listed move from `from` lands on, each once, in rising order; 0 bears off.
    std::vector<int32_t> Targets(int32_t from) const;
    // The listed move from `from` to `to` into `move`; false when there is none. When either
    // die bears the checker off, the later slot's is spent.
    bool FindMove(int32_t from, int32_t to, TGammonMove& move) const;
    // Plays a listed move: a lone opposing checker on its target goes to the bar, its die is
    // spent and the moves are listed afresh.
    void Play(const TGammonMove& move);
    bool CanTakeBack() const { return !History.empty(); }
    // Undoes the last move: a lifted checker goes back first, then the position and dice are as
    // they were before the move (a hit checker back from the bar, the die in its own slot), the
    // moves are listed afresh and the state is what follows a move. False, nothing changed, when
    // the turn has no move.
    bool TakeBack();
    // The turn has passed on: its moves can't be taken back any more.
    void Forget() { History.clear(); }
    // No turn: a lifted checker back, nothing listed and nothing played, Idle (a new game, a
    // restored one).
    void Reset();

private:
    // What follows a move played or taken back: Picking while a move is listed, else Confirming
    // when the turn waits for its end to be confirmed, else TurnOver.
    InputMode AfterMove() const;

    // Borrowed; never freed here.
    TGammonBoard* Board = nullptr;
    TGammonBones* Dice = nullptr;
};

}
