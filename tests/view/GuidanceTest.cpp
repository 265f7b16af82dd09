// Guidance on the board: rings on the checkers that can move, discs where a lifted checker may
// land, point numbers along the edges, and a turn that waits for a click on its dice; each an
// option, each off leaving the picture as it always was.
#include "game/PlayRules.h"
#include "tests/support/BoardText.h"
#include "tests/support/StateNames.h"
#include "tests/view/TurnScene.h"
#include "view/BoardPainter.h"
#include "view/GammonControl.h"

#include <vector>

#include <QImage>

#include <gtest/gtest.h>

namespace {

QPoint Anchor(int32_t index)
{
    return TBoardPainter::ToPixels(TBoardPainter::PointPos(index, true));
}

// The centre of the top checker of the human's stack at the index.
QPoint TopChecker(const TGammonBoard& board, int32_t index)
{
    const QPoint anchor = Anchor(index);
    const int32_t direction = anchor.y() < TBoardPainter::MiddleLine ? 1 : -1;
    return anchor + QPoint(0, direction * 10 * (board.Points[0][index] - 1));
}

bool IsMarkGreen(QRgb pixel)
{
    return qGreen(pixel) > 150 && qRed(pixel) < 120 && qBlue(pixel) < 120;
}

// Mark-green pixels within `radius` of the centre, or anywhere when the radius is 0.
int GreenAround(const QImage& picture, QPoint centre, int radius = 0)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (radius > 0
                && (std::abs(x - centre.x()) > radius || std::abs(y - centre.y()) > radius))
                continue;
            count += IsMarkGreen(picture.pixel(x, y));
        }
    return count;
}

bool RedMarkerAt(const QImage& picture, QPoint at) { return picture.pixel(at) == qRgb(255, 0, 0); }

class Guidance : public testing::Test, protected TurnScene {
protected:
    void Send(QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        TurnScene::Send(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held);
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton)
    {
        Send(QEvent::MouseMove, at, held);
    }
    void Press(QPoint at) { Send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    void Release(QPoint at) { Send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void Lift(int32_t from, QPoint to)
    {
        Move(Anchor(from));
        Press(Anchor(from));
        Move(to, Qt::LeftButton);
    }
    void Drag(int32_t from, int32_t to)
    {
        Lift(from, Anchor(to));
        Release(Anchor(to));
    }
    void StartTurn(const char* board, TGammonBones dice, gammon::Rules rules = gammon::Rules::Free)
    {
        Board = BoardFromText(board);
        Bones = dice;
        Control.Turn.PlayRules = rules;
        Control.Redraw();
        Control.BeginTurn();
    }
    const QImage& Picture() const { return Control.Buffer.Pixels; }
};

}

TEST_F(Guidance, RingsMarkTheCheckersThatCanMoveAsTheTurnBegins)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        gammon::Rules rules;
        std::vector<int32_t> ringed;
        std::vector<int32_t> plain;
    };
    const Case cases[] = {
        // 6-5 from the start: nothing on 6 moves, 1 being held.
        {"the opening 6-5", InitialPosition, Dice(6, 5), gammon::Rules::Free, {8, 13, 24}, {6}},
        // 13/8 would leave the 6 unplayed: only the standard rule keeps it off.
        {"free rule", "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5), gammon::Rules::Free,
            {13, 24}, {1}},
        {"standard rule", "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5), gammon::Rules::Standard,
            {24}, {1, 13}},
        {"entering from the bar", "bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5),
            gammon::Rules::Free, {25}, {24, 13, 8, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Control.MarkMovable = true;
        StartTurn(c.board, c.dice, c.rules);
        ASSERT_EQ(Control.InputState, InputMode::Picking);
        for (const int32_t index : c.ringed)
            EXPECT_GT(GreenAround(Picture(), TopChecker(Board, index), 17), 20) << index;
        for (const int32_t index : c.plain)
            EXPECT_EQ(GreenAround(Picture(), TopChecker(Board, index), 17), 0) << index;
        // The marker keeps to the ringed places.
        for (const int32_t index : c.plain) {
            Move(Anchor(index));
            EXPECT_FALSE(RedMarkerAt(Picture(), Anchor(index))) << index;
        }
        Move(Anchor(c.ringed.front()));
        EXPECT_TRUE(RedMarkerAt(Picture(), Anchor(c.ringed.front())));
    }
    // Off, the turn begins with no ring and the marker shows wherever the mouse is.
    Control.MarkMovable = false;
    StartTurn(InitialPosition, Dice(6, 5));
    EXPECT_EQ(GreenAround(Picture(), {}), 0);
    Move(Anchor(6));
    EXPECT_TRUE(RedMarkerAt(Picture(), Anchor(6)));
}

TEST_F(Guidance, DiscsMarkWhereTheLiftedCheckerMayLand)
{
    Control.MarkTargets = true;
    StartTurn(InitialPosition, Dice(3, 1));
    // Nothing lifted, nothing marked.
    EXPECT_EQ(GreenAround(Picture(), {}), 0);
    const QPoint away(250, 200);
    Lift(8, away);
    ASSERT_EQ(Control.InputState, InputMode::Dragging);
    // 8/5 and 8/7, both empty points: the discs stand on their anchors.
    EXPECT_TRUE(IsMarkGreen(Picture().pixel(Anchor(5))));
    EXPECT_TRUE(IsMarkGreen(Picture().pixel(Anchor(7))));
    EXPECT_EQ(GreenAround(Picture(), {}),
        GreenAround(Picture(), Anchor(5), 7) + GreenAround(Picture(), Anchor(7), 7));
    // Dropped, the turn goes on from 5 with the 1 and no disc is left.
    Move(Anchor(5), Qt::LeftButton);
    Release(Anchor(5));
    EXPECT_EQ(Board.Points[0][5], 1);
    EXPECT_EQ(GreenAround(Picture(), {}), 0);
    // From 6 the 1 lands on top of the checker just played: the disc is above it.
    Lift(6, away);
    EXPECT_TRUE(IsMarkGreen(Picture().pixel(Anchor(5) - QPoint(0, 10))));
    Release(away);

    // Off, a lifted checker shows no disc.
    Control.MarkTargets = false;
    StartTurn(InitialPosition, Dice(3, 1));
    Lift(8, away);
    EXPECT_EQ(GreenAround(Picture(), {}), 0);
}

// The standard rule refuses a drop the free rule takes: 13/8 would leave the 6 unplayed.
TEST_F(Guidance, DropsFollowTheTurnsRules)
{
    for (const gammon::Rules rules : {gammon::Rules::Free, gammon::Rules::Standard}) {
        SCOPED_TRACE(gammon::RulesName(rules));
        StartTurn("24:1 13:1 1:13 / 2:2 7:2 18:2 22:9", Dice(6, 5), rules);
        const TGammonBoard before = Board;
        Drag(13, 8);
        if (rules == gammon::Rules::Free) {
            EXPECT_EQ(Board.Points[0][8], 1);
            EXPECT_EQ(Control.InputState, InputMode::TurnOver);
        } else {
            EXPECT_EQ(Board, before);
            EXPECT_EQ(Control.InputState, InputMode::Picking);
            Drag(24, 19);
            Drag(19, 13);
            EXPECT_EQ(Board.Points[0][13], 2);
            EXPECT_EQ(Control.InputState, InputMode::TurnOver);
        }
    }
}

TEST_F(Guidance, PointNumbersStandInTheFrameOnlyWhenAskedFor)
{
    TBitmap bare(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    Painter.DrawBoard(bare.Canvas(), Board);
    TBitmap numbered(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    Painter.PointNumbers = true;
    Painter.DrawBoard(numbered.Canvas(), Board);
    Painter.PointNumbers = false;
    TBitmap again(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    Painter.DrawBoard(again.Canvas(), Board);
    EXPECT_EQ(again.Pixels, bare.Pixels);

    // Each number over its own point, in the frame: above the top row, below the bottom one.
    for (int32_t point = 1; point <= 24; ++point) {
        SCOPED_TRACE(point);
        const QPoint anchor = Anchor(point);
        const int top = point >= 13 ? 2 : TBoardPainter::PictureHeight - 17;
        int changed = 0;
        for (int y = top; y < top + 15; ++y)
            for (int x = anchor.x() - 8; x <= anchor.x() + 8; ++x)
                changed += numbered.Pixels.pixel(x, y) != bare.Pixels.pixel(x, y);
        EXPECT_GT(changed, 5);
    }
    // Nothing changes over the checkers' rows.
    for (int y = 24; y < TBoardPainter::PictureHeight - 20; ++y)
        for (int x = 0; x < TBoardPainter::PictureWidth; ++x)
            ASSERT_EQ(numbered.Pixels.pixel(x, y), bare.Pixels.pixel(x, y)) << x << ", " << y;
}

// With the confirmation on, the turn's last move can be taken back: the turn waits, its roll on
// show, until the dice are clicked.
TEST_F(Guidance, ConfirmedTurnWaitsForAClickOnTheDice)
{
    int confirmed = 0;
    QObject::connect(&Control, &TGammonControl::TurnConfirmed, [&confirmed] { ++confirmed; });
    Turn.ConfirmTurnEnd = true;
    StartTurn(InitialPosition, Dice(6, 5));
    TBitmap noDice(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    const QPoint leftDie(124, 199);
    const QPoint rightDie(371, 199);

    Drag(24, 18);
    Drag(18, 13);
    EXPECT_EQ(Control.InputState, InputMode::Confirming);
    EXPECT_FALSE(Bones.AnyLeft());
    // Both faces back on the board, to be clicked.
    Painter.DrawBoard(noDice.Canvas(), Board);
    EXPECT_NE(Picture().pixel(leftDie), noDice.Pixels.pixel(leftDie));
    EXPECT_NE(Picture().pixel(rightDie), noDice.Pixels.pixel(rightDie));
    // A click elsewhere does nothing.
    Press(Anchor(13));
    Release(Anchor(13));
    EXPECT_EQ(Control.InputState, InputMode::Confirming);

    // The last move comes back, and is played again.
    ASSERT_TRUE(Control.TakeBack());
    EXPECT_EQ(Control.InputState, InputMode::Picking);
    EXPECT_EQ(Board.Points[0][18], 1);
    EXPECT_EQ(Bones.CountLeft(), 1);
    Drag(18, 13);
    ASSERT_EQ(Control.InputState, InputMode::Confirming);
    EXPECT_EQ(confirmed, 0);
    Press(rightDie);
    Release(rightDie);
    EXPECT_EQ(Control.InputState, InputMode::TurnOver);
    EXPECT_EQ(confirmed, 1);

    // Off, the last move ends the turn at once.
    Turn.ConfirmTurnEnd = false;
    StartTurn(InitialPosition, Dice(6, 5));
    Drag(24, 18);
    Drag(18, 13);
    EXPECT_EQ(Control.InputState, InputMode::TurnOver);
}
