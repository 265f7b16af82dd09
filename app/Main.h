// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#pragma once

#include "ai/Levels.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <cstdint>
#include <memory>

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace gammon {
class GameStore;
class SavedGame;
}

// The program's name, the window's caption and the title of its messages.
QString ProgramTitle();

// Phases of the turn sequencer. None: only before the first NewGame; RollPause: the bare board,
// then the roll; DiceShown: the new dice on show; HumanTurn: the board control takes the mouse;
// ComputerMoves: the computer's planned moves fly one by one; GameOver: the winner's text.
enum class TurnPhase : uint8_t {
    None = 0,
    RollPause = 1,
    DiceShown = 2,
    HumanTurn = 3,
    ComputerMoves = 4,
    GameOver = 5
};

class TMainForm : public QWidget {
    Q_OBJECT

public:
    // Builds the window and everything the game needs, starts a new game and the timer.
    TMainForm();
    ~TMainForm() override;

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
    // Owned here; the window is only its parent. It borrows Board, Painter and Bones, so
    // FormDestroy frees it first.
    std::unique_ptr<TGammonControl> Control;
    std::unique_ptr<TGammonBones> Bones;
    // In display orientation between ticks: row 0 the human's light checkers, row 1 the
    // computer's dark ones, both in the human's numbering.
    std::unique_ptr<TGammonBoard> Board;
    std::unique_ptr<TBoardPainter> Painter;

    // The black strip under the board and its buttons; children of the window. Button3 takes
    // back the human's last move of this turn and is enabled only while there is one.
    QFrame* pnAD = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    // The computer's level for the next game, one item per row of gammon::Levels(); remembered
    // between runs.
    QComboBox* LevelBox = nullptr;
    // The level the game in progress is played at, and the computer that plays at it.
    gammon::Level GameLevel = gammon::Level::Normal;
    std::unique_ptr<gammon::GammonPlayer> Player;
    // 30 ms; each timeout is one tick.
    QTimer Timer;
    // Where the game outlives the process; none unless KeepGameIn gives one.
    std::unique_ptr<gammon::GameStore> Store;

    // One tick of the turn sequencer.
    void TimerTimer();
    void NewGame();
    // A new game at once at the start of a game and after its end; otherwise only once the
    // player has answered «Да» to the question, which is not waited for.
    void Button1Click();
    void Button2Click();
    // Also Ctrl+Z and Backspace.
    void Button3Click();
    void pnADClick();
    // Keeps the level chosen for the next game.
    void LevelBoxChange(int index);
    // Puts the window where the last run left it, if that place fits on a screen present now.
    void RestorePlace();

    // Resumes the game kept in the store unless told to start anew, and from then on keeps every
    // change in it. A file that can't be restored is kept aside and the player is told.
    void KeepGameIn(std::unique_ptr<gammon::GameStore> store, bool startNew);
    // The game as it would be kept now: a checker held by the mouse or in the air is back where
    // it came from, and a flight not yet landed is to be flown again.
    gammon::SavedGame CaptureGame() const;
    // Takes on a kept game as the tick that entered its phase, or landed the computer's last
    // move, left it: the next tick goes on from there.
    void RestoreGame(const gammon::SavedGame& game);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the game as it stands, a checker in hand included, and the window's place for the
    // next run.
    void closeEvent(QCloseEvent* event) override;

private:
    QVBoxLayout* ClientLayout = nullptr;
    // A tick failed: the state it left is not kept, until a new game.
    bool Faulted = false;
    // Texts already shown to the player this run.
    QStringList Notices;
    // Whether a move of this game stands on the board: a computer move landed, or a human turn
    // ended with a move played. Moves of the turn in progress are the control's Played.
    bool MovePlayed = false;

    void FormCreate();
    void FormDestroy();
    // The phase's work for this tick; anything it throws is caught by TimerTimer.
    void PhaseWork();
    // Called with Board turned to the computer's view; fills Plan and rewinds PlanIndex.
    void PlanComputerMove();
    // Copies the next move of Plan into CurMove in display numbering and lifts its checker off
    // row 1.
    void TakeNextMove();
    // The board and dice, with CurMove's checker 3 percent further on its way each tick.
    void FlyMove();
    // Puts the lifted checker back, plays CurMove on the board and shows the result; Tick 0.
    void LandMove();
    // Either side's turn is over: the other side's roll pause follows, or the game is over.
    void EndTurn();
    // GameOver once either side has borne off all its checkers.
    void CheckGameOver();
    void DrawBoard();
    // Writes the game to the store when it changed; tells the player once if that failed.
    void KeepGame();
    // A box over the window that the game doesn't wait for; each text once a run.
    void Notify(const QString& text);
    // A game is under way once a move of it has been played, until it is over.
    bool GameUnderWay() const;
    void UpdateTakeBack();
    // Plays the game in progress at `level` from the next computer move on.
    void PlayAt(gammon::Level level);
};
