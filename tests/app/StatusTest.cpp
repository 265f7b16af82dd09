// The status line, the settings window and what its options change, through the main window
// with real events: whose turn it is, the level and the pip counts through a game in both
// languages, «Нет хода» on a closed board, the turn that waits to be confirmed, the options
// remembered, the rules kept with the game.
#include "session/GameStatus.h"
#include "app/Language.h"
#include "store/SavedGame.h"
#include "windows/SettingsWindow.h"
#include "windows/StatusLine.h"
#include "platform/Bitmap.h"
#include "tests/app/FormTest.h"

#include <memory>
#include <string>

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSettings>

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
};

const StatusTexts Russian = {"ru_RU", "Ваш ход", "Ваш ход: 6-5", "Ход компьютера",
    "Ход компьютера: 6-4", "Нет хода", "Ход компьютера: нет хода",
    "Ход сделан: щёлкните по кубикам", "Вы выиграли", "Компьютер выиграл", "Уровень: обычный"};
const StatusTexts English = {"en_US", "Your turn", "Your turn: 6-5", "Computer's turn",
    "Computer's turn: 6-4", "No move", "Computer's turn: no move", "Move made: click the dice",
    "You won", "The computer won", "Level: normal"};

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
    *form.Session.Sequencer.Board = BoardFromText("bar:1 13:14 / 19:2 20:2 21:2 22:2 23:2 24:2 12:3");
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
    ClickOptions({form.SettingsPanel()->MovableBox, form.SettingsPanel()->TargetsBox, form.SettingsPanel()->NumbersBox,
        form.SettingsPanel()->ConfirmBox, form.SettingsPanel()->StandardBox, form.SettingsPanel()->JudgeBox,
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
