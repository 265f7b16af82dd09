// SessionProbe: the real game session keeping its game and its record in the folder given, the
// human played by random listed moves as fast as the session ticks, game after game. It prints a
// line for each thing that happens, for the tests that kill it:
//   game STARTED       a game begun or taken up, by its start
//   turn N             the game's Nth turn logged
//   written ID TURNS   the record has that game's turns up to TURNS
//   over STARTED       a finished game is kept on disk
//   recorded STARTED   a finished game's end is in the record
//   killed             it is about to kill itself (the modes below)
// Modes, after FOLDER and SEED:
//   play               plays until killed
//   finish             plays the game taken up to its end, if there is one, closes and exits
//   before-rename N    kills itself once the record has the game's turn N and the kept game
//                      with it is written but not yet renamed into place
//   after-rename N     holds the record's write lock from turn N on, and kills itself once the
//                      kept game with turn N is renamed into place
#include "session/GameSession.h"
#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

using namespace gammon;

namespace {

enum class Mode : uint8_t { Play, Finish, BeforeRename, AfterRename };

void Say(const QByteArray& line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

[[noreturn]] void KillSelf()
{
    Say("killed");
    std::raise(SIGKILL);
    std::abort();
}

QByteArray StartOf(const GameSession& session)
{
    return session.Log.Game.Started.toString(Qt::ISODateWithMs).toLatin1();
}

}

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("orvik"));
    QCoreApplication::setApplicationName(QStringLiteral("nardy"));
    const QStringList arguments = application.arguments();
    const QStringList modes = {"play", "finish", "before-rename", "after-rename"};
    const qsizetype modeIndex = arguments.size() >= 4 ? modes.indexOf(arguments[3]) : -1;
    if (modeIndex < 0 || (modeIndex >= 2) != (arguments.size() == 5)) {
        std::fputs("usage: session_probe FOLDER SEED play|finish|before-rename N|after-rename N\n",
            stderr);
        return 2;
    }
    const QString folder = arguments[1];
    const auto mode = static_cast<Mode>(modeIndex);
    const size_t target = arguments.size() == 5 ? arguments[4].toULongLong() : 0;
    std::mt19937 random(arguments[2].toUInt());

    // The turns of the game in progress the record has, for the writer's thread to wait on.
    std::mutex lock;
    std::condition_variable recorded;
    int32_t recordedTurns = 0;

    auto store = std::make_unique<GameStore>(folder);
    if (mode == Mode::BeforeRename) {
        store->BeforeRename = [&](const SavedGame& game) {
            if (!game.Turns || game.Turns->size() != target)
                return;
            std::unique_lock<std::mutex> hold(lock);
            if (recorded.wait_for(hold, std::chrono::seconds(60),
                    [&] { return static_cast<size_t>(recordedTurns) >= target; }))
                KillSelf();
            Say("the record never had the turn");
            std::abort();
        };
    }
    if (mode == Mode::AfterRename) {
        store->AfterRename = [&](const SavedGame& game) {
            if (game.Turns && game.Turns->size() == target)
                KillSelf();
        };
    }

    GameSession session;
    QObject::connect(&session, &GameSession::GameBegun, [&] { Say("game " + StartOf(session)); });
    session.NewGame();
    session.KeepGameIn(std::move(store), false);
    const bool takenUp = session.Sequencer.MovePlayed;
    // The games over, oldest first, by their turns and start, until the record has their end.
    std::deque<std::pair<int32_t, QByteArray>> finished;
    QObject::connect(&session, &GameSession::GameEnded, [&] {
        finished.emplace_back(
            static_cast<int32_t>(session.Log.Game.Turns.size()), StartOf(session));
    });
    QObject::connect(session.Recorder.get(), &GameRecorder::Written, [&](qint64 id, int32_t turns) {
        Say("written " + QByteArray::number(id) + " " + QByteArray::number(turns));
        // Its last turn ended it in the same write.
        if (!finished.empty() && finished.front().first == turns) {
            Say("recorded " + finished.front().second);
            finished.pop_front();
        }
        const std::lock_guard<std::mutex> hold(lock);
        recordedTurns = turns;
        recorded.notify_all();
    });

    // The write lock of the after-rename mode: another connection's, held until the kill.
    bool holding = false;
    const auto holdWriteLock = [&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "holder");
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("games.sqlite")));
        if (!db.open() || !QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            Say("no lock");
            std::abort();
        }
        holding = true;
    };

    const bool killing = mode == Mode::BeforeRename || mode == Mode::AfterRename;
    size_t logged = session.Log.Game.Turns.size();
    bool overSaid = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (session.Faulted()) {
            Say("faulted");
            std::abort();
        }
        if (logged != session.Log.Game.Turns.size()) {
            logged = session.Log.Game.Turns.size();
            Say("turn " + QByteArray::number(static_cast<qulonglong>(logged)));
        }
        // Turn N waits until the one before is in the record and the lock is held.
        if (mode == Mode::AfterRename && !holding && logged + 1 == target) {
            {
                const std::lock_guard<std::mutex> hold(lock);
                if (static_cast<size_t>(recordedTurns) + 1 < target)
                    return;
            }
            holdWriteLock();
        }
        // Once turn N is logged nothing more changes: the kept game with it is the last one
        // handed to the writer, which may pass over games handed while it writes.
        if (killing && logged >= target)
            return;
        if (session.Sequencer.Phase == TurnPhase::GameOver && !overSaid) {
            overSaid = session.Writer->WriteNow(session.CaptureGame());
            if (overSaid)
                Say("over " + StartOf(session));
        }
        if (session.NeedsTicks()) {
            session.Tick();
            // Each kept game before turn N is on disk before the game goes on, so that the
            // kill finds the one before turn N in place.
            if (killing && session.Log.Game.Turns.size() < target)
                session.Writer->Finish();
            return;
        }
        switch (session.Sequencer.Phase) {
        case TurnPhase::HumanTurn: {
            if (session.Turn.InputState != InputMode::Picking) {
                session.Confirm();
                return;
            }
            const std::vector<TGammonMove>& moves = session.Turn.Mover.Moves.Items;
            const TGammonMove move
                = moves[std::uniform_int_distribution<size_t>(0, moves.size() - 1)(random)];
            session.Move(move.FromPoint, move.ToPoint);
            if (killing)
                session.Writer->Finish();
            return;
        }
        case TurnPhase::GameOver:
            if (mode == Mode::Finish) {
                QCoreApplication::quit();
                return;
            }
            overSaid = false;
            session.NewGame();
            return;
        case TurnPhase::None:
        case TurnPhase::RollPause:
        case TurnPhase::DiceShown:
        case TurnPhase::ComputerMoves:
            return;
        }
    });
    // With no game taken up there is nothing to finish: the record is brought up to date as
    // the session closes.
    if (mode != Mode::Finish || takenUp)
        timer.start();
    else
        QTimer::singleShot(0, &application, &QCoreApplication::quit);
    const int status = QCoreApplication::exec();
    session.Close();
    return status;
}
