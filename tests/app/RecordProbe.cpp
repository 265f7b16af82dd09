// Records two scripted games into the folder given, the first at once and the second a turn at
// a time, each new turn once the one before is written, and prints "written GAME TURNS" after
// every write; the kill test kills it in the middle of the second game.
#include "tests/app/Records.h"

#include <cstdio>

#include <QCoreApplication>
#include <QTimer>

using namespace testing_records;

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: record_probe FOLDER\n", stderr);
        return 2;
    }
    const MatchGame first = ScriptedGame(ProbeSeeds[0]);
    const MatchGame second = ScriptedGame(ProbeSeeds[1]);
    GameRecorder recorder(QString::fromLocal8Bit(argv[1]));
    QObject::connect(&recorder, &GameRecorder::Written, [&](qint64 game, int32_t turns) {
        std::printf("written %lld %d\n", static_cast<long long>(game), turns);
        std::fflush(stdout);
        if (game != 2 || static_cast<size_t>(turns) >= second.Turns.size())
            return;
        // A pause between turns, as a game has: the write is under way when the kill comes.
        QTimer::singleShot(2, &recorder, [&recorder, &second, turns] {
            const size_t t = static_cast<size_t>(turns);
            PlayTurns(recorder, second, t, t + 1, ProbeStarts()[1]);
        });
    });
    Record(recorder, first, first.Turns.size(), ProbeStarts()[0]);
    recorder.GameStarted(Level::Normal, "free", ProbeStarts()[1]);
    return application.exec();
}
