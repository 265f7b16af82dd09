// The program's start as the user waits for it, the sequencer's cost over a whole game, and
// what keeping the game costs a tick.
#include "store/GameStore.h"
#include "windows/Main.h"
#include "store/SavedGame.h"
#include "view/BoardPainter.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Notes the first paint of the board control.
class PaintWatch : public QObject {
public:
    bool Painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            Painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// From constructing the main window, which loads and decodes every picture, to the end of the
// event processing that painted the board for the first time.
void BM_StartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<TMainForm>();
        PaintWatch watch;
        form->Control->installEventFilter(&watch);
        form->show();
        while (!watch.Painted)
            QCoreApplication::processEvents();
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);

// One game of the computer against a human playing the first listed move at once, ticked as
// fast as it goes; the dice come from a seeded generator so every run plays the same game.
void BM_WholeGame(benchmark::State& state)
{
    TMainForm form;
    form.Timer.stop();
    // Shown, so that the control has the picture's size and mouse positions map one to one.
    form.show();
    QCoreApplication::processEvents();
    TGammonControl& control = *form.Control;
    const auto firstListedMove = [&control] {
        const TGammonMove move = control.Mover.Moves.Items.front();
        const QPoint from = TBoardPainter::ToPixels(TBoardPainter::PointPos(move.FromPoint, true));
        const QPoint to = TBoardPainter::ToPixels(TBoardPainter::PointPos(move.ToPoint, true));
        control.MouseMove(from);
        control.MouseDown(from);
        control.MouseMove(to);
        control.MouseUp(to);
    };
    int64_t ticks = 0;
    for (auto _ : state) {
        std::mt19937 random(1);
        form.NewGame();
        std::uniform_int_distribution<int32_t> die(1, 6);
        ticks = 0;
        // Each fresh roll replaced by seeded dice, so that every run plays the same game.
        while (form.Session.Sequencer.Phase != TurnPhase::GameOver) {
            const TurnPhase phase = form.Session.Sequencer.Phase;
            form.TimerTimer();
            ++ticks;
            if (phase == TurnPhase::RollPause && form.Session.Sequencer.Phase == TurnPhase::DiceShown)
                form.Session.Sequencer.Bones->SetDice(die(random), die(random));
            while (form.Session.Sequencer.Phase == TurnPhase::HumanTurn
                && form.Control->InputState == InputMode::Picking)
                firstListedMove();
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

// One save that writes: the file replaced through a temporary file beside it, synced and renamed.
// The two games alternate, so that every save has something new to write. The slowest save
// matters as much as the mean, since a tick waits for it.
void BM_SaveGame(benchmark::State& state)
{
    QTemporaryDir folder;
    gammon::GameStore store(folder.path());
    TMainForm form;
    form.Timer.stop();
    gammon::SavedGame games[2] = {form.Session.CaptureGame(), form.Session.CaptureGame()};
    games[1].Dice.SetDice(3, 1);
    int64_t failures = 0;
    int which = 0;
    std::chrono::steady_clock::duration slowest {};
    // The game saves at most once every few ticks; a gap lets the disk settle as it would.
    const auto gap = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        if (gap.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(gap);
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        failures += !store.Save(games[which]);
        slowest = std::max(slowest, std::chrono::steady_clock::now() - start);
        which ^= 1;
    }
    state.counters["failures"] = static_cast<double>(failures);
    state.counters["slowest_us"] = static_cast<double>(
        std::chrono::duration_cast<std::chrono::microseconds>(slowest).count());
}
// Arguments: milliseconds between saves, 0 for back to back.
BENCHMARK(BM_SaveGame)->Arg(0)->Arg(100)->Iterations(200)->Unit(benchmark::kMicrosecond);

// What every tick pays when nothing changed: the game captured and compared with the last one.
void BM_KeepUnchanged(benchmark::State& state)
{
    QTemporaryDir folder;
    gammon::GameStore store(folder.path());
    TMainForm form;
    form.Timer.stop();
    store.Save(form.Session.CaptureGame());
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save(form.Session.CaptureGame()));
}
BENCHMARK(BM_KeepUnchanged)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
