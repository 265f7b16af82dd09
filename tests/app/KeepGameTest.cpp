#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "windows/SettingsWindow.h"
#include "windows/StatisticsWindow.h"
#include "tests/app/FailingAllocation.h"
#include "tests/app/FormTest.h"
#include "tests/app/KeptGames.h"

#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace testing_app;

namespace {

// Waits until every window has written what it handed to its writer.
void SettleWrites()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<TMainForm*>(widget); window && window->Session.Writer)
            window->Session.Writer->Finish();
}

// The fixture's window keeps its game in a folder of the test's own, started anew there.
class KeptGame : public FormTest {
protected:
    KeptGame() { form.Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), true); }
    // The window's games database is closed before its folder goes.
    ~KeptGame() override
    {
        if (form.Records)
            form.Records->SetRecorder(nullptr);
        form.Session.Recorder.reset();
    }

    QTemporaryDir folder;

    QString FilePath() const { return folder.filePath(QStringLiteral("game.json")); }

    gammon::SavedGame OnDisk() const
    {
        SettleWrites();
        gammon::SavedGame game;
        EXPECT_EQ(game.FromJson(FileBytes(FilePath())), gammon::SavedGame::Fault::None);
        return game;
    }

    // A second window, as the program opens one at its next start, ticked only by the test.
    std::unique_ptr<TMainForm> Reopen(bool startNew = false)
    {
        auto window = std::make_unique<TMainForm>();
        window->Timer.stop();
        window->Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), startNew);
        // The next run never records beside the first (one game per folder); here the first
        // window goes on recording, so the second records nothing.
        window->Session.Recorder.reset();
        return window;
    }

    // A press on the place without a release: the checker is in the human's hand.
    void Lift(int32_t index)
    {
        QTest::mouseMove(form.Control.get(), OnControl({250, 200}));
        QTest::mouseMove(form.Control.get(), OnControl(Anchor(index)));
        QTest::mousePress(form.Control.get(), Qt::LeftButton, {}, OnControl(Anchor(index)));
        QTest::mouseMove(form.Control.get(), OnControl({250, 200}));
        ASSERT_EQ(form.Control->InputState, InputMode::Dragging);
    }

    // Ticks until the computer's move of the plan at `index` has flown `ticks` ticks.
    void IntoFlight(int32_t index, int ticks)
    {
        while (form.Session.Sequencer.PlanIndex < index + 1 || form.Session.Sequencer.Tick < ticks + 1) {
            ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
            Ticks(1);
        }
    }
};

QList<QMessageBox*> Boxes(const QWidget& window) { return window.findChildren<QMessageBox*>(); }

// The board once the computer has played the moves of its plan not yet landed.
TGammonBoard AfterPlan(const gammon::SavedGame& game)
{
    TGammonBoard board = game.Board;
    board.Flip();
    for (size_t i = game.PlanIndex; i < game.Plan.size(); ++i)
        board.ApplyMove(game.Plan[i]);
    board.Flip();
    return board;
}

}

// Each state is closed in mid-play; the next window must take it up exactly, a checker in the
// hand or in the air put back, and go on from it: the human with the moves left, the computer
// flying its unlanded moves from the first.
TEST_F(KeptGame, ResumesEachStateTheWindowWasClosedIn)
{
    struct Case {
        const char* name;
        std::function<void()> play;
    };
    const Case cases[] = {
        {"human mid-turn, one move played",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Ticks(1);
            }},
        {"human with a checker in hand",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Lift(13);
            }},
        {"a double half played, closed before the next tick",
            [&] {
                ToHumanTurn(InitialPosition, Dice(4, 4, 4, 4));
                Drag(Anchor(24), Anchor(20));
                Drag(Anchor(24), Anchor(20));
                ASSERT_EQ(form.Session.Sequencer.Bones->CountLeft(), 2);
            }},
        {"a checker still on the bar after one entered",
            [&] {
                ToHumanTurn("bar:2 24:1 13:5 8:2 6:5 / 1:2 12:5 17:3 19:5", Dice(3, 1));
                Drag(Anchor(TGammonBoard::Bar), Anchor(22));
            }},
        {"human bearing off",
            [&] {
                ToHumanTurn("off:3 6:3 5:3 4:3 3:2 1:1 / 24:15", Dice(6, 2));
                Drag(Anchor(6), Anchor(TGammonBoard::Off));
            }},
        {"computer's double, second move in the air",
            [&] {
                ToComputerTurn("19:2 3:13 / off:13 1:2", Dice(6, 6, 6, 6));
                IntoFlight(1, 10);
            }},
        {"computer's hit landed, the next move in the air",
            [&] {
                // Forced: the light pair on 7 stops the 6 from 1, so the 4 hits on 5 and the
                // same checker flies on to 11.
                ToComputerTurn("24:10 13:2 7:2 5:1 / off:14 1:1", Dice(4, 6));
                ASSERT_EQ(form.Session.Sequencer.Plan->Count(), 2);
                IntoFlight(1, 1);
                ASSERT_EQ(*form.Session.Sequencer.Board, BoardFromText("bar:1 24:10 13:2 7:2 / off:14"));
            }},
        {"computer bearing off, first move in the air",
            [&] {
                ToComputerTurn("24:15 / off:10 20:3 22:2", Dice(6, 5));
                IntoFlight(0, 20);
            }},
        {"dice on show to the computer",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Drag(Anchor(18), Anchor(13));
                Ticks(1 + 15 + 5);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
                ASSERT_FALSE(form.Session.Sequencer.HumanToMove);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show();
        c.play();
        const gammon::SavedGame closed = form.Session.CaptureGame();
        ASSERT_EQ(closed.Check(), gammon::SavedGame::Fault::None);
        EXPECT_TRUE(RowsValid(closed.Board));
        form.close();
        const QByteArray text = FileBytes(FilePath());
        EXPECT_EQ(OnDisk(), closed);

        auto next = Reopen();
        EXPECT_EQ(next->Session.CaptureGame(), closed);
        EXPECT_EQ(next->Session.Sequencer.Tick, 1);
        EXPECT_TRUE(Boxes(*next).isEmpty());
        // Taking the game up writes nothing.
        SettleWrites();
        EXPECT_EQ(FileBytes(FilePath()), text);

        TBitmap expected(TBoardPainter::PictureWidth, TBoardPainter::PictureHeight);
        next->Painter->DrawBoard(expected.Canvas(), closed.Board);
        if (closed.Phase != TurnPhase::RollPause)
            next->Painter->DrawDice(expected.Canvas(), closed.Dice);
        EXPECT_EQ(next->Control->Buffer.Pixels, expected.Pixels);

        next->TimerTimer();
        if (closed.Phase == TurnPhase::HumanTurn) {
            EXPECT_EQ(next->Control->Mover.Moves.Items, GeneratedMoves(closed.Board, closed.Dice));
            EXPECT_EQ(next->Control->InputState, InputMode::Picking);
        }
        if (closed.Phase == TurnPhase::ComputerMoves) {
            TGammonMove first = closed.Plan[closed.PlanIndex];
            TGammonMoves::MirrorMove(first);
            EXPECT_EQ(next->Session.Sequencer.CurMove, first);
            for (int tick = 0; tick < 200 && next->Session.Sequencer.Phase == TurnPhase::ComputerMoves; ++tick)
                next->TimerTimer();
            EXPECT_EQ(next->Session.Sequencer.Phase, TurnPhase::RollPause);
            EXPECT_EQ(*next->Session.Sequencer.Board, AfterPlan(closed));
        }
        form.NewGame();
    }
}

// Resumed at a phase's first tick, a window runs tick for tick as the one it was saved from:
// the same phases, tick counts, positions and pictures.
TEST_F(KeptGame, ResumedPhasesRunAsTheUninterruptedGame)
{
    Show();
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"roll pause after the human's turn",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Drag(Anchor(18), Anchor(13));
                Ticks(1);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
            }},
        {"dice just shown to the computer",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(24), Anchor(18));
                Drag(Anchor(18), Anchor(13));
                Ticks(16);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
                form.Session.Sequencer.Bones->SetDice(6, 6);
                form.Control->Redraw();
            }},
        {"human's turn about to begin",
            [&] {
                *form.Session.Sequencer.Board = BoardFromText(InitialPosition);
                Ticks(16);
                form.Session.Sequencer.Bones->SetDice(3, 1);
                form.Control->Redraw();
                Ticks(30);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
            }},
        {"computer's plan made, no move flown",
            [&] { ToComputerTurn("19:2 3:13 / off:13 1:2", Dice(6, 6, 6, 6)); }},
        {"computer's first move just landed",
            [&] {
                ToComputerTurn("19:2 3:13 / off:13 1:2", Dice(6, 6, 6, 6));
                Ticks(33);
                ASSERT_EQ(form.Session.Sequencer.PlanIndex, 1);
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.NewGame();
        c.reach();
        ASSERT_EQ(form.Session.Sequencer.Tick, 1);
        // The dice set by the test came after the tick's save.
        SettleWrites();
        ASSERT_TRUE(WriteBytes(FilePath(), form.Session.CaptureGame().ToJson()));
        auto next = Reopen();
        ASSERT_EQ(next->Session.Sequencer.Phase, form.Session.Sequencer.Phase);
        ASSERT_EQ(next->Session.Sequencer.Tick, form.Session.Sequencer.Tick);

        for (int tick = 1; tick <= 120; ++tick) {
            SCOPED_TRACE(tick);
            const TurnPhase phase = form.Session.Sequencer.Phase;
            form.TimerTimer();
            next->TimerTimer();
            if (phase == TurnPhase::RollPause && form.Session.Sequencer.Phase == TurnPhase::DiceShown) {
                for (TMainForm* window : {&form, next.get()}) {
                    window->Session.Sequencer.Bones->SetDice(2, 1);
                    window->Control->Redraw();
                }
            }
            ASSERT_EQ(next->Session.Sequencer.Phase, form.Session.Sequencer.Phase);
            ASSERT_EQ(next->Session.Sequencer.Tick, form.Session.Sequencer.Tick);
            ASSERT_EQ(next->Session.Sequencer.HumanToMove, form.Session.Sequencer.HumanToMove);
            ASSERT_EQ(*next->Session.Sequencer.Board, *form.Session.Sequencer.Board);
            // Outside the human's turn the control ignores the mouse, whether it has never had
            // a turn (a resumed window) or its last one is over.
            if (form.Session.Sequencer.Phase == TurnPhase::HumanTurn) {
                ASSERT_EQ(next->Control->InputState, form.Control->InputState);
            }
            ASSERT_TRUE(next->Control->Buffer.Pixels == Shown());
        }
    }
}

// A drop is on disk after the next tick, a landing and a roll after their own tick, a take-back
// and a new game at once; a tick that changes nothing writes nothing.
TEST_F(KeptGame, KeepsEveryChangeAsItHappens)
{
    EXPECT_EQ(OnDisk(), form.Session.CaptureGame());
    ToHumanTurn(InitialPosition, Dice(6, 5));
    EXPECT_EQ(OnDisk().Phase, TurnPhase::HumanTurn);
    Show();
    Drag(Anchor(13), Anchor(8));
    Ticks(1);
    ASSERT_EQ(OnDisk().Board, BoardFromText("24:2 13:4 8:4 6:5 / 1:2 12:5 17:3 19:5"));
    QTest::mouseClick(form.TakeBackButton, Qt::LeftButton);
    EXPECT_EQ(OnDisk().Board, BoardFromText(InitialPosition));
    EXPECT_EQ(OnDisk().Dice.Values[1], 5);

    Drag(Anchor(24), Anchor(18));
    Ticks(1);
    EXPECT_EQ(OnDisk().Board, BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"));
    EXPECT_EQ(OnDisk().Dice.Values[0], 0);

    // Nothing changes while the human thinks, so nothing is written.
    SettleWrites();
    ASSERT_TRUE(QFile::remove(FilePath()));
    Ticks(50);
    SettleWrites();
    EXPECT_FALSE(QFile::exists(FilePath()));

    Drag(Anchor(18), Anchor(13));
    ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
    Ticks(1);
    EXPECT_EQ(OnDisk().Phase, TurnPhase::RollPause);
    EXPECT_FALSE(OnDisk().HumanToMove);
    Ticks(14);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    EXPECT_EQ(OnDisk(), form.Session.CaptureGame());

    form.Session.Sequencer.Bones->SetDice(6, 6);
    Ticks(30);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    EXPECT_EQ(OnDisk().Plan, form.Session.Sequencer.Plan->Items);
    // In flight the kept game is the one before the move; only the landing changes it.
    SettleWrites();
    ASSERT_TRUE(QFile::remove(FilePath()));
    Ticks(32);
    SettleWrites();
    EXPECT_FALSE(QFile::exists(FilePath()));
    Ticks(1);
    EXPECT_EQ(OnDisk().PlanIndex, 1);
    EXPECT_EQ(OnDisk().Board, *form.Session.Sequencer.Board);

    // Moves stand, so the new game waits for its «Да».
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QMessageBox* question = ShownMessage(&form);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(OnDisk(), form.Session.CaptureGame());
    EXPECT_EQ(OnDisk().Board, BoardFromText(InitialPosition));
}

// The bad file is never written over nor lost, and the player hears of it once, with the reason
// and the name it was kept under; the game that starts is a new one, kept in a fresh file.
TEST_F(KeptGame, BadFileStartsAFreshGameKeepsTheFileAndTellsOnce)
{
    gammon::SavedGame impossible = ComputerMidPlay();
    impossible.Board.Points[1][TGammonBoard::Bar] = 1;
    const struct {
        QByteArray text;
        QString reason;
    } bad[] = {{"{\"version\": 1, \"pha", QStringLiteral("файл повреждён")},
        {impossible.ToJson(), QStringLiteral("в файле позиция, которой не бывает в игре")}};
    QStringList kept;
    for (const auto& [text, reason] : bad) {
        const QStringList before = KeptAside(folder.path());
        SCOPED_TRACE(text.toStdString());
        SettleWrites();
        ASSERT_TRUE(WriteBytes(FilePath(), text));
        auto next = Reopen();
        EXPECT_EQ(*next->Session.Sequencer.Board, BoardFromText(InitialPosition));
        EXPECT_EQ(next->Session.Sequencer.Phase, TurnPhase::RollPause);
        EXPECT_TRUE(next->Session.Sequencer.HumanToMove);
        EXPECT_EQ(OnDisk(), next->Session.CaptureGame());

        QStringList added = KeptAside(folder.path());
        for (const QString& name : before)
            added.removeOne(name);
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(FileBytes(folder.filePath(added[0])), text);
        kept.append(added[0]);

        const QList<QMessageBox*> boxes = Boxes(*next);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0]->text(),
            QStringLiteral("Сохранённую партию не удалось восстановить: %1. Файл оставлен как "
                           "«%2». Начата новая партия, она сохраняется как обычно. Старый файл "
                           "можно удалить.")
                .arg(reason, folder.filePath(added[0])));
        EXPECT_TRUE(boxes[0]->isVisible());
        // The game goes on behind it.
        EXPECT_EQ(boxes[0]->windowModality(), Qt::WindowModal);
        next->TimerTimer();
        EXPECT_EQ(next->Session.Sequencer.Tick, 1);
        next->close();
    }
    // Each bad file keeps its own name.
    EXPECT_EQ(FileBytes(folder.filePath(kept[0])), bad[0].text);
}

// The text the player reads when the folder can't be made because a file stands in its way.
QString BlockedFolderNotice(const QString& folder)
{
    return QStringLiteral("Не удалось сохранить партию: папку «%1» не удаётся создать. Пока это "
                          "так, партия не сохраняется; игра продолжается.\n\nПроверьте, что на её "
                          "пути нет файла с тем же именем. Игра попробует снова после следующего "
                          "хода и при закрытии окна и скажет, когда сохранение заработает.")
        .arg(folder);
}

TEST_F(KeptGame, FailedSaveIsToldOnceAndTheGameGoesOn)
{
    // A folder that can't be made, even by root: its parent is a plain file.
    ASSERT_TRUE(WriteBytes(folder.filePath(QStringLiteral("plain")), "x"));
    TMainForm window;
    window.Timer.stop();
    window.Session.KeepGameIn(
        std::make_unique<gammon::GameStore>(folder.filePath(QStringLiteral("plain/nardy"))), true);
    QSignalSpy written(window.Session.Writer.get(), &gammon::GameWriter::Written);
    for (int tick = 0; tick < 100; ++tick)
        window.TimerTimer();
    EXPECT_EQ(window.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    window.NewGame();
    window.Session.Writer->Finish();
    ASSERT_TRUE(written.wait(10000));

    const QList<QMessageBox*> boxes = Boxes(window);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(
        boxes[0]->text(), BlockedFolderNotice(folder.filePath(QStringLiteral("plain/nardy"))));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Нарды Orvik 1.2"));
}

// A failed save was recorded as written: once the folder could be made, closing the window
// wrote nothing and the next start brought back an older game. It is tried again at the next
// change and at close, and the player hears when it works again.
TEST_F(KeptGame, FailedSaveIsTriedAgainAtTheNextChangeAndAtClose)
{
    const QString plain = folder.filePath(QStringLiteral("plain"));
    const QString place = folder.filePath(QStringLiteral("plain/nardy"));
    const QString file = folder.filePath(QStringLiteral("plain/nardy/game.json"));
    const auto kept = [&file] {
        gammon::SavedGame game;
        EXPECT_EQ(game.FromJson(FileBytes(file)), gammon::SavedGame::Fault::None);
        return game;
    };

    // At close: the failed game is the one the window closes with.
    {
        ASSERT_TRUE(WriteBytes(plain, "x"));
        TMainForm window;
        window.Timer.stop();
        window.Session.KeepGameIn(std::make_unique<gammon::GameStore>(place), true);
        QSignalSpy written(window.Session.Writer.get(), &gammon::GameWriter::Written);
        ASSERT_TRUE(written.wait(10000));
        EXPECT_EQ(written.takeFirst().at(0).toBool(), false);
        ASSERT_TRUE(QFile::remove(plain));
        const gammon::SavedGame closed = window.Session.CaptureGame();
        window.close();
        EXPECT_EQ(kept(), closed);
    }

    // At the next change, then told once it works again, after the failure's box.
    ASSERT_TRUE(QDir(plain).removeRecursively());
    ASSERT_TRUE(WriteBytes(plain, "x"));
    TMainForm window;
    window.Timer.stop();
    window.Session.KeepGameIn(std::make_unique<gammon::GameStore>(place), true);
    QSignalSpy written(window.Session.Writer.get(), &gammon::GameWriter::Written);
    ASSERT_TRUE(written.wait(10000));
    QMessageBox* failure = ShownMessage(&window);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), BlockedFolderNotice(place));

    ASSERT_TRUE(QFile::remove(plain));
    // The roll at the end of the opening pause is the next change.
    while (window.Session.Sequencer.Phase == TurnPhase::RollPause)
        window.TimerTimer();
    ASSERT_TRUE(written.wait(10000));
    EXPECT_EQ(written.last().at(0).toBool(), true);
    EXPECT_EQ(kept(), window.Session.CaptureGame());
    // One box at a time: the news waits for the first to be closed.
    EXPECT_EQ(ShownMessage(&window), failure);
    QTest::keyClick(failure, Qt::Key_Enter);
    QMessageBox* again = ShownMessage(&window);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(
        again->text(), QStringLiteral("Партия снова сохраняется. Больше ничего делать не нужно."));
}

// A bad file and a failing save each have something to say; they are said one after the other,
// never in two boxes at once.
TEST_F(KeptGame, NoticesComeOneBoxAtATime)
{
    SettleWrites();
    ASSERT_TRUE(WriteBytes(FilePath(), "[]"));
    // Every write past the first few bytes fails, as on a full disk.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = saved;
    tight.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    auto next = Reopen();
    QSignalSpy written(next->Session.Writer.get(), &gammon::GameWriter::Written);
    const bool told = written.wait(10000);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(told);

    QStringList seen;
    for (int box = 0; box < 3; ++box) {
        QMessageBox* shown = ShownMessage(next.get());
        if (!shown)
            break;
        int visible = 0;
        for (QMessageBox* each : Boxes(*next))
            visible += each->isVisible();
        EXPECT_EQ(visible, 1);
        seen.append(shown->text());
        QTest::keyClick(shown, Qt::Key_Enter);
    }
    ASSERT_EQ(seen.size(), 2) << seen.join(u'|').toStdString();
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Сохранённую партию не удалось восстановить")));
    EXPECT_TRUE(seen[1].startsWith(QStringLiteral("Не удалось сохранить партию")));
}

TEST_F(KeptGame, NewGameOnDemandAndAfterAFinishedOne)
{
    const gammon::SavedGame mid = ComputerMidPlay();
    SettleWrites();
    ASSERT_TRUE(WriteBytes(FilePath(), mid.ToJson()));
    auto fresh = Reopen(true);
    EXPECT_EQ(*fresh->Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(OnDisk(), fresh->Session.CaptureGame());
    fresh.reset();

    // Asked for a new game, a bad file is still kept, but the player isn't troubled with it.
    SettleWrites();
    ASSERT_TRUE(WriteBytes(FilePath(), "[]"));
    fresh = Reopen(true);
    EXPECT_TRUE(Boxes(*fresh).isEmpty());
    EXPECT_EQ(KeptAside(folder.path()).size(), 1);
    EXPECT_EQ(OnDisk(), fresh->Session.CaptureGame());
    fresh.reset();

    const gammon::SavedGame won = Kept("off:15 / 1:15", Dice(0, 0), TurnPhase::GameOver, false);
    SettleWrites();
    ASSERT_TRUE(WriteBytes(FilePath(), won.ToJson()));
    fresh = Reopen();
    EXPECT_EQ(*fresh->Session.Sequencer.Board, BoardFromText(InitialPosition));
    EXPECT_EQ(fresh->Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_TRUE(Boxes(*fresh).isEmpty());
}

// The human's last checker off is the end of the game, though the sequencer sees it only on
// the next tick; a window closed in between must not keep a turn that can't go on.
TEST_F(KeptGame, LastCheckerOffIsKeptAsAFinishedGame)
{
    Show();
    ToHumanTurn("3:1 off:14 / 24:15", Dice(3, 4));
    Drag(Anchor(3), Anchor(TGammonBoard::Off));
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    form.close();
    EXPECT_EQ(OnDisk().Phase, TurnPhase::GameOver);
    auto next = Reopen();
    EXPECT_EQ(*next->Session.Sequencer.Board, BoardFromText(InitialPosition));
}

// After a failure inside a tick the board may be turned or a checker lifted: that is never
// kept. A new game is.
TEST_F(KeptGame, FailedTickKeepsTheLastGoodGame)
{
    ToHumanTurn(InitialPosition, Dice(0, 0));
    Ticks(15 + 29);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    SettleWrites();
    const QByteArray good = FileBytes(FilePath());

    FailNextAllocation();
    Ticks(1);
    ASSERT_EQ(form.windowTitle(), QStringLiteral("ERROR"));
    form.close();
    EXPECT_EQ(FileBytes(FilePath()), good);

    form.NewGame();
    EXPECT_EQ(OnDisk().Board, BoardFromText(InitialPosition));
    EXPECT_EQ(OnDisk().Phase, TurnPhase::RollPause);
}

// A game goes on at the level it was started at, whatever is chosen for the next one.
TEST_F(KeptGame, ResumedGameKeepsItsLevel)
{
    QTest::keyClick(form.SettingsPanel()->LevelBox, Qt::Key_Down);
    form.NewGame();
    ASSERT_EQ(form.Session.Sequencer.GameLevel, gammon::Level::Strong);
    form.close();
    EXPECT_EQ(OnDisk().Level, gammon::Level::Strong);

    QTest::keyClick(form.SettingsPanel()->LevelBox, Qt::Key_Up);
    const std::unique_ptr<TMainForm> next = Reopen();
    EXPECT_EQ(next->SettingsPanel()->LevelBox->currentIndex(), 0);
    EXPECT_EQ(next->Session.Sequencer.GameLevel, gammon::Level::Strong);
    next->NewGame();
    EXPECT_EQ(next->Session.Sequencer.GameLevel, gammon::Level::Normal);
    QSettings().remove(QStringLiteral("game/level"));
}
