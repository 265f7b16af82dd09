// The kept game's turns, start and starting position in its file: read back as written, absent
// from an older file, and a file whose record fields can't be read is not taken.
#include "store/SavedGame.h"
#include "tests/support/BoardText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using gammon::RecordedTurn;
using gammon::SavedGame;
using gammon::Side;

namespace {

SavedGame WithTurns()
{
    SavedGame game;
    game.Board = BoardFromText("24:2 13:5 8:2 6:4 5:2 / 1:2 12:3 16:1 17:3 18:1 19:5");
    game.MovePlayed = true;
    game.Started = QDateTime(QDate(2024, 5, 1), QTime(19, 0, 0, 125), Qt::UTC);
    RecordedTurn opening;
    opening.Dice[0] = 3;
    opening.Dice[1] = 1;
    opening.Moves = {{8, 5, 3}, {6, 5, 1}};
    RecordedTurn reply;
    reply.Mover = Side::Computer;
    reply.Dice[0] = 6;
    reply.Dice[1] = 4;
    reply.Moves = {{13, 7, 6}, {13, 9, 4}};
    // A roll that can't be played has no moves.
    RecordedTurn blocked;
    blocked.Dice[0] = 6;
    blocked.Dice[1] = 6;
    game.Turns = std::vector<RecordedTurn> {opening, reply, blocked};
    return game;
}

// The game's file with one field set to `value`'s JSON.
QByteArray WithField(const SavedGame& game, const char* field, const QByteArray& value)
{
    QJsonObject file = QJsonDocument::fromJson(game.ToJson()).object();
    file.insert(QLatin1String(field),
        QJsonDocument::fromJson("{\"v\": " + value + "}").object().value(QLatin1String("v")));
    return QJsonDocument(file).toJson();
}

}

TEST(KeptTurns, ReadBackAsWrittenAndAbsentFromAnOlderFile)
{
    SavedGame fromPosition = WithTurns();
    fromPosition.StartBoard = BoardFromText("24:2 13:5 8:3 6:5 / 1:2 12:5 17:3 19:5");
    SavedGame noTurnYet;
    noTurnYet.Started = WithTurns().Started;
    noTurnYet.Turns.emplace();
    const struct {
        const char* name;
        SavedGame game;
    } cases[] = {
        {"turns from the initial position", WithTurns()},
        {"turns from a position taken up", fromPosition},
        {"a game with no turn yet", noTurnYet},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame read;
        ASSERT_EQ(read.FromJson(c.game.ToJson()), SavedGame::Fault::None);
        EXPECT_EQ(read, c.game);
        EXPECT_EQ(read.Turns, c.game.Turns);
        EXPECT_EQ(read.StartBoard, c.game.StartBoard);
    }

    // A file from before them says nothing of the game's turns: not even that it has none.
    SavedGame older = WithTurns();
    older.Turns.reset();
    older.Started = QDateTime();
    SavedGame read;
    ASSERT_EQ(read.FromJson(older.ToJson()), SavedGame::Fault::None);
    EXPECT_FALSE(read.Turns.has_value());
    EXPECT_FALSE(read.Started.isValid());
    EXPECT_FALSE(read.StartBoard.has_value());
}

// Each a field a hand or a damaged disk could leave; a turn made up from it would be recorded.
TEST(KeptTurns, AFileWhoseTurnsCantBeReadIsNotTaken)
{
    const struct {
        const char* name;
        const char* field;
        QByteArray value;
    } cases[] = {
        {"turns that are no list", "turns", "\"3-1\""},
        {"a turn of three fields", "turns", "[[\"human\", 3, 1]]"},
        {"a side neither plays", "turns", "[[\"nobody\", 3, 1, \"8/5:3 6/5:1\"]]"},
        {"a die that is no whole number", "turns", "[[\"human\", 3.5, 1, \"8/5:3 6/5:1\"]]"},
        {"moves that can't be read", "turns", "[[\"human\", 3, 1, \"8-5 6-5\"]]"},
        {"a start that is no time", "started", "\"yesterday\""},
        {"a starting position of fourteen checkers", "from",
            "\"24:2 13:5 8:3 6:4 / 1:2 12:5 17:3 19:5\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavedGame read;
        EXPECT_EQ(read.FromJson(WithField(WithTurns(), c.field, c.value)), SavedGame::Fault::Field);
    }
}
