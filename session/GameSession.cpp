// GameSession: one game as any front end plays it.
#include "session/GameSession.h"

#include "ai/Levels.h"
#include "game/MoveText.h"
#include "store/GameRecorder.h"
#include "store/GameReplay.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "view/BoardAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSettings>
#include <QStringList>

namespace gammon {

namespace {

// Where the level for the next game is kept, as its name.
constexpr char LevelKey[] = "game/level";

// The level box's row for a level's name; the first, the default, for any other text.
int LevelIndex(const QString& name)
{
    const auto levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (name == QLatin1String(levels[i].Name))
            return static_cast<int>(i);
    return 0;
}

QString Percent(double chance) { return QString::number(100.0 * chance, 'f', 1); }

}

QString FaultReason(SavedGame::Fault fault)
{
    using Fault = SavedGame::Fault;
    switch (fault) {
    case Fault::None:
    case Fault::Syntax:
        return GameSession::tr("файл повреждён");
    case Fault::Version:
        return GameSession::tr("файл записан другой версией программы");
    case Fault::Field:
        return GameSession::tr("в файле не хватает данных");
    case Fault::Checkers:
    case Fault::SharedPoint:
    case Fault::Dice:
    case Fault::Phase:
    case Fault::Plan:
        return GameSession::tr("в файле позиция, которой не бывает в игре");
    }
    return {};
}

QString SaveFailure(int error, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    QString reason;
    QString remedy;
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        reason = GameSession::tr("на диске нет места");
        remedy = GameSession::tr("Освободите место на диске с папкой «%1».").arg(shown);
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        reason = GameSession::tr("в папку «%1» нельзя писать").arg(shown);
        remedy = GameSession::tr("Разрешите запись в эту папку.");
        break;
    case ENOTDIR:
    case ENOENT:
        reason = GameSession::tr("папку «%1» не удаётся создать").arg(shown);
        remedy = GameSession::tr("Проверьте, что на её пути нет файла с тем же именем.");
        break;
    default:
        reason = QString::fromLocal8Bit(std::strerror(error));
        remedy = GameSession::tr("Проверьте диск и папку «%1».").arg(shown);
        break;
    }
    return GameSession::tr("Не удалось сохранить партию: %1. Пока это так, партия не сохраняется; "
                           "игра продолжается.\n\n%2 Игра попробует снова после следующего хода и "
                           "при закрытии окна и скажет, когда сохранение заработает.")
        .arg(reason, remedy);
}

QString PlayWords(const TGammonBoard& board, const std::vector<TGammonMove>& moves)
{
    if (moves.empty())
        return GameSession::tr("хода нет");
    return PlayText(board, moves);
}

GameSession::GameSession(QObject* parent)
    : QObject(parent)
    , Sequencer(*this)
    , Chosen(Options::Load())
    , NextLevel(LevelIndex(QSettings().value(LevelKey).toString()))
{
    Turn.ConfirmTurnEnd = Chosen.ConfirmTurnEnd;
}

GameSession::~GameSession() = default;

void GameSession::NewGame()
{
    // A lifted checker goes back to the old position first, and no move listed for it can
    // reach the new one.
    Turn.Reset();
    if (Recorder && RecorderHasGame && Log.Open())
        Recorder->GameAbandoned();
    if (!Log.Game.Turns.empty())
        LastGame = Log.Game;
    Sequencer.StartGame(Levels()[static_cast<size_t>(NextLevel)].Id, Chosen.NextRules);
    Log.Start(Sequencer.GameLevel, Sequencer.GameRules, QDateTime::currentDateTimeUtc());
    RecorderHasGame = false;
    TurnsKnown = true;
    AwaitingTakeUp = false;
    Cut = CutTurn::None;
    ResumedMidTurn.reset();
    ResumedPlayed.reset();
    TurnTakenUpMidWay = false;
    Fault = false;
    ForgetCoaching();
    AskChance(false);
    emit GameBegun();
    emit InputChanged();
    UpdateStatus();
    KeepGame();
    CheckTicks();
}

void GameSession::Tick()
{
    const TurnPhase before = Sequencer.Phase;
    try {
        Sequencer.PhaseWork();
        RecordTick(before);
        KeepGame();
    } catch (...) {
        // Whatever was thrown, the game stops where it stands.
        Fault = true;
    }
    ++Sequencer.Tick;
    if (Fault)
        emit FaultedNow();
    const TurnPhase now = Sequencer.Phase;
    if (before == TurnPhase::ComputerMoves && now != TurnPhase::ComputerMoves && !Fault)
        AskChance(false);
    if (now == TurnPhase::GameOver && before != TurnPhase::GameOver)
        emit GameEnded();
    // The turn may have begun or passed on within the phase.
    emit InputChanged();
    if (const QString news = Narrator.After(Sequencer, before); !news.isEmpty())
        emit Told(news);
    UpdateStatus();
    CheckTicks();
}

void GameSession::TurnChanged()
{
    ClearHint();
    if (CanTakeBack())
        ClearVerdict();
    emit InputChanged();
    UpdateStatus();
    KeepGame();
    CheckTicks();
}

bool GameSession::Move(int32_t from, int32_t to)
{
    if (!Turn.Lift(from))
        return false;
    if (!Turn.Drop(to))
        return false;
    TurnChanged();
    return true;
}

void GameSession::TakeBack()
{
    if (!Turn.TakeBack())
        return;
    TurnChanged();
}

void GameSession::Confirm()
{
    if (Turn.Confirm())
        TurnChanged();
}

bool GameSession::CanHint() const
{
    return Sequencer.Phase == TurnPhase::HumanTurn && Turn.InputState == InputMode::Picking;
}

void GameSession::Hint()
{
    if (!CanHint())
        return;
    if (!HintPlays.empty()) {
        const int all = static_cast<int>(HintPlays.size());
        if (HintsShown < all) {
            HintsShown = all;
            ShowHint();
        }
        return;
    }
    if (HintAsked != 0) {
        HintWanted = 2;
        return;
    }
    HintWanted = 1;
    Coaching().SetPosition(*Sequencer.Board, *Sequencer.Bones);
    HintAsked = Coaching().AskHint();
}

void GameSession::SetOptions(const Options& options)
{
    const bool chances = Chosen.ShowChances;
    Chosen = options;
    Chosen.Save();
    Turn.ConfirmTurnEnd = Chosen.ConfirmTurnEnd;
    // A turn waiting for its confirmation when that is turned off ends as it would have.
    if (!Chosen.ConfirmTurnEnd)
        Confirm();
    if (Chosen.ShowChances && !chances) {
        HumanChance = -1.0;
        emit ChanceChanged(HumanChance);
        if (Sequencer.Phase == TurnPhase::RollPause)
            AskChance(!Sequencer.HumanToMove);
    }
    if (!Chosen.JudgePlays)
        ClearVerdict();
}

void GameSession::SetNextLevel(int index)
{
    NextLevel = index;
    QSettings().setValue(LevelKey, Levels()[static_cast<size_t>(index)].Name);
}

bool GameSession::UnderWay() const
{
    return Sequencer.Phase != TurnPhase::GameOver && (Sequencer.MovePlayed || CanTakeBack());
}

bool GameSession::NeedsTicks() const { return !Fault && !Sequencer.AtRest(); }

void GameSession::CheckTicks()
{
    const bool needed = NeedsTicks();
    if (needed == TicksWereNeeded)
        return;
    TicksWereNeeded = needed;
    emit TicksNeeded(needed);
}

void GameSession::UpdateStatus()
{
    const auto wait = Turn.InputState == InputMode::Confirming ? GameStatus::HumanWait::Confirmation
                                                               : GameStatus::HumanWait::Move;
    Status.Update(Sequencer, CaptureGame().Board, wait);
}

// The sequencer's moments.

void GameSession::ShowBoard() { emit DrawBoard(); }

void GameSession::ShowBoardAndDice() { emit DrawBoardAndDice(ShowsBlockedRoll()); }

void GameSession::ShowDice() { emit DrawDice(ShowsBlockedRoll()); }

void GameSession::ShowFlight(int32_t percent) { emit DrawFlight(percent); }

void GameSession::ShowWinner() { emit DrawWinner(); }

bool GameSession::ShowsBlockedRoll() const
{
    const TurnSequencer& game = Sequencer;
    // The computer's roll that could not be played is still on show for the tick that passes
    // its turn on.
    const bool computerPassed = game.Phase == TurnPhase::RollPause && game.PlanIndex == -1
        && game.Plan->Count() == 0 && game.Bones->Values[0] > 0;
    if (game.Phase != TurnPhase::DiceShown && !computerPassed)
        return false;
    return GameStatus::RollBlocked(
        *game.Board, *game.Bones, computerPassed ? false : game.HumanToMove);
}

void GameSession::BeginHumanTurn()
{
    TurnStartBoard = *Sequencer.Board;
    TurnStartRoll = *Sequencer.Bones;
    Turn.PlayRules = Sequencer.GameRules;
    Turn.BeginTurn(*Sequencer.Board, *Sequencer.Bones);
    emit HumanTurnBegun();
}

bool GameSession::HumanTurnOver() const { return Turn.InputState == InputMode::TurnOver; }

std::pair<TGammonBones, std::vector<TGammonMove>> GameSession::HumanPlay() const
{
    std::vector<TGammonMove> moves;
    // The dice as rolled are those the first move was played from.
    TGammonBones rolled = Turn.History.empty() ? *Sequencer.Bones : Turn.History.front().Dice;
    // A turn taken up after a kill begins with the moves played before it.
    if (ResumedPlayed) {
        moves = ResumedPlayed->Moves;
        rolled = ResumedPlayed->Rolled;
    }
    for (const HumanTurn::Played& move : Turn.History)
        moves.push_back(move.Move);
    return {rolled, std::move(moves)};
}

bool GameSession::EndHumanTurn()
{
    const bool played = CanTakeBack();
    auto [rolled, moves] = HumanPlay();
    // The coach judges only a turn played whole in this run.
    const bool whole = !TurnTakenUpMidWay;
    ResumedPlayed.reset();
    TurnTakenUpMidWay = false;
    if (whole && Chosen.JudgePlays && !moves.empty())
        JudgesAsked.emplace_back(
            Coaching().AskJudge(TurnStartBoard, TurnStartRoll, moves), Log.HumanTurns() + 1);
    RecordTurn(Side::Human, rolled, std::move(moves),
        whole ? std::optional<TGammonBoard>(TurnStartBoard) : std::nullopt);
    Turn.Forget();
    ClearHint();
    AskChance(true);
    return played;
}

// The kept game and its record.

SavedGame GameSession::CaptureGame() const
{
    SavedGame game = Sequencer.Capture();
    game.Board.Assign(Turn.InputState == InputMode::Dragging ? Turn.WholeBoard() : game.Board);
    game.HintsUsed = Log.Game.Hints;
    if (!TurnsKnown)
        return game;
    game.Started = Log.Game.Started;
    game.StartBoard = Log.Game.StartBoard;
    std::vector<RecordedTurn>& turns = game.Turns.emplace();
    for (const RecordedTurn& logged : Log.Game.Turns) {
        RecordedTurn turn;
        turn.Mover = logged.Mover;
        turn.Dice[0] = logged.Dice[0];
        turn.Dice[1] = logged.Dice[1];
        turn.Moves = logged.Moves;
        turns.push_back(std::move(turn));
    }
    // The human's last checker off ends the game before the sequencer hands the turn on: the
    // turn is kept with the end.
    if (game.Phase == TurnPhase::GameOver && Sequencer.Phase == TurnPhase::HumanTurn
        && Log.Open()) {
        const auto [rolled, moves] = HumanPlay();
        RecordedTurn turn;
        turn.Dice[0] = rolled.Values[0];
        turn.Dice[1] = rolled.Values[1];
        turn.Moves = moves;
        turns.push_back(std::move(turn));
    }
    return game;
}

void GameSession::RestoreGame(const SavedGame& game)
{
    Turn.Reset();
    Sequencer.Restore(game);
    Log.Start(Sequencer.GameLevel, Sequencer.GameRules, QDateTime::currentDateTimeUtc());
    Log.Game.Hints = game.HintsUsed;
    // A file from before the kept turns leaves them to the database, which tells once it has
    // been asked; a game with no move played has none yet.
    TurnsKnown = game.Turns.has_value() || !game.MovePlayed;
    if (game.Turns) {
        RecordedGame kept = Log.Game;
        if (game.Started.isValid())
            kept.Started = game.Started;
        kept.StartBoard = game.StartBoard;
        kept.Turns = *game.Turns;
        Log.Resume(kept);
    }
    ResumedMidTurn.reset();
    ResumedPlayed.reset();
    // A spent die leaves its slot 0; a double fills all four and is spent from slot 0 on.
    const int32_t* left = Sequencer.Bones->Values;
    const bool rollWhole = left[0] > 0 && left[1] > 0 && (left[0] != left[1] || left[3] > 0);
    TurnTakenUpMidWay = Sequencer.Phase == TurnPhase::HumanTurn && !rollWhole;
    if (TurnTakenUpMidWay)
        ResumedMidTurn = game;
    if (TurnsKnown)
        FindResumedPlay();
    const bool planUnderWay = Sequencer.Phase == TurnPhase::ComputerMoves && game.PlanIndex > 0;
    Cut = !TurnsKnown && (TurnTakenUpMidWay || planUnderWay) ? CutTurn::Pending : CutTurn::None;
    TakenUpAt = game.Board;
    // A plan under way began elsewhere.
    PlanFrom.reset();
    if (Sequencer.Phase == TurnPhase::ComputerMoves && game.PlanIndex == 0)
        PlanFrom = game.Board;
    // With no move played and no turns kept, a game that isn't at its very start is recorded
    // from where it stands: after the turn under way when its first moves can't be found.
    const bool atStart = game.HumanToMove && game.Board == TGammonBoard();
    if (!game.Turns && TurnsKnown && !atStart && !ResumedPlayed) {
        if (TurnTakenUpMidWay) {
            TurnsKnown = false;
            Cut = CutTurn::Skipped;
        } else {
            Log.Game.StartBoard = game.Board;
        }
    }
    if (Sequencer.Phase == TurnPhase::GameOver)
        Log.Ended(Sequencer.GameWinner(), QDateTime::currentDateTimeUtc());
    RecorderHasGame = false;
    AwaitingTakeUp = false;
    ForgetCoaching();
    emit GameBegun();
    emit InputChanged();
    UpdateStatus();
    CheckTicks();
}

void GameSession::KeepGameIn(std::unique_ptr<GameStore> store, bool startNew)
{
    SavedGame game;
    // Read even for a new game, so that a bad file is moved aside rather than written over.
    const GameStore::Found found = store->Load(game);
    const bool resumed = !startNew && found == GameStore::Found::Game;
    if (resumed)
        RestoreGame(game);
    const QString reason = FaultReason(store->LastFault);
    const QString file = QDir::toNativeSeparators(store->FilePath());
    if (found == GameStore::Found::BadFile && store->HeldBack())
        emit Notice(tr("Сохранённую партию не удалось восстановить: %1. Файл «%2» не удалось "
                       "переименовать, и чтобы не затереть его, игра не будет сохраняться. "
                       "Переместите или удалите этот файл и запустите игру заново.")
                        .arg(reason, file));
    else if (!startNew && found == GameStore::Found::BadFile)
        emit Notice(tr("Сохранённую партию не удалось восстановить: %1. Файл оставлен как «%2». "
                       "Начата новая партия, она сохраняется как обычно. Старый файл можно "
                       "удалить.")
                        .arg(reason, QDir::toNativeSeparators(store->KeptAs)));
    const QString folder = store->FolderPath();
    Writer = std::make_unique<GameWriter>(std::move(store));
    connect(Writer.get(), &GameWriter::Written, this, &GameSession::SaveDone);
    KeepGame();

    Recorder = std::make_unique<GameRecorder>(folder);
    connect(Recorder.get(), &GameRecorder::Notice, this, &GameSession::RecordNotice);
    connect(Recorder.get(), &GameRecorder::Resumed, this, &GameSession::GameTakenUp);
    // The record is brought to agree with the kept game. A kept game with no move played and
    // no turns kept may never have reached the database: it is started there with its first
    // turn, as a new one is.
    RecorderHasGame = false;
    if (resumed && (game.Turns || Sequencer.MovePlayed || !Log.Open())) {
        Recorder->GameResumed(game);
        RecorderHasGame = true;
        AwaitingTakeUp = true;
        TakenUpWithTurns = game.Turns.has_value();
        // Killed between the last turn and the end's write.
        if (Log.Game.Result)
            Recorder->GameEnded(*Log.Game.Result);
    } else if (found == GameStore::Found::FinishedGame && game.Turns) {
        // Killed between the kept game's end and the record's: its last turns are written.
        Recorder->GameResumed(game);
    }
}

void GameSession::Close()
{
    // A game the last write failed to keep is tried again, and the close waits for it.
    if (Writer && !Fault && !Writer->WriteNow(CaptureGame()))
        std::fprintf(stderr, "%s\n",
            tr("gammon: партию не удалось сохранить при закрытии.").toLocal8Bit().constData());
    if (Writer)
        Writer->Finish();
}

void GameSession::KeepGame()
{
    if (Writer && !Fault)
        Writer->Write(CaptureGame());
}

void GameSession::FindResumedPlay()
{
    if (!ResumedMidTurn)
        return;
    // The position at the turn's start, from the turns before it. Only from where every turn
    // led: moves looked for from an earlier position would be found wrong or not at all.
    const Rules rules = ResumedMidTurn->Rules;
    const GameReplay replay = ReplayTurns(Log.Game.Turns, rules, Log.Game.StartBoard);
    if (static_cast<std::size_t>(replay.Followed()) == Log.Game.Turns.size())
        ResumedPlayed
            = FindPlayedMoves(replay.After, ResumedMidTurn->Board, ResumedMidTurn->Dice, rules);
    ResumedMidTurn.reset();
}

void GameSession::GameTakenUp(const RecordedGame& earlier)
{
    // An answer for a game no longer played, or a finished game's record brought up to date.
    if (!AwaitingTakeUp)
        return;
    AwaitingTakeUp = false;
    if (TakenUpWithTurns) {
        // The record now has the kept turns; the coach's word on them is its own.
        for (std::size_t t = 0; t < std::min(earlier.Turns.size(), Log.Game.Turns.size()); ++t) {
            const RecordedTurn& recorded = earlier.Turns[t];
            RecordedTurn& logged = Log.Game.Turns[t];
            if (recorded.Mover == logged.Mover && recorded.Moves == logged.Moves
                && std::equal(std::begin(recorded.Dice), std::end(recorded.Dice), logged.Dice)
                && recorded.Loss)
                logged.Loss = recorded.Loss;
        }
        emit TakenUp();
        return;
    }
    if (earlier.Id != 0) {
        // The kept game counts its hints at every change; the database may have missed one.
        const int32_t hints = Log.Game.Hints;
        Log.Resume(earlier);
        Log.Game.Hints = hints;
        TurnsKnown = true;
        Cut = CutTurn::None;
        FindResumedPlay();
        emit TakenUp();
        return;
    }
    // The record never saw this game: it is recorded from where its first whole turn in this
    // run began.
    ResumedMidTurn.reset();
    RecorderHasGame = false;
    switch (Cut) {
    case CutTurn::None:
        Log.Game.StartBoard = TakenUpAt;
        TurnsKnown = true;
        break;
    case CutTurn::Pending:
        Cut = CutTurn::Skipped;
        break;
    case CutTurn::Logged:
        Log.Game.Turns.erase(Log.Game.Turns.begin());
        Log.Game.StartBoard = AfterCutTurn;
        TurnsKnown = true;
        Cut = CutTurn::None;
        break;
    case CutTurn::Skipped:
        break;
    }
    if (TurnsKnown && !Log.Game.Turns.empty())
        RecordLogged();
    KeepGame();
    emit TakenUp();
}

void GameSession::RecordTick(TurnPhase before)
{
    const TurnSequencer& game = Sequencer;
    // The computer's moves leave its dice as they were rolled.
    if (before == TurnPhase::ComputerMoves && game.Phase != TurnPhase::ComputerMoves)
        RecordTurn(Side::Computer, *game.Bones, game.Plan->Items, PlanFrom);
    if (before != TurnPhase::ComputerMoves && game.Phase == TurnPhase::ComputerMoves)
        PlanFrom = *game.Board;
    if (before != TurnPhase::GameOver && game.Phase == TurnPhase::GameOver && Log.Open()) {
        const Winner winner = game.GameWinner();
        Log.Ended(winner, QDateTime::currentDateTimeUtc());
        if (Recorder && RecorderHasGame)
            Recorder->GameEnded(winner, Log.Game.Ended);
    }
}

void GameSession::RecordTurn(Side side, const TGammonBones& dice, std::vector<TGammonMove> moves,
    const std::optional<TGammonBoard>& from)
{
    if (!Log.Open())
        return;
    // A game's record begins where its first turn was played from: a game is begun by the
    // human from the initial position, so any other is one taken up, or set, elsewhere.
    if (Log.Game.Turns.empty() && !Log.Game.StartBoard && from
        && (side == Side::Computer || !(*from == TGammonBoard())))
        Log.Game.StartBoard = *from;
    switch (Cut) {
    case CutTurn::None:
    case CutTurn::Logged:
        break;
    case CutTurn::Pending:
        // Until the record answers, the position after the turn cut off is what a record begun
        // anew would begin from.
        Cut = CutTurn::Logged;
        AfterCutTurn = *Sequencer.Board;
        break;
    case CutTurn::Skipped:
        Cut = CutTurn::None;
        Log.Game.StartBoard = *Sequencer.Board;
        TurnsKnown = true;
        return;
    }
    const RecordedTurn& turn
        = Log.Played(side, dice, std::move(moves), QDateTime::currentDateTimeUtc());
    if (!Recorder)
        return;
    if (!RecorderHasGame) {
        RecordLogged();
        return;
    }
    const Winner winner = Sequencer.GameWinner();
    Recorder->TurnPlayed(side, turn.Dice[0], turn.Dice[1], turn.Moves, turn.Loss, turn.Played,
        winner == Winner::None ? std::nullopt : std::optional<Winner>(winner));
}

void GameSession::RecordLogged()
{
    Recorder->GameStarted(Sequencer.GameLevel, QString::fromUtf8(RulesName(Sequencer.GameRules)),
        Log.Game.Started, Log.Game.StartBoard);
    for (int32_t i = 0; i < Log.Game.Hints; ++i)
        Recorder->HintUsed();
    RecorderHasGame = true;
    const Winner winner = Sequencer.GameWinner();
    for (std::size_t t = 0; t < Log.Game.Turns.size(); ++t) {
        const RecordedTurn& turn = Log.Game.Turns[t];
        const bool last = t + 1 == Log.Game.Turns.size();
        Recorder->TurnPlayed(turn.Mover, turn.Dice[0], turn.Dice[1], turn.Moves, turn.Loss,
            turn.Played,
            last && winner != Winner::None ? std::optional<Winner>(winner) : std::nullopt);
    }
}

void GameSession::RecordHint()
{
    if (!Log.Open())
        return;
    ++Log.Game.Hints;
    // Before the game's first turn the recorder has no game yet; RecordTurn hands it the hints.
    if (Recorder && RecorderHasGame)
        Recorder->HintUsed();
}

void GameSession::JudgeTurn(int32_t humanTurn, double loss)
{
    if (Log.Judged(humanTurn, loss) && Recorder && RecorderHasGame)
        Recorder->TurnJudged(humanTurn, loss);
}

void GameSession::RecordNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    // The kept game's own word comes first: the record's waits for the first save's answer,
    // and while saves fail, until they work again.
    if (!SaveAnswered || SaveFailing)
        HeldRecordNotices.append(text);
    else
        emit Notice(text);
}

void GameSession::SaveDone(bool saved, int error)
{
    SaveAnswered = true;
    // Held back for a bad file in the way: the player was told at the start.
    const bool heldBack = !saved && error == 0;
    if (!heldBack && saved == SaveFailing) {
        SaveFailing = !saved;
        emit SavingChanged(SaveFailing,
            SaveFailing ? SaveFailure(error, Writer->FolderPath())
                        : tr("Партия снова сохраняется. Больше ничего делать не нужно."));
    }
    if (SaveFailing)
        return;
    const QStringList held = std::exchange(HeldRecordNotices, {});
    for (const QString& text : held)
        emit Notice(text);
}

// The coach.

// The coaches are made on first use: their threads are not needed for the window to appear.
std::unique_ptr<CoachWorker> GameSession::NewCoach() const
{
    auto coach = std::make_unique<CoachWorker>();
    coach->SetRules(Sequencer.GameRules);
    return coach;
}

CoachWorker& GameSession::Coaching()
{
    if (!Coach) {
        Coach = NewCoach();
        connect(Coach.get(), &CoachWorker::answered, this, &GameSession::CoachAnswered);
    }
    return *Coach;
}

CoachWorker& GameSession::ChanceCoaching()
{
    if (!ChanceCoach) {
        ChanceCoach = NewCoach();
        connect(ChanceCoach.get(), &CoachWorker::answered, this, [this](const CoachAnswer& answer) {
            if (answer.Request.Id != ChanceAsked || !Chosen.ShowChances)
                return;
            HumanChance = ChanceOfComputer ? 1.0 - answer.Chance : answer.Chance;
            emit ChanceChanged(HumanChance);
        });
    }
    return *ChanceCoach;
}

void GameSession::CoachAnswered(const CoachAnswer& answer)
{
    switch (answer.Request.What) {
    case CoachRequest::Kind::Evaluate:
        break;
    case CoachRequest::Kind::Hint:
        if (answer.Request.Id != HintAsked || answer.Hints.empty())
            return;
        HintAsked = 0;
        HintPlays = answer.Hints;
        HintsShown = HintWanted == 2 ? static_cast<int>(HintPlays.size()) : 1;
        HintWanted = 0;
        ShowHint();
        break;
    case CoachRequest::Kind::Judge: {
        const auto asked = std::find_if(JudgesAsked.begin(), JudgesAsked.end(),
            [&answer](const auto& entry) { return entry.first == answer.Request.Id; });
        if (asked == JudgesAsked.end())
            return;
        const int32_t turn = asked->second;
        JudgesAsked.erase(asked);
        if (!answer.Judged)
            return;
        LastJudgement = answer.Judged;
        JudgedBoard = answer.Request.Board;
        JudgedRoll = answer.Request.Dice;
        JudgedPlay = answer.Request.Play;
        JudgeTurn(turn, answer.Judged->Loss);
        emit PlayJudged(turn, answer.Judged->Loss);
        break;
    }
    }
}

QString GameSession::HintText() const
{
    if (HintsShown == 0)
        return {};
    QStringList plays;
    for (int i = 0; i < HintsShown; ++i) {
        const HintPlay& play = HintPlays[static_cast<std::size_t>(i)];
        plays.append(
            tr("%1, %2%").arg(PlayWords(Turn.WholeBoard(), play.Moves), Percent(play.Chance)));
    }
    return tr("Подсказка: %1").arg(plays.join(QStringLiteral("; ")));
}

void GameSession::ShowHint()
{
    emit HintChanged();
    emit Told(HintText());
    RecordHint();
    KeepGame();
    emit HintShown();
}

void GameSession::ClearHint()
{
    HintAsked = 0;
    HintWanted = 0;
    const bool shown = !HintPlays.empty();
    HintPlays.clear();
    HintsShown = 0;
    // A hint asked for the position as it was is dropped by the coach, not only here.
    if (Coach)
        Coach->SetPosition(CaptureGame().Board, *Sequencer.Bones);
    if (shown)
        emit HintChanged();
}

void GameSession::ClearVerdict()
{
    LastJudgement.reset();
    emit VerdictCleared();
}

void GameSession::AskChance(bool computerToMove)
{
    if (!Chosen.ShowChances)
        return;
    TGammonBoard board = CaptureGame().Board;
    if (computerToMove)
        board.Flip();
    ChanceCoaching().SetPosition(board, TGammonBones());
    ChanceAsked = ChanceCoaching().AskEvaluate();
    ChanceOfComputer = computerToMove;
}

void GameSession::ForgetCoaching()
{
    for (CoachWorker* coach : {Coach.get(), ChanceCoach.get()})
        if (coach) {
            coach->Forget();
            coach->SetRules(Sequencer.GameRules);
        }
    JudgesAsked.clear();
    ClearHint();
    ClearVerdict();
}

}
