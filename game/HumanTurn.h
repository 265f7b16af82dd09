// HumanTurn: one turn of row 0 played a single move at a time, each of which can be taken back.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/GammonMover.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <vector>

namespace gammon {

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
    // Undoes the last move: the position and dice are as they were before it (a hit checker back
    // from the bar, the die in its own slot) and the moves are listed afresh. False when the turn
    // has no move.
    bool TakeBack();
    // The turn has passed on: its moves can't be taken back any more.
    void Forget() { History.clear(); }
    // No turn: nothing listed and nothing played (a new game, a restored one).
    void Reset();

private:
    // Borrowed; never freed here.
    TGammonBoard* Board = nullptr;
    TGammonBones* Dice = nullptr;
};

}
