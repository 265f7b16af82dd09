#include "tests/app/FormTest.h"
#include "tests/app/UrlCatcher.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatusLine.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QList>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <QWindow>

using namespace testing_app;

namespace {

class MainForm : public FormTest {
protected:
    // Space between the right-hand button and the strip's right edge.
    int RightGap() const { return form.pnAD->width() - 1 - form.Button2->geometry().right(); }
};

}

TEST_F(MainForm, LaysOutTheBoardAboveTheButtonStrip)
{
    Show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Нарды Orvik 1.2"));
    EXPECT_FALSE(form.windowIcon().isNull());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);

    // The board at the picture's own size, the strip under it and the status line at the
    // bottom, both across the whole window.
    const QSize picture(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
    EXPECT_EQ(form.Control->geometry(), QRect(QPoint(0, 0), picture));
    const int line = gammon::StatusLine::Height;
    const int strip = form.height() - picture.height() - line;
    EXPECT_EQ(form.width(), picture.width());
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, picture.height(), picture.width(), strip));
    EXPECT_EQ(
        form.StatusBar->geometry(), QRect(0, picture.height() + strip, picture.width(), line));
    EXPECT_EQ(form.pnAD->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(form.pnAD->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(form.pnAD->toolTip(), QStringLiteral("Нажмите для перехода на сайт мобильных игр"));
    EXPECT_EQ(form.pnAD->font().family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(form.pnAD->font().bold());
    EXPECT_EQ(form.pnAD->font().pointSize(), 10);

    // Two buttons of one size at the two ends of the strip, as far from its sides within a
    // pixel, with as much room above as below.
    EXPECT_EQ(form.Button1->text(), QStringLiteral("новая партия"));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("о программе"));
    const QRect left = form.Button1->geometry();
    const QRect right = form.Button2->geometry();
    EXPECT_EQ(left.size(), right.size());
    EXPECT_EQ(left.top(), right.top());
    EXPECT_EQ(left.top(), strip - 1 - left.bottom());
    EXPECT_GT(left.left(), 0);
    EXPECT_LE(std::abs(RightGap() - left.left()), 1);
    EXPECT_LT(left.right(), right.left());
    // The take-back and settings buttons together in the middle, the first shut until there is
    // a move to take back.
    EXPECT_EQ(form.TakeBackButton->text(), QStringLiteral("вернуть ход"));
    EXPECT_EQ(form.TakeBackButton->size(), left.size());
    EXPECT_EQ(form.TakeBackButton->y(), left.top());
    EXPECT_FALSE(form.TakeBackButton->isEnabled());
    EXPECT_EQ(form.SettingsButton->text(), QStringLiteral("настройки"));
    const QRect settings = form.SettingsButton->geometry();
    EXPECT_EQ(settings.size(), left.size());
    EXPECT_EQ(settings.top(), left.top());
    EXPECT_LT(left.right(), form.TakeBackButton->x());
    EXPECT_LT(form.TakeBackButton->geometry().right(), settings.left());
    EXPECT_LT(settings.right(), right.left());
    const auto middle = [this] {
        return form.TakeBackButton->geometry().united(form.SettingsButton->geometry());
    };
    EXPECT_LE(std::abs(middle().center().x() - form.pnAD->rect().center().x()), 1);
    // The hint's small button between them, shut until the human's turn.
    const QRect hint = form.HintButton->geometry();
    EXPECT_EQ(hint.height(), left.height());
    EXPECT_EQ(hint.top(), left.top());
    EXPECT_LT(form.TakeBackButton->geometry().right(), hint.left());
    EXPECT_LT(hint.right(), settings.left());
    EXPECT_FALSE(form.HintButton->isEnabled());
    // The first button has the keyboard when the window comes up; the chain runs left to right,
    // and Tab passes over the shut take-back and hint buttons.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_EQ(form.Button1->nextInFocusChain(), form.TakeBackButton);
    EXPECT_EQ(form.TakeBackButton->nextInFocusChain(), form.HintButton);
    EXPECT_EQ(form.HintButton->nextInFocusChain(), form.SettingsButton);
    EXPECT_EQ(form.SettingsButton->nextInFocusChain(), form.Button2);
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.SettingsButton);
    // The buttons take the strip's font.
    EXPECT_EQ(form.Button1->font(), form.pnAD->font());
    EXPECT_EQ(form.TakeBackButton->font(), form.pnAD->font());

    // Resized, the board takes the new room; the left button stays where it was, the right one
    // keeps its gap to the right edge.
    const int gap = RightGap();
    form.resize(700, 563);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Control->geometry(), QRect(0, 0, 700, 563 - strip - line));
    EXPECT_EQ(form.pnAD->geometry(), QRect(0, 563 - strip - line, 700, strip));
    EXPECT_EQ(form.StatusBar->geometry(), QRect(0, 563 - line, 700, line));
    EXPECT_EQ(form.Button1->geometry(), left);
    EXPECT_EQ(form.Button2->geometry(), right.translated(200, 0));
    EXPECT_EQ(RightGap(), gap);
    EXPECT_LE(std::abs(middle().center().x() - form.pnAD->rect().center().x()), 1);
}

// The level chosen in the settings window is for the next game: the game in progress goes on at
// its own.
TEST_F(MainForm, LevelChosenInTheSettingsPlaysFromTheNextGameAndIsKept)
{
    QSettings().remove(QStringLiteral("game/level"));
    Show();
    EXPECT_EQ(form.SettingsPanel()->LevelBox->count(), 3);
    EXPECT_EQ(form.SettingsPanel()->LevelBox->itemText(0), QStringLiteral("обычный"));
    EXPECT_EQ(form.SettingsPanel()->LevelBox->itemText(1), QStringLiteral("сильный"));
    EXPECT_EQ(form.SettingsPanel()->LevelBox->itemText(2), QStringLiteral("мастер"));
    EXPECT_EQ(form.SettingsPanel()->LevelBox->currentIndex(), 0);
    EXPECT_EQ(form.Session.Sequencer.GameLevel, gammon::Level::Normal);

    // The computer's 6-4 from the opening, as (from, to) in its numbering: the normal level
    // makes its 2 point, the strong one runs a back checker.
    using Play = std::set<std::pair<int32_t, int32_t>>;
    const Play normal {{8, 2}, {6, 2}};
    const Play strong {{24, 18}, {18, 14}};
    const auto planned = [this] {
        Play play;
        for (const TGammonMove& move : form.Session.Sequencer.Plan->Items)
            play.insert({move.FromPoint, move.ToPoint});
        return play;
    };

    // Chosen while the computer is about to roll: this game's roll is still played normally.
    ToHumanTurn(InitialPosition, Dice(0, 0));
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.SettingsPanel()));
    EXPECT_EQ(form.SettingsPanel()->LevelBox->window(), form.SettingsPanel());
    QTest::keyClick(form.SettingsPanel()->LevelBox, Qt::Key_Down);
    EXPECT_EQ(form.SettingsPanel()->LevelBox->currentIndex(), 1);
    form.SettingsPanel()->close();
    EXPECT_EQ(QSettings().value(QStringLiteral("game/level")).toString(), QStringLiteral("strong"));
    Ticks(15);
    form.Session.Sequencer.Bones->Assign(Dice(6, 4));
    Ticks(30);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    EXPECT_EQ(planned(), normal);

    ToComputerTurn(InitialPosition, Dice(6, 4));
    EXPECT_EQ(form.Session.Sequencer.GameLevel, gammon::Level::Strong);
    EXPECT_EQ(planned(), strong);

    // The next run opens with the level last chosen.
    {
        TMainForm next;
        next.Timer.stop();
        EXPECT_EQ(next.SettingsPanel()->LevelBox->currentIndex(), 1);
        EXPECT_EQ(next.Session.Sequencer.GameLevel, gammon::Level::Strong);
    }
    QTest::keyClick(form.SettingsPanel()->LevelBox, Qt::Key_Up);
    EXPECT_EQ(QSettings().value(QStringLiteral("game/level")).toString(), QStringLiteral("normal"));
    ToComputerTurn(InitialPosition, Dice(6, 4));
    EXPECT_EQ(planned(), normal);
    QSettings().remove(QStringLiteral("game/level"));
}

TEST_F(MainForm, ShrunkToNothingTheBoardStaysVisibleAndPlayable)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    const int strip = form.pnAD->height();
    const int gap = RightGap();
    form.resize(0, 0);
    QCoreApplication::processEvents();
    // A quarter of the picture at the least, so that the mouse still finds every place.
    EXPECT_GE(form.Control->width(), TBoardPainter::PictureWidth / 4);
    EXPECT_GE(form.Control->height(), TBoardPainter::PictureHeight / 4);
    EXPECT_EQ(form.pnAD->height(), strip);
    EXPECT_EQ(RightGap(), gap);
    EXPECT_LT(form.Button1->geometry().right(), form.Button2->geometry().left());

    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(form.Session.Sequencer.Bones->Values[0], 0);
    EXPECT_EQ(form.Session.Sequencer.Bones->Values[1], 5);
}

// The release of a drag can't reach the board while the modal window is up, so the checker
// must not be left in the air when it opens.
TEST_F(MainForm, AboutWindowOpenedMidDragPutsTheCheckerBack)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    const std::vector<TGammonMove> moves = form.Control->Mover.Moves.Items;
    QTest::mouseMove(form.Control.get(), Anchor(24));
    QTest::mousePress(form.Control.get(), Qt::LeftButton, {}, Anchor(24));
    ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    ASSERT_EQ(form.Session.Sequencer.Board->Points[0][24], 1);

    bool boardWhole = false;
    QImage behind;
    AboutCloser closer([&] {
        boardWhole = RowsValid(*form.Session.Sequencer.Board);
        behind = form.Control->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return true;
    });
    QTest::keyClick(form.Button2, Qt::Key_Space);
    EXPECT_EQ(closer.Closed, 1);
    EXPECT_TRUE(boardWhole);
    // Behind the window the board showed the checker still lifted until the mouse came back.
    const TGammonBones dice = Dice(6, 5);
    EXPECT_EQ(behind, Frame(BoardFromText(InitialPosition), &dice));

    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(form.Control->Mover.Moves.Items, moves);
    // The button comes up over the board again; its release changes nothing.
    QTest::mouseRelease(form.Control.get(), Qt::LeftButton, {}, Anchor(18));
    EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));

    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(*form.Session.Sequencer.Board,
        BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
}

TEST_F(MainForm, GameGoesOnBehindTheAboutWindow)
{
    Show();
    form.Timer.setInterval(1);
    form.Timer.start();
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    {
        AboutCloser closer([&] { return form.Session.Sequencer.Phase == TurnPhase::DiceShown; });
        QTest::mouseClick(form.Button2, Qt::LeftButton);
        EXPECT_EQ(closer.Closed, 1);
    }
    form.Timer.stop();
    EXPECT_GE(form.Session.Sequencer.Phase, TurnPhase::DiceShown);

    // And it opens again.
    AboutCloser again([] { return true; });
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    EXPECT_EQ(again.Closed, 1);
}

// The strip is black and the style drew no frame round the focused button, so a Space pressed
// there started a new game unseen.
TEST_F(MainForm, FocusedButtonIsFramedInTheStripsColour)
{
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    const auto framed = [](QWidget* control) {
        const QImage picture = control->grab().toImage();
        const int w = picture.width();
        const int h = picture.height();
        for (const QPoint edge : {QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2),
                 QPoint(w - 1, h / 2), QPoint(1, 1)})
            if (picture.pixel(edge) != qRgb(0, 255, 255))
                return false;
        return true;
    };
    ASSERT_EQ(QApplication::focusWidget(), form.Button1);
    EXPECT_TRUE(framed(form.Button1));
    EXPECT_FALSE(framed(form.Button2));
    QTest::keyClick(form.Button1, Qt::Key_Tab);
    EXPECT_FALSE(framed(form.Button1));
    EXPECT_TRUE(framed(form.SettingsButton));
    QTest::keyClick(form.SettingsButton, Qt::Key_Tab);
    EXPECT_FALSE(framed(form.SettingsButton));
    EXPECT_TRUE(framed(form.Button2));
}

// A stray Space on «новая партия», which has the keyboard from the start, threw the game away.
TEST_F(MainForm, NewGameAsksOnceAMoveStandsAndOnlyYesStartsIt)
{
    Show();
    struct Answer {
        const char* Name;
        std::function<void(QMessageBox*)> Give;
        bool NewGame;
    };
    const auto key = [](Qt::Key key) {
        return [key](QMessageBox* question) {
            QWidget* focus = question->focusWidget();
            QTest::keyClick(focus ? focus : question, key);
        };
    };
    const auto click = [](const char* caption) {
        return [caption](QMessageBox* question) {
            for (QAbstractButton* button : question->buttons())
                if (button->text() == QString::fromUtf8(caption))
                    QTest::mouseClick(button, Qt::LeftButton);
        };
    };
    const Answer answers[] = {
        {"Escape", key(Qt::Key_Escape), false},
        {"Return, on the default", key(Qt::Key_Return), false},
        {"«Нет»", click("Нет"), false},
        {"«Да»", click("Да"), true},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.Name);
        ToHumanTurn(InitialPosition, Dice(6, 5));
        Drag(Anchor(24), Anchor(18));
        const TGammonBoard played = *form.Session.Sequencer.Board;
        // The mouse holds a checker as the key goes down: the question takes the release, so the
        // checker goes back first.
        QTest::mouseMove(form.Control.get(), Anchor(13));
        QTest::mousePress(form.Control.get(), Qt::LeftButton, {}, Anchor(13));
        ASSERT_EQ(form.Control->InputState, InputMode::Dragging);

        QTest::keyClick(form.Button1, Qt::Key_Space);
        QMessageBox* question = ShownMessage(&form);
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(question->text(), QStringLiteral("Начать новую партию?"));
        ASSERT_EQ(question->buttons().size(), 2);
        EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Нет"));
        EXPECT_EQ(question->escapeButton(), question->defaultButton());
        EXPECT_TRUE(question->isModal());
        // Nothing changes until it is answered.
        EXPECT_EQ(*form.Session.Sequencer.Board, played);
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);

        answer.Give(question);
        EXPECT_EQ(ShownMessage(&form), nullptr);
        if (answer.NewGame) {
            EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
            EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
            EXPECT_EQ(form.Control->InputState, InputMode::Idle);
            EXPECT_FALSE(form.TakeBackButton->isEnabled());
        } else {
            EXPECT_EQ(*form.Session.Sequencer.Board, played);
            EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
            EXPECT_EQ(form.Control->InputState, InputMode::Picking);
            EXPECT_EQ(form.Session.Sequencer.Bones->Values[1], 5);
        }
    }
}

// What counts as a game under way: a move of it stands on the board, a human one (this turn or
// an earlier one) or a computer one, and it isn't over.
TEST_F(MainForm, NewGameAsksOnlyWhileAGameIsUnderWay)
{
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    struct UnderWayCase {
        const char* Name;
        std::function<void()> Reach;
        bool Asks;
    };
    const UnderWayCase cases[] = {
        {"a position set up, nothing played", [&] { ToHumanTurn("6:15 / 19:15", Dice(2, 1)); },
            false},
        {"the only move taken back",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            },
            false},
        {"a move of the human's turn",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
            },
            true},
        {"the human's turn played and handed over",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Drag(Anchor(13), Anchor(8));
                Ticks(20);
            },
            true},
        {"a computer move landed",
            [&] {
                ToComputerTurn(InitialPosition, Dice(3, 1));
                Ticks(33);
            },
            true},
        {"the computer's first flight in the air",
            [&] {
                ToComputerTurn(InitialPosition, Dice(3, 1));
                Ticks(10);
            },
            false},
        {"game over",
            [&] {
                ToComputerTurn("6:15 / off:14 24:1", Dice(6, 5));
                Ticks(64);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
            },
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        form.NewGame();
        c.Reach();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QMessageBox* question = ShownMessage(&form);
        EXPECT_EQ(question != nullptr, c.Asks);
        if (question)
            question->reject();
        EXPECT_EQ(*form.Session.Sequencer.Board == BoardFromText(InitialPosition)
                && form.Session.Sequencer.Tick == 0,
            !c.Asks);
    }
}

// The strip's tooltip promised the site, and its click did nothing.
TEST_F(MainForm, StripClickOpensTheSiteOfTheAboutLink)
{
    Show();
    UrlCatcher browser;
    // Between the left-hand and the middle buttons.
    const QPoint bare((form.Button1->geometry().right() + form.TakeBackButton->x()) / 2, 20);
    ASSERT_EQ(form.pnAD->childAt(bare), nullptr);
    QTest::mouseClick(form.pnAD, Qt::LeftButton, {}, bare);
    TfrAbout about;
    EXPECT_EQ(
        browser.Opened, QList<QUrl>({QUrl(about.Label2->text() + QStringLiteral("?f=zerdak"))}));

    // Only a left click on the strip itself; a button's click is the button's.
    QTest::mouseClick(form.pnAD, Qt::RightButton, {}, bare);
    QTest::mouseClick(form.TakeBackButton, Qt::LeftButton);
    EXPECT_EQ(browser.Opened.size(), 1);
    EXPECT_EQ(ShownMessage(&form), nullptr);
}

// With no browser to start, the link and the strip did nothing visible.
TEST_F(MainForm, SiteThatCantBeOpenedShowsItsAddressToCopy)
{
    Show();
    UrlCatcher noBrowser(true);
    TfrAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QString address = about.Label2->text() + QStringLiteral("?f=zerdak");
    struct Source {
        const char* Name;
        QWidget* Window;
        std::function<void()> Click;
    };
    const Source sources[] = {
        {"the strip", &form,
            [&] {
                QTest::mouseClick(form.pnAD, Qt::LeftButton, {}, {160, 20});
            }},
        {"the about window's link", &about,
            [&] { QTest::mouseClick(about.Label2, Qt::LeftButton); }},
    };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.Name);
        source.Click();
        QMessageBox* message = ShownMessage(source.Window);
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().contains(address)) << message->text().toStdString();
        auto* text = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->textInteractionFlags() & Qt::TextSelectableByMouse);
        // Not waited for: the window behind goes on.
        EXPECT_FALSE(message->isModal() && message->windowModality() == Qt::ApplicationModal);
        QTest::keyClick(message, Qt::Key_Escape);
        EXPECT_EQ(ShownMessage(source.Window), nullptr);
    }
    EXPECT_TRUE(about.isVisible());
}

// The marker stayed on the last place when the pointer left the board for the buttons.
TEST_F(MainForm, MarkerLeavesWhenThePointerGoesToTheStrip)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    QWindow* window = form.windowHandle();
    // A move to where the pointer already is may be dropped; come from the board's middle.
    QTest::mouseMove(window, {250, 200});
    QTest::mouseMove(window, Anchor(24));
    ASSERT_TRUE(IsRed(Shown().pixel(Anchor(24))));
    QTest::mouseMove(window, form.pnAD->geometry().topLeft() + QPoint(160, 20));
    const TGammonBones dice = Dice(6, 5);
    EXPECT_EQ(Shown(), Frame(*form.Session.Sequencer.Board, &dice));
    QTest::mouseMove(window, Anchor(13));
    EXPECT_TRUE(IsRed(Shown().pixel(Anchor(13))));
}

namespace {

// Each case starts and ends with no place kept.
class WindowPlace : public FormTest {
protected:
    WindowPlace() { QSettings().remove(QStringLiteral("window")); }
    ~WindowPlace() override { QSettings().remove(QStringLiteral("window")); }
};

}

TEST_F(WindowPlace, KeptBetweenRunsWhereItFitsOnAScreen)
{
    // Never in the user's own settings.
    const QString testSettings = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(testSettings.isEmpty());
    EXPECT_TRUE(QSettings().fileName().startsWith(testSettings))
        << QSettings().fileName().toStdString();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct PlaceCase {
        const char* Name;
        QRect Left;
        bool Restored;
    };
    const PlaceCase cases[] = {
        {"on the screen", QRect(screen.topLeft() + QPoint(30, 40), QSize(600, 480)), true},
        {"in the screen's corner", QRect(screen.bottomRight() - QPoint(499, 440), QSize(500, 441)),
            true},
        {"off every screen", QRect(screen.right() + 100, screen.top() + 40, 500, 441), false},
        {"partly off", QRect(screen.right() - 100, screen.top() + 40, 500, 441), false},
        {"larger than the screen",
            QRect(screen.topLeft() + QPoint(10, 10), screen.size() + QSize(100, 100)), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            TMainForm last;
            last.Timer.stop();
            last.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&last));
            last.setGeometry(c.Left);
            QCoreApplication::processEvents();
            ASSERT_EQ(last.geometry(), c.Left);
            last.close();
        }
        TMainForm next;
        next.Timer.stop();
        const QRect centred = next.geometry();
        next.RestorePlace();
        EXPECT_EQ(next.geometry(), c.Restored ? c.Left : centred);
    }
}

// A regression: a place kept as a sliver in the screen's far corner, Rect(1277 1021 3 3) on a
// 1280 × 1024 screen, fitted the screen as kept, but the window can't be that small: it opened
// grown to its least size, almost wholly off the screen. What must fit is the size it will have.
TEST_F(WindowPlace, KeptSliverOpensOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* Name;
        QRect Kept;
        bool Restored;
    } cases[] = {
        {"a sliver in the far corner: off the screen once grown",
            QRect(screen.bottomRight() - QPoint(2, 2), QSize(3, 3)), false},
        {"a sliver near the top left: grown where it was",
            QRect(screen.topLeft() + QPoint(30, 40), QSize(3, 3)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QSettings().setValue(QStringLiteral("window/place"), c.Kept);
        TMainForm next;
        next.Timer.stop();
        const QPoint centred = next.geometry().topLeft();
        next.RestorePlace();
        next.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
        const QRect frame = next.frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << ' ' << frame.y() << ' ' << frame.width() << ' ' << frame.height();
        EXPECT_EQ(next.geometry().topLeft(), c.Restored ? c.Kept.topLeft() : centred);
    }
}

// The main window was a filler to a screen reader, the plain widget's role, not a frame; the
// level box was named by its value («обычный») alone.
TEST_F(MainForm, WindowAndLevelBoxAreNamedForAScreenReader)
{
    Show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), form.windowTitle());

    QComboBox* box = form.SettingsPanel()->LevelBox;
    QAccessibleInterface* level = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->role(), QAccessible::ComboBox);
    EXPECT_EQ(level->text(QAccessible::Name), QStringLiteral("Уровень"));
    EXPECT_EQ(level->text(QAccessible::Value), QStringLiteral("обычный"));
    box->setCurrentIndex(1);
    EXPECT_EQ(level->text(QAccessible::Value), QStringLiteral("сильный"));
    box->setCurrentIndex(0);
    // Its label says what it is and hands it the keyboard.
    const QLabel* caption = nullptr;
    for (const auto& [label, relation] : level->relations(QAccessible::Label))
        if (const auto* shown = qobject_cast<QLabel*>(label->object()))
            caption = shown;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Уровень:"));
    EXPECT_EQ(caption->buddy(), box);
    // The list it opens is still its child.
    ASSERT_EQ(level->childCount(), 1);
    EXPECT_EQ(level->child(0)->object(), box->view());
}

// A link of the status line reached by Tab showed no sign of having the keyboard: it is framed
// in the link's blue while it has it, and the frame goes with the keyboard.
TEST_F(MainForm, LineLinkReachedByTabIsFramed)
{
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ToHumanTurn("off:14 1:1 / 13:15", Dice(6, 5));
    Drag(Anchor(1), Anchor(0));
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    QLabel* link = form.StatusBar->ReviewLink;
    ASSERT_TRUE(link->isVisible());
    EXPECT_EQ(link->focusPolicy() & Qt::TabFocus, Qt::TabFocus);

    const QColor frame(0x78, 0xc8, 0xff);
    // The middle of the link's left edge, in the line's picture.
    const auto edge = [this, link] {
        const QRect place = link->geometry();
        return form.StatusBar->grab().toImage().pixelColor(place.left(), place.center().y());
    };
    EXPECT_NE(edge(), frame);
    form.Button1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 20 && QApplication::focusWidget() != link; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), link);
    EXPECT_EQ(edge(), frame);
    // A right click on it offers no menu: a label's own offered to copy the link's inner name,
    // and the menu took the window's keyboard.
    const QPoint onLink = link->mapTo(&form, link->rect().center());
    QTest::mouseClick(form.windowHandle(), Qt::RightButton, {}, onLink);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Enter follows it, as a click does.
    QTest::keyClick(link, Qt::Key_Return);
    ASSERT_FALSE(form.Review.isNull());
    form.Review->close();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    link->setFocus(Qt::TabFocusReason);
    // One Tab leaves it: the label's own anchor was a second, dead stop on the same place.
    QTest::keyClick(link, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), link);
    EXPECT_NE(edge(), frame);
}

// The settings window opened over the middle of the board, hiding the marks and numbers it turns
// on until it was closed. Where the screen has room it opens clear of the board; where it has
// none it still opens whole on the screen.
TEST_F(MainForm, SettingsWindowLeavesTheBoardInViewWhereTheScreenHasRoom)
{
    Show();
    const QRect screen = form.screen()->availableGeometry();
    struct Case {
        const char* name;
        // Where the window is put; a height of 0 is its least.
        QRect window;
        bool room;
    };
    const QSize natural = form.size();
    const Case cases[] = {
        {"at its least height in the screen's top left corner: room under the board",
            QRect(screen.topLeft(), QSize(natural.width(), 0)), true},
        {"as it opens, in the screen's middle: no room around the board",
            QRect(screen.center() - QPoint(natural.width(), natural.height()) / 2, natural), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.setGeometry(c.window);
        QCoreApplication::processEvents();
        QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
        gammon::SettingsWindow* settings = form.SettingsPanel();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
        const QRect board(form.Control->mapToGlobal(QPoint(0, 0)), form.Control->size());
        const QRect shown = settings->frameGeometry();
        EXPECT_TRUE(screen.contains(shown));
        EXPECT_EQ(shown.intersects(board), !c.room);
        settings->close();
    }
}

// Where the settings window opens around the board: the first side with room, else on the
// screen hiding the least of the board. A 400 x 300 window (frame included) on a screen from
// (0, 0); the main window's frame starts 30 pixels above its board, which is 500 x 400.
TEST(SettingsPlace, BesideTheBoardWhereTheScreenHasRoom)
{
    const QSize frame(400, 300);
    struct Case {
        const char* name;
        QRect screen;
        QPoint board;
        QPoint place;
    };
    const Case cases[] = {
        {"room on the right: beside the window, level with its top", QRect(0, 0, 1920, 1080),
            {710, 330}, {1210, 300}},
        {"the window near the right edge: on its left", QRect(0, 0, 1920, 1080), {1300, 330},
            {900, 300}},
        {"the window low on the screen: moved up to stay on it", QRect(0, 0, 1920, 1080),
            {710, 900}, {1210, 780}},
        {"no room beside a window as wide as the screen: under the board", QRect(0, 0, 500, 1080),
            {0, 30}, {0, 430}},
        {"no room beside or under: over the window", QRect(0, 0, 500, 1080), {0, 700}, {0, 370}},
        {"a screen that starts left of the main one", QRect(-1280, 0, 1280, 1024), {-1100, 300},
            {-600, 270}},
        {"no room anywhere: on the screen, over the least of the board", QRect(0, 0, 800, 600),
            {150, 100}, {400, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect board(c.board, QSize(500, 400));
        const QRect window(c.board - QPoint(0, 30), QSize(500, 400 + 30 + 81));
        EXPECT_EQ(gammon::SettingsPlace(frame, board, window, c.screen), c.place);
    }
}

// Every window the main window opens closes with Escape, wherever its keyboard is.
TEST_F(MainForm, EscapeClosesTheWindowsItOpens)
{
    Show();
    struct Opened {
        const char* name;
        std::function<QWidget*()> open;
    };
    const Opened windows[] = {
        {"settings",
            [this]() -> QWidget* {
                QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
                return form.SettingsPanel();
            }},
        {"help",
            [this]() -> QWidget* {
                form.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
                form.Control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(form.Control.get(), Qt::Key_F1);
                return ShownMessage(&form);
            }},
    };
    for (const Opened& opened : windows) {
        SCOPED_TRACE(opened.name);
        QWidget* window = opened.open();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QWidget* focus = window->focusWidget();
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}
