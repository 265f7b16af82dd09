// GameRecorder: writes every game to the games database at the sequencer's moments, on a thread
// of its own.
#include "store/GameRecorder.h"

#include "store/GameExport.h"

#include <utility>

#include <QCoreApplication>

namespace gammon {

struct GameRecorder::Worker {
    GameDatabase Database;
    // The game being recorded, 0 when none; its turns so far and whether it has ended.
    qint64 Game = 0;
    int32_t Turns = 0;
    bool Ended = false;
    // A failed write is told once a run.
    bool Told = false;

    Worker(const QString& folder, int busyMs)
        : Database(folder, busyMs)
    {
    }
};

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

void GameRecorder::Wrote(Worker& work, bool done)
{
    if (done) {
        const qint64 game = work.Game;
        const int32_t turns = work.Turns;
        Reply([this, game, turns] { emit Written(game, turns); });
    } else if (!work.Told && work.Database.Writable()) {
        work.Told = true;
        Reply([this] {
            emit Notice(tr("Не удалось записать партию в журнал партий. Игра продолжается."));
        });
    }
}

void GameRecorder::GameStarted(Level level, const QString& rules, const QDateTime& at)
{
    const QString name = QString::fromUtf8(LevelOf(level).Name);
    Post([this, name, rules, at](Worker& work) {
        work.Game = 0;
        work.Turns = 0;
        work.Ended = false;
        qint64 id = 0;
        const bool done = work.Database.StartGame(name, rules, at, id);
        work.Game = done ? id : 0;
        Wrote(work, done);
    });
}

void GameRecorder::GameResumed()
{
    Post([this](Worker& work) {
        work.Game = 0;
        work.Turns = 0;
        work.Ended = false;
        if (!work.Database.Writable())
            return;
        std::optional<RecordedGame> game = work.Database.ReadGame(work.Database.LastUnfinished());
        if (!game)
            return;
        work.Game = game->Id;
        work.Turns = static_cast<int32_t>(game->Turns.size());
        Reply([this, game = std::move(*game)] { emit Resumed(game); });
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
    Post([this, turn = std::move(turn), ending](Worker& work) {
        if (work.Game == 0 || work.Ended)
            return;
        const bool done = work.Database.AddTurn(work.Game, work.Turns + 1, turn, ending);
        // Counted even when it wasn't kept, so that later turns keep their numbers.
        ++work.Turns;
        work.Ended = done && ending.has_value();
        Wrote(work, done);
    });
}

void GameRecorder::HintUsed()
{
    Post([](Worker& work) {
        if (work.Game != 0 && !work.Ended)
            work.Database.AddHint(work.Game);
    });
}

void GameRecorder::TurnJudged(int32_t humanTurn, double loss)
{
    Post([this, humanTurn, loss](Worker& work) {
        // A judgement of no turn of this game (one asked before a clear) is not a failed write.
        if (work.Game != 0 && work.Database.JudgeTurn(work.Game, humanTurn, loss))
            Wrote(work, true);
    });
}

void GameRecorder::GameEnded(Winner winner, const QDateTime& at)
{
    Post([this, winner, at](Worker& work) {
        if (work.Game == 0 || work.Ended)
            return;
        const bool done = work.Database.EndGame(work.Game, winner, at);
        work.Ended = true;
        Wrote(work, done);
    });
}

void GameRecorder::GameAbandoned(const QDateTime& at) { GameEnded(Winner::None, at); }

void GameRecorder::ClearGames()
{
    Post([this](Worker& work) {
        const bool done = work.Database.ClearGames(work.Ended ? 0 : work.Game);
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
    case GameDatabase::State::Failed:
        return tr("Журнал партий не удалось открыть. Партии этого запуска не записываются.");
    }
    return {};
}

}
