// Main: the main window: lays out the board and the strip, passes the player's input to the game
// session and shows what it says.
#pragma once

#include "session/GameSession.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <memory>
#include <utility>

#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace gammon {
class BoardAccess;
class Notices;
class ReviewWindow;
class SettingsWindow;
class StatisticsWindow;
class StatusLine;
}

// The program's name, the window's caption and the title of its messages.
QString ProgramTitle();

class TMainForm : public QWidget {
    Q_OBJECT

public:
    // Builds the window and everything the game needs, starts a new game and the timer.
    TMainForm();
    ~TMainForm() override;

    // The game; the board control plays its human turn on its board and dice.
    gammon::GameSession Session;
    // Owned here; the window is only its parent. It borrows the session's board, dice and turn
    // and Painter, so FormDestroy frees it first.
    std::unique_ptr<TGammonControl> Control;
    std::unique_ptr<TBoardPainter> Painter;
    // The board's keyboard and screen-reader texts; the control frees it.
    gammon::BoardAccess* Access = nullptr;

    // The black strip under the board and its buttons; children of the window.
    QFrame* pnAD = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* TakeBackButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    QToolButton* HintButton = nullptr;
    // The window of the level and the options; a child of the window, made by SettingsPanel.
    gammon::SettingsWindow* Settings = nullptr;
    gammon::StatusLine* StatusBar = nullptr;
    // 30 ms; each timeout is one tick. It rests while the session needs no ticks.
    QTimer Timer;
    // The review window on show, if any; a child window of this one.
    QPointer<gammon::ReviewWindow> Review;
    // The judged play beside the best, over the window until the next move.
    QPointer<QWidget> JudgedPopup;
    // The player's record and the games kept; a child of the window, shown on demand (S, or the
    // button of Settings).
    gammon::StatisticsWindow* Records = nullptr;

    // One tick of the game.
    void TimerTimer();
    void NewGame();
    // A new game at once at the start of a game and after its end; otherwise only once the
    // player has answered «Да» to the question, which is not waited for.
    void Button1Click();
    void Button2Click();
    // Also Ctrl+Z and Backspace.
    void TakeBackClick();
    void pnADClick();
    // Opens Settings over the game, which goes on behind it.
    void SettingsClick();
    // Settings, made the first time it is asked for.
    gammon::SettingsWindow* SettingsPanel();
    // Takes on the options Settings shows.
    void OptionsChange();
    // Opens Records over the game, which goes on behind it; not while a move is being typed.
    void StatisticsClick();
    // Opens the review of a game kept in the games database.
    void ReviewGame(const gammon::RecordedGame& game);
    // Enter or Space while the human's turn waits for its end to be confirmed; the hint (H).
    void ConfirmClick();
    void HintClick();
    // The judged play and the best one as arrows, over the window.
    void VerdictClick();
    // Opens the review of the game in progress, or of the last one when this has no turn yet.
    void ReviewClick();
    // Puts the window where the last run left it, if that place fits on a screen present now.
    void RestorePlace();

protected:
    // Keeps the game as it stands, a checker in hand included, and waits until it is written;
    // keeps the window's place for the next run.
    void closeEvent(QCloseEvent* event) override;

private:
    QVBoxLayout* ClientLayout = nullptr;
    // Notices over the window, one box at a time; a child.
    gammon::Notices* Boxes = nullptr;
    // The timer was stopped because the session needed no ticks; it starts again when they are.
    bool Resting = false;
    // Enter and Space; enabled only while the turn waits for its end to be confirmed, so that
    // they reach the buttons at any other time.
    QShortcut* ConfirmKeys = nullptr;
    // The game's last news for the reader and the phase of the turn it was told in; the coach's
    // news is being told, which the line shows elsewhere.
    QString GameNews;
    std::pair<TurnPhase, bool> NewsPhase {TurnPhase::None, false};
    bool CoachTelling = false;

    void FormCreate();
    void FormDestroy();
    // Wires the session's signals to what shows them; the buttons and keys that depend on the
    // human's turn; the options the painter and the board control hold; the hint's arrows.
    void Connect();
    void UpdateInput();
    void ApplyOptions();
    void ShowHint();
    // The coach's word or chance for the reader, after the game's news of the moment.
    void TellCoach(const QString& text);
};
