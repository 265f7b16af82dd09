// TurnSequencer: the game's phases counted in ticks: the roll pause, the dice on show, the
// human's turn, the computer's moves in flight, the end of the game.
#pragma once

#include "ai/GammonPlayer.h"
#include "ai/Levels.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "session/BackgroundSearch.h"
#include "store/GameDatabase.h"
#include "store/SavedGame.h"
#include "store/TurnPhase.h"

#include <cstdint>
#include <memory>

namespace gammon {

// What the sequencer asks of whoever runs it. The board without dice; the board and dice; the
// dice over what is shown; the board and dice with CurMove's checker `percent` of its way; the
// winner's text over the bare board. The human's turn: lists its moves; whether no legal move
// is left; passes it on, true when a move of it was played.
class SequencerFrontEnd {
public:
    virtual void ShowBoard() = 0;
    virtual void ShowBoardAndDice() = 0;
    virtual void ShowDice() = 0;
    virtual void ShowFlight(int32_t percent) = 0;
    virtual void ShowWinner() = 0;
    virtual void BeginHumanTurn() = 0;
    virtual bool HumanTurnOver() const = 0;
    virtual bool EndHumanTurn() = 0;

protected:
    ~SequencerFrontEnd() = default;
};

// It reads no clock: one call of PhaseWork is one tick; its front end shows its moments and
// hands the human's turn to the player.
class TurnSequencer {
public:
    static constexpr int PauseTicks = 15;
    static constexpr int DiceTicks = 30;
    static constexpr int FlightTicks = 33;
    // Percent of the way per tick.
    static constexpr int FlightStep = 3;
    static constexpr int WinnerTicks = 30;

    // The front end is borrowed; never freed here.
    explicit TurnSequencer(SequencerFrontEnd& front);
    ~TurnSequencer();

    // Ticks since the phase, or the current move's flight, began.
    int32_t Tick = 0;
    TurnPhase Phase = TurnPhase::None;
    // The computer's move in flight: display numbering while it flies, the computer's to land.
    TGammonMove CurMove;
    // The computer's play for the current roll, in the computer's numbering.
    std::unique_ptr<TGammonMoves> Plan;
    // Next move of Plan to fly; -1 once the plan is played out.
    int32_t PlanIndex = 0;
    bool HumanToMove = false;
    std::unique_ptr<TGammonBones> Bones;
    // In display orientation between ticks: row 0 the human's light checkers, row 1 the
    // computer's dark ones, both in the human's numbering.
    std::unique_ptr<TGammonBoard> Board;
    // The level the game in progress is played at, and the computer that plays at it.
    Level GameLevel = Level::Normal;
    std::unique_ptr<GammonPlayer> Player;
    // The rules the game in progress is played by, both sides; kept with the game like its level.
    Rules GameRules = Rules::Free;
    // Whether a move of this game stands on the board: a computer move landed, or a human turn
    // ended with a move played. The moves of the human's turn in progress are the front end's.
    bool MovePlayed = false;

    // The phase's work for one tick, without the count: the caller adds one to Tick after it,
    // whatever it threw.
    void PhaseWork();
    // The computer's checker is off the board, between its point and its target (between ticks).
    bool CheckerInFlight() const;
    // Nothing happens until the human acts: the turn is theirs and begun, and not over.
    bool WaitsForHuman() const;
    // The side that has borne off all its checkers, decided here once for everyone: the end of
    // the game, its record, its words and its picture; None before.
    Winner GameWinner() const;
    // Nothing changes until the human acts: the human's turn waits, or the game's end is on show.
    bool AtRest() const;
    // The game as it would be kept now, a checker in the air back where it came from and its
    // flight to be flown again; a checker the human holds is the front end's to put back.
    SavedGame Capture() const;

    // The initial position, the human to roll first, at `level` and by `rules`.
    void StartGame(Level level, Rules rules = Rules::Free);
    // Takes on a kept game as the tick that entered its phase, or landed the computer's last
    // move, left it: the next tick goes on from there.
    void Restore(const SavedGame& game);
    // Plays the game in progress at `level` from the next computer move on.
    void PlayAt(Level level);

    // The computer's play at a level that searches off the interface's thread.
    BackgroundSearch Searcher;

private:
    SequencerFrontEnd& Front;
    // From the tick that lifts CurMove's checker off row 1 to the tick that lands it.
    bool Flying = false;

    // Called with Board turned to the computer's view; fills Plan and rewinds PlanIndex.
    void PlanComputerMove();
    // A level that searches off the interface's thread starts on the computer's roll, as soon
    // as it is known, with Board as it stands in display orientation.
    bool SearchesInBackground() const;
    void StartBackgroundSearch();
    // The computer's turn, once its play is known: at the end of the dice's showing, or later
    // when a background search is still under way.
    bool TakePlan();
    // Copies the next move of Plan into CurMove in display numbering and lifts its checker off
    // row 1.
    void TakeNextMove();
    // Puts the lifted checker back, plays CurMove on the board and shows the result; Tick 0.
    void LandMove();
    // Either side's turn is over: the other side's roll pause follows, or the game is over.
    void EndTurn();
    // GameOver once either side has borne off all its checkers.
    void CheckGameOver();
};

}
