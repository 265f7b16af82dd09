// The games the player plays through the window, as the games database keeps them, and the
// statistics window that shows them.
#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatisticsWindow.h"
#include "tests/app/FormTest.h"
#include "tests/app/Records.h"
#include "view/BoardAccess.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace testing_app;
using testing_records::Ask;
using testing_records::Deadline;

namespace {

using gammon::GameRecorder;
using gammon::GameResult;
using gammon::GameRow;
using gammon::RecordedGame;
using gammon::RecordedTurn;
using gammon::Side;
using gammon::Winner;

std::vector<GameRow> Rows(GameRecorder& recorder) { return testing_records::Rows(recorder); }

// The fixture's window keeps its game, and records its games, in a folder of the test's own.
class RecordedPlay : public FormTest {
protected:
    RecordedPlay() { form.Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), true); }

    // The window's recorder is done with the folder before it goes.
    ~RecordedPlay() override
    {
        if (form.Records)
            form.Records->SetRecorder(nullptr);
        form.Session.Recorder.reset();
    }

    QTemporaryDir folder;

    GameRecorder& Recorder() { return *form.Session.Recorder; }

    // A game near its end: the human plays 1-2 by mouse, the computer bears off its last checker.
    void PlayToTheComputersWin()
    {
        ToHumanTurn("off:13 6:1 5:1 / off:14 24:1", Dice(1, 2));
        PlayByMouse(6, 5, 5, 3);
        Ticks(15);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
        form.Session.Sequencer.Bones->Assign(Dice(3, 4));
        TicksUntil(TurnPhase::GameOver);
    }

    void TicksUntil(TurnPhase phase)
    {
        for (int i = 0; i < 1000 && form.Session.Sequencer.Phase != phase; ++i)
            Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Phase, phase);
    }

    // The human's two moves by mouse, and the tick that passes the turn on.
    void PlayByMouse(int32_t from1, int32_t to1, int32_t from2, int32_t to2)
    {
        Drag(Anchor(from1), Anchor(to1));
        Drag(Anchor(from2), Anchor(to2));
        ASSERT_EQ(form.Control->InputState, InputMode::TurnOver);
        Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    }
};

RecordedTurn Turn(Side side, int32_t die1, int32_t die2, std::vector<TGammonMove> moves)
{
    RecordedTurn turn;
    turn.Mover = side;
    turn.Dice[0] = die1;
    turn.Dice[1] = die2;
    turn.Moves = std::move(moves);
    return turn;
}

// The turns without their times, which are the clock's.
std::vector<RecordedTurn> Untimed(std::vector<RecordedTurn> turns)
{
    for (RecordedTurn& turn : turns)
        turn.Played = {};
    return turns;
}

// A game played to its end through the window is read back move for move: the human's moves by
// mouse with the dice he played, the computer's play with its roll, and the winner.
TEST_F(RecordedPlay, KeepsAGamePlayedThroughTheWindowMoveForMove)
{
    Show();
    PlayToTheComputersWin();

    const std::vector<GameRow> rows = Rows(Recorder());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Result, GameResult::Lost);
    const std::optional<RecordedGame> game = testing_records::ReadGame(Recorder(), rows[0].Id);
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Level, "normal");
    EXPECT_EQ(game->Rules, "free");
    EXPECT_EQ(game->Result, Winner::Computer);
    ASSERT_EQ(game->Turns.size(), 2u);
    // The computer bears its last checker off its 1 point with either die.
    const int32_t die = game->Turns[1].Moves.empty() ? 0 : game->Turns[1].Moves[0].Die;
    EXPECT_TRUE(die == 3 || die == 4) << die;
    const std::vector<RecordedTurn> expected = {
        Turn(Side::Human, 1, 2, {{6, 5, 1}, {5, 3, 2}}),
        Turn(Side::Computer, 3, 4, {{1, 0, die}}),
    };
    EXPECT_EQ(Untimed(game->Turns), expected);
    // The window's own log of the game holds the same turns.
    EXPECT_EQ(Untimed(form.Session.Log.Game.Turns), expected);
    EXPECT_EQ(form.Session.Log.Game.Result, Winner::Computer);
}

// A new game asked for in the middle of one ends that one as abandoned, its turns kept; the new
// game reaches the database with its first turn.
TEST_F(RecordedPlay, ANewGameMidGameAbandonsTheOldOne)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    PlayByMouse(24, 18, 18, 13);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QMessageBox* question = ShownMessage(&form);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);

    std::vector<GameRow> rows = Rows(Recorder());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Result, GameResult::Abandoned);
    EXPECT_EQ(rows[0].Turns, 1);
    const std::optional<RecordedGame> old = testing_records::ReadGame(Recorder(), rows[0].Id);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Result, Winner::None);
    EXPECT_EQ(Untimed(old->Turns),
        (std::vector<RecordedTurn> {Turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}})}));

    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(3, 1));
    PlayByMouse(8, 5, 6, 5);
    rows = Rows(Recorder());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Result, GameResult::Unfinished);
    EXPECT_EQ(rows[0].Turns, 1);
    EXPECT_EQ(rows[1].Result, GameResult::Abandoned);
}

// The coach's judgement comes after the turn was written, and lands on the right human turn.
TEST_F(RecordedPlay, AJudgementSetsTheLossOfItsTurn)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    PlayByMouse(24, 18, 18, 13);
    form.Session.JudgeTurn(1, 0.25);
    form.Session.JudgeTurn(2, 0.5);
    const std::vector<GameRow> rows = Rows(Recorder());
    ASSERT_EQ(rows.size(), 1u);
    const std::optional<RecordedGame> game = testing_records::ReadGame(Recorder(), rows[0].Id);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->Turns.size(), 1u);
    EXPECT_EQ(game->Turns[0].Loss, 0.25);
    EXPECT_EQ(form.Session.Log.Game.Turns[0].Loss, 0.25);
}

// The human's mouse on any window's board, at whatever size it has.
void DragOn(TMainForm& window, int32_t from, int32_t to)
{
    TGammonControl* control = window.Control.get();
    const double scale = std::min(double(control->width()) / TBoardPainter::PictureWidth,
        double(control->height()) / TBoardPainter::PictureHeight);
    const QPointF origin((control->width() - TBoardPainter::PictureWidth * scale) / 2,
        (control->height() - TBoardPainter::PictureHeight * scale) / 2);
    const auto at = [&](QPoint pixel) { return (origin + QPointF(pixel) * scale).toPoint(); };
    QTest::mouseMove(control, at({250, 200}));
    QTest::mouseMove(control, at(Anchor(from)));
    QTest::mousePress(control, Qt::LeftButton, {}, at(Anchor(from)));
    QTest::mouseMove(control, at(Anchor(to)));
    QTest::mouseRelease(control, Qt::LeftButton, {}, at(Anchor(to)));
}

// Killed after the first move of a turn, the game is taken up at the next start with that move
// on the board and only the other die to play; the turn is still recorded whole, as rolled, in
// the same game: the move before the kill is found again from the positions.
TEST_F(RecordedPlay, ATurnCutOffByAKillIsRecordedWhole)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    PlayByMouse(24, 18, 18, 13);
    TicksUntil(TurnPhase::DiceShown);
    form.Session.Sequencer.Bones->Assign(Dice(3, 1));
    TicksUntil(TurnPhase::RollPause);
    TicksUntil(TurnPhase::DiceShown);
    form.Session.Sequencer.Bones->Assign(Dice(4, 2));
    TicksUntil(TurnPhase::HumanTurn);
    Ticks(1);
    Drag(Anchor(13), Anchor(9));
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Bones->Values[0], 0);
    // What the kill leaves: every write asked for done, and nothing more.
    ASSERT_EQ(Rows(Recorder()).size(), 1u);
    form.Session.Writer->Finish();
    if (form.Records)
        form.Records->SetRecorder(nullptr);
    form.Session.Recorder.reset();
    form.hide();

    TMainForm next;
    next.Timer.stop();
    next.Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), false);
    QSignalSpy resumed(next.Session.Recorder.get(), &GameRecorder::Resumed);
    ASSERT_TRUE(resumed.wait(Deadline));
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    next.TimerTimer();
    ASSERT_EQ(next.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    DragOn(next, 6, 4);
    ASSERT_EQ(next.Control->InputState, InputMode::TurnOver);
    next.TimerTimer();
    ASSERT_EQ(next.Session.Sequencer.Phase, TurnPhase::RollPause);

    const std::vector<GameRow> rows = Rows(*next.Session.Recorder);
    ASSERT_EQ(rows.size(), 1u);
    const std::optional<RecordedGame> game = testing_records::ReadGame(*next.Session.Recorder, rows[0].Id);
    ASSERT_TRUE(game);
    ASSERT_EQ(game->Turns.size(), 3u);
    EXPECT_EQ(Untimed({game->Turns[2]}),
        (std::vector<RecordedTurn> {Turn(Side::Human, 4, 2, {{13, 9, 4}, {6, 4, 2}})}));
    EXPECT_EQ(Untimed(next.Session.Log.Game.Turns), Untimed(game->Turns));
}

// The statistics window open over the game, while the computer plays its last turn, counts the
// game as soon as it ends. (The window is modal: the human's turn is played before it opens.)
TEST_F(RecordedPlay, TheOpenStatisticsCountAGameAsItEnds)
{
    Show();
    ToHumanTurn("off:13 6:1 5:1 / off:14 24:1", Dice(1, 2));
    PlayByMouse(6, 5, 5, 3);
    form.Control->setFocus();
    QTest::keyClick(form.Control.get(), Qt::Key_S);
    ASSERT_TRUE(form.Records->isVisible());
    QSignalSpy shown(&Recorder(), &GameRecorder::StatisticsReady);
    ASSERT_TRUE(shown.wait(Deadline));
    // The game under way has a line, with no game finished.
    ASSERT_EQ(form.Records->GroupTable->rowCount(), 1);
    EXPECT_EQ(form.Records->GroupTable->item(0, 2)->text(), "0");
    EXPECT_EQ(form.Records->Series->count(), 0);

    Ticks(15);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    form.Session.Sequencer.Bones->Assign(Dice(3, 4));
    TicksUntil(TurnPhase::GameOver);
    ASSERT_TRUE(shown.wait(Deadline));
    ASSERT_EQ(form.Records->GroupTable->rowCount(), 1);
    EXPECT_EQ(form.Records->GroupTable->item(0, 2)->text(), "1");
    EXPECT_EQ(form.Records->GroupTable->item(0, 3)->text(), "0");
    ASSERT_EQ(form.Records->Series->count(), 1);
    EXPECT_EQ(form.Records->Series->at(0).y(), 0.0);
}

// S opens the statistics window, unless a move is being typed, where it is a letter of the
// field; so does the settings window's button, which gives way to it.
TEST_F(RecordedPlay, TheKeySAndTheSettingsButtonOpenTheStatistics)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    form.Control->setFocus();
    QTest::keyClick(form.Control.get(), Qt::Key_2);
    ASSERT_TRUE(form.Access->MovePanel->isVisible());
    QTest::keyClick(form.Access->MoveField, Qt::Key_S);
    EXPECT_TRUE(!form.Records || !form.Records->isVisible());
    EXPECT_EQ(form.Access->MoveField->text(), "2s");
    QTest::keyClick(form.Access->MoveField, Qt::Key_Escape);
    ASSERT_FALSE(form.Access->MovePanel->isVisible());

    QTest::keyClick(form.Control.get(), Qt::Key_S);
    EXPECT_TRUE(form.Records->isVisible());
    EXPECT_FALSE(form.Access->MovePanel->isVisible());
    form.Records->close();

    QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
    ASSERT_TRUE(form.SettingsPanel()->isVisible());
    QTest::mouseClick(form.SettingsPanel()->StatisticsButton, Qt::LeftButton);
    EXPECT_FALSE(form.SettingsPanel()->isVisible());
    EXPECT_TRUE(form.Records->isVisible());
}

// A game double-clicked in the games list opens its review over the statistics window, with a
// row for each of the human's turns.
TEST_F(RecordedPlay, AGameDoubleClickedInTheListIsReviewed)
{
    Show();
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    PlayByMouse(24, 18, 18, 13);
    form.Control->setFocus();
    QSignalSpy listed(&Recorder(), &GameRecorder::GamesListed);
    QTest::keyClick(form.Control.get(), Qt::Key_S);
    ASSERT_TRUE(form.Records->isVisible());
    ASSERT_TRUE(listed.wait(Deadline));
    form.Records->Tabs->setCurrentIndex(1);
    ASSERT_EQ(form.Records->GamesTable->rowCount(), 1);
    QTableWidget* games = form.Records->GamesTable;
    const QRect cell = games->visualItemRect(games->item(0, 0));
    QSignalSpy asked(form.Records, &gammon::StatisticsWindow::ReviewAsked);
    QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(games->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(asked.wait(Deadline));
    ASSERT_TRUE(form.Review);
    EXPECT_TRUE(form.Review->isVisible());
    EXPECT_EQ(form.Review->parentWidget(), form.Records);
    EXPECT_EQ(form.Review->Turns->rowCount(), 1);
    form.Review->close();
}

// A recorder with a scripted history, and the statistics window on it.
class StatisticsShown : public testing::Test {
protected:
    QTemporaryDir folder;
    GameRecorder recorder {folder.path()};
    gammon::StatisticsWindow window;
    const QDateTime start = testing_records::Evening;
    int games = 0;

    // A game of `turns` passed turns (a roll that can't be played writes no move), ended.
    void Game(gammon::Level level, const QString& rules, Winner winner,
        std::optional<double> loss = std::nullopt)
    {
        const QDateTime at = start.addSecs(60 * games++);
        recorder.GameStarted(level, rules, at);
        recorder.TurnPlayed(Side::Human, 6, 5, {}, loss, at.addSecs(1));
        recorder.TurnPlayed(Side::Computer, 2, 1, {}, std::nullopt, at.addSecs(2));
        if (winner == Winner::None)
            recorder.GameAbandoned(at.addSecs(3));
        else
            recorder.GameEnded(winner, at.addSecs(3));
    }

    void Script()
    {
        using gammon::Level;
        Game(Level::Normal, "free", Winner::Human, 0.5);
        Game(Level::Normal, "free", Winner::Human);
        Game(Level::Normal, "free", Winner::Computer, 0.25);
        Game(Level::Strong, "standard", Winner::Computer);
        Game(Level::Normal, "free", Winner::Human);
        Game(Level::Strong, "standard", Winner::None);
    }

    // Shows the window and waits for both its answers.
    void Open()
    {
        QSignalSpy statistics(&recorder, &GameRecorder::StatisticsReady);
        QSignalSpy games(&recorder, &GameRecorder::GamesListed);
        window.SetRecorder(&recorder);
        window.Refresh();
        window.show();
        ASSERT_TRUE(statistics.wait(Deadline));
        ASSERT_TRUE(!games.isEmpty() || games.wait(Deadline));
    }

    static QStringList RowText(QTableWidget* table, int row)
    {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }

    void Reload()
    {
        QSignalSpy listed(&recorder, &GameRecorder::GamesListed);
        window.Refresh();
        ASSERT_TRUE(listed.wait(Deadline));
    }
};

// Per level and rules: finished games, wins, the percentage, the streak now and the longest,
// and the mean loss of the plays the coach judged; the chart has a point per finished game.
TEST_F(StatisticsShown, ShowsTheRecordOfAScriptedHistory)
{
    Script();
    Open();
    ASSERT_EQ(window.GroupTable->rowCount(), 2);
    const QLocale locale;
    EXPECT_EQ(RowText(window.GroupTable, 0),
        (QStringList {
            "обычный", "свободное", "4", "3", "75", "1", "2", locale.toString(0.375, 'f', 3)}));
    EXPECT_EQ(RowText(window.GroupTable, 1),
        (QStringList {"сильный", "стандартное", "1", "0", "0", "0", "0", "—"}));
    EXPECT_TRUE(window.LossText->text().contains(locale.toString(0.375, 'f', 3)));
    // Won, won, lost, lost, won: the percentage of wins so far at each finished game.
    const std::vector<double> percents = {100, 100, 200.0 / 3, 50, 60};
    ASSERT_EQ(window.Series->count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(window.Series->at(i).y(), percents[static_cast<size_t>(i)], 1e-9) << i;

    ASSERT_EQ(window.GamesTable->rowCount(), 6);
    const QStringList newest = RowText(window.GamesTable, 0);
    EXPECT_EQ(newest.mid(1), (QStringList {"сильный", "стандартное", "брошена", "2"}));
    EXPECT_EQ(RowText(window.GamesTable, 5).mid(1),
        (QStringList {"обычный", "свободное", "выигрыш", "2"}));
}

// Clearing asks first: «Нет» keeps every game, «Да» removes them all.
TEST_F(StatisticsShown, ClearAsksFirst)
{
    Script();
    Open();
    ASSERT_EQ(window.GamesTable->rowCount(), 6);

    QTest::mouseClick(window.ClearButton, Qt::LeftButton);
    QMessageBox* question = ShownMessage(&window);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->button(QMessageBox::No), Qt::LeftButton);
    Reload();
    EXPECT_EQ(window.GamesTable->rowCount(), 6);
    EXPECT_EQ(Rows(recorder).size(), 6u);

    QTest::mouseClick(window.ClearButton, Qt::LeftButton);
    question = ShownMessage(&window);
    ASSERT_NE(question, nullptr);
    QSignalSpy cleared(&recorder, &GameRecorder::Cleared);
    QSignalSpy listed(&recorder, &GameRecorder::GamesListed);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    ASSERT_TRUE(cleared.wait(Deadline));
    EXPECT_TRUE(cleared.at(0).at(0).toBool());
    ASSERT_TRUE(listed.wait(Deadline));
    EXPECT_EQ(window.GamesTable->rowCount(), 0);
    EXPECT_EQ(window.GroupTable->rowCount(), 0);
    EXPECT_EQ(window.Series->count(), 0);
}

// A double click on a row of the games reads that game whole and hands it on for review.
TEST_F(StatisticsShown, ADoubleClickedRowIsHandedOnForReview)
{
    Script();
    Open();
    window.Tabs->setCurrentIndex(1);
    const int row = 2;
    const qint64 id = window.Rows[row].Id;
    QSignalSpy review(&window, &gammon::StatisticsWindow::ReviewAsked);
    const QRect cell = window.GamesTable->visualItemRect(window.GamesTable->item(row, 0));
    // A real double click: a click, then the second press that the system reports as double.
    QTest::mouseClick(window.GamesTable->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window.GamesTable->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(review.wait(Deadline));
    ASSERT_EQ(review.size(), 1);
    const auto game = review.at(0).at(0).value<RecordedGame>();
    EXPECT_EQ(game.Id, id);
    EXPECT_EQ(std::optional<RecordedGame>(game), testing_records::ReadGame(recorder, id));
    EXPECT_EQ(game.Turns.size(), 2u);
    EXPECT_TRUE(window.ExportButton->isEnabled());
    // The export offers the game's date as the file's name; noon, a date in every time zone.
    GameRow exported = window.Rows[row];
    exported.Started = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(gammon::StatisticsWindow::ExportName(exported), "game-2026-12-15.mat");
}

}
