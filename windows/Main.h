// Main: the main window; owns the game objects and runs the turn sequencer on its timer.
#pragma once

#include "ai/Coach.h"
#include "session/CoachWorker.h"
#include "store/GameDatabase.h"
#include "store/GameLog.h"
#include "session/GameStatus.h"
#include "session/Narration.h"
#include "store/Options.h"
#include "store/SavedGame.h"
#include "session/TurnSequencer.h"
#include "game/PlayedMoves.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QComboBox>
#include <QFrame>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace gammon {
class GameRecorder;
class GameStore;
class GameWriter;
class SavedGame;
class PlayView;
class ReviewWindow;
class SettingsWindow;
class StatisticsWindow;
class StatusLine;
}

// The program's name, the window's caption and the title of its messages.
QString ProgramTitle();

// The window wires the game's pieces: the sequencer's moments are shown through the painter into
// the board control, whose mouse plays the human's turn.
class TMainForm : public QWidget, public gammon::TurnSequencer {
    Q_OBJECT

public:
    // Builds the window and everything the game needs, starts a new game and the timer.
    TMainForm();
    ~TMainForm() override;

    // Owned here; the window is only its parent. It borrows Board, Painter and Bones, so
    // FormDestroy frees it first.
    std::unique_ptr<TGammonControl> Control;
    std::unique_ptr<TBoardPainter> Painter;

    // The black strip under the board and its buttons; children of the window. TakeBackButton
    // takes back the human's last move of this turn and is enabled only while there is one;
    // SettingsButton opens Settings.
    QFrame* pnAD = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* TakeBackButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    // Asks the coach for the best plays for the dice left (also H); enabled in the human's turn.
    QToolButton* HintButton = nullptr;
    // The window of the level and the options; a child of the window, made by SettingsPanel.
    gammon::SettingsWindow* Settings = nullptr;
    // The computer's level for the next game, an index of gammon::Levels(), as Settings's level
    // box shows it; remembered between runs.
    int NextLevel = 0;
    // The options in force, as Settings shows them and the settings keep them.
    gammon::Options Chosen;
    // What the status line under the strip shows.
    gammon::GameStatus Status;
    gammon::StatusLine* StatusBar = nullptr;
    // 30 ms; each timeout is one tick. It rests while the game waits for the human.
    QTimer Timer;
    // Writes the game where it outlives the process; none unless KeepGameIn gives a store.
    std::unique_ptr<gammon::GameWriter> Writer;
    // The coach for hints and judgements, and the one for the chances before each roll, each on
    // a thread of its own, so that a chance asked is not dropped by a hint asked after it.
    std::unique_ptr<gammon::CoachWorker> Coach;
    std::unique_ptr<gammon::CoachWorker> ChanceCoach;
    // Coach and ChanceCoach, made the first time they are asked for.
    gammon::CoachWorker& Coaching();
    gammon::CoachWorker& ChanceCoaching();
    // A coach on a thread of its own, playing by the game's rules.
    std::unique_ptr<gammon::CoachWorker> NewCoach() const;
    // The turns of the game before the one in progress, for its review.
    gammon::RecordedGame LastGame;
    // The hint's plays, best first, as the coach gave them; and how many are on show (0 none).
    std::vector<gammon::HintPlay> HintPlays;
    int HintsShown = 0;
    // The human's last judged play: the position and roll it was made from, and the coach's word.
    std::optional<gammon::Judgement> LastJudgement;
    TGammonBoard JudgedBoard;
    TGammonBones JudgedRoll;
    std::vector<TGammonMove> JudgedPlay;
    // The human's chance of winning, 0..1, as last shown; negative before any.
    double HumanChance = -1.0;
    // The review window on show, if any; a child window of this one.
    QPointer<gammon::ReviewWindow> Review;
    // The judged play beside the best, over the window until the next move.
    QPointer<QWidget> JudgedPopup;
    // Writes every game played to the games database in the store's folder; none unless
    // KeepGameIn gives a store.
    std::unique_ptr<gammon::GameRecorder> Recorder;
    // The game in progress, turn by turn, as the recorder is handed it.
    gammon::GameLog Log;
    // The player's record and the games kept; a child of the window, shown on demand (S, or the
    // button of Settings).
    gammon::StatisticsWindow* Records = nullptr;

    // One tick of the turn sequencer.
    void TimerTimer();
    void NewGame();
    // A new game at once at the start of a game and after its end; otherwise only once the
    // player has answered «Да» to the question, which is not waited for.
    void Button1Click();
    void Button2Click();
    // Also Ctrl+Z and Backspace.
    void TakeBackClick();
    void pnADClick();
    // Keeps the level chosen for the next game.
    void LevelBoxChange(int index);
    // Opens Settings over the game, which goes on behind it.
    void SettingsClick();
    // Settings, made the first time it is asked for.
    gammon::SettingsWindow* SettingsPanel();
    // Takes on and keeps the options Settings shows.
    void OptionsChange();
    // Opens Records over the game, which goes on behind it; not while a move is being typed.
    void StatisticsClick();
    // The coach's judgement of the game in progress's human turn `humanTurn` (from 1), and a
    // hint shown in it: kept with the game.
    void JudgeTurn(int32_t humanTurn, double loss);
    void RecordHint();
    // Opens the review of a game kept in the games database.
    void ReviewGame(const gammon::RecordedGame& game);
    // Enter or Space while the human's turn waits for its end to be confirmed.
    void ConfirmClick();
    // The hint for the dice left; pressed again, the next best plays too (up to three).
    void HintClick();
    // The judged play and the best one as arrows, over the window.
    void VerdictClick();
    // Opens the review of the game in progress, or of the last one when this has no turn yet.
    void ReviewClick();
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

signals:
    // A hint was shown: the first play or the next best ones.
    void HintShown();
    // The coach judged the human's play of his turn of that number in this game (1 the first).
    void PlayJudged(int32_t humanTurn, double loss);

protected:
    void ShowBoard() override;
    void ShowBoardAndDice() override;
    void ShowDice() override;
    void ShowFlight(int32_t percent) override;
    void ShowWinner() override;
    void BeginHumanTurn() override;
    bool HumanTurnOver() override;
    bool EndHumanTurn() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Keeps the game as it stands, a checker in hand included, and waits until it is written;
    // keeps the window's place for the next run.
    void closeEvent(QCloseEvent* event) override;

private:
    QVBoxLayout* ClientLayout = nullptr;
    // A tick failed: the state it left is not kept, until a new game.
    bool Faulted = false;
    // The notice on show, and those waiting for it to close: one box at a time.
    QPointer<QMessageBox> NoticeBox;
    QStringList Notices;
    // The last write failed; and the state the player was last shown, and a notice of the
    // state's change still waiting in Notices.
    bool SaveFailing = false;
    bool ToldSaveFailing = false;
    QString SaveNotice;
    // The timer was stopped because the game waits for the human; the next input starts it.
    bool Resting = false;
    // Enter and Space; enabled only while the turn waits for its end to be confirmed, so that
    // they reach the buttons at any other time.
    QShortcut* ConfirmKeys = nullptr;
    // Words what each tick did, for the player who listens to the game.
    gammon::Narration Narrator;

    void FormCreate();
    void FormDestroy();
    // Hands the game to the writer when it changed.
    void KeepGame();
    // The recorder is handed the game's moments that the tick from `before` brought: the
    // computer's turn, the end.
    void RecordTick(TurnPhase before);
    // A side's whole turn, with the dice as rolled; the game is written from its first turn on.
    void RecordTurn(gammon::Side side, const TGammonBones& dice, std::vector<TGammonMove> moves);
    // The game on the recorder is the log's: started there, or taken up from it.
    bool RecorderHasGame = false;
    // A human turn taken up after a move of it: the position and dice it was kept with, until
    // the game's earlier turns come from the database; then the roll and the moves that led
    // there, which the turn's record begins with.
    std::optional<gammon::SavedGame> ResumedMidTurn;
    std::optional<gammon::PlayedMoves> ResumedPlayed;
    // The database's record of the game taken up has come.
    void GameTakenUp(const gammon::RecordedGame& earlier);
    // A write ended: tells the player when saving stops working, and when it works again.
    void SaveDone(bool saved, int error);
    // The games database's trouble, told unless the game itself can't be saved: the same folder's
    // trouble is told once, by the save's notice. Held until the first save has answered.
    void RecordNotice(const QString& text);
    bool SaveAnswered = false;
    QString HeldRecordNotice;
    // A box over the window that the game doesn't wait for; shown once the one on show is
    // closed, and not while the same text is on show or waiting.
    void Notify(const QString& text);
    void ShowNextNotice();
    // A game is under way once a move of it has been played, until it is over.
    bool GameUnderWay() const;
    void UpdateTakeBack();
    // The status line from the game as it stands.
    void UpdateStatus();
    // The options' parts that the painter and the board control hold.
    void ApplyOptions();
    // Whether the dice on show are a roll that can't be played, said on the board.
    bool ShowsBlockedRoll() const;
    // Starts the resting timer again: the human did something the game must answer.
    void Wake();

    // The human's turn as it began: the position and the roll.
    TGammonBoard TurnStartBoard;
    TGammonBones TurnStartRoll;
    uint64_t HintAsked = 0;
    // Presses waiting for the hint's answer: 1 the best play, 2 the next ones too.
    int HintWanted = 0;
    uint64_t ChanceAsked = 0;
    // The chance asked is the computer's, to move: the human's is the rest.
    bool ChanceOfComputer = false;
    // The human's turn index of each judgement asked and not answered yet.
    std::vector<std::pair<uint64_t, int32_t>> JudgesAsked;

    void CoachAnswered(const gammon::CoachAnswer& answer);
    void ShowHint();
    // The hint and the judged play's arrows go with any move; the board drawn again without.
    void ClearHint();
    void ClearVerdict();
    // The chance of the position before the next roll, the side to move's, if the option is on.
    void AskChance(bool computerToMove);
    void UpdateHintButton();
    // A game begun or taken up: the coach's answers for the last are dropped, and its rules are
    // the new game's.
    void ForgetCoaching();
};
