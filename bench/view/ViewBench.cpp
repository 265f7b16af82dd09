// View benchmarks: the frame the painter redraws every tick, a mouse move while dragging, and
// the stretch of the buffer onto the widget.
#include "tests/support/ControlScene.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// The control at the picture's size on the initial position, with a 6 and a 5 to play.
struct Scene : ControlScene {
    Scene() { Bones.SetDice(6, 5); }
};

void BM_DrawBoard(benchmark::State& state)
{
    Scene scene;
    TCanvas& canvas = scene.Control.Buffer.Canvas();
    for (auto _ : state) {
        scene.Painter.DrawBoard(canvas, scene.Board);
        benchmark::DoNotOptimize(scene.Control.Buffer.Pixels.constBits());
    }
}
BENCHMARK(BM_DrawBoard);

// A checker lifted off 24 and dragged: every move redraws board, dice, marker and checker.
void BM_DragMove(benchmark::State& state)
{
    Scene scene;
    scene.Control.BeginTurn();
    scene.Control.MouseMove({456, 40});
    scene.Control.MouseDown({456, 40});
    int step = 0;
    for (auto _ : state) {
        const QPointF at(200 + step % 50, 60 + step % 30);
        QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&scene.Control, &event);
        ++step;
        benchmark::DoNotOptimize(scene.Control.Buffer.Pixels.constBits());
    }
}
BENCHMARK(BM_DragMove);

void BM_Paint(benchmark::State& state)
{
    Scene scene;
    scene.Control.Redraw();
    const QSize size(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    scene.Control.resize(size);
    QImage screen(size, QImage::Format_RGB32);
    for (auto _ : state) {
        scene.Control.render(&screen);
        benchmark::DoNotOptimize(screen.constBits());
    }
}
// At the picture's own size and at twice it.
BENCHMARK(BM_Paint)
    ->Args({TBoardPainter::PictureWidth, TBoardPainter::PictureHeight})
    ->Args({2 * TBoardPainter::PictureWidth, 2 * TBoardPainter::PictureHeight});

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
