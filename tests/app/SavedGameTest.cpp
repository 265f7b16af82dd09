/*
 * Checks that a saved game survives the trip to JSON text and back, and that bad texts are refused
 * for the right reason. Good games go through ToJson and FromJson and must compare equal. The two
 * refusal tables start from one good game, spoil it either as a SavedGame or as text, and hand the
 * result to LoadedFrom, which takes it through a real file and GameStore::Load. They expect an
 * exact Fault, so a spoiled game has to trip the intended check before any other. The last test
 * cuts good texts short and calls FromJson directly.
 */
#include "store/GameStore.h"
#include "tests/app/KeptGames.h"

#include <functional>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_app;
using Fault = gammon::SavedGame::Fault;

namespace {

// The text as the game's file, read at start: a bad one must not load and must be kept aside
// with every byte. The fault found, None when the game loaded.
Fault LoadedFrom(const QByteArray& text)
{
    // A new folder for each call keeps one case's file and its kept copy away from the next; the
    // folder is deleted on return.
    QTemporaryDir folder;
    gammon::GameStore store(folder.path());
    // EXPECT and not ASSERT, here and below: the ASSERT macros return without a value, so they
    // don't compile in a function that returns a Fault.
    EXPECT_TRUE(WriteBytes(store.FilePath(), text));
    gammon::SavedGame game;
    if (store.Load(game) != gammon::GameStore::Found::BadFile)
        return Fault::None;
    EXPECT_FALSE(QFile::exists(store.FilePath()));
    EXPECT_EQ(FileBytes(store.KeptAs), text);
    return store.LastFault;
}

}

TEST(SavedGame, TextReadsBackAsTheSameGame)
{
    for (const auto& [name, game] : PlayableGames()) {
        SCOPED_TRACE(name);
        // The game itself must pass the rules first, or a failed read below could be the fault of
        // the sample and not of the text.
        ASSERT_EQ(game.Check(), Fault::None);
        gammon::SavedGame read;
        EXPECT_EQ(read.FromJson(game.ToJson()), Fault::None);
        EXPECT_EQ(read, game);
    }
}

// Another writer's spacing and order of fields, as a player might type it.
TEST(SavedGame, ReadsAFileWrittenByHand)
{
    // The first move has landed, as planIndex 1 says, and the rows already show it. Plan points
    // are counted from the computer's side, 25 minus the index in the row: 24 to 18 took a dark
    // checker from index 1 to index 7. The dice still hold the whole roll, 6 and 5.
    const QByteArray text = R"({"planIndex":1,"plan":[[24,18,6],[18,13,5]],"phase":"computer-moves",
        "dice":[6,5,0,0],"humanToMove":false,"version":1,
        "dark":[0,1,0,0,0,0,0,1,0,0,0,0,5,0,0,0,0,3,0,5,0,0,0,0,0,0],
        "light":[0,0,0,0,0,0,5,0,3,0,0,0,0,5,0,0,0,0,0,0,0,0,0,0,2,0]})";
    gammon::SavedGame read;
    EXPECT_EQ(read.FromJson(text), Fault::None);
    EXPECT_EQ(read, ComputerMidPlay());
    // Files from before the levels, and the normal level's, say nothing of it.
    EXPECT_EQ(read.Level, gammon::Level::Normal);
    EXPECT_FALSE(read.ToJson().contains("level"));

    QByteArray strong = text;
    // Position 1 is just after the opening brace, and the inserted text ends in a comma, so the
    // object stays valid JSON.
    strong.insert(1, R"("level":"strong",)");
    EXPECT_EQ(read.FromJson(strong), Fault::None);
    EXPECT_EQ(read, AtStrongLevel(ComputerMidPlay()));
    // A level of normal that is spelled out must equal one left out. The variable still holds the
    // strong game here, so the read must also set the level back.
    strong.replace("strong", "normal");
    EXPECT_EQ(read.FromJson(strong), Fault::None);
    EXPECT_EQ(read, ComputerMidPlay());

    // The hints used: none in a file from before the coach, and none written while there are
    // none; a count read back as written.
    EXPECT_EQ(read.HintsUsed, 0);
    EXPECT_FALSE(read.ToJson().contains("hints"));
    QByteArray hinted = text;
    hinted.insert(1, R"("hints":3,)");
    EXPECT_EQ(read.FromJson(hinted), Fault::None);
    EXPECT_EQ(read.HintsUsed, 3);
    gammon::SavedGame again;
    EXPECT_EQ(again.FromJson(read.ToJson()), Fault::None);
    EXPECT_EQ(again, read);
}

// A file that says something no game can reach is refused for that reason, not another.
TEST(SavedGame, RefusesEveryImpossibleGame)
{
    struct Case {
        const char* name;
        std::function<void(gammon::SavedGame&)> spoil;
        Fault fault;
    };
    using G = gammon::SavedGame&;
    // Each row should break just the rule it names. For the point held by both, a light checker
    // goes from 13 to 12, where five dark ones stand: light still has fifteen, so only the sharing
    // is wrong.
    const Case cases[] = {
        {"a negative count", [](G g) { g.Board.Points[0][6] = -1, g.Board.Points[0][0] = 1; },
            Fault::Checkers},
        {"sixteen on a point", [](G g) { g.Board.Points[0][13] = 16; }, Fault::Checkers},
        {"fourteen light checkers", [](G g) { --g.Board.Points[0][6]; }, Fault::Checkers},
        {"sixteen dark checkers", [](G g) { ++g.Board.Points[1][TGammonBoard::Bar]; },
            Fault::Checkers},
        {"a point held by both", [](G g) { --g.Board.Points[0][13], ++g.Board.Points[0][12]; },
            Fault::SharedPoint},
        {"a die of 7", [](G g) { g.Dice.Values[1] = 7; }, Fault::Dice},
        {"a negative die", [](G g) { g.Dice.Values[0] = -1; }, Fault::Dice},
        {"a double without its second pair", [](G g) { g.Dice = Dice(5, 5); }, Fault::Dice},
        {"a double spent out of order", [](G g) { g.Dice = Dice(5, 0, 5, 5); }, Fault::Dice},
        {"a double in three slots", [](G g) { g.Dice = Dice(5, 5, 5); }, Fault::Dice},
        {"a third die", [](G g) { g.Dice = Dice(6, 5, 3); }, Fault::Dice},
        {"the human's turn with the computer to move",
            [](G g) {
                // The plan and its index are cleared so that leftover computer moves can't be the
                // reason for the refusal.
                g.Phase = TurnPhase::HumanTurn, g.HumanToMove = false, g.Plan.clear(),
                g.PlanIndex = 0;
            },
            Fault::Phase},
        {"the computer's moves with the human to move", [](G g) { g.HumanToMove = true; },
            Fault::Phase},
        {"the computer playing a roll partly spent", [](G g) { g.Dice = Dice(0, 5); },
            Fault::Phase},
        {"game over with nobody home",
            [](G g) { g.Phase = TurnPhase::GameOver, g.Plan.clear(), g.PlanIndex = 0; },
            Fault::Phase},
        {"play going on after the last checker is off",
            [](G g) { g = Kept("off:15 / 1:15", Dice(0, 0), TurnPhase::RollPause, true); },
            Fault::Phase},
        {"both sides home",
            [](G g) { g = Kept("off:15 / off:15", Dice(0, 0), TurnPhase::GameOver, true); },
            Fault::Phase},
        {"the dice on show partly spent",
            [](G g) { g = Kept(InitialPosition, Dice(6, 0), TurnPhase::DiceShown, false); },
            Fault::Phase},
        {"an index past the plan", [](G g) { g.PlanIndex = 3; }, Fault::Plan},
        {"a negative index", [](G g) { g.PlanIndex = -1; }, Fault::Plan},
        {"five moves",
            [](G g) {
                // Keeps the two moves there and adds three copies; even a double plays only four.
                g.Plan.resize(5, {24, 18, 6});
            },
            Fault::Plan},
        {"a move onto a held point",
            [](G g) {
                // The computer's 19 is index 6 in the rows (25 - 19), where light has five
                // checkers. The start, 24, still holds a dark checker and the 5 was rolled, so
                // only the landing point is wrong.
                g.Plan[1] = {24, 19, 5};
            },
            Fault::Plan},
        {"a move with a die not rolled",
            [](G g) {
                // Point 15 is open and the distance matches the 3, which leaves the die as the
                // only fault in a roll of 6 and 5.
                g.Plan[1] = {18, 15, 3};
            },
            Fault::Plan},
        {"the landed move's die played again",
            [](G g) {
                // Possible on the board, and the dice still show a 6, but the landed move 24 to 18
                // has used it. The check has to count landed moves against the roll.
                g.Plan[1] = {13, 7, 6};
            },
            Fault::Plan},
        {"a landed move that no die makes",
            [](G g) {
                // From 24 to 17 is seven points, not the 6 given. Moves before planIndex are
                // checked too, although they won't be played again.
                g.Plan[0] = {24, 17, 6};
            },
            Fault::Plan},
        {"a landed move from nowhere",
            [](G g) {
                g.Plan[0] = {0, 0, 6};
            },
            Fault::Plan},
        {"stopping with a die that can still be played", [](G g) { g.Plan.pop_back(); },
            Fault::Plan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case spoils its own new copy, so no change carries over. ToJson has to write the
        // impossible values as they stand for the reader to meet them.
        gammon::SavedGame game = ComputerMidPlay();
        c.spoil(game);
        EXPECT_EQ(LoadedFrom(game.ToJson()), c.fault);
    }
}

TEST(SavedGame, RefusesWrongTypesAndMissingFields)
{
    const QByteArray good = ComputerMidPlay().ToJson();
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        Fault fault;
    };
    // The search strings follow ToJson's exact spacing and line breaks, so a change to its layout
    // means changing them too. The index out of 32 bits is 2^32 + 1, which would pass as the valid
    // index 1 if it were cut down to 32 bits.
    const Case cases[] = {
        {"not JSON", "{", "<", Fault::Syntax},
        {"trailing rubbish", "\n}\n", "\n}\n}", Fault::Syntax},
        {"another version", "\"version\": 1", "\"version\": 2", Fault::Version},
        {"the version as text", "\"version\": 1", "\"version\": \"1\"", Fault::Version},
        {"a fractional version", "\"version\": 1", "\"version\": 1.5", Fault::Version},
        {"no version", "\"version\"", "\"versio\"", Fault::Version},
        {"an unknown phase", "computer-moves", "computer-thinks", Fault::Field},
        {"the phase as a number", "\"computer-moves\"", "4", Fault::Field},
        {"the side to move as text", "false", "\"false\"", Fault::Field},
        {"the side to move as a number", "false", "0", Fault::Field},
        {"a short row", "\"light\": [0, ", "\"light\": [", Fault::Field},
        {"a long row", "\"dark\": [", "\"dark\": [0, ", Fault::Field},
        {"a count as text", "\"light\": [0,", "\"light\": [\"0\",", Fault::Field},
        {"a fractional count", "\"light\": [0,", "\"light\": [0.5,", Fault::Field},
        {"a huge count", "\"light\": [0,", "\"light\": [1e300,", Fault::Field},
        {"a count of null", "\"light\": [0,", "\"light\": [null,", Fault::Field},
        {"a row as an object", "\"dice\": [6, 5, 0, 0]", "\"dice\": {}", Fault::Field},
        {"three dice", "\"dice\": [6, 5, 0, 0]", "\"dice\": [6, 5, 0]", Fault::Field},
        {"no plan", "\"plan\"", "\"plam\"", Fault::Field},
        {"a plan move of two numbers", "[18, 13, 5]", "[18, 13]", Fault::Field},
        {"a plan move as an object", "[18, 13, 5]", "{}", Fault::Field},
        {"no plan index", "\"planIndex\"", "\"planindex\"", Fault::Field},
        {"a plan index as text", "\"planIndex\": 1", "\"planIndex\": \"1\"", Fault::Field},
        {"an index out of 32 bits", "\"planIndex\": 1", "\"planIndex\": 4294967297", Fault::Field},
        {"an unknown level", "\"planIndex\": 1", "\"planIndex\": 1, \"level\": \"hard\"",
            Fault::Field},
        {"the level as a number", "\"planIndex\": 1", "\"planIndex\": 1, \"level\": 1",
            Fault::Field},
        {"hints as text", "\"planIndex\": 1", "\"planIndex\": 1, \"hints\": \"2\"", Fault::Field},
        {"a negative count of hints", "\"planIndex\": 1", "\"planIndex\": 1, \"hints\": -1",
            Fault::Field},
        {"a fraction of a hint", "\"planIndex\": 1", "\"planIndex\": 1, \"hints\": 1.5",
            Fault::Field},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = good;
        // Without this, a search string that no longer matches would leave no position to replace
        // at.
        ASSERT_TRUE(text.contains(c.from));
        // Replaces the first match only, by position; replacing string by string would change
        // every match.
        text.replace(text.indexOf(c.from), qstrlen(c.from), c.to);
        EXPECT_EQ(LoadedFrom(text), c.fault);
    }
    EXPECT_EQ(LoadedFrom(""), Fault::Syntax);
    // Valid JSON that isn't an object counts as a syntax fault.
    EXPECT_EQ(LoadedFrom("[1]"), Fault::Syntax);
    // The version is judged before the other fields, so an object lacking them all reports Version
    // and not Field.
    EXPECT_EQ(LoadedFrom("{}"), Fault::Version);
    EXPECT_EQ(LoadedFrom("\"version\""), Fault::Syntax);
}

// A file cut short by a full disk or an old writer: every cut inside the object is refused.
TEST(SavedGame, RefusesTheFileCutAtEveryByte)
{
    for (const auto& [name, game] : PlayableGames()) {
        SCOPED_TRACE(name);
        const QByteArray text = game.ToJson();
        // The cuts stop at the closing brace: a text that has it and lacks only what follows is
        // still a whole object.
        const qsizetype end = text.lastIndexOf('}');
        // Runs from the empty text to the one lacking just the brace, since left(end) leaves out
        // the byte at end.
        for (qsizetype length = 0; length <= end; ++length) {
            gammon::SavedGame read;
            ASSERT_NE(read.FromJson(text.left(length)), Fault::None) << "cut at " << length;
        }
    }
}
