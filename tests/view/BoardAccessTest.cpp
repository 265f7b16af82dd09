// BoardAccess: the board control played by real key events, without a main window: the cursor,
// lifting and dropping, the move field, and the places as a screen reader reads them.
#include "view/BoardAccess.h"

#include "tests/support/BoardText.h"
#include "tests/support/StateNames.h"
#include "tests/view/TurnScene.h"
#include "view/BoardAccessible.h"

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr int32_t Bar = TGammonBoard::Bar;
constexpr int32_t Off = TGammonBoard::Off;

class BoardKeys : public testing::Test, protected TurnScene {
protected:
    gammon::BoardAccess* Access = new gammon::BoardAccess(&Control);
    int Confirmed = 0;

    BoardKeys()
    {
        gammon::BoardAccessible::Install();
        QObject::connect(&Control, &TGammonControl::TurnConfirmed, [this] { ++Confirmed; });
    }

    // Keys act only in the active window; the board takes the keyboard as Tab would give it.
    void StartTurn(const char* board, TGammonBones dice, gammon::Rules rules, bool confirm)
    {
        Board = BoardFromText(board);
        Bones = dice;
        Turn.PlayRules = rules;
        Turn.ConfirmTurnEnd = confirm;
        Control.BeginTurn();
        Control.show();
        Control.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Control));
        Control.setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Control.hasFocus());
    }

    static void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Each character to whatever has the keyboard then: the first on the board opens the move
    // field, which takes the rest; Enter plays them.
    static void Type(const QString& text)
    {
        for (const QChar c : text) {
            const auto key = static_cast<Qt::Key>(c.toUpper().unicode());
            QTest::sendKeyEvent(
                QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
        }
        Key(Qt::Key_Return);
    }
};

// Typed moves were checked by the free rule whatever the game's, so a standard game played
// 24/21 with 6-3 where only the 6 may be played. Each row types a move at the turn's start.
TEST_F(BoardKeys, TypedMovesFollowTheGamesRules)
{
    const char* oneDie = "24:1 1:14 / 15:2 22:13";
    struct Case {
        const char* name;
        gammon::Rules rules;
        const char* typed;
        const char* board;
        InputMode state;
        const char* told;
    };
    const Case cases[] = {
        {"the free rule plays the smaller die alone", gammon::Rules::Free, "24/21",
            "21:1 1:14 / 15:2 22:13", InputMode::TurnOver, "Сыграно: 24/21"},
        {"the standard rule refuses it", gammon::Rules::Standard, "24/21", oneDie,
            InputMode::Picking,
            "Ход 24/21 не сыгран: по стандартному правилу, если можно сыграть лишь одну кость, "
            "играют большую"},
        {"the standard rule plays the larger", gammon::Rules::Standard, "24/18",
            "18:1 1:14 / 15:2 22:13", InputMode::TurnOver, "Сыграно: 24/18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(oneDie, Dice(6, 3), c.rules, false);
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Board, BoardFromText(c.board));
        EXPECT_EQ(Turn.InputState, c.state);
        EXPECT_EQ(Access->Announcement, QString::fromUtf8(c.told));
        const bool refused = c.state == InputMode::Picking;
        EXPECT_EQ(Access->MovePanel->isVisible(), refused);
        if (refused) {
            EXPECT_EQ(Bones.CountLeft(), 2);
            EXPECT_EQ(Access->MoveReason->text(), QString::fromUtf8(c.told));
            Key(Qt::Key_Escape);
        }
    }
}

// The keys' drop was refused without a reason under the standard rule: the reason was looked
// for by the free rule, which finds nothing wrong.
TEST_F(BoardKeys, AKeyDropTheStandardRuleRefusesSaysWhy)
{
    StartTurn("24:1 1:14 / 15:2 22:13", Dice(6, 3), gammon::Rules::Standard, false);
    ASSERT_EQ(Access->Cursor, (gammon::BoardPlace {24, true}));
    Key(Qt::Key_Return);
    ASSERT_EQ(Turn.InputState, InputMode::Dragging);
    // Lifted, the checker is still read out where it came from.
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&Control);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->child(24 - 1)->text(QAccessible::Name), QStringLiteral("24: 1 белая"));
    EXPECT_TRUE(board->child(24 - 1)->state().selected);
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Left);
    ASSERT_EQ(Access->Cursor, (gammon::BoardPlace {21, true}));
    Key(Qt::Key_Return);
    EXPECT_EQ(Access->Announcement,
        QStringLiteral("Ход 24/21 не сыгран: по стандартному правилу, если можно сыграть лишь "
                       "одну кость, играют большую"));
    EXPECT_EQ(Turn.InputState, InputMode::Dragging);
    EXPECT_EQ(Turn.WholeBoard(), BoardFromText("24:1 1:14 / 15:2 22:13"));
}

// The turn's last move made by the keys or typed ended the turn at once, where the mouse's
// waited for the confirmation the player asked for. Each row plays 24/18 18/13 with 6-5, then
// presses its key once more.
TEST_F(BoardKeys, TheLastMoveByKeysWaitsForItsConfirmation)
{
    struct Case {
        const char* name;
        bool confirm;
        Qt::Key key;
        // Typed in the move field, each entry ended by Enter; the key lifts and drops when none.
        std::vector<const char*> typed;
        InputMode afterLast;
    };
    const Case cases[] = {
        {"Enter lifts and drops", true, Qt::Key_Return, {}, InputMode::Confirming},
        {"Space lifts and drops", true, Qt::Key_Space, {}, InputMode::Confirming},
        {"typed at once", true, Qt::Key_Return, {"24/18 18/13"}, InputMode::Confirming},
        {"typed one by one", true, Qt::Key_Space, {"24/18", "18/13"}, InputMode::Confirming},
        {"Enter, without the confirmation", false, Qt::Key_Return, {}, InputMode::TurnOver},
        {"typed, without the confirmation", false, Qt::Key_Return, {"24/18 18/13"},
            InputMode::TurnOver},
    };
    const TGammonBoard played = BoardFromText("24:1 13:6 8:3 6:5 / 1:2 12:5 17:3 19:5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Confirmed = 0;
        StartTurn(InitialPosition, Dice(6, 5), gammon::Rules::Free, c.confirm);
        Access->Cursor = {24, true};
        for (size_t i = 0; i < c.typed.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(Turn.InputState, InputMode::Picking);
            }
            Type(QString::fromUtf8(c.typed[i]));
        }
        if (c.typed.empty()) {
            Key(c.key);
            for (int i = 0; i < 7; ++i)
                Key(Qt::Key_Left);
            Key(c.key);
            EXPECT_EQ(Turn.InputState, InputMode::Picking);
            Key(c.key);
            for (int i = 0; i < 5; ++i)
                Key(Qt::Key_Left);
            Key(c.key);
        }
        EXPECT_EQ(Board, played);
        EXPECT_EQ(Turn.InputState, c.afterLast);
        ASSERT_TRUE(Control.hasFocus());
        EXPECT_EQ(Confirmed, 0);
        Key(c.key);
        EXPECT_EQ(Turn.InputState, InputMode::TurnOver);
        EXPECT_EQ(Confirmed, c.confirm ? 1 : 0);
        EXPECT_EQ(Board, played);
    }
}

// Both bars read «бар: пусто» and both trays «вне: пусто», whose they were said only in the
// description: the names say the owner, and a bar counts its checkers as Russian does.
TEST(PlaceNames, NameTheBarsAndTraysByTheirOwner)
{
    const struct {
        gammon::BoardPlace place;
        int32_t light, dark;
        const char* expected;
    } cases[] = {
        {{Bar, true}, 0, 0, "ваш бар: пусто"},
        {{Bar, true}, 1, 0, "ваш бар: 1 шашка"},
        {{Bar, true}, 4, 0, "ваш бар: 4 шашки"},
        {{Bar, true}, 5, 0, "ваш бар: 5 шашек"},
        {{Bar, true}, 11, 0, "ваш бар: 11 шашек"},
        {{Bar, false}, 0, 0, "бар компьютера: пусто"},
        {{Bar, false}, 0, 2, "бар компьютера: 2 шашки"},
        {{Off, true}, 0, 0, "ваши вынесенные: 0"},
        {{Off, true}, 3, 0, "ваши вынесенные: 3"},
        {{Off, false}, 0, 15, "вынесенные компьютера: 15"},
        // The points keep their numbers and the checkers' colour.
        {{7, true}, 0, 2, "7: 2 чёрные"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gammon::PlaceName(c.place, c.light, c.dark).toStdString(), c.expected);
}

// The bars and trays as a screen reader finds them, children 24..27 of the board: the light
// bar, the dark bar, the light tray, the dark tray. A swap of the two trays' names went unseen.
TEST_F(BoardKeys, TheScreenReaderTellsTheBarsAndTraysApart)
{
    StartTurn("bar:1 off:3 6:11 / bar:2 off:5 19:8", Dice(6, 5), gammon::Rules::Free, false);
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(&Control);
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->childCount(), gammon::PartCount);
    const auto texts = [board](QAccessible::Text t) {
        std::vector<std::string> found;
        for (int child = gammon::PlaceCount - 4; child < gammon::PlaceCount; ++child)
            found.push_back(board->child(child)->text(t).toStdString());
        return found;
    };
    EXPECT_EQ(texts(QAccessible::Name),
        (std::vector<std::string> {"ваш бар: 1 шашка", "бар компьютера: 2 шашки",
            "ваши вынесенные: 3", "вынесенные компьютера: 5"}));
    EXPECT_EQ(texts(QAccessible::Description),
        (std::vector<std::string> {
            "бар белых", "бар чёрных", "выведенные белые", "выведенные чёрные"}));
    // The keyboard's cursor walks to the same places by their names.
    const std::vector<std::pair<gammon::BoardPlace, int>> cursor
        = {{{Bar, true}, 24}, {{Bar, false}, 25}, {{Off, true}, 26}, {{Off, false}, 27}};
    for (const auto& [place, child] : cursor)
        EXPECT_EQ(gammon::PlaceChild(place), child);
}

// The human's own play was told without the hits the computer's news marks: «6/5 5/3» for a
// checker that hit twice. A key drop told nothing at all, leaving «Шашка с 6 поднята» as the news
// while the computer played. Each row plays its moves typed at once, then again by the keys.
TEST_F(BoardKeys, TheHumansPlayIsToldWithItsHits)
{
    struct Case {
        const char* name;
        const char* board;
        TGammonBones dice;
        const char* typed;
        const char* typedTold;
        // Each lifted and dropped by the keys, and what is told after its drop.
        std::vector<std::pair<gammon::WrittenMove, const char*>> keys;
    };
    const Case cases[] = {
        {"no hit", InitialPosition, Dice(6, 5), "24/18/13", "Сыграно: 24/18 18/13",
            {{{24, 18}, "Сыграно: 24/18"}, {{18, 13}, "Сыграно: 18/13"}}},
        {"a single hit", "24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 18:1 19:4", Dice(6, 5), "24/18 13/8",
            "Сыграно: 24/18* 13/8", {{{24, 18}, "Сыграно: 24/18*"}, {{13, 8}, "Сыграно: 13/8"}}},
        {"two hits in one checker's path", "6:15 / 5:1 3:1 24:13", Dice(2, 1), "6/5/3",
            "Сыграно: 6/5* 5/3*", {{{6, 5}, "Сыграно: 6/5*"}, {{5, 3}, "Сыграно: 5/3*"}}},
        {"entering on a blot", "bar:1 13:5 8:3 6:5 24:1 / 22:1 1:1 12:5 17:3 19:5", Dice(3, 1),
            "bar/22 24/23", "Сыграно: бар/22* 24/23",
            {{{Bar, 22}, "Сыграно: бар/22*"}, {{24, 23}, "Сыграно: 24/23"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(c.board, c.dice, gammon::Rules::Free, false);
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Turn.InputState, InputMode::TurnOver);
        EXPECT_EQ(Access->Announcement, QString::fromUtf8(c.typedTold));

        StartTurn(c.board, c.dice, gammon::Rules::Free, false);
        for (const auto& [move, told] : c.keys) {
            Access->Cursor = {move.From, true};
            Key(Qt::Key_Return);
            ASSERT_EQ(Turn.InputState, InputMode::Dragging);
            Access->Cursor = {move.To, true};
            Key(Qt::Key_Return);
            EXPECT_EQ(Access->Announcement, QString::fromUtf8(told));
        }
        EXPECT_EQ(Turn.InputState, InputMode::TurnOver);
    }
}

// «Шашка с бар поднята»: the bar after «с» (and «на») is named in its case. Each row puts the
// cursor on a place and presses its keys, or types a move.
TEST_F(BoardKeys, TheBarIsNamedInItsCase)
{
    const char* entering = "bar:1 13:5 8:3 6:5 24:1 / 1:2 12:5 17:3 19:5";
    struct Case {
        const char* name;
        const char* board;
        gammon::BoardPlace cursor;
        std::vector<Qt::Key> keys;
        const char* typed;
        const char* told;
    };
    const Case cases[] = {
        {"lifted from the bar", entering, {Bar, true}, {Qt::Key_Return}, nullptr,
            "Шашка с бара поднята"},
        {"put back on the bar", entering, {Bar, true}, {Qt::Key_Return, Qt::Key_Escape}, nullptr,
            "Шашка возвращена на бар"},
        {"your bar empty", InitialPosition, {Bar, true}, {Qt::Key_Return}, nullptr,
            "С бара хода нет"},
        {"the computer's bar", entering, {Bar, false}, {Qt::Key_Return}, nullptr,
            "С бара хода нет"},
        {"a point keeps its number", InitialPosition, {24, true}, {Qt::Key_Return}, nullptr,
            "Шашка с 24 поднята"},
        {"put back on a point", InitialPosition, {24, true}, {Qt::Key_Return, Qt::Key_Escape},
            nullptr, "Шашка возвращена на 24"},
        {"typed from an empty bar", InitialPosition, {24, true}, {}, "bar/20",
            "Ход бар/20 не сыгран: на баре нет ваших шашек"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartTurn(c.board, Dice(6, 5), gammon::Rules::Free, false);
        Access->Cursor = c.cursor;
        for (const Qt::Key key : c.keys)
            Key(key);
        if (c.typed) {
            Type(QString::fromUtf8(c.typed));
            Key(Qt::Key_Escape);
        }
        EXPECT_EQ(Access->Announcement, QString::fromUtf8(c.told));
    }
}

}
