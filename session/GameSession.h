// GameSession: one game as any front end plays it: the sequencer, the human's turn, the kept game
// and its record, the coach, the status and the narration. No widget.
#pragma once

#include "ai/Coach.h"
#include "game/HumanTurn.h"
#include "game/PlayedMoves.h"
#include "session/CoachWorker.h"
#include "session/GameStatus.h"
#include "session/Narration.h"
#include "session/TurnSequencer.h"
#include "store/GameLog.h"
#include "store/Options.h"
#include "store/SavedGame.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

namespace gammon {

class GameRecorder;
class GameStore;
class GameWriter;

// The front end passes input on as commands and shows what the signals say. The drawing signals
// come inside a tick, in the sequencer's order; everything else says what changed.
class GameSession : public QObject, private SequencerFrontEnd {
    Q_OBJECT

public:
    explicit GameSession(QObject* parent = nullptr);
    ~GameSession() override;

    // Its Board and Bones are the game's; the front end draws them and lends them to its input.
    TurnSequencer Sequencer;
    // The human's turn: the front end's mouse, keys and screen reader play it.
    HumanTurn Turn;
    // What the status line says.
    GameStatus Status;
    // The game in progress, turn by turn, and the one before it, for their review.
    GameLog Log;
    RecordedGame LastGame;
    // The options in force, and the level for the next game, an index of Levels(); both kept
    // between runs.
    Options Chosen;
    int NextLevel = 0;
    // Keeps the game where it outlives the process; none until KeepGameIn.
    std::unique_ptr<GameWriter> Writer;

    // Writes every game played to the games database beside the kept game; none until KeepGameIn.
    std::unique_ptr<GameRecorder> Recorder;
    // The hint's plays, best first, as the coach gave them, and how many are on show (0 none).
    std::vector<HintPlay> HintPlays;
    int HintsShown = 0;
    // The human's last judged play: the position and roll it was made from, and the coach's word.
    std::optional<Judgement> LastJudgement;
    TGammonBoard JudgedBoard;
    TGammonBones JudgedRoll;
    std::vector<TGammonMove> JudgedPlay;
    // The human's chance of winning, 0..1, as last told; negative before any.
    double HumanChance = -1.0;

    // A new game at the next level and rules, at once.
    void NewGame();
    // One tick of the game; anything thrown in it stops the game where it stands (Faulted).
    void Tick();
    // Plays the human's listed move from `from` to `to`, as a drag and drop would; false when
    // none is listed.
    bool Move(int32_t from, int32_t to);
    // The human's turn changed by the front end's input: a move played, taken back or confirmed.
    void TurnChanged();
    // Takes back the human's last move of this turn, if any.
    void TakeBack();
    // Ends a turn that waits for its end to be confirmed.
    void Confirm();
    // The hint for the dice left; asked again, the next best plays too (up to three).
    void Hint();
    // Takes on and keeps the options; the level for the next game.
    void SetOptions(const Options& options);
    void SetNextLevel(int index);
    // Resumes the game kept in the store unless told to start anew, and from then on keeps every
    // change in it and records every game beside it.
    void KeepGameIn(std::unique_ptr<GameStore> store, bool startNew);
    // Keeps the game as it stands and waits until it is on disk (the window closes).
    void Close();

    // The game as it would be kept now: a checker held or in the air back where it came from.
    SavedGame CaptureGame() const;
    // Takes on a kept game as the tick that entered its phase, or landed the computer's last
    // move, left it: the next tick goes on from there.
    void RestoreGame(const SavedGame& game);
    // The coach's judgement of the human's turn `humanTurn` (from 1) of this game: kept with it.
    void JudgeTurn(int32_t humanTurn, double loss);

    // A game is under way once a move of it has been played, until it is over.
    bool UnderWay() const;
    bool CanTakeBack() const { return Turn.CanTakeBack(); }
    // The human picks a checker: the hint can be asked for.
    bool CanHint() const;
    // Ticks are needed: something moves or is about to. False while the game waits for the human
    // and once the game's end is on show.
    bool NeedsTicks() const;
    // A tick failed: the game stands still until a new one.
    bool Faulted() const { return Fault; }
    // «Подсказка: ...», the plays on show with their chances; empty when none is.
    QString HintText() const;
    // Hints shown in this game.
    int32_t Hints() const { return Log.Game.Hints; }
    // The coaches, made on first use: hints and judgements; the chance before each roll.
    CoachWorker& Coaching();
    CoachWorker& ChanceCoaching();

signals:
    // The tick's pictures: the board without dice; the board and dice; the dice over what is
    // shown; the board and dice with the computer's checker `percent` of its way; the winner's
    // text over the bare board. `blocked`: the roll on show can't be played.
    void DrawBoard();
    void DrawBoardAndDice(bool blocked);
    void DrawDice(bool blocked);
    void DrawFlight(int32_t percent);
    void DrawWinner();
    // The human's turn has begun: its moves are listed.
    void HumanTurnBegun();
    // Whether a move can be taken back, a turn waits for its confirmation or a hint can be asked.
    void InputChanged();
    // A text for the player: the screen reader speaks it, the status line shows it.
    void Told(const QString& text);
    // A notice the game doesn't wait for: a save that failed or works again, a bad kept file.
    void Notice(const QString& text);
    // A kept game's save failed (`failing`) or works again: what the player is to be told.
    void SavingChanged(bool failing, const QString& text);
    // The hint's plays on show changed (none after a move); HintShown when some were shown.
    void HintChanged();
    void HintShown();
    // The coach judged the human's play of his turn of that number in this game (1 the first).
    void PlayJudged(int32_t humanTurn, double loss);
    // The judged play is no longer the last move: its word goes.
    void VerdictCleared();
    // The human's chance before the next roll (HumanChance), or none yet (negative).
    void ChanceChanged(double chance);
    // The game begun or taken up, and its end.
    void GameBegun();
    void GameEnded();
    // NeedsTicks may have changed; Faulted when a tick failed.
    void TicksNeeded(bool needed);
    void FaultedNow();
    // The games database's turns of the game taken up have been read.
    void TakenUp();

private:
    std::unique_ptr<CoachWorker> Coach;
    std::unique_ptr<CoachWorker> ChanceCoach;
    Narration Narrator;
    bool Fault = false;
    // The last write failed; the state the player was last told; and the record's notices not
    // yet told: they come after the kept game's own word, once saving works.
    bool SaveFailing = false;
    bool SaveAnswered = false;
    QStringList HeldRecordNotices;
    // The game on the recorder is the log's: started there, or taken up from it.
    bool RecorderHasGame = false;
    // The log holds every turn of the game from its start (Log.Game.StartBoard), so they are
    // kept with it. Not so for a game taken up from a file without them until the record says
    // whether it has the game.
    bool TurnsKnown = true;
    // The game taken up waits for the record's answer, and its file had its turns.
    bool AwaitingTakeUp = false;
    bool TakenUpWithTurns = false;
    // A game taken up part way through a turn from a file without its turns, which the record
    // may not have: a record begun anew begins after that turn. It is under way, or was logged
    // before the record answered (the position after it kept), or is to be left out of the log.
    enum class CutTurn : uint8_t { None, Pending, Logged, Skipped };
    CutTurn Cut = CutTurn::None;
    TGammonBoard AfterCutTurn;
    // Where the first whole turn of a game taken up at a turn's start begins; where the
    // computer's plan in flight began, when it began in this run.
    TGammonBoard TakenUpAt;
    std::optional<TGammonBoard> PlanFrom;
    // A human turn taken up after a move of it: the position and dice it was kept with, until
    // the game's earlier turns are known; then the roll and the moves that led there, which the
    // turn's record begins with. The turn is not judged.
    std::optional<SavedGame> ResumedMidTurn;
    std::optional<PlayedMoves> ResumedPlayed;
    bool TurnTakenUpMidWay = false;
    // The human's turn as it began: the position and the roll.
    TGammonBoard TurnStartBoard;
    TGammonBones TurnStartRoll;
    uint64_t HintAsked = 0;
    // Asks waiting for the hint's answer: 1 the best play, 2 the next ones too.
    int HintWanted = 0;
    uint64_t ChanceAsked = 0;
    // The chance asked is the computer's, to move: the human's is the rest.
    bool ChanceOfComputer = false;
    // The human's turn number of each judgement asked and not answered yet.
    std::vector<std::pair<uint64_t, int32_t>> JudgesAsked;
    bool TicksWereNeeded = true;

    // The sequencer's moments.
    void ShowBoard() override;
    void ShowBoardAndDice() override;
    void ShowDice() override;
    void ShowFlight(int32_t percent) override;
    void ShowWinner() override;
    void BeginHumanTurn() override;
    bool HumanTurnOver() const override;
    bool EndHumanTurn() override;

    // Whether the dice on show are a roll that can't be played, said on the board.
    bool ShowsBlockedRoll() const;
    // Hands the game to the writer.
    void KeepGame();
    // The recorder is handed the moments the tick from `before` brought: the computer's turn,
    // the end.
    void RecordTick(TurnPhase before);
    // A side's whole turn, with the dice as rolled; the game is written from its first turn on.
    // `from` is the position the turn was played from, when it was played whole in this run.
    void RecordTurn(Side side, const TGammonBones& dice, std::vector<TGammonMove> moves,
        const std::optional<TGammonBoard>& from);
    // Starts the log's game on the recorder, with its hints and the turns logged so far.
    void RecordLogged();
    // The human's turn as it stands: the roll and every move of it, those played before a
    // kill included.
    std::pair<TGammonBones, std::vector<TGammonMove>> HumanPlay() const;
    // The moves that led from the start of a human turn taken up part way to where it was kept,
    // found from the turns before it.
    void FindResumedPlay();
    void RecordHint();
    void GameTakenUp(const RecordedGame& earlier);
    void SaveDone(bool saved, int error);
    void RecordNotice(const QString& text);
    std::unique_ptr<CoachWorker> NewCoach() const;
    void CoachAnswered(const CoachAnswer& answer);
    void ShowHint();
    void ClearHint();
    void ClearVerdict();
    // The chance of the position before the next roll, the side to move's, if the option is on.
    void AskChance(bool computerToMove);
    // A game begun or taken up: the coach's answers for the last are dropped.
    void ForgetCoaching();
    void UpdateStatus();
    // Tells the front end when NeedsTicks changed.
    void CheckTicks();
};

// Why a kept game couldn't be taken up; what the player is told when a write failed with the
// system's error number `error`, in the folder.
QString FaultReason(SavedGame::Fault fault);
QString SaveFailure(int error, const QString& folder);
// A play's moves as the move field reads them; the words for a roll that can't be played.
QString PlayWords(const TGammonBoard& board, const std::vector<TGammonMove>& moves);

}
