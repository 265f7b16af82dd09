// The coach in the main window: the hint's arrows, the judged play, the chances, and the review.
#include "ai/Coach.h"
#include "tests/app/FormTest.h"
#include "view/BoardAccess.h"
#include "view/PlayView.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatusLine.h"

#include <QAccessible>
#include <QChartView>
#include <QLineSeries>
#include <QSettings>
#include <QSignalSpy>

using namespace testing_app;

namespace {

// Long enough for the sanitizers' build on a busy machine; a passing run takes a fraction.
constexpr int Deadline = 20000;

const char* const Opening = "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5";

std::vector<std::vector<TGammonMove>> MovesOf(const std::vector<gammon::HintPlay>& plays)
{
    std::vector<std::vector<TGammonMove>> moves;
    for (const gammon::HintPlay& play : plays)
        moves.push_back(play.Moves);
    return moves;
}

std::vector<std::vector<TGammonMove>> MovesOf(const std::vector<ShownPlay>& plays)
{
    std::vector<std::vector<TGammonMove>> moves;
    for (const ShownPlay& play : plays)
        moves.push_back(play.Moves);
    return moves;
}

class Coach : public FormTest {
protected:
    // The options are the test's own; those it turns on are not left for the next test.
    Coach() { QSettings().remove(QStringLiteral("coach")); }
    ~Coach() override { QSettings().remove(QStringLiteral("coach")); }

    void ShowActive()
    {
        Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    void Hint() { QTest::mouseClick(form.HintButton, Qt::LeftButton); }

    // Pixels of the best play's arrow colour; the board's picture has none of them.
    int ArrowPixels() const
    {
        int count = 0;
        for (int y = 0; y < Shown().height(); ++y)
            for (int x = 0; x < Shown().width(); ++x)
                count += Shown().pixel(x, y) == qRgb(255, 210, 0);
        return count;
    }

    // Opens the settings from the strip, clicks the box and closes the window again.
    void ClickOption(QCheckBox* box)
    {
        QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.SettingsPanel()));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QTest::mouseClick(form.SettingsPanel()->CloseButton, Qt::LeftButton);
        ASSERT_FALSE(form.SettingsPanel()->isVisible());
    }
};

}

// The arrows and the status line show the coach's own plays for the position, best first; the
// second press (H, or Р where the keyboard has the Russian layout, with the board holding the
// keyboard) adds the next best ones.
TEST_F(Coach, HintShowsTheCoachsPlaysAndThenTheNextBest)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        Qt::Key key;
        const char* text;
    };
    const auto russianR = static_cast<Qt::Key>(0x0420);
    const Case cases[] = {
        {"opening 6-5", Opening, Dice(6, 5), Qt::Key_H, "h"},
        {"opening 3-1", Opening, Dice(3, 1), russianR, "р"},
        {"double 2s", Opening, Dice(2, 2, 2, 2), Qt::Key_H, "h"},
        {"entering from the bar", "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5", Dice(4, 3),
            russianR, "р"},
    };
    ShowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToHumanTurn(c.board, c.dice);
        ASSERT_TRUE(form.HintButton->isEnabled());
        const auto expected = gammon::Coach().Hint(BoardFromText(c.board), c.dice);
        ASSERT_EQ(expected.size(), 3u);
        QSignalSpy shown(&form.Session, &gammon::GameSession::HintShown);
        const int used = form.Session.Hints();

        Hint();
        ASSERT_TRUE(shown.wait(Deadline));
        ASSERT_EQ(form.Control->Arrows.size(), 1u);
        EXPECT_EQ(form.Control->Arrows.front().Moves, expected.front().Moves);
        const QString best = QString::number(100.0 * expected.front().Chance, 'f', 1);
        EXPECT_TRUE(form.StatusBar->TurnLabel->text().startsWith(QStringLiteral("Подсказка: ")));
        EXPECT_TRUE(form.StatusBar->TurnLabel->text().endsWith(best + u'%'))
            << form.StatusBar->TurnLabel->text().toStdString();
        EXPECT_NE(
            Shown(), Frame(*form.Session.Sequencer.Board, form.Session.Sequencer.Bones.get()));
        EXPECT_GT(ArrowPixels(), 0);

        form.Control->setFocus();
        // A key with its text, as a keyboard of either layout sends it.
        QTest::sendKeyEvent(
            QTest::Click, form.Control.get(), c.key, QString::fromUtf8(c.text), Qt::NoModifier);
        ASSERT_EQ(shown.count(), 2);
        EXPECT_FALSE(form.Access->MoveFieldOpen());
        // Drawn last, the best play stays on top.
        auto arrows = MovesOf(form.Control->Arrows);
        std::reverse(arrows.begin(), arrows.end());
        EXPECT_EQ(arrows, MovesOf(expected));
        EXPECT_EQ(form.StatusBar->TurnLabel->text().count(u'%'), 3);
        EXPECT_EQ(form.Session.Hints(), used + 2);
        // Nothing more to show: a third press shows nothing new.
        Hint();
        EXPECT_EQ(shown.count(), 2);
    }
}

// The hint goes with the next change of the position, whichever way it came, and the picture is
// the plain one again.
TEST_F(Coach, HintGoesAwayWithTheNextMove)
{
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a checker dragged", [this] { Drag(Anchor(24), Anchor(18)); }},
        {"a move typed",
            [this] {
                form.Control->setFocus(Qt::TabFocusReason);
                // Each character to whatever has the keyboard: the board opens the move field.
                for (const QChar c : QStringLiteral("24/18"))
                    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                        static_cast<Qt::Key>(c.unicode()), QString(c), Qt::NoModifier);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }},
        {"a move taken back", [this] { QTest::mouseClick(form.TakeBackButton, Qt::LeftButton); }},
        // The new game's first tick draws its bare board.
        {"a new game",
            [this] {
                form.NewGame();
                Ticks(1);
            }},
    };
    ShowActive();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToHumanTurn(Opening, Dice(6, 5));
        if (std::string(c.name) == "a move taken back") {
            Drag(Anchor(13), Anchor(7));
            ASSERT_TRUE(form.TakeBackButton->isEnabled());
        }
        QSignalSpy shown(&form.Session, &gammon::GameSession::HintShown);
        Hint();
        ASSERT_TRUE(shown.wait(Deadline));
        ASSERT_FALSE(form.Control->Arrows.empty());
        c.change();
        EXPECT_TRUE(form.Control->Arrows.empty());
        EXPECT_TRUE(form.Session.HintPlays.empty());
        EXPECT_EQ(ArrowPixels(), 0);
    }
}

// A hint asked for a position that changes before the answer comes is dropped; the next one
// shows the new position's plays.
TEST_F(Coach, HintForAPositionLeftBehindIsNotShown)
{
    ShowActive();
    ToHumanTurn(Opening, Dice(6, 5));
    QSignalSpy shown(&form.Session, &gammon::GameSession::HintShown);
    form.Session.Coaching().Hold();
    Hint();
    Drag(Anchor(24), Anchor(18));
    form.Session.Coaching().Release();
    Hint();
    ASSERT_TRUE(shown.wait(Deadline));
    // Answers come in the order asked: the first, had it been delivered, would be in by now.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(MovesOf(form.Session.HintPlays),
        MovesOf(gammon::Coach().Hint(
            BoardFromText("24:1 18:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5"), Dice(0, 5))));
}

// The human's play judged after his turn: the word and its colour beside the turn, the loss, the
// signal for the games kept; the best play and the play made shown on request.
TEST_F(Coach, JudgedPlayShowsTheCoachsWordInItsColour)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, int32_t>> drags;
        std::vector<TGammonMove> play;
    };
    const Case cases[] = {
        {"running a back checker", {{24, 18}, {18, 13}}, {{24, 18, 6}, {18, 13, 5}}},
        {"breaking the 8 point for two blots", {{8, 2}, {8, 3}}, {{8, 2, 6}, {8, 3, 5}}},
    };
    ShowActive();
    ClickOption(form.SettingsPanel()->JudgeBox);
    ASSERT_TRUE(form.Session.Chosen.JudgePlays);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToHumanTurn(Opening, Dice(6, 5));
        const auto expected = gammon::Coach().Judge(BoardFromText(Opening), Dice(6, 5), c.play);
        ASSERT_TRUE(expected.has_value());
        QSignalSpy judged(&form.Session, &gammon::GameSession::PlayJudged);
        for (const auto& [from, to] : c.drags)
            Drag(Anchor(from), Anchor(to));
        Ticks(1);
        ASSERT_NE(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
        ASSERT_TRUE(judged.wait(Deadline));
        EXPECT_EQ(judged.front().at(0).toInt(), 1);
        EXPECT_DOUBLE_EQ(judged.front().at(1).toDouble(), expected->Loss);
        QLabel* label = form.StatusBar->VerdictLabel;
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->accessibleName(), gammon::VerdictText(*expected));
        EXPECT_TRUE(label->accessibleName().contains(gammon::VerdictWord(expected->Word)));
        EXPECT_TRUE(label->text().contains(
            QStringLiteral("color: ") + gammon::VerdictColour(expected->Word).name()));
        ASSERT_EQ(form.Session.Log.Game.Turns.size(), 1u);
        EXPECT_EQ(form.Session.Log.Game.Turns.front().Loss, expected->Loss);

        QTest::mouseClick(label, Qt::LeftButton);
        ASSERT_TRUE(form.JudgedPopup);
        EXPECT_TRUE(form.JudgedPopup->isVisible());
        form.JudgedPopup->close();
    }
    // The words of the two plays differ: the coach does tell a good play from a poor one.
    EXPECT_EQ(gammon::Coach().Judge(BoardFromText(Opening), Dice(6, 5), cases[0].play)->Word,
        gammon::Verdict::Best);
    EXPECT_NE(gammon::Coach().Judge(BoardFromText(Opening), Dice(6, 5), cases[1].play)->Word,
        gammon::Verdict::Best);
}

// A judgement asked in a game left for a new one is never shown for the new game.
TEST_F(Coach, JudgementOfAGameLeftBehindIsNotShown)
{
    ShowActive();
    ClickOption(form.SettingsPanel()->JudgeBox);
    QSignalSpy judged(&form.Session, &gammon::GameSession::PlayJudged);
    form.Session.Coaching().Hold();
    ToHumanTurn(Opening, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(18), Anchor(13));
    Ticks(1);
    form.NewGame();
    form.Session.Coaching().Release();

    ToHumanTurn(Opening, Dice(3, 1));
    Drag(Anchor(8), Anchor(5));
    Drag(Anchor(6), Anchor(5));
    Ticks(1);
    ASSERT_TRUE(judged.wait(Deadline));
    ASSERT_EQ(judged.count(), 1);
    const auto expected
        = gammon::Coach().Judge(BoardFromText(Opening), Dice(3, 1), {{8, 5, 3}, {6, 5, 1}});
    EXPECT_EQ(form.StatusBar->VerdictLabel->accessibleName(), gammon::VerdictText(*expected));
}

// The human's chance after his play (the computer to roll: the rest of the computer's chance)
// and after the computer's (the human to roll).
TEST_F(Coach, ChancesFollowEachSidesPlay)
{
    ShowActive();
    EXPECT_FALSE(form.StatusBar->ChanceLabel->isVisible());
    ClickOption(form.SettingsPanel()->ChancesBox);
    EXPECT_TRUE(form.StatusBar->ChanceLabel->isVisible());
    QSignalSpy answers(&form.Session.ChanceCoaching(), &gammon::CoachWorker::answered);
    const auto shown = [this](double chance) {
        return QStringLiteral("Шансы: %1%").arg(QString::number(100.0 * chance, 'f', 1));
    };

    ToHumanTurn(Opening, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(18), Anchor(13));
    answers.clear();
    Ticks(1);
    ASSERT_TRUE(answers.wait(Deadline));
    TGammonBoard computerToMove = BoardFromText("24:1 13:6 8:3 6:5 / 1:2 12:5 17:3 19:5");
    computerToMove.Flip();
    EXPECT_EQ(
        form.StatusBar->ChanceLabel->text(), shown(1.0 - gammon::Coach().Evaluate(computerToMove)));

    // Up to the tick the computer's play ends, whatever its roll: ticking on would let the
    // human's next roll, when it can't be played, pass the turn straight back.
    answers.clear();
    for (int i = 0; i < 2000 && form.Session.Log.Game.Turns.size() < 2; ++i)
        Ticks(1);
    ASSERT_EQ(form.Session.Log.Game.Turns.size(), 2u);
    EXPECT_EQ(form.Session.Log.Game.Turns.back().Mover, gammon::Side::Computer);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    const TGammonBoard humanToMove = *form.Session.Sequencer.Board;
    if (answers.isEmpty()) {
        ASSERT_TRUE(answers.wait(Deadline));
    }
    EXPECT_EQ(form.StatusBar->ChanceLabel->text(), shown(gammon::Coach().Evaluate(humanToMove)));
}

// A short game as the database keeps it, reviewed: a row for each of the human's turns with the
// coach's best play and word, the position of the chosen row, the chance after each play.
TEST(ReviewWindow, ListsTheHumansTurnsWithTheCoachsJudgement)
{
    gammon::RecordedGame game;
    game.Rules = QStringLiteral("free");
    const auto turn = [](gammon::Side mover, int32_t a, int32_t b, std::vector<TGammonMove> moves) {
        gammon::RecordedTurn played;
        played.Mover = mover;
        played.Dice[0] = a;
        played.Dice[1] = b;
        played.Moves = std::move(moves);
        return played;
    };
    using gammon::Side;
    game.Turns = {turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}}),
        // The computer's 3-1 in its own numbering: its 8 and 6 points are the human's 17 and 19.
        turn(Side::Computer, 3, 1, {{8, 5, 3}, {6, 5, 1}}),
        turn(Side::Human, 4, 2, {{8, 4, 4}, {6, 4, 2}}), turn(Side::Computer, 6, 6, {})};
    gammon::ReviewWindow review(game);
    review.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy judged(&review, &gammon::ReviewWindow::Judged);
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    // The answers may all have come while the window was being shown.
    ASSERT_TRUE(judged.count() == 1 || judged.wait(Deadline));

    const TGammonBoard second = BoardFromText("24:1 13:6 8:3 6:5 / 1:2 12:5 17:2 19:4 20:2");
    struct Row {
        const char* roll;
        const char* play;
        TGammonBoard before;
        TGammonBones dice;
        std::vector<TGammonMove> moves;
    };
    const Row rows[] = {
        {"6-5", "24/18 18/13", BoardFromText(Opening), Dice(6, 5), {{24, 18, 6}, {18, 13, 5}}},
        {"4-2", "8/4 6/4", second, Dice(4, 2), {{8, 4, 4}, {6, 4, 2}}},
    };
    ASSERT_EQ(review.Turns->rowCount(), 2);
    ASSERT_EQ(review.Played.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(rows[i].roll);
        const auto expected = gammon::Coach().Judge(rows[i].before, rows[i].dice, rows[i].moves);
        ASSERT_TRUE(expected.has_value());
        EXPECT_EQ(review.Played[static_cast<std::size_t>(i)].Before, rows[i].before);
        EXPECT_EQ(review.Turns->item(i, gammon::ReviewWindow::RollColumn)->text(),
            QString::fromUtf8(rows[i].roll));
        EXPECT_EQ(review.Turns->item(i, gammon::ReviewWindow::PlayColumn)->text(),
            QString::fromUtf8(rows[i].play));
        std::vector<gammon::WrittenMove> best;
        for (const TGammonMove& move : expected->Best.Moves)
            best.push_back({move.FromPoint, move.ToPoint});
        EXPECT_EQ(review.Turns->item(i, gammon::ReviewWindow::BestColumn)->text(),
            gammon::MovesText(best));
        EXPECT_EQ(review.Turns->item(i, gammon::ReviewWindow::LossColumn)->text(),
            QString::number(expected->Loss, 'f', 1));
        EXPECT_EQ(review.Turns->item(i, gammon::ReviewWindow::WordColumn)->text(),
            gammon::VerdictWord(expected->Word));
    }

    // A click on the second row shows its position: the picture changes from the first's.
    const QImage first = review.Board->Picture.Pixels.copy();
    const QRect cell = review.Turns->visualItemRect(review.Turns->item(1, 0));
    QTest::mouseClick(review.Turns->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(review.Turns->currentRow(), 1);
    EXPECT_NE(review.Board->Picture.Pixels, first);

    auto* line = qobject_cast<QLineSeries*>(review.Chart->chart()->series().front());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 2);
    EXPECT_TRUE(review.Summary->text().contains(QStringLiteral("средняя потеря")));
}

// Turns that don't follow from the start (a game taken up from a save the games record never
// saw) end the review where they stop fitting, rather than replaying moves onto wrong points.
TEST(ReviewWindow, EndsAtTheFirstTurnThatDoesNotFollow)
{
    using gammon::Side;
    const auto turn = [](Side mover, int32_t a, int32_t b, std::vector<TGammonMove> moves) {
        gammon::RecordedTurn played;
        played.Mover = mover;
        played.Dice[0] = a;
        played.Dice[1] = b;
        played.Moves = std::move(moves);
        return played;
    };
    struct Case {
        const char* name;
        std::vector<gammon::RecordedTurn> turns;
        int rows;
    };
    const Case cases[] = {
        {"a first move from an empty point", {turn(Side::Human, 6, 5, {{20, 14, 6}})}, 0},
        {"a die that wasn't rolled", {turn(Side::Human, 6, 5, {{24, 20, 4}})}, 0},
        {"no dice", {turn(Side::Human, 0, 0, {})}, 0},
        {"the computer's move onto the human's six point",
            {turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}}),
                turn(Side::Computer, 5, 2, {{24, 19, 5}}),
                turn(Side::Human, 4, 2, {{8, 4, 4}, {6, 4, 2}})},
            1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gammon::RecordedGame game;
        game.Rules = QStringLiteral("free");
        game.Turns = c.turns;
        gammon::ReviewWindow review(game);
        EXPECT_EQ(review.Turns->rowCount(), c.rows);
        EXPECT_EQ(static_cast<int>(review.Played.size()), c.rows);
    }
}

// A game the record took up from a kept position replays from there, says so, and writes the
// human's hits as the move field does. Replayed from the opening, it lost the hit.
TEST(ReviewWindow, ReplaysAGameTakenUpFromWhereItWasTakenUp)
{
    gammon::RecordedGame game;
    game.Rules = QStringLiteral("free");
    game.StartBoard = BoardFromText("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:4 20:1");
    gammon::RecordedTurn played;
    played.Mover = gammon::Side::Human;
    played.Dice[0] = 4;
    played.Dice[1] = 1;
    played.Moves = {{24, 20, 4}, {6, 5, 1}};
    game.Turns = {played};
    gammon::ReviewWindow review(game);
    ASSERT_EQ(review.Turns->rowCount(), 1);
    EXPECT_EQ(review.Played.front().Before, *game.StartBoard);
    EXPECT_EQ(review.Turns->item(0, gammon::ReviewWindow::PlayColumn)->text(),
        QStringLiteral("24/20* 6/5"));
    EXPECT_TRUE(
        review.Summary->text().contains(QStringLiteral("партия продолжена с сохранённой позиции")));

    game.StartBoard.reset();
    gammon::ReviewWindow fromTheStart(game);
    EXPECT_FALSE(fromTheStart.Summary->text().contains(QStringLiteral("сохранённой")));
}

namespace {

// The recorded game of the test above: two plays of the human, the computer's between them.
gammon::RecordedGame TwoPlays()
{
    const auto turn = [](gammon::Side mover, int32_t a, int32_t b, std::vector<TGammonMove> moves) {
        gammon::RecordedTurn played;
        played.Mover = mover;
        played.Dice[0] = a;
        played.Dice[1] = b;
        played.Moves = std::move(moves);
        return played;
    };
    using gammon::Side;
    gammon::RecordedGame game;
    game.Rules = QStringLiteral("free");
    game.Turns = {turn(Side::Human, 6, 5, {{24, 18, 6}, {18, 13, 5}}),
        turn(Side::Computer, 3, 1, {{8, 5, 3}, {6, 5, 1}}),
        turn(Side::Human, 4, 2, {{8, 4, 4}, {6, 4, 2}})};
    return game;
}

}

// The review's small board reads its places and roll to a screen reader as the main board reads
// the same position and roll.
TEST_F(Coach, ReviewBoardReadsItsPlacesAsTheMainBoard)
{
    ShowActive();
    gammon::ReviewWindow review(TwoPlays());
    review.setAttribute(Qt::WA_DeleteOnClose, false);
    review.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&review));
    const QRect cell = review.Turns->visualItemRect(review.Turns->item(1, 0));
    QTest::mouseClick(review.Turns->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(review.Turns->currentRow(), 1);
    ToHumanTurn("24:1 13:6 8:3 6:5 / 1:2 12:5 17:2 19:4 20:2", Dice(4, 2));

    QAccessibleInterface* main = QAccessible::queryAccessibleInterface(form.Control.get());
    QAccessibleInterface* small = QAccessible::queryAccessibleInterface(review.Board);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->role(), QAccessible::List);
    ASSERT_EQ(small->childCount(), gammon::PlaceCount + 1);
    for (int child = 0; child < gammon::PlaceCount; ++child) {
        SCOPED_TRACE(child);
        EXPECT_EQ(small->child(child)->text(QAccessible::Name).toStdString(),
            main->child(child)->text(QAccessible::Name).toStdString());
        EXPECT_EQ(small->indexOfChild(small->child(child)), child);
    }
    EXPECT_EQ(small->child(gammon::PlaceCount)->text(QAccessible::Name).toStdString(),
        main->child(gammon::DiceChild)->text(QAccessible::Name).toStdString());
}

// The review judges the plays the game's coach judged as they were played, and no more: a roll
// that left no move was judged in the review alone, whose average then counted one play more.
TEST_F(Coach, ReviewJudgesThePlaysTheGameJudged)
{
    ShowActive();
    ClickOption(form.SettingsPanel()->JudgeBox);
    QSignalSpy judged(&form.Session, &gammon::GameSession::PlayJudged);
    const auto rollAtNextDice = [this](bool human, const TGammonBones& dice) {
        for (int i = 0; i < 2000
             && !(form.Session.Sequencer.Phase == TurnPhase::DiceShown
                 && form.Session.Sequencer.HumanToMove == human);
             ++i)
            Ticks(1);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
        form.Session.Sequencer.Bones->Assign(dice);
    };
    // The human's 4-2 leaves a blot on the computer's five point, which its 3-1 points on; the
    // human's 6-6 can't enter from the bar.
    ToHumanTurn(Opening, Dice(4, 2));
    Drag(Anchor(24), Anchor(20));
    Drag(Anchor(13), Anchor(11));
    Ticks(1);
    ASSERT_TRUE(judged.wait(Deadline));
    rollAtNextDice(false, Dice(3, 1));
    rollAtNextDice(true, Dice(6, 6));
    ASSERT_EQ(form.Session.Sequencer.Board->Points[0][TGammonBoard::Bar], 1);
    for (int i = 0; i < 2000 && form.Session.Log.Game.Turns.size() < 3; ++i)
        Ticks(1);
    const gammon::RecordedGame game = form.Session.Log.Game;
    ASSERT_EQ(game.Turns.size(), 3u);
    ASSERT_TRUE(game.Turns[2].Moves.empty());

    gammon::ReviewWindow review(game);
    review.setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy reviewed(&review, &gammon::ReviewWindow::Judged);
    ASSERT_TRUE(reviewed.wait(Deadline));
    std::vector<double> live;
    for (const gammon::RecordedTurn& turn : game.Turns)
        if (turn.Loss)
            live.push_back(*turn.Loss);
    std::vector<double> inReview;
    for (const gammon::ReviewWindow::Turn& turn : review.Played)
        if (turn.Judged)
            inReview.push_back(turn.Judged->Loss);
    ASSERT_EQ(review.Played.size(), 2u);
    EXPECT_EQ(inReview, live);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_TRUE(review.Summary->text().endsWith(gammon::PointsText(live.front())))
        << review.Summary->text().toStdString();
}
