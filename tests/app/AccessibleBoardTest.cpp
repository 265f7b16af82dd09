// The board as a screen reader sees it through Qt's accessibility interfaces: a child per place
// named with its checkers, the dice, the game's news, and the events sent as they change.
#include "app/Language.h"
#include "session/Narration.h"
#include "tests/app/FormTest.h"
#include "view/BoardAccess.h"
#include "view/BoardAccessible.h"
#include "windows/Strip.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>

using namespace testing_app;

namespace {

using gammon::BoardAccessible;

// What the update handler caught: the event's type and the child it names, -1 for the object.
struct Caught {
    QAccessible::Event Type;
    int Child;

    bool operator==(const Caught&) const = default;
};

void PrintTo(const Caught& caught, std::ostream* out)
{
    *out << "event 0x" << std::hex << int(caught.Type) << std::dec << " on child " << caught.Child;
}

std::vector<Caught>* Events = nullptr;
const QObject* Watched = nullptr;

void CatchEvent(QAccessibleEvent* event)
{
    if (Events && event->object() == Watched)
        Events->push_back({event->type(), event->child()});
}

class AccessibleBoard : public FormTest {
protected:
    std::vector<Caught> Seen;

    AccessibleBoard()
    {
        Events = &Seen;
        Watched = form.Control.get();
        QAccessible::installUpdateHandler(CatchEvent);
        QAccessible::setActive(true);
    }

    ~AccessibleBoard() override
    {
        QAccessible::installUpdateHandler(nullptr);
        Events = nullptr;
    }

    QAccessibleInterface* Board()
    {
        return QAccessible::queryAccessibleInterface(form.Control.get());
    }

    // Qt sends accessibility events only where the platform has an accessibility bridge, as
    // xcb has and the off-screen platform hasn't; the a11y run under Xvfb requires them.
    bool EventsReachUs()
    {
        // The bridge comes up once the accessibility bus has answered.
        if (QTest::qWaitFor([] { return QAccessible::isActive(); },
                qEnvironmentVariableIsSet("GAMMON_A11Y_REQUIRED") ? 10000 : 0))
            return true;
        if (qEnvironmentVariableIsSet("GAMMON_A11Y_REQUIRED"))
            ADD_FAILURE() << "no accessibility bridge on "
                          << QGuiApplication::platformName().toStdString();
        return false;
    }

    QString Name(int child) { return Board()->child(child)->text(QAccessible::Name); }

    // The places' names by the player's numbering: points 1..24, then the light and dark bars
    // and trays.
    std::vector<std::string> PlaceNames()
    {
        std::vector<std::string> names;
        for (int child = 0; child < gammon::PlaceCount; ++child)
            names.push_back(Name(child).toStdString());
        return names;
    }

    // The children a NameChanged event was sent for, in order, once each.
    std::vector<int> Renamed() const
    {
        std::vector<int> children;
        for (const Caught& caught : Seen)
            if (caught.Type == QAccessible::NameChanged
                && std::find(children.begin(), children.end(), caught.Child) == children.end())
                children.push_back(caught.Child);
        std::sort(children.begin(), children.end());
        return children;
    }
};

std::vector<std::string> StartNames()
{
    std::vector<std::string> names;
    for (int point = 1; point <= 24; ++point)
        names.push_back(std::to_string(point) + ": пусто");
    names[24 - 1] = "24: 2 белые";
    names[13 - 1] = "13: 5 белых";
    names[8 - 1] = "8: 3 белые";
    names[6 - 1] = "6: 5 белых";
    names[1 - 1] = "1: 2 чёрные";
    names[12 - 1] = "12: 5 чёрных";
    names[17 - 1] = "17: 3 чёрные";
    names[19 - 1] = "19: 5 чёрных";
    for (const char* place : {"ваш бар: пусто", "бар компьютера: пусто", "ваши вынесенные: 0",
             "вынесенные компьютера: 0"})
        names.push_back(place);
    return names;
}

}

TEST_F(AccessibleBoard, NamesEveryPlaceTheDiceAndTheNews)
{
    Show();
    ToHumanTurn(InitialPosition, Dice(6, 5));
    QAccessibleInterface* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::List);
    EXPECT_EQ(board->text(QAccessible::Name), QStringLiteral("Доска"));
    ASSERT_GE(board->childCount(), BoardAccessible::PartCount);
    EXPECT_EQ(PlaceNames(), StartNames());
    EXPECT_EQ(Name(BoardAccessible::DiceChild), QStringLiteral("Кости: 6-5"));
    for (int child = 0; child < BoardAccessible::PartCount; ++child) {
        EXPECT_EQ(board->child(child)->parent(), board);
        EXPECT_EQ(board->indexOfChild(board->child(child)), child);
    }
    EXPECT_EQ(board->child(gammon::PlaceChild({TGammonBoard::Bar, false}))
                  ->text(QAccessible::Description),
        QStringLiteral("бар чёрных"));
}

// One, two to four, five and more, and eleven to fourteen, as Russian counts checkers.
TEST_F(AccessibleBoard, CountsCheckersInRussianPluralForms)
{
    const struct {
        int32_t light, dark;
        const char* expected;
    } cases[] = {
        {1, 0, "7: 1 белая"},
        {2, 0, "7: 2 белые"},
        {4, 0, "7: 4 белые"},
        {5, 0, "7: 5 белых"},
        {11, 0, "7: 11 белых"},
        {12, 0, "7: 12 белых"},
        {0, 1, "7: 1 чёрная"},
        {0, 3, "7: 3 чёрные"},
        {0, 15, "7: 15 чёрных"},
        {0, 0, "7: пусто"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gammon::PlaceName({7, true}, c.light, c.dark).toStdString(), c.expected);
}

// A hit renames exactly the places it changed, the dark bar included, and the dice that are
// left; the cursor's moves go to assistive technology as focus on the place.
TEST_F(AccessibleBoard, AHitRenamesTheChangedPlacesAndTheDice)
{
    if (!EventsReachUs())
        GTEST_SKIP() << "run by the a11y test under Xvfb";
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ToHumanTurn("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4", Dice(6, 5));
    form.Control->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    form.Access->Cursor = {24, true};
    Seen.clear();
    QTest::keyClick(form.Control.get(), Qt::Key_Return);
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(form.Control.get(), Qt::Key_Left);
    ASSERT_EQ(form.Access->Cursor, (gammon::BoardPlace {18, true}));
    EXPECT_TRUE(Board()->child(18 - 1)->state().focused);
    EXPECT_EQ(Board()->focusChild(), Board()->child(18 - 1));
    EXPECT_EQ(Seen.back(), (Caught {QAccessible::Focus, 18 - 1}));
    // Lifted, the checker still counts where it came from.
    EXPECT_EQ(Name(24 - 1), QStringLiteral("24: 2 белые"));
    EXPECT_TRUE(Board()->child(24 - 1)->state().selected);
    Seen.clear();
    QTest::keyClick(form.Control.get(), Qt::Key_Return);

    std::vector<std::string> expected = StartNames();
    expected[24 - 1] = "24: 1 белая";
    expected[18 - 1] = "18: 1 белая";
    expected[19 - 1] = "19: 4 чёрные";
    expected[gammon::PlaceChild({TGammonBoard::Bar, false})] = "бар компьютера: 1 шашка";
    EXPECT_EQ(PlaceNames(), expected);
    EXPECT_EQ(Name(BoardAccessible::DiceChild), QStringLiteral("Кости: 5"));
    EXPECT_EQ(Renamed(),
        (std::vector<int> {18 - 1, 24 - 1, gammon::PlaceChild({TGammonBoard::Bar, false}),
            BoardAccessible::DiceChild, BoardAccessible::StatusChild}));
    // The news of the drop, hit marked, once the places it changed have been renamed.
    EXPECT_EQ(Name(BoardAccessible::StatusChild), QStringLiteral("Сыграно: 24/18*"));
    const auto news = std::find(
        Seen.begin(), Seen.end(), Caught {QAccessible::NameChanged, BoardAccessible::StatusChild});
    EXPECT_TRUE(std::none_of(news, Seen.end(), [](const Caught& caught) {
        return caught.Type == QAccessible::NameChanged && caught.Child < gammon::PlaceCount;
    }));
}

// The computer's play is told in words once it has been flown, the player's roll when it comes,
// and the status object says so by a name change, as a notification shows itself.
TEST_F(AccessibleBoard, TellsTheComputersPlayTheRollAndTheEnd)
{
    if (!EventsReachUs())
        GTEST_SKIP() << "run by the a11y test under Xvfb";
    QStringList told;
    QObject::connect(form.Access, &gammon::BoardAccess::Announce,
        [&told](const QString& text) { told.append(text); });
    ToComputerTurn(InitialPosition, Dice(6, 4));
    const std::vector<TGammonMove> plan = form.Session.Sequencer.Plan->Items;
    ASSERT_EQ(plan.size(), 2u);
    Seen.clear();
    told.clear();
    while (form.Session.Sequencer.Phase == TurnPhase::ComputerMoves)
        Ticks(1);
    const QString play = gammon::ComputerPlayText(BoardFromText(InitialPosition), Dice(6, 4), plan);
    EXPECT_TRUE(play.startsWith(QStringLiteral("Компьютер: 6-4, "))) << play.toStdString();
    EXPECT_EQ(told, QStringList {play});
    EXPECT_EQ(Name(BoardAccessible::StatusChild), play);
    EXPECT_EQ(Board()->child(BoardAccessible::StatusChild)->role(), QAccessible::Notification);
    const std::vector<Caught> news = {{QAccessible::NameChanged, BoardAccessible::StatusChild},
        {QAccessible::ObjectShow, BoardAccessible::StatusChild}};
    EXPECT_NE(std::search(Seen.begin(), Seen.end(), news.begin(), news.end()), Seen.end());

    // The roll: through the pause to the dice, told once a move typed on hearing it is taken
    // (or at once, when nothing can be played).
    while (form.Session.Sequencer.Phase != TurnPhase::DiceShown)
        Ticks(1);
    const QString roll = QStringLiteral("Ваш бросок: %1-%2")
                             .arg(form.Session.Sequencer.Bones->Values[0])
                             .arg(form.Session.Sequencer.Bones->Values[1]);
    if (told.size() == 2) {
        EXPECT_EQ(told[1], roll + QStringLiteral(", хода нет"));
    } else {
        ASSERT_EQ(told.size(), 1);
        while (!form.Session.Sequencer.WaitsForHuman()) {
            ASSERT_EQ(told.size(), 1) << "told before the turn opened";
            Ticks(1);
        }
        ASSERT_EQ(told.size(), 2);
        EXPECT_EQ(told[1], roll);
    }

    // The human bears off the last checker.
    Show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ToHumanTurn("off:14 1:1 / 24:15", Dice(2, 1));
    form.Control->setFocus(Qt::TabFocusReason);
    told.clear();
    QTest::keyClick(form.Control.get(), Qt::Key_1);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("/off"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Ticks(1);
    EXPECT_EQ(form.Session.Sequencer.Phase, TurnPhase::GameOver);
    EXPECT_EQ(told.back(), QStringLiteral("Белые выиграли. Партия окончена."));
    EXPECT_EQ(Name(BoardAccessible::StatusChild), told.back());
}

// Names in English once the English translation is in.
TEST_F(AccessibleBoard, SpeaksEnglishWithTheTranslation)
{
    const std::unique_ptr<QTranslator> english = InstallTranslation(QLocale(QLocale::English));
    ASSERT_NE(english, nullptr);
    ToHumanTurn("bar:1 24:1 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5", Dice(6, 5));
    EXPECT_EQ(Name(13 - 1), QStringLiteral("13: 5 white"));
    EXPECT_EQ(Name(12 - 1), QStringLiteral("12: 5 black"));
    EXPECT_EQ(Name(7 - 1), QStringLiteral("7: empty"));
    EXPECT_EQ(Name(24 - 1), QStringLiteral("24: 1 white"));
    EXPECT_EQ(
        Name(gammon::PlaceChild({TGammonBoard::Bar, true})), QStringLiteral("your bar: 1 checker"));
    EXPECT_EQ(Name(gammon::PlaceChild({TGammonBoard::Bar, false})),
        QStringLiteral("computer's bar: empty"));
    EXPECT_EQ(
        Name(gammon::PlaceChild({TGammonBoard::Off, true})), QStringLiteral("your borne off: 0"));
    EXPECT_EQ(Name(gammon::PlaceChild({TGammonBoard::Off, false})),
        QStringLiteral("computer's borne off: 0"));
    EXPECT_EQ(Name(BoardAccessible::DiceChild), QStringLiteral("Dice: 6-5"));
    // The strip takes its texts as it is made, and the window's was made before the translation.
    gammon::Strip englishStrip(nullptr);
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(&englishStrip);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("Buttons"));
    EXPECT_EQ(strip->text(QAccessible::Description),
        QStringLiteral("Tab moves to the next button, Enter or Space presses it"));
}

// The strip under the board was a frame without a name, read out by the advert of its tooltip.
// It is named and described by what it holds and how its buttons are pressed; the advert stays
// the tooltip the mouse shows.
TEST_F(AccessibleBoard, NamesTheStripOfButtons)
{
    Show();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(form.pnAD);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->text(QAccessible::Name), QStringLiteral("Кнопки"));
    EXPECT_EQ(strip->text(QAccessible::Description),
        QStringLiteral("Tab — к следующей кнопке, Enter или пробел — нажать её"));
    EXPECT_EQ(form.pnAD->toolTip(), QStringLiteral("Нажмите для перехода на сайт мобильных игр"));
}
