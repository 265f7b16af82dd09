// JudgedPlay: the human's last judged play beside the coach's best.
#include "windows/JudgedPlay.h"

#include "view/PlayView.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace gammon {

namespace {

// A chance of 0.5 gives "50.0"; the percent sign comes from the label's text.
QString Percent(double chance) { return QString::number(100.0 * chance, 'f', 1); }

}

QWidget* ShowJudgedPlay(
    QWidget* window, const TBoardPainter& painter, const GameSession& game, QPoint corner)
{
    const Judgement& judged = *game.LastJudgement;
    auto* popup = new QFrame(window, Qt::Popup);
    // Closing deletes the popup with its view and label, so a pointer kept to it must be one that
    // clears itself, such as QPointer.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto* rows = new QVBoxLayout(popup);
    auto* view = new PlayView(painter, popup);
    view->setFixedSize(TBoardPainter::PictureWidth / 2, TBoardPainter::PictureHeight / 2);
    // The made play comes last, so its arrows stay visible where both plays share a path.
    view->Show(game.JudgedBoard, game.JudgedRoll,
        {{judged.Best.Moves, JudgedBestArrow, 3}, {game.JudgedPlay, JudgedMadeArrow, 3}});
    rows->addWidget(view);
    rows->addWidget(new QLabel(
        QCoreApplication::translate(
            "JudgedPlay", "Ваш ход (красный): %1, %2%\nЛучший (зелёный): %3, %4%")
            .arg(PlayWords(game.JudgedBoard, game.JudgedPlay), Percent(judged.Chance),
                PlayWords(game.JudgedBoard, judged.Best.Moves), Percent(judged.Best.Chance)),
        popup));
    // The height must be settled before the move: with the corner at y 600 and a height of 260,
    // the top goes to 340.
    popup->adjustSize();
    popup->move(corner.x(), corner.y() - popup->height());
    popup->show();
    return popup;
}

}
