// The program's start as the user waits for it, and the sequencer's cost over a whole game.
#include "app/Main.h"
#include "view/BoardPainter.h"

#include <memory>
#include <random>

#include <QApplication>
#include <QEvent>
#include <QObject>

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
    int64_t ticks = 0;
    for (auto _ : state) {
        std::mt19937 random(1);
        std::uniform_int_distribution<int32_t> die(1, 6);
        form.NewGame();
        ticks = 0;
        while (form.Phase != TurnPhase::GameOver) {
            const TurnPhase phase = form.Phase;
            form.TimerTimer();
            ++ticks;
            if (phase == TurnPhase::RollPause && form.Phase == TurnPhase::DiceShown)
                form.Bones->SetDice(die(random), die(random));
            TGammonControl& control = *form.Control;
            while (form.Phase == TurnPhase::HumanTurn && control.InputState == InputMode::Picking) {
                const TGammonMove move = control.Mover.Moves.Items.front();
                const QPoint from
                    = TBoardPainter::ToPixels(TBoardPainter::PointPos(move.FromPoint, true));
                const QPoint to
                    = TBoardPainter::ToPixels(TBoardPainter::PointPos(move.ToPoint, true));
                control.MouseMove(from);
                control.MouseDown(from);
                control.MouseMove(to);
                control.MouseUp(to);
            }
        }
    }
    state.counters["ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
