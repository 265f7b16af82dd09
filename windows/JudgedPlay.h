// JudgedPlay: the human's last judged play beside the coach's best, as arrows in a small board
// over the window.
#pragma once

#include "session/GameSession.h"
#include "view/BoardPainter.h"

#include <QPoint>
#include <QWidget>

namespace gammon {

// A pop-up child of `window` whose bottom left corner stands at `corner` (global pixels); it
// closes itself on the next click. The session's judged play must be set.
QWidget* ShowJudgedPlay(
    QWidget* window, const TBoardPainter& painter, const GameSession& game, QPoint corner);

}
