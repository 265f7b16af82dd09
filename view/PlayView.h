// PlayView: a position drawn small by the board's painter, with plays as arrows over it.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "platform/Bitmap.h"
#include "view/GammonControl.h"

#include <vector>

#include <QWidget>

class TBoardPainter;

namespace gammon {

class PlayView : public QWidget {
    Q_OBJECT

public:
    // The painter is borrowed; never freed here.
    explicit PlayView(const TBoardPainter& painter, QWidget* parent = nullptr);

    // The whole picture at the painter's size; shown scaled to the widget.
    TBitmap Picture;

    // The position, the roll and the plays from it, the last on top.
    void Show(
        const TGammonBoard& board, const TGammonBones& roll, const std::vector<ShownPlay>& plays);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TBoardPainter& Painter;
};

}
