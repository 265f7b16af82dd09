// PlayView: a position drawn small by the board's painter, with plays as arrows over it.
#include "view/PlayView.h"

#include "view/BoardPainter.h"

#include <QPainter>

namespace gammon {

// Show and the constructor draw into Picture, and paintEvent only scales that finished picture, so
// a repaint or resize needs no position. The default board drawn here gives a paint before the
// first Show something to display.
PlayView::PlayView(const TBoardPainter& painter, QWidget* parent)
    : QWidget(parent)
    , Picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight)
    , Painter(painter)
{
    setMinimumSize(TBoardPainter::PictureWidth / 4, TBoardPainter::PictureHeight / 4);
    Painter.DrawBoard(Picture.Canvas(), TGammonBoard());
}

void PlayView::Show(
    const TGammonBoard& board, const TGammonBones& roll, const std::vector<ShownPlay>& plays)
{
    TCanvas& canvas = Picture.Canvas();
    Painter.DrawBoard(canvas, board);
    Painter.DrawDice(canvas, roll);
    // Each play starts from the same board, not from where the play before it ended.
    for (const ShownPlay& play : plays)
        Painter.DrawPlay(canvas, board, play.Moves, play.Colour, play.Width);
    update();
}

QSize PlayView::sizeHint() const
{
    return {TBoardPainter::PictureWidth / 2, TBoardPainter::PictureHeight / 2};
}

void PlayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // A 500 x 400 picture in a 300 x 200 widget becomes 250 x 200, leaving black bars 25 wide left
    // and right.
    const QSize fitted = Picture.Pixels.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, Picture.Pixels);
}

}
