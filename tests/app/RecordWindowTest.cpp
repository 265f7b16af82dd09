// The games the player plays through the window, as the games database keeps them, and the
// statistics window that shows them.
#include "store/GameRecorder.h"
#include "store/GameStore.h"
#include "store/GameWriter.h"
#include "tests/app/FormTest.h"
#include "tests/app/Records.h"
#include "view/BoardAccess.h"
#include "view/PlayView.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatisticsWindow.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include <QAccessible>
#include <QChartView>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardPaths>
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
    RecordedPlay()
    {
        form.Session.KeepGameIn(std::make_unique<gammon::GameStore>(folder.path()), true);
    }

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
    const std::optional<RecordedGame> game
        = testing_records::ReadGame(*next.Session.Recorder, rows[0].Id);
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

// The locale the windows write their numbers in, for one test.
class DefaultLocale {
public:
    explicit DefaultLocale(const char* name)
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    }
    ~DefaultLocale() { QLocale::setDefault(Before); }

private:
    QLocale Before;
};

// A recorder with a scripted history, and the statistics window on it.
class StatisticsShown : public testing::Test {
protected:
    QTemporaryDir folder;
    GameRecorder recorder {folder.path()};
    gammon::StatisticsWindow window;
    const QDateTime start = testing_records::Evening;
    int games = 0;

    // A game of two turns, the human's judged with `loss` when given, and its end.
    void Game(gammon::Level level, const QString& rules, Winner winner,
        std::optional<double> loss = std::nullopt)
    {
        const QDateTime at = start.addSecs(60 * games++);
        recorder.GameStarted(level, rules, at);
        // Whole plays of their rolls from the initial position: the recorder may refuse others.
        recorder.TurnPlayed(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}}, loss, at.addSecs(1));
        recorder.TurnPlayed(
            Side::Computer, 2, 1, {{13, 11, 2}, {11, 10, 1}}, std::nullopt, at.addSecs(2));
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
    const DefaultLocale english("en_US");
    Script();
    Open();
    ASSERT_EQ(window.GroupTable->rowCount(), 2);
    EXPECT_EQ(RowText(window.GroupTable, 0),
        (QStringList {"обычный", "свободное", "4", "3", "75.0", "1", "2", "0.4"}));
    EXPECT_EQ(RowText(window.GroupTable, 1),
        (QStringList {"сильный", "стандартное", "1", "0", "0.0", "0", "0", "—"}));
    EXPECT_TRUE(window.LossText->text().contains(QStringLiteral("0.4")));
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

// The texts of a table's cells as a screen reader reaches them, row by row.
std::vector<QStringList> AccessibleCells(QWidget* table)
{
    QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(table);
    QAccessibleTableInterface* cells = widget ? widget->tableInterface() : nullptr;
    if (!cells)
        return {};
    std::vector<QStringList> rows;
    for (int row = 0; row < cells->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < cells->columnCount(); ++column) {
            QAccessibleInterface* cell = cells->cellAt(row, column);
            texts << (cell ? cell->text(QAccessible::Name) : QString());
        }
        rows.push_back(texts);
    }
    return rows;
}

// Points and percentages are written alike in every window: in the locale, to one decimal. The
// statistics wrote a loss as «1,580» where the review wrote «1.8».
TEST_F(StatisticsShown, NumbersAreTheLocalesToOneDecimal)
{
    using gammon::Level;
    // Losses 1.2 and 2.4 in two judged plays; two games won of three.
    Game(Level::Normal, "free", Winner::Human, 1.2);
    Game(Level::Normal, "free", Winner::Computer, 2.4);
    Game(Level::Normal, "free", Winner::Human);
    Open();
    const struct {
        const char* locale;
        const char* loss;
        const char* won;
        std::vector<QStringList> points;
    } cases[] = {
        {"ru_RU", "1,8", "66,7", {{"1", "100,0"}, {"2", "50,0"}, {"3", "66,7"}}},
        {"en_US", "1.8", "66.7", {{"1", "100.0"}, {"2", "50.0"}, {"3", "66.7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const DefaultLocale locale(c.locale);
        QSignalSpy shown(&recorder, &GameRecorder::StatisticsReady);
        window.Refresh();
        ASSERT_TRUE(shown.wait(Deadline));
        ASSERT_EQ(window.GroupTable->rowCount(), 1);
        EXPECT_EQ(RowText(window.GroupTable, 0),
            (QStringList {"обычный", "свободное", "3", "2", c.won, "1", "1", c.loss}));
        EXPECT_TRUE(window.LossText->text().contains(QString::fromLatin1(c.loss) + u' '))
            << window.LossText->text().toStdString();
        // The chart's points, as its table gives them to a reader.
        EXPECT_EQ(AccessibleCells(window.ChartTable), c.points);
    }
}

// A single finished game is a point the chart shows: a line through one point draws nothing.
TEST_F(StatisticsShown, OneGameIsAPointOnTheChart)
{
    Game(gammon::Level::Normal, "free", Winner::Human);
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.Series->count(), 1);
    const QImage chart = window.Chart->grab().toImage();
    const QPoint at = window.Chart->mapFromScene(
        window.Chart->chart()->mapToPosition(window.Series->at(0), window.Series));
    const QColor colour = window.Series->color();
    int drawn = 0;
    for (int y = at.y() - 6; y <= at.y() + 6; ++y)
        for (int x = at.x() - 6; x <= at.x() + 6; ++x) {
            if (!chart.rect().contains(x, y))
                continue;
            const QColor pixel = chart.pixelColor(x, y);
            drawn += std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                    + std::abs(pixel.blue() - colour.blue())
                < 40;
        }
    EXPECT_GT(drawn, 4) << "at " << at.x() << "," << at.y();
}

// Every control that takes the keyboard: what Tab must visit, each once.
std::set<QWidget*> TabStops(QWidget* window)
{
    std::set<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops.insert(widget);
    return stops;
}

// Tab from the control that has the keyboard, once per control: each is visited once and the
// round ends where it began. A control that keeps the keyboard for a second Tab is a dead stop.
void ExpectTabVisitsEachControlOnce(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const std::set<QWidget*> stops = TabStops(window);
    ASSERT_GT(stops.size(), 1u);
    QWidget* start = QApplication::focusWidget();
    ASSERT_NE(start, nullptr);
    std::vector<QWidget*> visited;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(std::set<QWidget*>(visited.begin(), visited.end()), stops);
    EXPECT_EQ(visited.back(), start);
}

// The statistics window closes with Escape, and Tab goes through it with no dead stop.
TEST_F(StatisticsShown, EscapeClosesItAndTabVisitsEachControlOnce)
{
    Script();
    Open();
    ExpectTabVisitsEachControlOnce(&window);
    window.Tabs->setCurrentIndex(1);
    ExpectTabVisitsEachControlOnce(&window);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

// A screen reader names the tables and the chart, and finds the chart's points in a table.
TEST_F(StatisticsShown, TablesAndChartHaveNames)
{
    Script();
    Open();
    std::set<QString> names;
    QWidget* const named[]
        = {window.GroupTable, window.Chart, window.ChartTable, window.GamesTable};
    for (QWidget* widget : named) {
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 4u);
    // The keyboard reaches the tables of the tab shown, and so a screen reader's cursor.
    const std::set<QWidget*> stops = TabStops(&window);
    EXPECT_EQ(stops.count(window.GroupTable), 1u);
    EXPECT_EQ(stops.count(window.ChartTable), 1u);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(window.Chart)
                     ->text(QAccessible::Description)
                     .isEmpty());
    EXPECT_EQ(
        AccessibleCells(window.ChartTable).size(), static_cast<size_t>(window.Series->count()));
}

// The export's dialog opens in the player's documents folder, or his home folder where that
// folder isn't there; it opened in the working folder when neither it nor its parent was.
TEST_F(StatisticsShown, ExportOpensInTheDocumentsFolderElseHome)
{
    Script();
    Open();
    window.Tabs->setCurrentIndex(1);
    const QRect cell = window.GamesTable->visualItemRect(window.GamesTable->item(0, 0));
    QTest::mouseClick(window.GamesTable->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(window.ExportButton->isEnabled());

    QTemporaryDir home;
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const QString config = home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", homeBefore);
        if (configBefore.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configBefore);
    });
    ASSERT_TRUE(QDir().mkpath(config));
    const struct {
        const char* name;
        // The desktop's line for the documents folder in user-dirs.dirs; none when empty.
        const char* named;
        // Made before the dialog opens, under home; none when empty.
        const char* made;
        const char* expected;
    } cases[] = {
        // First: a dialog remembers the last folder it was shown, and would fall back to it.
        {"a folder the desktop names, not there with its parent",
            "XDG_DOCUMENTS_DIR=\"$HOME/Мои файлы/Документы\"", "", ""},
        {"~/Documents, not there", "", "", ""},
        {"~/Documents", "", "Documents", "Documents"},
        {"the folder the desktop names", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"", "Документы",
            "Документы"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile dirs(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        dirs.remove();
        if (*c.named) {
            ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
            dirs.write(c.named);
            dirs.write("\n");
            dirs.close();
        }
        if (*c.made) {
            ASSERT_TRUE(QDir(home.path()).mkpath(QString::fromUtf8(c.made)));
        }
        QTest::mouseClick(window.ExportButton, Qt::LeftButton);
        auto* dialog = window.findChild<QFileDialog*>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->directory().absolutePath().toStdString(),
            QDir(home.filePath(QString::fromUtf8(c.expected))).absolutePath().toStdString());
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().front()).fileName(),
            gammon::StatisticsWindow::ExportName(window.Rows[0]));
        QPointer<QFileDialog> gone(dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(gone.isNull());
    }
}

// A game as the database keeps it, from the initial position: two plays of the human, the
// computer's between them.
RecordedGame ShortGame()
{
    RecordedGame game;
    game.Rules = QStringLiteral("free");
    game.Turns = {Turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}}),
        Turn(Side::Computer, 3, 1, {{8, 5, 3}, {6, 5, 1}}),
        Turn(Side::Human, 4, 2, {{8, 4, 4}, {6, 4, 2}}), Turn(Side::Computer, 6, 6, {})};
    return game;
}

class Reviewed : public testing::Test {
protected:
    Reviewed()
        : review(new gammon::ReviewWindow(ShortGame()))
    {
    }
    ~Reviewed() override { delete review.data(); }

    QPointer<gammon::ReviewWindow> review;

    void ShowJudged()
    {
        QSignalSpy judged(review.data(), &gammon::ReviewWindow::Judged);
        review->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(review.data()));
        ASSERT_TRUE(judged.count() == 1 || judged.wait(Deadline));
    }
};

// The review closes with Escape and with its Close button, as a dialog does; it had neither.
TEST_F(Reviewed, ClosesWithEscapeAndItsButton)
{
    const struct {
        const char* name;
        std::function<void(gammon::ReviewWindow&)> close;
    } cases[] = {
        {"Escape",
            [](gammon::ReviewWindow& window) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                (void)window;
            }},
        {"the Close button",
            [](gammon::ReviewWindow& window) {
                QPushButton* close = window.Buttons->button(QDialogButtonBox::Close);
                ASSERT_NE(close, nullptr);
                EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
                QTest::mouseClick(close, Qt::LeftButton);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        delete review.data();
        review = new gammon::ReviewWindow(ShortGame());
        ShowJudged();
        review->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(review.data()));
        c.close(*review);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window frees itself as it closes.
        EXPECT_TRUE(review.isNull());
    }
}

TEST_F(Reviewed, TabVisitsEachControlOnce)
{
    ShowJudged();
    ExpectTabVisitsEachControlOnce(review.data());
}

// The chart, the board and the turns are named for a screen reader; the chart's points are the
// chances in the turns' table, each in the locale's digits to one decimal.
TEST_F(Reviewed, ChartAndBoardHaveNamesAndTheChartsPointsAreInTheTable)
{
    ShowJudged();
    std::set<QString> names;
    QWidget* const named[] = {review->Turns, review->Board, review->Chart};
    for (QWidget* widget : named) {
        const QString name = QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 3u);
    const QString chartTells
        = QAccessible::queryAccessibleInterface(review->Chart)->text(QAccessible::Description);
    const QString column
        = review->Turns->horizontalHeaderItem(gammon::ReviewWindow::ChanceColumn)->text();
    EXPECT_TRUE(chartTells.contains(column)) << chartTells.toStdString();

    const std::vector<QStringList> cells = AccessibleCells(review->Turns);
    ASSERT_EQ(cells.size(), review->Played.size());
    for (std::size_t row = 0; row < cells.size(); ++row) {
        SCOPED_TRACE(row);
        const auto& judged = review->Played[row].Judged;
        ASSERT_TRUE(judged.has_value());
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.1f", 100.0 * judged->Chance);
        EXPECT_EQ(cells[row][gammon::ReviewWindow::ChanceColumn], QString::fromLatin1(percent));
    }
}

// The review's losses and average under a Russian and an English locale, to one decimal.
TEST(ReviewNumbers, AreTheLocalesToOneDecimal)
{
    const struct {
        const char* locale;
        char point;
    } cases[] = {{"ru_RU", ','}, {"en_US", '.'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const DefaultLocale locale(c.locale);
        gammon::ReviewWindow review(ShortGame());
        review.setAttribute(Qt::WA_DeleteOnClose, false);
        QSignalSpy judged(&review, &gammon::ReviewWindow::Judged);
        ASSERT_TRUE(judged.wait(Deadline));
        const auto written = [&c](double value) {
            char text[16];
            std::snprintf(text, sizeof text, "%.1f", value);
            QString inLocale = QString::fromLatin1(text);
            return inLocale.replace(u'.', QChar::fromLatin1(c.point));
        };
        double total = 0.0;
        for (std::size_t row = 0; row < review.Played.size(); ++row) {
            const auto& judgement = review.Played[row].Judged;
            ASSERT_TRUE(judgement.has_value());
            total += judgement->Loss;
            EXPECT_EQ(
                review.Turns->item(static_cast<int>(row), gammon::ReviewWindow::LossColumn)->text(),
                written(judgement->Loss));
            EXPECT_EQ(gammon::VerdictText(*judgement).section(u' ', 0, 0),
                u'−' + written(judgement->Loss));
        }
        EXPECT_TRUE(review.Summary->text().endsWith(
            written(total / static_cast<double>(review.Played.size()))))
            << review.Summary->text().toStdString();
    }
}

}
