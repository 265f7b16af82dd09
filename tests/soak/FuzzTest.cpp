// Seeded random input to the main window: any button anywhere, double clicks, resizes, new
// games and the about window at any moment, interleaved with ticks.
#include "windows/SettingsWindow.h"
#include "tests/app/UrlCatcher.h"
#include "tests/soak/SoakFixture.h"

#include <iterator>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

using namespace soak;

namespace {

constexpr int SequencesPerShard = 12;
constexpr int ActionsPerSequence = 600;
// The about window closes by then at the latest, even when what it waits for never comes.
constexpr int ModalTickLimit = 300;
// Steps, ticks or gestures, that a game started near its end takes at most to finish.
constexpr int PlayOutLimit = 20000;

class Fuzz : public SoakFixture {
protected:
    Fuzz()
    {
        // Inside the about window's modal loop only a timer can act. This one stands in for the
        // game's timer there: one checked tick per firing, until the window is closed.
        ModalTicker.setInterval(0);
        QObject::connect(&ModalTicker, &QTimer::timeout, [this] { ModalStep(); });
    }

    // Buttons held on the board as the fuzzer's direct events see them, and as the window
    // system sees them for events sent through the window.
    Qt::MouseButtons Held;
    Qt::MouseButtons WindowHeld;

    QTimer ModalTicker;
    // Clicks on the strip open the site here, never in a real browser.
    testing_app::UrlCatcher Browser;
    QPointer<TfrAbout> OpenAbout;
    int ModalTicks = 0;
    int CloseAfter = 0;
    bool WaitForFlight = false;

    // Where the run got to beyond the phases: new games by the phase they came in, and so on.
    std::set<TurnPhase> NewGamePhases;
    // The new-game button pressed while a checker is lifted, whatever the answer to the
    // question; and the new games that followed.
    int NewGamePressesMidDrag = 0;
    int NewGamesMidDrag = 0;
    int AboutOpened = 0;
    int AboutOpenedInFlight = 0;
    int AboutClosedInFlight = 0;
    int AboutOpenedMidDrag = 0;
    int Questions = 0;
    int QuestionsAnsweredYes = 0;
    int TakenBack = 0;
    int LevelsChosen = 0;
    int OptionsTurned = 0;
    int ConfirmedByKey = 0;

    static TfrAbout* VisibleAbout()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* about = dynamic_cast<TfrAbout*>(widget); about && about->isVisible())
                return about;
        return nullptr;
    }

    void ModalStep()
    {
        TfrAbout* about = VisibleAbout();
        if (!about)
            return;
        if (about != OpenAbout) {
            // A fresh window: choose how long the game goes on behind it.
            OpenAbout = about;
            ModalTicks = 0;
            CloseAfter = random() % 4 == 0 ? 0 : Uniform(1, 200);
            WaitForFlight = random() % 2 == 0;
            ++AboutOpened;
        }
        const bool inFlight = form.Session.Sequencer.CheckerInFlight();
        if (Broken || ModalTicks >= ModalTickLimit
            || (ModalTicks >= CloseAfter && (!WaitForFlight || inFlight))) {
            AboutClosedInFlight += inFlight;
            about->close();
            return;
        }
        ++ModalTicks;
        Tick();
    }

    // A new game starts, or the sequence starts, on the initial position or, right after it,
    // on one near the end of the game or scattered anywhere.
    void PlacePosition()
    {
        const uint32_t kind = random() % 3;
        if (kind == 1)
            *form.Session.Sequencer.Board = NearEnd(random);
        else if (kind == 2)
            *form.Session.Sequencer.Board = Scattered(random);
        Check("new position");
    }

    // Anywhere in the window. The level box is in the settings window, where the level is
    // chosen by keys: the off-screen platform can't grab the keyboard for its list, which then
    // keeps the keyboard after closing.
    QPoint InWindow() { return {Uniform(0, form.width() - 1), Uniform(0, form.height() - 1)}; }

    // The settings window from the strip, over the game going on: the other level for the next
    // game by the arrow keys, half the time an option turned over by a click, then closed by its
    // button or Escape.
    void SettingsWindow()
    {
        QTest::mouseClick(form.SettingsButton, Qt::LeftButton);
        EXPECT_TRUE(form.SettingsPanel()->isVisible());
        form.SettingsPanel()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.SettingsPanel()));
        form.SettingsPanel()->LevelBox->setFocus();
        const int other = 1 - form.SettingsPanel()->LevelBox->currentIndex();
        QTest::keyClick(form.SettingsPanel()->LevelBox, other == 1 ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(form.SettingsPanel()->LevelBox->currentIndex(), other);
        ++LevelsChosen;
        if (random() % 2 == 0) {
            QCheckBox* const boxes[] = {form.SettingsPanel()->MovableBox, form.SettingsPanel()->TargetsBox,
                form.SettingsPanel()->NumbersBox, form.SettingsPanel()->ConfirmBox, form.SettingsPanel()->StandardBox};
            QCheckBox* box = boxes[random() % std::size(boxes)];
            const bool was = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            EXPECT_NE(box->isChecked(), was);
            EXPECT_EQ(form.Session.Chosen, form.SettingsPanel()->Chosen());
            ++OptionsTurned;
        }
        CloseSettings();
        Broken |= HasFailure();
        Check("settings");
    }

    // A click in the window may have opened the settings: closed again, as the player would.
    void CloseSettings()
    {
        if (!form.SettingsPanel()->isVisible())
            return;
        if (random() % 2 == 0)
            QTest::mouseClick(form.SettingsPanel()->CloseButton, Qt::LeftButton);
        else
            QTest::keyClick(form.SettingsPanel(), Qt::Key_Escape);
        EXPECT_FALSE(form.SettingsPanel()->isVisible());
        // The off-screen platform leaves no window active once a dialog closes.
        form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    Qt::MouseButton AnyButton()
    {
        // Now and then a side button, which the board must treat like the others.
        return random() % 10 == 0 ? Qt::BackButton : MainButtons[random() % 3];
    }

    // Through the window system: lands on whatever is under the position, the buttons and the
    // strip included, and keeps going to the board while a button pressed there is held.
    void WindowMouse()
    {
        QWindow* window = form.windowHandle();
        const QPoint at = InWindow();
        const Qt::MouseButton button = AnyButton();
        switch (random() % 5) {
        case 0:
            QTest::mouseMove(window, at);
            break;
        case 1:
            WindowHeld |= button;
            QTest::mousePress(window, button, {}, at);
            break;
        case 2:
            WindowHeld &= ~button;
            QTest::mouseRelease(window, button, {}, at);
            break;
        case 3:
            QTest::mouseClick(window, button, {}, at);
            break;
        default:
            QTest::mouseDClick(window, button, {}, at);
            break;
        }
        ++EventCount;
        CloseSettings();
        Check("window mouse");
        // The click may have landed on «новая партия».
        if (AnswerQuestion() == Answer::Yes)
            PlacePosition();
    }

    void DirectMouse()
    {
        const uint32_t kind = random() % 10;
        const Qt::MouseButton button = AnyButton();
        if (kind < 5) {
            // Off the board the mouse is over no place, and a press there lifts nothing; a
            // third of the moves rest near a place, so that presses go on lifting checkers.
            const QPoint at
                = random() % 3 == 0 ? Near(static_cast<int32_t>(random() % 26)) : Anywhere();
            Mouse(QEvent::MouseMove, at, Qt::NoButton, Held);
        } else if (kind < 7) {
            Held |= button;
            Mouse(QEvent::MouseButtonPress, Anywhere(), button, Held);
        } else if (kind < 9) {
            // Mostly a held button; the odd release of one that never went down.
            Qt::MouseButton released = button;
            for (Qt::MouseButton candidate : MainButtons)
                if (Held & candidate && random() % 4 != 0)
                    released = candidate;
            Held &= ~released;
            Mouse(QEvent::MouseButtonRelease, Anywhere(), released, Held);
        } else {
            Mouse(QEvent::MouseButtonDblClick, Anywhere(), button, Held | button);
        }
    }

    void Resize()
    {
        const QSize sizes[] = {{0, 0}, {1, 1}, {4000, 3000}, {500, 441},
            {Uniform(0, 4000), Uniform(0, 3000)}, {Uniform(0, 800), Uniform(0, 700)}};
        const QSize size = sizes[random() % std::size(sizes)];
        form.resize(size);
        QCoreApplication::processEvents();
        Check("resize");
        if (size.width() * size.height() <= 800 * 700)
            return;
        // A huge window takes long to repaint, and every tick asks for a repaint: play on it a
        // little, then go back to an everyday size.
        for (int i = 0; i < 20; ++i)
            DirectMouse();
        form.resize(Uniform(0, 800), Uniform(0, 700));
        QCoreApplication::processEvents();
        Check("resize");
    }

    // The key goes to the button with the keyboard focus; the window has to be active again
    // once an about window has been closed. While the turn waits for its end to be confirmed,
    // Space confirms it wherever the keyboard is, and the button is not pressed: true then.
    bool PressSpaceOn(QPushButton* button)
    {
        ActivateForm();
        button->setFocus();
        EXPECT_EQ(QApplication::focusWidget(), button);
        const bool confirming = form.Control->InputState == InputMode::Confirming;
        QTest::keyClick(button, Qt::Key_Space);
        if (!confirming)
            return false;
        EXPECT_EQ(form.Control->InputState, InputMode::TurnOver);
        EXPECT_EQ(testing_app::ShownMessage(&form), nullptr);
        EXPECT_EQ(VisibleAbout(), nullptr);
        ++ConfirmedByKey;
        Broken |= HasFailure();
        Check("space confirms");
        return true;
    }

    void ActivateForm()
    {
        if (!form.isActiveWindow()) {
            form.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
        }
    }

    // A key to whatever has the keyboard in the window.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        ActivateForm();
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &form, key, modifiers);
    }

    // Half the time in the human's turn the click comes with a checker in hand: a new game or
    // the about window mid-drag is rare enough otherwise that a shard could miss it.
    void MaybeLiftChecker()
    {
        const std::vector<TGammonMove>& moves = form.Control->Mover.Moves.Items;
        if (form.Session.Sequencer.Phase != TurnPhase::HumanTurn || form.Control->InputState != InputMode::Picking
            || moves.empty() || random() % 2 != 0)
            return;
        const Qt::MouseButton button = MainButtons[random() % 3];
        const QPoint from = Near(moves[random() % moves.size()].FromPoint);
        Mouse(QEvent::MouseMove, from, Qt::NoButton, Held);
        Held |= button;
        Mouse(QEvent::MouseButtonPress, from, button, Held);
    }

    void NewGameButton()
    {
        MaybeLiftChecker();
        if (Broken)
            return;
        const TurnPhase phase = form.Session.Sequencer.Phase;
        const int32_t tick = form.Session.Sequencer.Tick;
        const TGammonBoard board = *form.Session.Sequencer.Board;
        const bool midDrag = form.Control->InputState == InputMode::Dragging;
        NewGamePressesMidDrag += midDrag;
        if (random() % 2 == 0) {
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        } else {
            if (PressSpaceOn(form.Button1))
                return;
        }
        Check("new game");
        if (Broken)
            return;
        // Once a move stands, the question comes first; anything but «Да» keeps the game as it
        // was, the lifted checker put back.
        const Answer answer = AnswerQuestion();
        EXPECT_TRUE(answer == Answer::None || phase != TurnPhase::GameOver);
        if (answer == Answer::No) {
            TGammonBoard kept = board;
            if (midDrag)
                ++kept.Points[0][form.Control->PickedPoint];
            EXPECT_EQ(form.Session.Sequencer.Phase, phase);
            EXPECT_EQ(form.Session.Sequencer.Tick, tick);
            EXPECT_EQ(*form.Session.Sequencer.Board, kept);
            Broken = HasFailure();
            return;
        }
        // A new game starts from the initial position.
        EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::RollPause);
        EXPECT_EQ(form.Session.Sequencer.Tick, 0);
        EXPECT_EQ(*form.Session.Sequencer.Board, BoardFromText(InitialPosition));
        Broken = HasFailure();
        NewGamePhases.insert(phase);
        NewGamesMidDrag += midDrag;
        PlacePosition();
    }

    enum class Answer { None, No, Yes };

    // Answers the new-game question, when one is up, with Escape, «Нет» or «Да».
    Answer AnswerQuestion()
    {
        QMessageBox* question = testing_app::ShownMessage(&form);
        if (!question)
            return Answer::None;
        ++Questions;
        Answer answer = Answer::No;
        const uint32_t choice = random() % 4;
        if (choice == 0) {
            QTest::keyClick(question, Qt::Key_Escape);
        } else {
            // A hand that holds a button down on the board lets go before it clicks.
            ReleaseAll();
            answer = choice == 1 ? Answer::Yes : Answer::No;
            const QString caption
                = answer == Answer::Yes ? QStringLiteral("Да") : QStringLiteral("Нет");
            for (QAbstractButton* button : question->buttons())
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        QuestionsAnsweredYes += answer == Answer::Yes;
        EXPECT_EQ(testing_app::ShownMessage(&form), nullptr);
        Broken |= HasFailure();
        Check("new game question");
        return answer;
    }

    // Ctrl+Z, Backspace or the button, at any moment: only the human's moves of the turn in
    // progress come back.
    void TakeBackAction()
    {
        const bool could = form.Control->CanTakeBack();
        const int32_t diceLeft = form.Session.Sequencer.Bones->CountLeft();
        switch (random() % 3) {
        case 0:
            PressKey(Qt::Key_Z, Qt::ControlModifier);
            break;
        case 1:
            PressKey(Qt::Key_Backspace, Qt::NoModifier);
            break;
        default:
            QTest::mouseClick(form.TakeBackButton, Qt::LeftButton);
            break;
        }
        EXPECT_EQ(form.Session.Sequencer.Bones->CountLeft(), diceLeft + (could ? 1 : 0));
        TakenBack += could;
        Broken |= HasFailure();
        Check("take back");
    }

    void AboutButton()
    {
        MaybeLiftChecker();
        if (Broken)
            return;
        AboutOpenedMidDrag += form.Control->InputState == InputMode::Dragging;
        AboutOpenedInFlight += form.Session.Sequencer.CheckerInFlight();
        const int opened = AboutOpened;
        if (random() % 2 == 0) {
            QTest::mouseClick(form.Button2, Qt::LeftButton);
        } else if (PressSpaceOn(form.Button2)) {
            return;
        }
        EXPECT_EQ(AboutOpened, opened + 1);
        EXPECT_EQ(VisibleAbout(), nullptr);
        Broken |= HasFailure();
        Check("about window");
    }

    void RandomAction()
    {
        const uint32_t roll = random() % 100;
        if (roll < 30) {
            for (int i = Uniform(1, 30); i > 0; --i)
                Tick();
        } else if (roll < 60) {
            DirectMouse();
        } else if (roll < 78) {
            // Mostly legal drags, so that games go on.
            if (form.Session.Sequencer.Phase == TurnPhase::HumanTurn)
                HumanGesture();
            else
                Tick();
        } else if (roll < 90) {
            WindowMouse();
        } else if (roll < 91) {
            Resize();
        } else if (roll < 92) {
            SettingsWindow();
        } else if (roll < 94) {
            QCoreApplication::processEvents();
            Check("repaint");
        } else if (roll < 95) {
            TakeBackAction();
        } else if (roll < 98) {
            NewGameButton();
        } else {
            AboutButton();
        }
    }

    // Lets go of every button, so that the next sequence starts with the mouse at rest.
    void ReleaseAll()
    {
        for (Qt::MouseButton button :
            {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton}) {
            if (WindowHeld & button)
                QTest::mouseRelease(form.windowHandle(), button, {}, InWindow());
            if (Held & button)
                Mouse(QEvent::MouseButtonRelease, Anywhere(), button, Held & ~button);
            Held &= ~button;
        }
        WindowHeld = {};
        Check("release all");
    }
};

}

// The rules of play hold after every event; a failure names the seed, the event and the tick,
// and replays the same way. The reach at the end shows the input went everywhere it should.
TEST_P(Fuzz, AnyInputKeepsThePositionWhole)
{
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ModalTicker.start();
    for (int sequence = 0; sequence < SequencesPerShard && !Broken; ++sequence) {
        SCOPED_TRACE(::testing::Message() << "sequence " << sequence);
        form.NewGame();
        PlacePosition();
        for (int action = 0; action < ActionsPerSequence && !Broken; ++action)
            RandomAction();
        ReleaseAll();
    }
    // Random input ends few games, so one more is played out from near its end on purpose,
    // and a new game is started from its last position.
    form.NewGame();
    *form.Session.Sequencer.Board = NearEnd(random);
    for (int step = 0; step < PlayOutLimit && form.Session.Sequencer.Phase != TurnPhase::GameOver && !Broken;
         ++step) {
        if (form.Session.Sequencer.Phase == TurnPhase::HumanTurn)
            HumanGesture();
        else
            Tick();
    }
    ASSERT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    NewGameButton();
    ReleaseAll();
    ModalTicker.stop();
    ASSERT_FALSE(Broken);

    const std::set<TurnPhase> everyPhase {TurnPhase::RollPause, TurnPhase::DiceShown,
        TurnPhase::HumanTurn, TurnPhase::ComputerMoves, TurnPhase::GameOver};
    EXPECT_EQ(Reached.Phases, everyPhase);
    EXPECT_EQ(Reached.InputStates,
        (std::set<InputMode> {InputMode::Idle, InputMode::Picking, InputMode::Dragging,
            InputMode::Confirming, InputMode::TurnOver}));
    EXPECT_EQ(NewGamePhases, everyPhase);
    // Pressed mid-drag, whatever the answer; and a new game that did start mid-drag.
    EXPECT_GT(NewGamePressesMidDrag, 0);
    EXPECT_GT(NewGamesMidDrag, 0);
    EXPECT_GT(AboutOpenedMidDrag, 0);
    EXPECT_GT(AboutOpenedInFlight, 0);
    EXPECT_GT(AboutClosedInFlight, 0);
    EXPECT_GT(Reached.GamesOver, 0);
    EXPECT_GT(Questions, QuestionsAnsweredYes);
    EXPECT_GT(QuestionsAnsweredYes, 0);
    EXPECT_GT(TakenBack, 0);
    EXPECT_GT(LevelsChosen, 0);
    EXPECT_GT(OptionsTurned, 0);
    RecordProperty("ticks", static_cast<int>(TickCount));
    RecordProperty("mouse_events", static_cast<int>(EventCount));
    RecordProperty("games_over", Reached.GamesOver);
    RecordProperty("about_opened", AboutOpened);
    RecordProperty("site_opened", static_cast<int>(Browser.Opened.size()));
    RecordProperty("about_closed_in_flight", AboutClosedInFlight);
    RecordProperty("about_opened_mid_drag", AboutOpenedMidDrag);
    RecordProperty("new_game_presses_mid_drag", NewGamePressesMidDrag);
    RecordProperty("new_games_mid_drag", NewGamesMidDrag);
    RecordProperty("new_game_questions", Questions);
    RecordProperty("taken_back", TakenBack);
    RecordProperty("levels_chosen", LevelsChosen);
    RecordProperty("options_turned", OptionsTurned);
    RecordProperty("confirmed_by_key", ConfirmedByKey);
}

INSTANTIATE_TEST_SUITE_P(Shards, Fuzz, ::testing::Values(11u, 22u, 33u, 44u, 55u, 66u));
