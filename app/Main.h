// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <cstdint>
#include <memory>

#include <QFrame>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

class TMainForm : public QWidget {
public:
    // Phases of the turn sequencer; 0 only before the first NewGame.
    static constexpr uint8_t RollPause = 1;
    static constexpr uint8_t DiceShown = 2;
    static constexpr uint8_t HumanTurn = 3;
    static constexpr uint8_t ComputerMoves = 4;
    static constexpr uint8_t GameOver = 5;

    // Builds the window and everything the game needs, starts a new game and the timer.
    TMainForm();
    ~TMainForm() override;

    // Ticks since the phase, or the current move's flight, began.
    int32_t Tick = 0;
    uint8_t Phase = 0;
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

    // The black strip under the board and its buttons; children of the window.
    QFrame* pnAD = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // 30 ms; each timeout is one tick.
    QTimer Timer;

    // One tick of the turn sequencer.
    void TimerTimer();
    void NewGame();
    void Button1Click();
    void Button2Click();
    void pnADClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVBoxLayout* ClientLayout = nullptr;

    void FormCreate();
    void FormDestroy();
    // The phase's work for this tick; anything it throws is caught by TimerTimer.
    void PhaseWork();
    // Called with Board turned to the computer's view; fills Plan and rewinds PlanIndex.
    void PlanComputerMove();
    // Phase 5 once either side has borne off all fifteen.
    void CheckGameOver();
    void DrawBoard();
    // The winner's text over the bare board, in red on no background.
    void DrawWinner();
    void WriteWinner(const QString& text);
};
