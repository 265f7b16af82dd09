// The status line, the settings window and what its options change, through the main window
// with real events: whose turn it is, the level and the pip counts through a game in both
// languages, «Нет хода» on a closed board, the turn that waits to be confirmed, the options
// remembered, the rules kept with the game; the line read whole with the coach on, the computer's
// last play kept, the coach's news for a reader, the settings window beside the board.
#include "app/Language.h"
#include "platform/Bitmap.h"
#include "session/GameStatus.h"
#include "store/SavedGame.h"
#include "tests/app/FormTest.h"
#include "view/BoardAccess.h"
#include "windows/ReviewWindow.h"
#include "windows/SettingsWindow.h"
#include "windows/StatusLine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>

using namespace testing_app;

namespace {

struct StatusTexts {
    const char* locale;
    const char* yourTurn;
    const char* yourRoll;
    const char* computersTurn;
    const char* computersRoll;
    const char* noMove;
    const char* computerNoMove;
    const char* confirm;
    const char* youWon;
    const char* computerWon;
    const char* normalLevel;
    const char* hint;
    const char* computerPlayed;
    const char* rollTold;
};

const StatusTexts Russian
    = {"ru_RU", "Ваш ход", "Ваш ход: 6-5", "Ход компьютера", "Ход компьютера: 6-4", "Нет хода",
        "Ход компьютера: нет хода", "Ход сделан: щёлкните по кубикам", "Вы выиграли",
        "Компьютер выиграл", "Уровень: обычный", "Подсказка: ", "Компьютер: 6-4, ", "Ваш бросок: "};
const StatusTexts English = {"en_US", "Your turn", "Your turn: 6-5", "Computer's turn",
    "Computer's turn: 6-4", "No move", "Computer's turn: no move", "Move made: click the dice",
    "You won", "The computer won", "Level: normal", "Hint: ", "Computer: 6-4, ", "Your roll: "};

void PrintTo(const StatusTexts* texts, std::ostream* out) { *out << texts->locale; }

// The dark red of the box «Нет хода» stands in on the board.
int NoticePixels(const QImage& picture)
{
    int count = 0;
    for (int y = 150; y < 250; ++y)
        for (int x = 150; x < 350; ++x)
            count += picture.pixel(x, y) == qRgb(110, 20, 20);
    return count;
}

// The settings are the test's own: every option off, the level normal, whatever ran before.
void ForgetSettings()
{
    QSettings settings;
    settings.remove(QStringLiteral("options"));
    settings.remove(QStringLiteral("game/rules"));
    settings.remove(QStringLiteral("game/level"));
    settings.remove(QStringLiteral("coach"));
}

class Status : public FormTest {
protected:
    Status() { ForgetSettings(); }
    ~Status() override { ForgetSettings(); }

    std::string Turn() const { return form.Session.Status.Turn().toStdString(); }
    std::string Pips() const { return form.Session.Status.Pips().toStdString(); }
    // What the line under the strip shows.
    std::string Line() const
    {
        return (form.StatusBar->TurnLabel->text() + " | " + form.StatusBar->LevelLabel->text()
            + " | " + form.StatusBar->PipsLabel->text())
            .toStdString();
    }

    void Activate()
    {
        Show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The line's first row shows `expected` whole, its other texts whole too but for the
    // computer's play (shortened, whole in its tooltip), and the window kept `opened` as its size
    // and the board the picture's own.
    void ExpectLineWhole(const std::string& expected, QSize opened)
    {
        // Whatever a label's change asked of a layout is done first.
        QCoreApplication::processEvents();
        const gammon::StatusLine* line = form.StatusBar;
        const QLabel* turn = line->TurnLabel;
        EXPECT_EQ(turn->text().toStdString(), expected);
        EXPECT_TRUE(turn->isVisible());
        EXPECT_LE(QFontMetrics(turn->font()).horizontalAdvance(turn->text()),
            turn->contentsRect().width());
        EXPECT_TRUE(line->rect().contains(turn->geometry()));
        for (const QLabel* label : line->findChildren<QLabel*>()) {
            if (!label->isVisible() || label == turn || label == line->PlayLabel)
                continue;
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_LE(label->sizeHint().width(), label->width());
            EXPECT_TRUE(line->rect().contains(label->geometry()));
        }
        EXPECT_EQ(line->PlayLabel->toolTip(), form.Session.Status.LastPlay());
        EXPECT_EQ(form.width(), opened.width());
        EXPECT_EQ(form.height(), opened.height());
        EXPECT_EQ(form.Control->width(), TBoardPainter::PictureWidth);
        EXPECT_EQ(form.Control->height(), TBoardPainter::PictureHeight);
    }

    // Plays the first move listed until the human's turn waits for its end, or is over.
    void PlayFirstMoves()
    {
        for (int i = 0; i < 4 && form.Control->InputState == InputMode::Picking; ++i) {
            const TGammonMove move = form.Control->Mover.Moves.Items.front();
            Drag(Anchor(move.FromPoint), Anchor(move.ToPoint));
        }
    }

    // From the end of a side's turn, the pause and the next side's roll, replaced by `dice`, up to
    // the first tick of its turn (the human's) or its play chosen (the computer's).
    void NextRoll(const TGammonBones& dice)
    {
        Ticks(15);
        ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
        form.Session.Sequencer.Bones->Assign(dice);
        for (int i = 0; i < 100 && form.Session.Sequencer.Phase == TurnPhase::DiceShown; ++i)
            Ticks(1);
        // The human's turn is ticked once, as ToHumanTurn does.
        if (form.Session.Sequencer.Phase == TurnPhase::HumanTurn)
            Ticks(1);
    }

    void FlyComputersPlay()
    {
        for (int i = 0; i < 1000 && form.Session.Sequencer.Phase == TurnPhase::ComputerMoves; ++i)
            Ticks(1);
        ASSERT_NE(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    }

    // Opens the settings from the strip, clicks the boxes and closes the window again.
    void ClickOptions(std::initializer_list<QCheckBox*> boxes)
    {
        QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.SettingsPanel()));
        for (QCheckBox* box : boxes)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QTest::mouseClick(form.SettingsPanel()->CloseButton, Qt::LeftButton);
        EXPECT_FALSE(form.SettingsPanel()->isVisible());
    }
};

// Installs the locale's translation before the form exists, as the program does.
class Translated {
protected:
    explicit Translated(const char* locale)
        : translation(InstallTranslation(QLocale(QString::fromLatin1(locale))))
    {
    }
    std::unique_ptr<QTranslator> translation;
};

class StatusInLanguage : public testing::WithParamInterface<const StatusTexts*>,
                         public Translated,
                         public Status {
protected:
    StatusInLanguage()
        : Translated(GetParam()->locale)
    {
    }
    const StatusTexts& texts = *GetParam();
};

}

TEST_P(StatusInLanguage, SaysWhoseTurnTheLevelAndThePipsThroughAGame)
{
    Show();
    form.NewGame();
    EXPECT_EQ(Line(), std::string(texts.yourTurn) + " | " + texts.normalLevel + " | 167 : 167");

    ToHumanTurn(InitialPosition, Dice(6, 5));
    EXPECT_EQ(Turn(), texts.yourRoll);
    // Each move counts at once, the timer resting or not.
    Drag(Anchor(24), Anchor(18));
    EXPECT_EQ(Pips(), "161 : 167");
    EXPECT_EQ(Turn(), texts.yourRoll);
    Drag(Anchor(18), Anchor(13));
    EXPECT_EQ(Pips(), "156 : 167");
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_EQ(Turn(), texts.computersTurn);

    Ticks(15);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    form.Session.Sequencer.Bones->Assign(Dice(6, 4));
    Ticks(30);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
    EXPECT_EQ(Turn(), texts.computersRoll);
    // A checker in the air still counts from where it left.
    Ticks(10);
    ASSERT_TRUE(form.Session.Sequencer.CheckerInFlight());
    EXPECT_EQ(Pips(), "156 : 167");
    while (form.Session.Sequencer.Phase == TurnPhase::ComputerMoves)
        Ticks(1);
    // The normal level's 8/2 6/2: ten pips.
    EXPECT_EQ(Pips(), "156 : 157");
    EXPECT_EQ(Turn(), texts.yourTurn);

    // The human bears off the last checker.
    ToHumanTurn("off:14 1:1 / 13:15", Dice(6, 5));
    EXPECT_EQ(Pips(), "1 : 180");
    Drag(Anchor(1), Anchor(0));
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    EXPECT_EQ(Line(), std::string(texts.youWon) + " | " + texts.normalLevel + " | 0 : 180");

    // The computer does.
    ToComputerTurn("13:15 / off:14 24:1", Dice(6, 5));
    while (form.Session.Sequencer.Phase != TurnPhase::GameOver)
        Ticks(1);
    EXPECT_EQ(Turn(), texts.computerWon);
    EXPECT_EQ(Pips(), "195 : 0");
}

// A roll that can't be played is said in the line and on the board while its dice show.
TEST_P(StatusInLanguage, NoMoveOnAClosedBoard)
{
    Show();
    form.NewGame();
    // Every entry point of the human's is held.
    *form.Session.Sequencer.Board
        = BoardFromText("bar:1 13:14 / 19:2 20:2 21:2 22:2 23:2 24:2 12:3");
    Ticks(16);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::DiceShown);
    EXPECT_EQ(Turn(), texts.noMove);
    EXPECT_GT(NoticePixels(Shown()), 200);
    Ticks(29);
    EXPECT_GT(NoticePixels(Shown()), 200);
    // The turn passes on; its dice stay on show until the pause's bare board.
    Ticks(2);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_EQ(Turn(), texts.computersTurn);
    EXPECT_GT(NoticePixels(Shown()), 200);
    Ticks(1);
    EXPECT_EQ(NoticePixels(Shown()), 0);

    // The computer's, likewise, until its turn passes on.
    ToComputerTurn("1:2 2:2 3:2 4:2 5:2 6:2 13:3 / bar:1 12:14", Dice(6, 4));
    EXPECT_EQ(Turn(), texts.computerNoMove);
    EXPECT_GT(NoticePixels(Shown()), 200);
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_GT(NoticePixels(Shown()), 200);
    Ticks(1);
    EXPECT_EQ(NoticePixels(Shown()), 0);
    EXPECT_EQ(Turn(), texts.yourTurn);
}

// With the confirmation on, the turn's last move can be taken back; Enter ends the turn.
TEST_P(StatusInLanguage, ConfirmedTurnTakesBackItsLastMove)
{
    Activate();
    ClickOptions({form.SettingsPanel()->ConfirmBox});
    ASSERT_TRUE(form.Session.Chosen.ConfirmTurnEnd);
    Activate();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(18), Anchor(13));
    ASSERT_EQ(form.Control->InputState, InputMode::Confirming);
    EXPECT_EQ(Turn(), texts.confirm);
    EXPECT_TRUE(form.TakeBackButton->isEnabled());
    Ticks(20);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);

    QTest::keyClick(&form, Qt::Key_Backspace);
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][18], 1);
    EXPECT_EQ(form.Control->InputState, InputMode::Picking);
    Drag(Anchor(18), Anchor(13));
    ASSERT_EQ(form.Control->InputState, InputMode::Confirming);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_FALSE(form.Session.Sequencer.HumanToMove);
    EXPECT_TRUE(form.Session.Sequencer.MovePlayed);
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][13], 6);
    EXPECT_FALSE(form.TakeBackButton->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusInLanguage, testing::Values(&Russian, &English),
    [](const testing::TestParamInfo<const StatusTexts*>& info) {
        return std::string(info.param == &Russian ? "Russian" : "English");
    });

TEST_F(Status, OptionsAreRememberedAndTakeEffect)
{
    Show();
    EXPECT_EQ(form.Session.Chosen, gammon::Options {});
    ClickOptions({form.SettingsPanel()->MovableBox, form.SettingsPanel()->TargetsBox,
        form.SettingsPanel()->NumbersBox, form.SettingsPanel()->ConfirmBox,
        form.SettingsPanel()->StandardBox, form.SettingsPanel()->JudgeBox,
        form.SettingsPanel()->ChancesBox});
    const gammon::Options all {true, true, true, true, gammon::Rules::Standard, true, true};
    EXPECT_EQ(form.Session.Chosen, all);
    EXPECT_TRUE(form.Control->MarkMovable);
    EXPECT_TRUE(form.Control->MarkTargets);
    EXPECT_TRUE(form.Session.Turn.ConfirmTurnEnd);
    EXPECT_TRUE(form.Painter->PointNumbers);
    {
        TMainForm next;
        next.Timer.stop();
        EXPECT_EQ(next.Session.Chosen, all);
        EXPECT_TRUE(next.SettingsPanel()->MovableBox->isChecked());
        EXPECT_TRUE(next.SettingsPanel()->StandardBox->isChecked());
        EXPECT_TRUE(next.SettingsPanel()->JudgeBox->isChecked());
        EXPECT_TRUE(next.SettingsPanel()->ChancesBox->isChecked());
        EXPECT_TRUE(next.Control->MarkTargets);
        EXPECT_TRUE(next.Painter->PointNumbers);
        EXPECT_EQ(next.Session.Sequencer.GameRules, gammon::Rules::Standard);
    }
    // Off again, each is remembered off.
    ClickOptions({form.SettingsPanel()->MovableBox, form.SettingsPanel()->NumbersBox});
    EXPECT_EQ(gammon::Options::Load(),
        (gammon::Options {false, true, false, true, gammon::Rules::Standard, true, true}));
}

// The rules, like the level, are the next game's: the game in progress keeps its own, and so
// does a saved game.
TEST_F(Status, StandardRuleFromTheNextGameKeptWithTheGame)
{
    Show();
    form.NewGame();
    ClickOptions({form.SettingsPanel()->StandardBox});
    EXPECT_EQ(form.Session.Sequencer.GameRules, gammon::Rules::Free);
    EXPECT_EQ(form.Session.CaptureGame().Rules, gammon::Rules::Free);

    // 13/8 leaves the 6 unplayed: refused by the standard rule, taken by the free one.
    const char* const position = "24:1 13:1 1:13 / 2:2 7:2 18:2 22:9";
    ToHumanTurn(position, Dice(6, 5));
    EXPECT_EQ(form.Session.Sequencer.GameRules, gammon::Rules::Standard);
    const TGammonBoard before = *form.Session.Sequencer.Board;
    Drag(Anchor(13), Anchor(8));
    EXPECT_EQ(*form.Session.Sequencer.Board, before);
    Drag(Anchor(24), Anchor(19));
    Drag(Anchor(19), Anchor(13));
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][13], 2);

    gammon::SavedGame kept = form.Session.CaptureGame();
    EXPECT_EQ(kept.Rules, gammon::Rules::Standard);
    EXPECT_TRUE(kept.ToJson().contains("\"rules\": \"standard\""));
    gammon::SavedGame read;
    ASSERT_EQ(read.FromJson(kept.ToJson()), gammon::SavedGame::Fault::None);
    EXPECT_EQ(read, kept);

    // A free game taken on goes on free, whatever the option says.
    kept.Rules = gammon::Rules::Free;
    kept.Board = BoardFromText(position);
    kept.Dice = Dice(6, 5);
    kept.Phase = TurnPhase::DiceShown;
    kept.HumanToMove = true;
    form.Session.RestoreGame(kept);
    EXPECT_EQ(form.Session.Sequencer.GameRules, gammon::Rules::Free);
    Ticks(30);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::HumanTurn);
    Ticks(1);
    Drag(Anchor(13), Anchor(8));
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][8], 1);
}

// Once «вернуть ход» greys out, the keyboard goes to the board, where a stray key does nothing,
// not on to the next control of the strip.
TEST_F(Status, TakeBackGreyedOutLeavesTheKeyboardOnTheBoard)
{
    Activate();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    form.TakeBackButton->setFocus();
    ASSERT_TRUE(form.TakeBackButton->hasFocus());
    QTest::keyClick(form.TakeBackButton, Qt::Key_Space);
    EXPECT_FALSE(form.TakeBackButton->isEnabled());
    EXPECT_EQ(form.Session.Sequencer.Board->Points[0][24], 2);
    EXPECT_EQ(QApplication::focusWidget(), form.Control.get());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(form.SettingsPanel()->LevelBox->currentIndex(), 0);
    EXPECT_FALSE(form.SettingsPanel()->isVisible());
}

// Long enough for a busy machine; the coach answers in a fraction of a second.
constexpr int CoachDeadline = 60000;

// At the window's own width with every option on, the first row's text reads whole in every state
// of a game and the window keeps its size: beside the coach's word and chance the turn was cut to
// «Ход ком», the hint to «Подсказ», and a game's end widened the window to 537 px.
TEST_P(StatusInLanguage, LineReadsWholeAtTheWindowsWidthWithEveryOptionOn)
{
    Activate();
    ClickOptions({form.SettingsPanel()->MovableBox, form.SettingsPanel()->TargetsBox,
        form.SettingsPanel()->NumbersBox, form.SettingsPanel()->ConfirmBox,
        form.SettingsPanel()->StandardBox, form.SettingsPanel()->JudgeBox,
        form.SettingsPanel()->ChancesBox});
    Activate();
    const QSize opened = form.size();
    ASSERT_EQ(opened.width(), TBoardPainter::PictureWidth);
    QSignalSpy judged(&form.Session, &gammon::GameSession::PlayJudged);
    QSignalSpy chances(&form.Session, &gammon::GameSession::ChanceChanged);
    QSignalSpy hints(&form.Session, &gammon::GameSession::HintShown);
    // The human's turn just ended: the coach's word and the chance are waited for.
    const auto coachAnswers = [&] {
        ASSERT_TRUE(!judged.isEmpty() || judged.wait(CoachDeadline));
        ASSERT_TRUE(!chances.isEmpty() || chances.wait(CoachDeadline));
        ASSERT_TRUE(form.StatusBar->VerdictLabel->isVisible());
        ASSERT_TRUE(form.StatusBar->ChanceLabel->isVisible());
    };
    const auto hintText = [this] { return form.Session.HintText().toStdString(); };
    struct State {
        const char* name;
        std::function<void()> reach;
        std::function<std::string()> text;
    };
    const State states[] = {
        {"the computer to play, the word on the human's blot-leaving play beside it",
            [&] {
                ToHumanTurn(InitialPosition, Dice(6, 5));
                Drag(Anchor(8), Anchor(2));
                Drag(Anchor(8), Anchor(3));
                QTest::keyClick(&form, Qt::Key_Return);
                judged.clear();
                chances.clear();
                Ticks(1);
                coachAnswers();
                NextRoll(Dice(6, 4));
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::ComputerMoves);
            },
            [&] { return std::string(texts.computersRoll); }},
        {"the human's roll told, the computer's play under it",
            [&] {
                FlyComputersPlay();
                NextRoll(Dice(6, 5));
                Ticks(1);
                ASSERT_EQ(form.Control->InputState, InputMode::Picking);
                ASSERT_TRUE(
                    form.Access->Announcement.startsWith(QString::fromUtf8(texts.rollTold)));
            },
            [&] { return form.Access->Announcement.toStdString(); }},
        {"the hint",
            [&] {
                QTest::mouseClick(form.HintButton, Qt::LeftButton);
                ASSERT_TRUE(hints.wait(CoachDeadline));
                ASSERT_EQ(form.Session.HintsShown, 1);
                ASSERT_TRUE(form.StatusBar->VerdictLabel->isVisible());
            },
            hintText},
        {"the next best plays too",
            [&] {
                QTest::mouseClick(form.HintButton, Qt::LeftButton);
                ASSERT_GT(form.Session.HintsShown, 1);
            },
            hintText},
        {"a turn waiting to be confirmed",
            [&] {
                PlayFirstMoves();
                ASSERT_EQ(form.Control->InputState, InputMode::Confirming);
            },
            [&] { return std::string(texts.confirm); }},
        {"the game won, the word on its last play beside it",
            [&] {
                ToHumanTurn("off:14 1:1 / 13:15", Dice(6, 5));
                Drag(Anchor(1), Anchor(0));
                QTest::keyClick(&form, Qt::Key_Return);
                judged.clear();
                chances.clear();
                Ticks(1);
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
                ASSERT_TRUE(judged.wait(CoachDeadline));
                ASSERT_TRUE(form.StatusBar->ReviewLink->isVisible());
            },
            [&] { return std::string(texts.youWon); }},
        {"the game lost",
            [&] {
                ToComputerTurn("13:15 / off:14 24:1", Dice(6, 5));
                FlyComputersPlay();
                ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
                ASSERT_TRUE(form.StatusBar->ReviewLink->isVisible());
            },
            [&] { return std::string(texts.computerWon); }},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        state.reach();
        if (HasFatalFailure())
            return;
        ExpectLineWhole(state.text(), opened);
    }
}

// The computer's play was on the line for half a second. It stays under the turn, and in the
// line's text for a reader, through the human's roll and moves until the computer's next play;
// the reader is told it as its last checker lands.
TEST_P(StatusInLanguage, ComputersLastPlayStaysUntilItsNext)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(18), Anchor(13));
    Ticks(1);
    EXPECT_EQ(form.StatusBar->PlayLabel->text(), QString());
    NextRoll(Dice(6, 4));
    FlyComputersPlay();
    const QString told = form.Access->Announcement;
    ASSERT_TRUE(told.startsWith(QString::fromUtf8(texts.computerPlayed))) << told.toStdString();

    struct Moment {
        const char* name;
        std::function<void()> reach;
    };
    const Moment moments[] = {
        {"as its last checker lands", [] {}},
        {"the human's roll", [this] { Ticks(15); }},
        {"the human's turn",
            [this] {
                form.Session.Sequencer.Bones->Assign(Dice(5, 3));
                Ticks(31);
                ASSERT_EQ(form.Control->InputState, InputMode::Picking);
            }},
        {"the human's first move",
            [this] {
                const TGammonMove move = form.Control->Mover.Moves.Items.front();
                Drag(Anchor(move.FromPoint), Anchor(move.ToPoint));
                ASSERT_TRUE(form.Control->CanTakeBack());
            }},
        {"the computer's next roll",
            [this] {
                PlayFirstMoves();
                Ticks(1);
                ASSERT_FALSE(form.Session.Sequencer.HumanToMove);
                NextRoll(Dice(2, 1));
            }},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        moment.reach();
        if (HasFatalFailure())
            return;
        const QLabel* play = form.StatusBar->PlayLabel;
        EXPECT_EQ(play->text(), told);
        EXPECT_TRUE(play->isVisible());
        EXPECT_LE(QFontMetrics(play->font()).horizontalAdvance(play->text()),
            play->contentsRect().width());
        EXPECT_TRUE(form.StatusBar->accessibleName().contains(told))
            << form.StatusBar->accessibleName().toStdString();
    }

    // The next play takes its place; a new game has none.
    FlyComputersPlay();
    EXPECT_NE(form.StatusBar->PlayLabel->text(), told);
    EXPECT_EQ(form.StatusBar->PlayLabel->text(), form.Access->Announcement);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QMessageBox* question = ShownMessage(&form);
    ASSERT_NE(question, nullptr);
    QTest::mouseClick(question->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    EXPECT_EQ(form.StatusBar->PlayLabel->text(), QString());
}

// The coach's word and the chance changed only a label, which no reader hears. They are told as
// well: the word after the play's own news («Сыграно: …»), the chance with the computer's play,
// never in their place; the line's turn is left to the game.
TEST_F(Status, CoachsWordAndChanceAreToldToTheReader)
{
    Activate();
    ClickOptions({form.SettingsPanel()->JudgeBox, form.SettingsPanel()->ChancesBox});
    Activate();
    QSignalSpy judged(&form.Session, &gammon::GameSession::PlayJudged);
    QSignalSpy chances(&form.Session, &gammon::GameSession::ChanceChanged);
    ToHumanTurn(InitialPosition, Dice(6, 5));
    form.Control->setFocus(Qt::TabFocusReason);
    QSignalSpy told(form.Access, &gammon::BoardAccess::Announce);
    for (const QChar c : QStringLiteral("24/18/13"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
            static_cast<Qt::Key>(c.unicode()), QString(c), Qt::NoModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    judged.clear();
    chances.clear();
    Ticks(1);
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
    ASSERT_TRUE(judged.wait(CoachDeadline));
    ASSERT_TRUE(!chances.isEmpty() || chances.wait(CoachDeadline));
    ASSERT_TRUE(form.Session.LastJudgement);

    const QString verdict = gammon::VerdictText(*form.Session.LastJudgement);
    const QString chance = gammon::ChanceText(form.Session.HumanChance);
    std::vector<QString> texts;
    for (const QList<QVariant>& args : told)
        texts.push_back(args.at(0).toString());
    const auto at = [&texts](const QString& part) {
        return std::find_if(texts.begin(), texts.end(), [&part](const QString& text) {
            return text.contains(part);
        }) - texts.begin();
    };
    const auto played = at(QStringLiteral("Сыграно: 24/18 18/13"));
    ASSERT_LT(played, std::ssize(texts));
    EXPECT_LT(played, at(verdict));
    EXPECT_LT(at(verdict), std::ssize(texts));
    EXPECT_LT(played, at(chance));
    EXPECT_LT(at(chance), std::ssize(texts));
    EXPECT_FALSE(form.StatusBar->TurnLabel->text().contains(verdict));
    EXPECT_FALSE(form.StatusBar->TurnLabel->text().contains(chance));

    // The chance after the computer's play comes with it, the play first.
    NextRoll(Dice(6, 4));
    chances.clear();
    FlyComputersPlay();
    const QString play = form.Session.Status.LastPlay();
    ASSERT_FALSE(play.isEmpty());
    ASSERT_TRUE(!chances.isEmpty() || chances.wait(CoachDeadline));
    const QString heard = form.Access->Announcement;
    EXPECT_TRUE(heard.startsWith(play)) << heard.toStdString();
    EXPECT_TRUE(heard.endsWith(gammon::ChanceText(form.Session.HumanChance)))
        << heard.toStdString();
}

// The chance is written in the desktop's numbers, as the review and the statistics write theirs:
// Russian read «52.3%» with an English point.
TEST(StatusLineText, ChanceInTheDesktopsNumbers)
{
    struct Case {
        const char* locale;
        double chance;
        const char* text;
    };
    const Case cases[] = {
        {"ru_RU", 0.5234, "Шансы: 52,3%"},
        {"en_US", 0.5234, "Шансы: 52.3%"},
        {"ru_RU", 0.99996, "Шансы: 100,0%"},
        {"ru_RU", 0.0, "Шансы: 0,0%"},
        {"ru_RU", -1.0, "Шансы: —"},
    };
    const QLocale desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(gammon::ChanceText(c.chance).toStdString(), c.text);
    }
    QLocale::setDefault(desktop);
}

TEST(GameStatusText, DiceAsTheLineWritesThem)
{
    struct Case {
        TGammonBones dice;
        const char* text;
    };
    const Case cases[] = {
        {Dice(6, 5), "6-5"},
        {Dice(5, 6), "5-6"},
        {Dice(4, 4, 4, 4), "4-4"},
        {Dice(0, 4, 4, 0), "4-4"},
        {Dice(0, 3), "3"},
        {Dice(0, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gammon::GameStatus::DiceText(c.dice).toStdString(), c.text);
}

// The about window's picture spells the program's name in the window's language, and the window
// opens over the game, not wherever the screen's middle is.
TEST_P(StatusInLanguage, AboutWindowOverTheGameWithItsPictureInTheLanguage)
{
    Show();
    // Well away from the screen's middle, half off its left edge.
    form.move(-300, 40);
    QCoreApplication::processEvents();
    ASSERT_FALSE(
        form.frameGeometry().contains(QGuiApplication::primaryScreen()->geometry().center()));
    QRect shownAt;
    QImage picture;
    AboutCloser closer([&] {
        const auto* about = dynamic_cast<TfrAbout*>(QApplication::activeModalWidget());
        if (!about || !about->isVisible())
            return false;
        shownAt = about->frameGeometry();
        picture = about->Image2->pixmap().toImage();
        return true;
    });
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    ASSERT_EQ(closer.Closed, 1);
    EXPECT_TRUE(form.frameGeometry().contains(shownAt.center()))
        << shownAt.center().x() << ", " << shownAt.center().y();

    const bool russian = std::string(texts.locale) == "ru_RU";
    TBitmap expected;
    expected.LoadFromResourceName(russian ? QStringLiteral("promo") : QStringLiteral("promo_en"));
    TBitmap other;
    other.LoadFromResourceName(russian ? QStringLiteral("promo_en") : QStringLiteral("promo"));
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, expected.Pixels.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(shown, other.Pixels.convertToFormat(QImage::Format_RGB32));
}

// At the smallest window the line still reads whole, its longest text included.
TEST_P(StatusInLanguage, LineReadsWholeAtTheSmallestWindow)
{
    Activate();
    ClickOptions({form.SettingsPanel()->ConfirmBox});
    form.NewGame();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    Drag(Anchor(24), Anchor(18));
    Drag(Anchor(18), Anchor(13));
    ASSERT_EQ(Turn(), texts.confirm);
    // The widest pip counts and level the line ever shows.
    form.StatusBar->LevelLabel->setText(
        QCoreApplication::translate("gammon::GameStatus", "Уровень: %1")
            .arg(QCoreApplication::translate("Level", "сильный")));
    form.StatusBar->PipsLabel->setText(QStringLiteral("375 : 375"));
    form.resize(0, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(form.width(), form.minimumSizeHint().width());
    EXPECT_LE(form.width(), TBoardPainter::PictureWidth);
    for (const QLabel* label :
        {form.StatusBar->TurnLabel, form.StatusBar->LevelLabel, form.StatusBar->PipsLabel}) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
            label->contentsRect().width());
        EXPECT_TRUE(form.StatusBar->rect().contains(label->geometry()));
    }
}
