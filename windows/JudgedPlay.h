// JudgedPlay: the human's last judged play beside the coach's best, as arrows in a small board
// over the window.
#pragma once

#include "session/GameSession.h"
#include "view/BoardPainter.h"

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace gammon {

// A judged play in red beside the best one in green, wherever plays are judged.
inline const QColor JudgedMadeArrow(235, 60, 60);
inline const QColor JudgedBestArrow(60, 225, 60);

// A pop-up child of `window` whose bottom left corner stands at `corner` (global pixels); it
// closes itself on the next click. The session's judged play must be set.
QWidget* ShowJudgedPlay(
    QWidget* window, const TBoardPainter& painter, const GameSession& game, QPoint corner);

}
