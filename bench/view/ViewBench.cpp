// View benchmarks: one full frame drawn at the control's size in device pixels, a mouse move
// while dragging, a paint that only copies the kept frame (whole, or the part a tick changed),
// and the first frame after a resize.
// Sizes are the control's, in widget pixels; run with QT_SCALE_FACTOR=2 for a screen of two
// device pixels to one (the label says which ratio a run had).
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QRegion>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// The control on the initial position, with a 6 and a 5 to play, at the given size.
struct Scene {
    explicit Scene(QSize size)
    {
        Painter.LoadBackground(QStringLiteral("board"));
        Control.Painter = &Painter;
        Control.Board = &Board;
        Control.Bones = &Bones;
        Bones.SetDice(6, 5);
        Control.resize(size);
        Control.Redraw();
        // A paint fits the frame to the widget: the benchmarks start from a frame of their size.
        Paint();
    }
    // What a paint event does: the kept frame copied onto the screen's pixels.
    void Paint()
    {
        const qreal ratio = Control.devicePixelRatioF();
        if (Screen.isNull()) {
            Screen = QImage(Control.size() * ratio, QImage::Format_RGB32);
            Screen.setDevicePixelRatio(ratio);
        }
        Control.render(&Screen);
    }
    void Label(benchmark::State& state) const
    {
        state.SetLabel(QStringLiteral("%1x%2 device pixels, ratio %3")
                           .arg(Control.Buffer.Width())
                           .arg(Control.Buffer.Height())
                           .arg(Control.devicePixelRatioF())
                           .toStdString());
    }
    TBoardPainter Painter;
    TGammonBoard Board;
    TGammonBones Bones;
    gammon::HumanTurn Turn;
    // Borrows the four above, so it comes after them and is destroyed first.
    TGammonControl Control {Turn};
    QImage Screen;
};

QSize SizeOf(const benchmark::State& state)
{
    return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
}

// The board, every checker and the dice, drawn afresh: what every tick of a flight draws.
void BM_Frame(benchmark::State& state)
{
    Scene scene(SizeOf(state));
    for (auto _ : state) {
        scene.Control.Redraw();
        benchmark::DoNotOptimize(scene.Control.Buffer.Pixels.constBits());
    }
    scene.Label(state);
}
BENCHMARK(BM_Frame)
    ->Args({TBoardPainter::PictureWidth, TBoardPainter::PictureHeight})
    ->Args({1000, 800})
    ->Args({1920, 1080});

// A checker lifted off 24 and dragged: every move redraws board, dice, marker and checker.
void BM_DragMove(benchmark::State& state)
{
    Scene scene(SizeOf(state));
    scene.Control.BeginTurn();
    const qreal scale = scene.Control.width() / double(TBoardPainter::PictureWidth);
    scene.Control.MouseMove(QPoint(456, 40) * scale);
    scene.Control.MouseDown(QPoint(456, 40) * scale);
    int step = 0;
    for (auto _ : state) {
        const QPointF at = QPointF(200 + step % 50, 60 + step % 30) * scale;
        QMouseEvent event(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&scene.Control, &event);
        ++step;
        benchmark::DoNotOptimize(scene.Control.Buffer.Pixels.constBits());
    }
    scene.Label(state);
}
BENCHMARK(BM_DragMove)
    ->Args({TBoardPainter::PictureWidth, TBoardPainter::PictureHeight})
    ->Args({1920, 1080});

// A paint with nothing to redraw: the kept frame copied as it is.
void BM_Paint(benchmark::State& state)
{
    Scene scene(SizeOf(state));
    for (auto _ : state) {
        scene.Paint();
        benchmark::DoNotOptimize(scene.Screen.constBits());
    }
    scene.Label(state);
}
BENCHMARK(BM_Paint)
    ->Args({TBoardPainter::PictureWidth, TBoardPainter::PictureHeight})
    ->Args({1000, 800})
    ->Args({1920, 1080});

// What a tick of a flight or a move of the marker asks for: a paint of the part that changed,
// here the size of two checkers side by side.
void BM_PaintPart(benchmark::State& state)
{
    Scene scene(SizeOf(state));
    const int side = scene.Control.height() * 60 / 400;
    const QRegion part(
        QRect(scene.Control.width() / 2, scene.Control.height() / 2, 2 * side, side));
    for (auto _ : state) {
        scene.Control.render(&scene.Screen, QPoint(), part);
        benchmark::DoNotOptimize(scene.Screen.constBits());
    }
    scene.Label(state);
}
BENCHMARK(BM_PaintPart)->Args({1920, 1080});

// A resize: the frame drawn again at the new size, every picture resized for the new scale.
void BM_Resize(benchmark::State& state)
{
    Scene scene(SizeOf(state));
    const QSize sizes[2] = {SizeOf(state), SizeOf(state) + QSize(7, 5)};
    int next = 1;
    for (auto _ : state) {
        scene.Control.resize(sizes[next]);
        scene.Screen = QImage();
        scene.Paint();
        next = 1 - next;
        benchmark::DoNotOptimize(scene.Screen.constBits());
    }
    scene.Label(state);
}
BENCHMARK(BM_Resize)->Args({1920, 1080});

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
