// GameRecorder: writes every game to the games database at the sequencer's moments, on a thread
// of its own.
#include "store/GameRecorder.h"

#include "game/PlayedMoves.h"
#include "store/GameExport.h"
#include "store/GameReplay.h"

#include <algorithm>
#include <deque>
#include <map>
#include <span>
#include <utility>

#include <QCoreApplication>

namespace gammon {

// What the recorder knows of a game it was asked to record, on its thread.
struct GameRecorder::Game {
    // Its id in the file; 0 until its start is written.
    qint64 Id = 0;
    // False for a game taken up that the record doesn't agree with: nothing of it is written.
    bool Kept = true;
    // Turns asked for, written or waiting, and those in the file.
    int32_t Turns = 0;
    int32_t Stored = 0;
    // Its end was asked for.
    bool Ended = false;
    // Where its turns so far have led, to check the next one by.
    Rules PlayRules = Rules::Free;
    TGammonBoard Board;
    std::optional<Side> LastMover;
    bool FromInitial = true;
    // A game taken up that the record hasn't got and that has no turn yet is started with its
    // first turn, as a new one is.
    bool StartLater = false;
    QString Level;
    QString RulesName;
    QDateTime Started;
    std::optional<TGammonBoard> From;
    int32_t Hints = 0;
};

struct GameRecorder::Worker {
    GameDatabase Database;
    std::map<qint64, Game> Games;
    // Writes not done yet, in the order asked: the first waits until it can be done.
    std::deque<std::function<bool(Worker&)>> Backlog;
    // The last write tried failed and the player was told; a write refused for good was told.
    bool Failing = false;
    bool Refused = false;

    Worker(const QString& folder, int busyMs)
        : Database(folder, busyMs)
    {
    }

    Game* Find(qint64 key)
    {
        const auto found = Games.find(key);
        return found == Games.end() ? nullptr : &found->second;
    }
};

namespace {

QString LevelName(Level level) { return QString::fromUtf8(LevelOf(level).Name); }

Rules RulesOf(const QString& name) { return RulesNamed(name.toStdString()).value_or(Rules::Free); }

// Whether the record's turns lead to the kept game: they all follow, the side to move is the
// kept one, and the kept position is where they end, or part of the next turn from there.
bool Leads(const RecordedGame& record, const SavedGame& kept)
{
    const GameReplay replay = ReplayTurns(record.Turns, kept.Rules, record.StartBoard);
    if (replay.Followed() != static_cast<int32_t>(record.Turns.size()))
        return false;
    if (replay.LastMover && (*replay.LastMover == Side::Human) == kept.HumanToMove)
        return false;
    if (!replay.LastMover && !record.StartBoard && !kept.HumanToMove)
        return false;
    const int32_t* left = kept.Dice.Values;
    const bool rollWhole = left[0] > 0 && left[1] > 0 && (left[0] != left[1] || left[3] > 0);
    switch (kept.Phase) {
    case TurnPhase::None:
    case TurnPhase::GameOver:
        return false;
    case TurnPhase::RollPause:
    case TurnPhase::DiceShown:
        return replay.After == kept.Board;
    case TurnPhase::HumanTurn:
        return rollWhole
            ? replay.After == kept.Board
            : FindPlayedMoves(replay.After, kept.Board, kept.Dice, kept.Rules).has_value();
    case TurnPhase::ComputerMoves: {
        TGammonBoard board = replay.After;
        board.Flip();
        for (int32_t i = 0; i < kept.PlanIndex; ++i)
            board.ApplyMove(kept.Plan[static_cast<size_t>(i)]);
        board.Flip();
        return board == kept.Board;
    }
    }
    return false;
}

// The same play: the mover, the roll and the moves, whatever the coach said and whenever.
bool SamePlay(const RecordedTurn& a, const RecordedTurn& b)
{
    return a.Mover == b.Mover && a.Dice[0] == b.Dice[0] && a.Dice[1] == b.Dice[1]
        && a.Moves == b.Moves;
}

}

GameRecorder::GameRecorder(const QString& folder, int busyMs)
    : Context(std::make_unique<QObject>())
{
    qRegisterMetaType<gammon::GameDatabase::State>();
    qRegisterMetaType<gammon::Statistics>();
    qRegisterMetaType<std::vector<double>>();
    qRegisterMetaType<std::vector<gammon::GameRow>>();
    qRegisterMetaType<std::optional<gammon::RecordedGame>>();
    qRegisterMetaType<gammon::RecordedGame>();
    Thread.setObjectName(QStringLiteral("GameRecorder"));
    Context->moveToThread(&Thread);
    Thread.start();
    // The worker is made on its thread, so that the connection belongs to it.
    QMetaObject::invokeMethod(
        Context.get(),
        [this, folder, busyMs] {
            Work = std::make_unique<Worker>(folder, busyMs);
            const GameDatabase::State state = Work->Database.Open();
            const QString keptAs = Work->Database.KeptAs;
            Reply([this, state, keptAs] {
                emit Opened(state);
                const QString notice = NoticeFor(state, keptAs);
                if (!notice.isEmpty())
                    emit Notice(notice);
            });
        },
        Qt::QueuedConnection);
}

GameRecorder::~GameRecorder()
{
    QMetaObject::invokeMethod(
        Context.get(),
        [this] {
            // What could not be written yet is tried once more; then it is lost.
            if (Work)
                Flush(*Work);
            Work.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    Thread.wait();
    Context.reset();
}

void GameRecorder::Post(std::function<void(Worker&)> work)
{
    QMetaObject::invokeMethod(
        Context.get(),
        [this, work = std::move(work)] {
            if (Work)
                work(*Work);
        },
        Qt::QueuedConnection);
}

void GameRecorder::Reply(std::function<void()> answer)
{
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}

void GameRecorder::Ask(Worker& work, std::function<bool(Worker&)> write)
{
    if (!work.Database.Writable())
        return;
    work.Backlog.push_back(std::move(write));
    Flush(work);
}

void GameRecorder::Flush(Worker& work)
{
    while (!work.Backlog.empty()) {
        if (!work.Backlog.front()(work)) {
            if (!work.Failing) {
                work.Failing = true;
                Reply([this] {
                    emit Notice(
                        tr("Не удалось записать партию в журнал партий. Игра продолжается."));
                });
            }
            return;
        }
        work.Backlog.pop_front();
    }
    if (work.Failing) {
        work.Failing = false;
        Reply([this] { emit Notice(tr("Запись партий снова ведётся.")); });
    }
}

bool GameRecorder::Failure(Worker& work)
{
    if (work.Database.WillPass())
        return false;
    // Refused for good, as the file is: the write is dropped and the player told once.
    if (!work.Refused && !work.Failing) {
        work.Refused = true;
        Reply([this] {
            emit Notice(tr("Не удалось записать партию в журнал партий. Игра продолжается."));
        });
    }
    return true;
}

void GameRecorder::StartNow(Worker& work, qint64 key)
{
    work.Find(key)->StartLater = false;
    Ask(work, [this, key](Worker& work) {
        Game& game = *work.Find(key);
        qint64 id = 0;
        if (!work.Database.StartGame(game.Level, game.RulesName, game.Started, id, game.From))
            return Failure(work);
        game.Id = id;
        // The hints of a game taken up before its first turn; a count that can't be set is no
        // reason to hold its turns back.
        if (game.Hints > 0)
            work.Database.TakeUp(id, 0, game.Hints, false);
        Reply([this, id] { emit Written(id, 0); });
        return true;
    });
}

void GameRecorder::GameStarted(
    Level level, const QString& rules, const QDateTime& at, const std::optional<TGammonBoard>& from)
{
    const qint64 key = Current = ++Keys;
    const QString name = LevelName(level);
    Post([this, key, name, rules, at, from](Worker& work) {
        Game game;
        game.PlayRules = RulesOf(rules);
        if (from)
            game.Board = *from;
        game.FromInitial = !from;
        game.Level = name;
        game.RulesName = rules;
        game.Started = at;
        game.From = from;
        work.Games[key] = game;
        StartNow(work, key);
    });
}

void GameRecorder::GameResumed()
{
    const qint64 key = Current = ++Keys;
    Post([this, key](Worker& work) {
        Game& game = work.Games[key];
        game.Kept = false;
        if (!work.Database.Writable())
            return;
        std::optional<RecordedGame> record = work.Database.ReadGame(work.Database.LastUnfinished());
        if (!record)
            return;
        const GameReplay replay
            = ReplayTurns(record->Turns, RulesOf(record->Rules), record->StartBoard);
        game.Kept = true;
        game.Id = record->Id;
        game.Turns = game.Stored = static_cast<int32_t>(record->Turns.size());
        game.PlayRules = RulesOf(record->Rules);
        game.Board = replay.After;
        game.LastMover = replay.LastMover;
        game.FromInitial = !record->StartBoard;
        Reply([this, record = std::move(*record)] { emit Resumed(record); });
    });
}

void GameRecorder::GameResumed(const SavedGame& kept)
{
    const qint64 key = Current = ++Keys;
    Post([this, key, kept](Worker& work) { TakeUp(work, key, kept); });
}

void GameRecorder::TakeUp(Worker& work, qint64 key, const SavedGame& kept)
{
    Game& game = work.Games[key];
    game.PlayRules = kept.Rules;
    game.Level = LevelName(kept.Level);
    game.RulesName = QString::fromUtf8(RulesName(kept.Rules));
    game.Started = kept.Started;
    game.From = kept.StartBoard;
    game.FromInitial = !kept.StartBoard;
    if (kept.StartBoard)
        game.Board = *kept.StartBoard;
    game.Hints = kept.HintsUsed;
    if (!work.Database.Writable()) {
        game.Kept = false;
        return;
    }
    GameDatabase& database = work.Database;

    if (!kept.Turns) {
        // A file from before the kept turns: the record's game is this one only if its turns
        // lead to where the kept game stands.
        const qint64 id
            = kept.Started.isValid() ? database.StartedAt(kept.Started) : database.LastUnfinished();
        std::optional<RecordedGame> record
            = id != 0 ? database.ReadGame(id) : std::optional<RecordedGame>();
        if (!record || !Leads(*record, kept)) {
            game.Kept = false;
            Reply([this] { emit Resumed(RecordedGame()); });
            return;
        }
        const GameReplay replay = ReplayTurns(record->Turns, kept.Rules, record->StartBoard);
        game.Id = id;
        game.Turns = game.Stored = replay.Followed();
        game.Board = replay.After;
        game.LastMover = replay.LastMover;
        game.FromInitial = !record->StartBoard;
        game.From = record->StartBoard;
        Reply([this, record = std::move(*record)] { emit Resumed(record); });
        return;
    }

    // Only the kept turns that follow are the game's; a side that has won ends it with its
    // last turn.
    const GameReplay replay = ReplayTurns(*kept.Turns, kept.Rules, kept.StartBoard);
    const std::vector<RecordedTurn> turns(
        kept.Turns->begin(), kept.Turns->begin() + replay.Followed());
    std::optional<Winner> ending;
    if (replay.After.HasWon(0))
        ending = Winner::Human;
    else if (replay.After.HasWon(1))
        ending = Winner::Computer;
    const qint64 id = database.StartedAt(kept.Started);
    std::optional<RecordedGame> record
        = id != 0 ? database.ReadGame(id) : std::optional<RecordedGame>();
    if (!record) {
        // A game the record never saw, or lost: written whole from the kept game.
        if (turns.empty())
            game.StartLater = true;
        else
            StartNow(work, key);
    } else {
        size_t same = 0;
        while (same < record->Turns.size() && same < turns.size()
            && SamePlay(record->Turns[same], turns[same]))
            ++same;
        // Turns the kept game doesn't have go (a kill after the record's write and before the
        // kept game's); an end it hasn't reached goes with them.
        const bool cut = same < record->Turns.size();
        const bool reopen = record->Result.has_value() && (!ending || cut || same < turns.size());
        game.Id = id;
        game.Turns = game.Stored = static_cast<int32_t>(same);
        game.Ended = record->Result.has_value() && !reopen;
        const GameReplay agreed = ReplayTurns(
            std::span<const RecordedTurn>(turns.data(), same), game.PlayRules, game.From);
        game.Board = agreed.After;
        game.LastMover = agreed.LastMover;
        if (cut || reopen || game.Hints > record->Hints) {
            const int32_t count = game.Turns;
            const int32_t hints = game.Hints;
            Ask(work, [key, count, hints, reopen](Worker& work) {
                return work.Database.TakeUp(work.Find(key)->Id, count, hints, reopen)
                    || !work.Database.WillPass();
            });
        }
    }
    // Then the turns the record lacks (a kill before its write), in order.
    for (size_t t = static_cast<size_t>(game.Turns); t < turns.size(); ++t)
        Turn(work, key, turns[t], t + 1 == turns.size() ? ending : std::nullopt);
    Reply([this, record = record.value_or(RecordedGame())] { emit Resumed(record); });
}

void GameRecorder::Turn(
    Worker& work, qint64 key, const RecordedTurn& turn, std::optional<Winner> ending)
{
    Game* game = work.Find(key);
    if (!game || !game->Kept || game->Ended)
        return;
    // A turn that doesn't follow from the one before would make the whole record nonsense.
    TGammonBoard board = game->Board;
    if (!ReplayTurn(board, game->LastMover, game->FromInitial, turn, game->PlayRules))
        return;
    if (game->StartLater)
        StartNow(work, key);
    game->Board = board;
    game->LastMover = turn.Mover;
    game->Ended = ending.has_value();
    const int32_t number = ++game->Turns;
    Ask(work, [this, key, number, turn, ending](Worker& work) {
        Game& game = *work.Find(key);
        // Its start was refused for good.
        if (game.Id == 0)
            return true;
        if (!work.Database.AddTurn(game.Id, number, turn, ending))
            return Failure(work);
        game.Stored = number;
        const qint64 id = game.Id;
        Reply([this, id, number] { emit Written(id, number); });
        return true;
    });
}

void GameRecorder::TurnPlayed(Side side, int32_t die1, int32_t die2,
    const std::vector<TGammonMove>& moves, std::optional<double> loss, const QDateTime& at,
    std::optional<Winner> ending)
{
    RecordedTurn turn;
    turn.Mover = side;
    turn.Dice[0] = die1;
    turn.Dice[1] = die2;
    turn.Moves = moves;
    turn.Loss = loss;
    turn.Played = at;
    const qint64 key = Current;
    Post([this, key, turn = std::move(turn), ending](
             Worker& work) { Turn(work, key, turn, ending); });
}

void GameRecorder::HintUsed()
{
    const qint64 key = Current;
    Post([this, key](Worker& work) {
        Game* game = work.Find(key);
        if (!game || !game->Kept || game->Ended)
            return;
        if (game->StartLater) {
            ++game->Hints;
            return;
        }
        Ask(work, [this, key](Worker& work) {
            const qint64 id = work.Find(key)->Id;
            return id == 0 || work.Database.AddHint(id) || Failure(work);
        });
    });
}

void GameRecorder::TurnJudged(int32_t humanTurn, double loss)
{
    const qint64 key = Current;
    Post([this, key, humanTurn, loss](Worker& work) {
        Game* game = work.Find(key);
        if (!game || !game->Kept || game->StartLater)
            return;
        Ask(work, [this, key, humanTurn, loss](Worker& work) {
            const Game& game = *work.Find(key);
            if (game.Id == 0)
                return true;
            if (work.Database.JudgeTurn(game.Id, humanTurn, loss)) {
                const qint64 id = game.Id;
                const int32_t turns = game.Stored;
                Reply([this, id, turns] { emit Written(id, turns); });
                return true;
            }
            // A judgement of no turn of this game (one asked before a clear) is no failure.
            return !work.Database.WillPass();
        });
    });
}

void GameRecorder::GameEnded(Winner winner, const QDateTime& at)
{
    const qint64 key = Current;
    Post([this, key, winner, at](Worker& work) {
        Game* game = work.Find(key);
        if (!game || !game->Kept || game->Ended || game->StartLater)
            return;
        game->Ended = true;
        Ask(work, [this, key, winner, at](Worker& work) {
            const Game& game = *work.Find(key);
            if (game.Id == 0)
                return true;
            if (!work.Database.EndGame(game.Id, winner, at))
                return Failure(work);
            const qint64 id = game.Id;
            const int32_t turns = game.Stored;
            Reply([this, id, turns] { emit Written(id, turns); });
            return true;
        });
    });
}

void GameRecorder::GameAbandoned(const QDateTime& at) { GameEnded(Winner::None, at); }

void GameRecorder::ClearGames()
{
    const qint64 key = Current;
    Post([this, key](Worker& work) {
        Flush(work);
        const Game* game = work.Find(key);
        const bool done = work.Database.ClearGames(game && !game->Ended ? game->Id : 0);
        Reply([this, done] { emit Cleared(done); });
    });
}

void GameRecorder::AskStatistics(int32_t window)
{
    Post([this, window](Worker& work) {
        const std::vector<GameSummary> games = work.Database.Summaries();
        Statistics statistics = ComputeStatistics(games);
        std::vector<double> series = WinningSeries(games, window);
        Reply([this, statistics = std::move(statistics), series = std::move(series)] {
            emit StatisticsReady(statistics, series);
        });
    });
}

void GameRecorder::AskGames()
{
    Post([this](Worker& work) {
        std::vector<GameRow> rows = work.Database.Rows();
        Reply([this, rows = std::move(rows)] { emit GamesListed(rows); });
    });
}

void GameRecorder::AskGame(qint64 id)
{
    Post([this, id](Worker& work) {
        std::optional<RecordedGame> game = work.Database.ReadGame(id);
        Reply([this, game = std::move(game)] { emit GameRead(game); });
    });
}

void GameRecorder::AskExport(qint64 id, const QString& path)
{
    Post([this, id, path](Worker& work) {
        const std::optional<RecordedGame> game = work.Database.ReadGame(id);
        const bool written = game && WriteMatchFile(*game, path);
        Reply([this, written, path] { emit Exported(written, path); });
    });
}

QString GameRecorder::NoticeFor(GameDatabase::State state, const QString& keptAs)
{
    switch (state) {
    case GameDatabase::State::Closed:
    case GameDatabase::State::Ready:
        return {};
    case GameDatabase::State::KeptAside:
        return tr("Журнал партий был повреждён. Он сохранён как «%1», начат новый журнал.")
            .arg(keptAs);
    case GameDatabase::State::Foreign:
        return tr("Файл журнала партий принадлежит другой программе. Он сохранён как «%1», "
                  "начат новый журнал.")
            .arg(keptAs);
    case GameDatabase::State::Damaged:
        return tr("Журнал партий повреждён, и его не удалось отложить. Партии этого запуска не "
                  "записываются.");
    case GameDatabase::State::Locked:
        return tr("Журнал партий занят другой программой. Партии этого запуска не записываются.");
    case GameDatabase::State::Newer:
        return tr("Журнал партий записан более новой версией программы. Его можно смотреть, но "
                  "партии этого запуска не записываются.");
    case GameDatabase::State::ReadOnly:
        return tr("История партий открыта только для чтения: новые партии не записываются.");
    case GameDatabase::State::Failed:
        return tr("Журнал партий не удалось открыть. Партии этого запуска не записываются.");
    }
    return {};
}

}
