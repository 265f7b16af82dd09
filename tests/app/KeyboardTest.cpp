// The board played by the keys alone: the focus and its frame, the cursor, lifting and dropping,
// moves typed as text, and whole games played both ways through the main window.
#include "tests/app/FormTest.h"
#include "tests/support/WholeGame.h"
#include "view/BoardAccess.h"
#include "windows/SettingsWindow.h"
#include "windows/StatusLine.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

using namespace testing_app;

namespace {

constexpr int32_t Bar = TGammonBoard::Bar;
constexpr int32_t Off = TGammonBoard::Off;

class Keyboard : public FormTest {
protected:
    std::mt19937 random {20261215};

    gammon::BoardAccess& Access() { return *form.Access; }

    // Keys act only in the active window; the board takes the keyboard as Tab would give it.
    void Focus()
    {
        Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.Control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(form.Control->hasFocus());
    }

    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Each character to whatever has the keyboard then, as a player types: the first on the
    // board opens the move field, which takes the rest.
    static void Type(const QString& text)
    {
        for (const QChar c : text) {
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(
                QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
        }
    }

    // Where a place is on the screen, as the painter lays the board out.
    static QPoint OnScreen(int32_t index, bool light)
    {
        return TBoardPainter::ToPixels(TBoardPainter::PointPos(index, light));
    }

    // Walks the cursor to the place by the arrows as a player who watches the marker would: up
    // or down to the place's half, then left or right towards it.
    void WalkTo(int32_t index, bool light = true)
    {
        const QPoint target = OnScreen(index, light);
        for (int steps = 0; steps < 30; ++steps) {
            const gammon::BoardPlace cursor = Access().Cursor;
            const QPoint at = OnScreen(cursor.Index, cursor.Light);
            if (at == target)
                return;
            const bool targetTop = target.y() < TBoardPainter::MiddleLine;
            const bool cursorTop = at.y() < TBoardPainter::MiddleLine;
            if (targetTop != cursorTop)
                Key(targetTop ? Qt::Key_Up : Qt::Key_Down);
            else
                Key(at.x() < target.x() ? Qt::Key_Right : Qt::Key_Left);
        }
        ADD_FAILURE() << "the cursor never reached " << index;
    }

    // A random legal turn of the human as the turn's moves, played on copies.
    std::vector<TGammonMove> RandomTurn()
    {
        TGammonBoard board = *form.Session.Sequencer.Board;
        TGammonBones dice;
        dice.Assign(*form.Session.Sequencer.Bones);
        std::vector<TGammonMove> turn;
        for (auto moves = GeneratedMoves(board, dice); !moves.empty();
             moves = GeneratedMoves(board, dice)) {
            const TGammonMove move = moves[random() % moves.size()];
            turn.push_back(move);
            board.ApplyMove(move);
            dice.UseDie(move.Die);
        }
        return turn;
    }
};

std::string PlaceWord(int32_t index, bool russian)
{
    if (index == Bar)
        return russian ? "бар" : "bar";
    if (index == Off)
        return russian ? "вне" : "off";
    return std::to_string(index);
}

}

// Tab goes round the strip's controls and the board; only the board's frame tells it has the
// keyboard, and without the keyboard the picture is the painter's alone.
TEST_F(Keyboard, TabReachesTheBoardWhoseFrameShowsOnlyWhileItHasTheKeyboard)
{
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ToHumanTurn(InitialPosition, Dice(6, 5));
    // The dice put in place of the roll are drawn by the next picture; draw it now.
    form.Control->Redraw();
    form.Button1->setFocus(Qt::TabFocusReason);
    const QImage unfocused = form.Control->grab().toImage();
    std::vector<QWidget*> reached;
    for (int i = 0; i < 6 && !form.Control->hasFocus(); ++i) {
        Key(Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    ASSERT_TRUE(form.Control->hasFocus());
    EXPECT_EQ(reached.size(), 4u) << "Button1, then the hint, the settings and «о программе»: "
                                     "the take-back button is off with nothing to take back";

    const QImage focused = form.Control->grab().toImage();
    const QRect picture(OnControl({0, 0}), OnControl({500, 400}) - QPoint(1, 1));
    // The frame at the edge in the strip's light blue, the marker on the cursor's place.
    EXPECT_EQ(focused.pixelColor(picture.left(), picture.center().y()), QColor(Qt::cyan));
    EXPECT_EQ(focused.pixelColor(picture.center().x(), picture.bottom()), QColor(Qt::cyan));
    const QPoint cursor = OnScreen(Access().Cursor.Index, true);
    EXPECT_EQ(Shown().pixelColor(cursor), QColor(Qt::red));

    Key(Qt::Key_Tab);
    EXPECT_FALSE(form.Control->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Control->grab().toImage(), unfocused);
    EXPECT_EQ(Shown(), Frame(*form.Session.Sequencer.Board, form.Session.Sequencer.Bones.get()));
}

// The arrows go to the neighbouring place on the screen, the bars and trays included, and stop
// at the board's edges.
TEST_F(Keyboard, ArrowsMoveTheCursorToTheNeighbouringPlaceOnTheScreen)
{
    Focus();
    struct Step {
        Qt::Key Key;
        gammon::BoardPlace Expected;
    };
    // From 24 at the top right: the top row runs 13..18, the dark bar, 19..24, the dark tray;
    // the bottom row 12..7, the light bar, 6..1, the light tray.
    Access().Cursor = {24, true};
    const Step steps[] = {
        {Qt::Key_Right, {Off, false}},
        {Qt::Key_Right, {Off, false}},
        {Qt::Key_Down, {Off, true}},
        {Qt::Key_Left, {1, true}},
        {Qt::Key_Up, {24, true}},
        {Qt::Key_Left, {23, true}},
        {Qt::Key_Left, {22, true}},
        {Qt::Key_Left, {21, true}},
        {Qt::Key_Left, {20, true}},
        {Qt::Key_Left, {19, true}},
        {Qt::Key_Left, {Bar, false}},
        {Qt::Key_Down, {Bar, true}},
        {Qt::Key_Left, {7, true}},
        {Qt::Key_Up, {18, true}},
        {Qt::Key_Down, {7, true}},
        {Qt::Key_Right, {Bar, true}},
        {Qt::Key_Right, {6, true}},
    };
    for (const Step& step : steps) {
        Key(step.Key);
        EXPECT_EQ(Access().Cursor, step.Expected) << "key " << step.Key;
    }
    Access().Cursor = {13, true};
    Key(Qt::Key_Left);
    Key(Qt::Key_Up);
    EXPECT_EQ(Access().Cursor, (gammon::BoardPlace {13, true}));
    Key(Qt::Key_Down);
    Key(Qt::Key_Left);
    EXPECT_EQ(Access().Cursor, (gammon::BoardPlace {12, true}));
}

// Enter lifts and drops as the mouse does; a drop the rules refuse keeps the checker in hand and
// says why, Escape puts it back, and Space works as Enter.
TEST_F(Keyboard, LiftsDropsRefusesAndPutsBack)
{
    Focus();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    const TGammonBoard start = *form.Session.Sequencer.Board;

    WalkTo(7);
    Key(Qt::Key_Return);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_EQ(Access().Announcement, QStringLiteral("С 7 хода нет"));

    WalkTo(24);
    Key(Qt::Key_Space);
    ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    EXPECT_EQ(form.Control->PickedPoint, 24);
    // 24/19 with the 5 lands on the dark checkers' 19.
    WalkTo(19);
    Key(Qt::Key_Return);
    EXPECT_EQ(form.Control->InputState, InputMode::Dragging);
    EXPECT_EQ(Access().Announcement, QStringLiteral("Ход 24/19 не сыгран: пункт 19 занят"));
    Key(Qt::Key_Escape);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_EQ(*form.Session.Sequencer.Board, start);

    WalkTo(24);
    Key(Qt::Key_Return);
    WalkTo(18);
    Key(Qt::Key_Return);
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_TRUE(form.TakeBackButton->isEnabled());
    // The marker stays on the place the checker went to.
    EXPECT_EQ(Shown().pixelColor(OnScreen(18, true)), QColor(Qt::red));

    // The rest of the turn: 13/8, and the turn is over.
    WalkTo(13);
    Key(Qt::Key_Return);
    WalkTo(8);
    Key(Qt::Key_Return);
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:4 8:4 6:5 / 1:2 12:5 17:3 19:5"));
}

TEST_F(Keyboard, PlaysAWholeGameByTheCursorKeys)
{
    Focus();
    form.NewGame();
    int played = 0;
    PlayToTheEnd(
        form, random, 400000, [](int64_t) { return true; },
        [&](int64_t) {
            const auto& moves = form.Control->Mover.Moves.Items;
            const TGammonMove move = moves[random() % moves.size()];
            TGammonBoard expected = *form.Session.Sequencer.Board;
            expected.ApplyMove(move);
            WalkTo(move.FromPoint);
            Key(Qt::Key_Return);
            EXPECT_EQ(form.Control->InputState, InputMode::Dragging);
            WalkTo(move.ToPoint);
            Key(Qt::Key_Return);
            EXPECT_EQ(*form.Session.Sequencer.Board, expected);
            ++played;
            return !HasFailure();
        });
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    EXPECT_TRUE(form.Session.Sequencer.Board->HasWon(0) || form.Session.Sequencer.Board->HasWon(1));
    EXPECT_GT(played, 20);
}

// The clock rests while the turn waits for the keys and once the end is on show, and wakes for
// the keys' move. Resting one tick early, before the turn had listed its moves, hung the game at
// every roll of the human.
TEST_F(Keyboard, TheClockRestsUntilTheKeysPlayAndOnceTheEndIsShown)
{
    Focus();
    form.NewGame();
    *form.Session.Sequencer.Board = BoardFromText("2:1 off:14 / 24:15");
    form.Timer.setInterval(1);
    form.Timer.start();
    // The roll is set while the dice show.
    const gammon::TurnSequencer& game = form.Session.Sequencer;
    ASSERT_TRUE(QTest::qWaitFor([&] { return game.Phase == TurnPhase::DiceShown; }, 10000));
    form.Session.Sequencer.Bones->Assign(Dice(2, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Timer.isActive(); }, 10000));
    EXPECT_EQ(game.Phase, TurnPhase::HumanTurn);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);

    WalkTo(2);
    Key(Qt::Key_Return);
    WalkTo(Off);
    Key(Qt::Key_Return);
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
    EXPECT_TRUE(form.Timer.isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Timer.isActive(); }, 10000));
    EXPECT_EQ(game.Phase, TurnPhase::GameOver);
    EXPECT_EQ(Shown(), WinnerFrame());
    // A new game needs the clock again.
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(form.Timer.isActive());
    form.Timer.stop();
}

// Each turn written out and typed, by turns in English and Russian words; a turn's moves go in
// with one Enter.
TEST_F(Keyboard, PlaysAWholeGameByTypedMoves)
{
    Focus();
    form.NewGame();
    int turns = 0;
    PlayToTheEnd(
        form, random, 400000, [](int64_t) { return true; },
        [&](int64_t) {
            const std::vector<TGammonMove> turn = RandomTurn();
            const bool russian = turns % 2 == 1;
            std::string text;
            TGammonBoard expected = *form.Session.Sequencer.Board;
            for (const TGammonMove& move : turn) {
                text += (text.empty() ? "" : " ") + PlaceWord(move.FromPoint, russian) + "/"
                    + PlaceWord(move.ToPoint, russian);
                expected.ApplyMove(move);
            }
            Type(QString::fromStdString(text));
            EXPECT_TRUE(Access().MovePanel->isVisible());
            Key(Qt::Key_Return);
            EXPECT_EQ(*form.Session.Sequencer.Board, expected) << text;
            EXPECT_EQ(form.Control->InputState, InputMode::TurnOver) << text;
            EXPECT_FALSE(Access().MovePanel->isVisible());
            EXPECT_TRUE(form.Control->hasFocus());
            ++turns;
            return !HasFailure();
        });
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    EXPECT_TRUE(form.Session.Sequencer.Board->HasWon(0) || form.Session.Sequencer.Board->HasWon(1));
    EXPECT_GT(turns, 10);
}

// Typed moves that can't all be played leave the position, the dice and the turn as they were,
// and say why, under the field and to the screen reader; the field stays open to be corrected.
TEST_F(Keyboard, RefusesTypedMovesThatCantAllBePlayed)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        const char* typed;
        const char* reason;
    };
    const char* entering = "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5";
    const Case cases[] = {
        {"nonsense", InitialPosition, Dice(4, 2), "13/",
            "Не понял ход «13/». Пишите так: 13/9 11/7, бар/20, 6/вне"},
        {"a word", InitialPosition, Dice(4, 2), "bark",
            "Не понял ход «bark». Пишите так: 13/9 11/7, бар/20, 6/вне"},
        {"wrong die", InitialPosition, Dice(4, 2), "13/10", "Ход 13/10 не сыгран: нет кости 3"},
        {"blocked point", InitialPosition, Dice(5, 2), "24/19",
            "Ход 24/19 не сыгран: пункт 19 занят"},
        {"a good move before a blocked one is not played either", InitialPosition, Dice(6, 5),
            "13/7 24/19", "Ход 24/19 не сыгран: пункт 19 занят"},
        {"bar not entered first", entering, Dice(5, 3), "13/8",
            "Ход 13/8 не сыгран: сначала войдите с бара"},
        {"entering on a held point", entering, Dice(6, 3), "бар/19",
            "Ход бар/19 не сыгран: пункт 19 занят"},
        {"bearing off too early", "off:5 7:1 6:4 5:5 / 1:15", Dice(6, 5), "6/off",
            "Ход 6/вне не сыгран: выводить можно, только когда все ваши шашки дома (6–1)"},
        {"backwards", InitialPosition, Dice(4, 2), "8/12",
            "Ход 8/12 не сыгран: ваши шашки идут к пункту 1"},
        {"more moves than dice", InitialPosition, Dice(4, 2), "13/9 8/6 6/4",
            "Ход 6/4 не сыгран: кости сыграны"},
    };
    Focus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToHumanTurn(c.board, c.dice);
        ASSERT_EQ(form.Control->InputState, InputMode::Picking);
        const TGammonBoard board = *form.Session.Sequencer.Board;
        const TGammonBones dice = *form.Session.Sequencer.Bones;
        form.Control->setFocus(Qt::TabFocusReason);
        Type(QString::fromUtf8(c.typed));
        Key(Qt::Key_Return);
        EXPECT_EQ(*form.Session.Sequencer.Board, board);
        EXPECT_EQ(std::vector<int32_t>(dice.Values, dice.Values + 4),
            std::vector<int32_t>(
                form.Session.Sequencer.Bones->Values, form.Session.Sequencer.Bones->Values + 4));
        EXPECT_FALSE(form.Control->CanTakeBack());
        EXPECT_EQ(form.Control->InputState, InputMode::Picking);
        EXPECT_EQ(Access().Announcement, QString::fromUtf8(c.reason));
        EXPECT_EQ(Access().MoveReason->text(), QString::fromUtf8(c.reason));
        EXPECT_EQ(form.StatusBar->TurnLabel->text(), QString::fromUtf8(c.reason));
        EXPECT_TRUE(Access().MoveField->hasFocus());
        Key(Qt::Key_Escape);
        EXPECT_FALSE(Access().MovePanel->isVisible());
        EXPECT_TRUE(form.Control->hasFocus());
    }
}

// A typed turn is taken back a move at a time like a dragged one.
TEST_F(Keyboard, TypedMovesAreTakenBackOneByOne)
{
    Focus();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Type(QStringLiteral("24/18/13"));
    Key(Qt::Key_Return);
    EXPECT_EQ(
        *form.Session.Sequencer.Board, BoardFromText("24:1 13:6 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(Access().Announcement, QStringLiteral("Сыграно: 24/18 18/13"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_FALSE(form.Control->CanTakeBack());

    // Bearing off in either language's words.
    ToHumanTurn("off:13 2:1 1:1 / 24:15", Dice(2, 1));
    form.Control->setFocus(Qt::TabFocusReason);
    Type(QStringLiteral("2/вне 1/OFF"));
    Key(Qt::Key_Return);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText("off:15 / 24:15"));
}

// F1 opens the help over the window, wherever the keyboard is.
TEST_F(Keyboard, F1OpensTheHelp)
{
    Focus();
    Key(Qt::Key_F1);
    QMessageBox* help = ShownMessage(&form);
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->text().contains(QStringLiteral("Enter")));
    EXPECT_TRUE(help->text().contains(QStringLiteral("13/9 11/7")));
    // The window's own keys had gone unsaid: Enter on the strip's buttons, H for the hint and S
    // for the statistics (tested where they act, by the coach's and the statistics' tests).
    const QStringList lines = help->text().split(u'\n');
    const auto says = [&lines](const char* begins, const char* then) {
        return std::any_of(lines.begin(), lines.end(), [begins, then](const QString& line) {
            return line.startsWith(QString::fromUtf8(begins))
                && line.contains(QString::fromUtf8(then));
        });
    };
    EXPECT_TRUE(says("H (Р) — ", "подсказка")) << help->text().toStdString();
    EXPECT_TRUE(says("S (Ы) — ", "статистика")) << help->text().toStdString();
    EXPECT_TRUE(says("Tab — от кнопки к кнопке", "Enter или пробел — нажать"))
        << help->text().toStdString();
    help->close();
    form.Button2->setFocus();
    Key(Qt::Key_F1);
    EXPECT_NE(ShownMessage(&form), nullptr);
}

// A strip button took only Space: Enter, which is what a desktop's buttons are pressed with, did
// nothing. Each row readies the game so that its button is on and tells whether it was pressed;
// Enter and the keypad's Enter must do what a click does, Space as before, Escape nothing.
TEST_F(Keyboard, EnterPressesTheStripsButtonsAsAClickDoes)
{
    Focus();
    QSignalSpy hints(&form.Session, &gammon::GameSession::HintShown);
    std::unique_ptr<AboutCloser> about;
    const auto humanTurn = [this] { ToHumanTurn(InitialPosition, Dice(6, 5)); };
    struct Row {
        const char* name;
        QAbstractButton* button;
        std::function<void()> ready;
        std::function<bool()> pressed;
        // Answered from the coach's thread: that nothing comes can't be seen at once, so Escape
        // is not tried.
        bool answeredLater = false;
    };
    const Row rows[] = {
        {"a new game asks first while one is under way", form.Button1,
            [this, humanTurn] {
                humanTurn();
                form.Session.Move(24, 18);
            },
            [this] {
                QMessageBox* box = ShownMessage(&form);
                if (!box)
                    return false;
                box->reject();
                return true;
            }},
        {"take back", form.TakeBackButton,
            [this, humanTurn] {
                humanTurn();
                form.Session.Move(24, 18);
            },
            [this] { return *form.Session.Sequencer.Board == BoardFromText(InitialPosition); }},
        {"hint", form.HintButton, humanTurn,
            [&hints] {
                const bool shown = !hints.isEmpty() || hints.wait(10000);
                hints.clear();
                return shown;
            },
            true},
        {"settings", form.SettingsButton, humanTurn,
            [this] {
                const bool open = form.Settings && form.Settings->isVisible();
                if (open)
                    form.Settings->close();
                return open;
            }},
        {"about", form.Button2,
            [&about] { about = std::make_unique<AboutCloser>([] { return true; }); },
            [&about] { return about->Closed == 1; }},
    };
    struct Way {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool presses;
    };
    // Qt::Key_unknown stands for a click of the mouse.
    const Way ways[] = {
        {"a click", Qt::Key_unknown, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
        {"Space", Qt::Key_Space, Qt::NoModifier, true},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const Row& row : rows) {
        for (const Way& way : ways) {
            if (row.answeredLater && !way.presses)
                continue;
            SCOPED_TRACE(std::string(row.name) + ", " + way.name);
            row.ready();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
            ASSERT_TRUE(row.button->isEnabled());
            row.button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(row.button->hasFocus());
            if (way.key == Qt::Key_unknown)
                QTest::mouseClick(row.button, Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), way.key, way.modifiers);
            EXPECT_EQ(row.pressed(), way.presses);
        }
    }
}

// A turn played by the keys left «Шашка с 13 поднята» as the news while the computer played: a
// drop told nothing. Each drop tells what it played, a hit marked, and that stays the news until
// the computer's play is told; a checker the keys lifted and the mouse dropped is told too.
TEST_F(Keyboard, AfterTheKeysTurnTheNewsIsWhatWasPlayedNotTheLift)
{
    Focus();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4", Dice(6, 5));
    WalkTo(24);
    Key(Qt::Key_Return);
    EXPECT_EQ(Access().Announcement, QStringLiteral("Шашка с 24 поднята"));
    WalkTo(18);
    Key(Qt::Key_Return);
    EXPECT_EQ(Access().Announcement, QStringLiteral("Сыграно: 24/18*"));
    WalkTo(13);
    Key(Qt::Key_Return);
    WalkTo(8);
    Key(Qt::Key_Return);
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    const QString played = QStringLiteral("Сыграно: 13/8");
    EXPECT_EQ(Access().Announcement, played);

    // The computer rolls and plays; its news replaces the human's once its play has been flown.
    int ticks = 0;
    while (form.Session.Sequencer.Phase != TurnPhase::ComputerMoves && ticks++ < 200)
        Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    EXPECT_EQ(Access().Announcement, played);
    while (form.Session.Sequencer.Phase == TurnPhase::ComputerMoves && ticks++ < 1000)
        Ticks(1);
    EXPECT_TRUE(Access().Announcement.startsWith(QStringLiteral("Компьютер: ")))
        << Access().Announcement.toStdString();

    // Lifted by the keys, dropped by the mouse.
    ToHumanTurn(InitialPosition, Dice(6, 5));
    form.Control->setFocus(Qt::TabFocusReason);
    WalkTo(24);
    Key(Qt::Key_Return);
    ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(Access().Announcement, QStringLiteral("Сыграно: 24/18"));
}
