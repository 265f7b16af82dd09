// GammonControl: shows the board picture and turns the human's mouse into moves of row 0.
#include "view/GammonControl.h"

#include "view/BoardPainter.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace {

const QSize PictureSize(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);

QPoint LightAnchor(int32_t index)
{
    return TBoardPainter::ToPixels(TBoardPainter::PointPos(index, true));
}

bool OnBoard(QPoint pixel) { return QRect(QPoint(0, 0), PictureSize).contains(pixel); }

} // namespace

TGammonControl::TGammonControl(gammon::HumanTurn& turn, QWidget* parent)
    : QWidget(parent)
    , Turn(turn)
    , Buffer(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight)
{
    // Hovering marks places without a button held.
    setMouseTracking(true);
    // paintEvent covers every pixel, so the background is never drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TGammonControl::~TGammonControl()
{
    // The keyboard's filter reads this control's turn: the focus leaving as the widget part is
    // destroyed must not reach it once this part is gone.
    for (QObject* child : children())
        removeEventFilter(child);
}

void TGammonControl::BeginTurn()
{
    assert(Board && Bones);
    Turn.BeginTurn(*Board, *Bones);
    // The rings show as the turn begins, before the mouse moves.
    if (MarkMovable && InputState == InputMode::Picking)
        Redraw();
}

bool TGammonControl::ConfirmTurn()
{
    if (!Turn.Confirm())
        return false;
    Redraw();
    ShowChanges();
    emit TurnConfirmed();
    return true;
}

void TGammonControl::ShowPlayed()
{
    Redraw();
    ShowChanges();
    emit PlayedChanged();
}

void TGammonControl::ResetInput()
{
    const bool played = CanTakeBack();
    Turn.Reset();
    if (played)
        emit PlayedChanged();
}

void TGammonControl::CancelDrag()
{
    if (InputState != InputMode::Dragging)
        return;
    Turn.PutBack();
    Redraw();
    ShowChanges();
}

bool TGammonControl::TakeBack()
{
    if (!Turn.TakeBack())
        return false;
    Redraw();
    ShowChanges();
    emit PlayedChanged();
    return true;
}

void TGammonControl::ForgetPlayed()
{
    if (!CanTakeBack())
        return;
    Turn.Forget();
    emit PlayedChanged();
}

bool TGammonControl::CanPick(int32_t index) const { return Turn.CanMoveFrom(index); }

bool TGammonControl::CanDrop(int32_t index) { return Turn.FindMove(PickedPoint, index, Chosen); }

int32_t TGammonControl::NearestPoint(QPoint pixel)
{
    double best = 1e99;
    int32_t result = 0;
    for (int32_t index = 0; index <= TGammonBoard::Bar; ++index) {
        const QPoint anchor = LightAnchor(index);
        // 64 bits: a mouse held far outside a tiny control scales to huge coordinates.
        const int64_t dx = anchor.x() - pixel.x();
        const int64_t dy = anchor.y() - pixel.y();
        const double distance = static_cast<double>(dx * dx + dy * dy);
        if (distance < best) {
            best = distance;
            result = index;
        }
    }
    return result;
}

void TGammonControl::ShowBoard() { Painter->DrawBoard(Buffer.Canvas(), *Board); }

void TGammonControl::ShowBoardAndDice(bool blocked)
{
    Redraw();
    if (blocked)
        Painter->DrawNotice(Buffer.Canvas(), tr("Нет хода"));
}

void TGammonControl::ShowDice(bool blocked)
{
    Painter->DrawDice(Buffer.Canvas(), *Bones);
    if (blocked)
        Painter->DrawNotice(Buffer.Canvas(), tr("Нет хода"));
}

void TGammonControl::ShowFlight(const TGammonMove& move, int32_t percent, bool light)
{
    Redraw();
    Painter->DrawFlyingChecker(Buffer.Canvas(), *Board, move, percent, light);
}

void TGammonControl::ShowWinner()
{
    ShowBoard();
    Painter->DrawWinner(Buffer.Canvas(), *Board);
}

void TGammonControl::TurnBegun()
{
    if (MarkMovable && InputState == InputMode::Picking)
        Redraw();
}

void TGammonControl::Redraw()
{
    assert(Painter && Board && Bones);
    TCanvas& canvas = Buffer.Canvas();
    Painter->DrawBoard(canvas, *Board);
    if (InputState == InputMode::Confirming && !Turn.History.empty()) {
        // Every die is spent: the roll shows again, to be clicked.
        const TGammonBones& roll = Turn.History.front().Dice;
        TGammonBones faces;
        faces.SetDice(roll.Values[0], roll.Values[1]);
        faces.Values[2] = faces.Values[3] = 0;
        Painter->DrawDice(canvas, faces);
    } else {
        Painter->DrawDice(canvas, *Bones);
    }
    if (MarkMovable && InputState == InputMode::Picking)
        Painter->DrawMovable(canvas, *Board, Turn.Starts());
    if (MarkTargets && InputState == InputMode::Dragging)
        Painter->DrawTargets(canvas, *Board, Turn.Targets(PickedPoint));
    for (const ShownPlay& play : Arrows)
        Painter->DrawPlay(canvas, *Board, play.Moves, play.Colour, play.Width);
}

void TGammonControl::ShowChanges()
{
    emit AboutToShow();
    const TCanvas& canvas = Buffer.Canvas();
    const std::vector<CanvasStep>& steps = canvas.Steps();
    // A pixel that no step after the first difference touches was drawn by the same steps
    // both times.
    const auto [now, before]
        = std::mismatch(steps.begin(), steps.end(), Shown.begin(), Shown.end());
    if (now == steps.end() && before == Shown.end())
        return;
    QRect changed;
    for (auto step = now; step != steps.end(); ++step)
        changed |= canvas.Bounds(*step);
    for (auto step = before; step != Shown.end(); ++step)
        changed |= canvas.Bounds(*step);
    Shown = steps;
    const qreal ratio = devicePixelRatioF();
    update(QRectF(
        changed.x() / ratio, changed.y() / ratio, changed.width() / ratio, changed.height() / ratio)
               .toAlignedRect());
}

QSize TGammonControl::DeviceSize() const { return (QSizeF(size()) * devicePixelRatioF()).toSize(); }

void TGammonControl::FitBuffer()
{
    const QSize device = DeviceSize();
    const qreal ratio = devicePixelRatioF();
    if (Buffer.Pixels.size() == device && Buffer.Pixels.devicePixelRatio() == ratio)
        return;
    Buffer.SetSize(device.width(), device.height());
    Buffer.Pixels.fill(Qt::black);
    Buffer.Pixels.setDevicePixelRatio(ratio);
    TCanvas& canvas = Buffer.Canvas();
    canvas.SetPlacement(Placement::Fit(PictureSize, device));
    canvas.Redo();
}

QPoint TGammonControl::ToPicture(QPoint position) const
{
    // The size as it is now, whether or not Buffer has been fitted to it yet.
    const qreal ratio = devicePixelRatioF();
    const QPoint device(qRound(position.x() * ratio), qRound(position.y() * ratio));
    return Placement::Fit(PictureSize, DeviceSize()).ToPicture(device);
}

void TGammonControl::MouseDown(QPoint position)
{
    if (InputState == InputMode::Confirming) {
        if (TBoardPainter::OnDice(ToPicture(position)))
            ConfirmTurn();
        return;
    }
    // The place lifted from is the one found by the last mouse move, not the press position.
    Turn.Lift(HoverPoint);
    MouseMove(position);
}

void TGammonControl::MouseMove(QPoint position)
{
    if (InputState != InputMode::Picking && InputState != InputMode::Dragging)
        return;
    const QPoint mouse = ToPicture(position);
    HoverPoint = OnBoard(mouse) ? NearestPoint(mouse) : NoPoint;
    Redraw();

    TCanvas& canvas = Buffer.Canvas();
    // With the rings on, the marker keeps to the places they mark.
    const bool pickable = InputState == InputMode::Picking && (!MarkMovable || CanPick(HoverPoint));
    if (HoverPoint != NoPoint
        && (pickable || (InputState == InputMode::Dragging && CanDrop(HoverPoint))))
        Painter->DrawMarker(canvas, LightAnchor(HoverPoint));
    if (InputState == InputMode::Dragging)
        Painter->DrawDraggedChecker(canvas, mouse);
}

void TGammonControl::MouseUp(QPoint position)
{
    if (InputState != InputMode::Dragging)
        return;
    // The drop target is the place found by the last mouse move.
    const bool dropped = Turn.Drop(HoverPoint);
    // Show the position as it now stands rather than the checker where it was let go.
    if (InputState == InputMode::Picking)
        MouseMove(position);
    else
        Redraw();
    if (dropped)
        emit PlayedChanged();
}

// The frame is kept at the widget's device size, so a paint is one copy.
void TGammonControl::paintEvent(QPaintEvent*)
{
    FitBuffer();
    // This paint shows the frame as it is now, so whatever changed since the last request must
    // be asked for too, or a later frame equal to the last one asked for would leave it shown.
    ShowChanges();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), Buffer.Pixels);
}

void TGammonControl::resizeEvent(QResizeEvent*) { FitBuffer(); }

// The base handlers are not called: they would pass the event on to the main window. What the
// mouse changed is shown at once: while the game waits for the human no tick comes to show it.
void TGammonControl::mousePressEvent(QMouseEvent* event)
{
    MouseDown(event->position().toPoint());
    ShowChanges();
    event->accept();
}

void TGammonControl::mouseMoveEvent(QMouseEvent* event)
{
    MouseMove(event->position().toPoint());
    ShowChanges();
    event->accept();
}

void TGammonControl::mouseReleaseEvent(QMouseEvent* event)
{
    MouseUp(event->position().toPoint());
    ShowChanges();
    event->accept();
}

void TGammonControl::leaveEvent(QEvent* event)
{
    // Only while picking: a lifted checker keeps the marker of its target, and in the other
    // states the sequencer owns the picture.
    if (InputState == InputMode::Picking) {
        Redraw();
        ShowChanges();
    }
    QWidget::leaveEvent(event);
}
