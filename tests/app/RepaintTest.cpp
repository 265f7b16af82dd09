// Repaint: the board is painted when its picture changed, and then only where it changed.
#include "tests/app/FormTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>

namespace {

using namespace testing_app;

// The paints a widget receives and the largest area one of them covered.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }

    int Paints = 0;
    int LargestArea = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            const QRect area = static_cast<QPaintEvent*>(event)->rect();
            LargestArea = std::max(LargestArea, area.width() * area.height());
        }
        return false;
    }
};

class Repaint : public FormTest {
protected:
    // Ticks one at a time, the window painting what it was asked to after each; the paints.
    int PaintsOver(PaintCounter& counter, int ticks)
    {
        QCoreApplication::processEvents();
        const int before = counter.Paints;
        for (int i = 0; i < ticks; ++i) {
            form.TimerTimer();
            QCoreApplication::processEvents();
        }
        return counter.Paints - before;
    }
};

// A game left waiting for the human's move must not keep the machine busy: a tick that
// changes nothing asks for no paint, however many there are.
TEST_F(Repaint, TicksThatChangeNothingAskForNoPaint)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    PaintCounter counter(form.Control.get());
    EXPECT_EQ(PaintsOver(counter, 100), 0);

    // The marker moves to the place under the mouse: the move shows it at once, since no tick
    // may come while the game waits for the human, and the ticks after it paint nothing more.
    const int before = counter.Paints;
    QTest::mouseMove(form.Control.get(), Anchor(24));
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Paints - before, 1);
    EXPECT_EQ(PaintsOver(counter, 30), 0);
    // Back over the same place: the frame is drawn again just as it was.
    QTest::mouseMove(form.Control.get(), Anchor(24) + QPoint(2, 3));
    EXPECT_EQ(PaintsOver(counter, 30), 0);
}

// The roll pause shows the bare board once and the roll once; the dice then stay on show for
// 30 ticks without a paint. The ticks are counted as before.
TEST_F(Repaint, RollPausePaintsTheBareBoardOnceThenTheRoll)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    PaintCounter counter(form.Control.get());
    form.NewGame();
    EXPECT_EQ(PaintsOver(counter, 15), 1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_EQ(PaintsOver(counter, 1), 1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    EXPECT_EQ(PaintsOver(counter, 29), 0);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    EXPECT_EQ(PaintsOver(counter, 1), 0);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
}

// Every tick of a flight moves the checker; once it is lifted off its point, only the part of
// the board it crosses is painted again.
TEST_F(Repaint, FlightPaintsEveryTickAroundTheChecker)
{
    Show();
    ToComputerTurn(InitialPosition, Dice(3, 1));
    PaintCounter counter(form.Control.get());
    EXPECT_EQ(PaintsOver(counter, 1), 1);
    counter.LargestArea = 0;
    EXPECT_EQ(PaintsOver(counter, 20), 20);
    const QSize board = form.Control->size();
    EXPECT_GT(counter.LargestArea, 0);
    EXPECT_LT(counter.LargestArea, board.width() * board.height() / 10);
}

} // namespace

// Waiting for the human, the game needs no tick at all: the timer stops once the turn is begun,
// and the drop that ends the turn starts it again, so the turn passes on as it always did.
TEST_F(Repaint, TimerRestsWhileTheGameWaitsForTheHuman)
{
    Show();
    form.Timer.start();
    // By hand, as the timer would tick: no event loop runs until the turn is the human's.
    ToHumanTurn(InitialPosition, Dice(0, 5));
    ASSERT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_FALSE(form.Timer.isActive());
    // A move that leaves a die to play needs no tick either, beyond the one that keeps it.
    Drag(Anchor(13), Anchor(8));
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    EXPECT_TRUE(form.Timer.isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return form.Session.Sequencer.Phase == TurnPhase::DiceShown; }, 10000));
    EXPECT_FALSE(form.Session.Sequencer.HumanToMove);
    form.Timer.stop();
}

// Ticks stopped from outside stay stopped: the human's moves start no timer that was not resting.
TEST_F(Repaint, StoppedTimerIsNotStartedByTheHuman)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(0, 5));
    Drag(Anchor(13), Anchor(8));
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    EXPECT_FALSE(form.Timer.isActive());
}
