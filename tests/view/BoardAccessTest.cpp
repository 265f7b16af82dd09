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
        (std::vector<std::string> {
            "бар: 1 белая", "бар: 2 чёрные", "вне: 3 белые", "вне: 5 чёрных"}));
    EXPECT_EQ(texts(QAccessible::Description),
        (std::vector<std::string> {
            "бар белых", "бар чёрных", "выведенные белые", "выведенные чёрные"}));
    // The keyboard's cursor walks to the same places by their names.
    const std::vector<std::pair<gammon::BoardPlace, int>> cursor
        = {{{Bar, true}, 24}, {{Bar, false}, 25}, {{Off, true}, 26}, {{Off, false}, 27}};
    for (const auto& [place, child] : cursor)
        EXPECT_EQ(gammon::PlaceChild(place), child);
}

}
