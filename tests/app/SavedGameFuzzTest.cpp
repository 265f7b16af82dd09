// Random and mutated files: the reader never crashes, and whatever it takes is a game that
// round-trips and that the window plays on from without a fault.
#include "store/GameStore.h"
#include "windows/Main.h"
#include "tests/app/KeptGames.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <set>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace testing_app;
using Fault = gammon::SavedGame::Fault;

namespace {

// Numbers at the edges of every range the reader checks.
const char* const Numbers[] = {"-1", "0", "1", "2", "3", "4", "5", "6", "7", "14", "15", "16", "24",
    "25", "26", "2147483647", "2147483648", "-2147483649", "0.5", "1e400", "-0"};
const char* const Tokens[] = {"{", "}", "[", "]", ",", ":", "\"", "null", "true", "false",
    "\"phase\"", "\"game-over\"", "\"human-turn\"", "\"computer-moves\"", "[1, 2, 3]", "\\u0000"};

// The stretches of digits, signs and points in the text: where its numbers are.
std::vector<std::pair<qsizetype, qsizetype>> NumberSpans(const QByteArray& text)
{
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size()
            && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '-'
                || text[end] == '.'))
            ++end;
        if (end > i)
            spans.emplace_back(i, end - i);
        i = end + 1;
    }
    return spans;
}

QByteArray Mutate(QByteArray text, std::mt19937& random)
{
    auto below = [&](qsizetype n) { return n <= 0 ? 0 : static_cast<qsizetype>(random() % n); };
    const int edits = 1 + static_cast<int>(random() % 3);
    for (int edit = 0; edit < edits; ++edit) {
        const auto spans = NumberSpans(text);
        switch (random() % 6) {
        case 0:
            if (!text.isEmpty())
                text[below(text.size())] = static_cast<char>(random());
            break;
        case 1: {
            const qsizetype at = below(text.size());
            text.remove(at, 1 + below(8));
            break;
        }
        case 2: {
            const qsizetype at = below(text.size());
            text.insert(below(text.size() + 1), text.mid(at, 1 + below(20)));
            break;
        }
        case 3:
            text.insert(below(text.size() + 1), Tokens[random() % std::size(Tokens)]);
            break;
        case 4:
        case 5:
            if (!spans.empty()) {
                // Mostly a number for another: the text stays JSON and reaches the game rules.
                const auto [at, length] = spans[below(static_cast<qsizetype>(spans.size()))];
                text.replace(at, length, Numbers[random() % std::size(Numbers)]);
            }
            break;
        }
    }
    return text;
}

// A game changed the way a wrong or careless writer would change it: a checker moved, a die,
// the phase, the side to move or the plan altered. Many of these are still games.
gammon::SavedGame Shake(gammon::SavedGame game, std::mt19937& random)
{
    const int changes = 1 + static_cast<int>(random() % 2);
    for (int change = 0; change < changes; ++change) {
        switch (random() % 6) {
        case 0:
        case 1: {
            int32_t* row = game.Board.Points[random() % 2];
            const int32_t from = static_cast<int32_t>(random() % 26);
            if (row[from] > 0) {
                --row[from];
                ++row[random() % 26];
            }
            break;
        }
        case 2:
            if (random() % 2)
                game.Dice.SetDice(1 + random() % 6, 1 + random() % 6);
            else
                game.Dice.Values[random() % 4] = static_cast<int32_t>(random() % 8);
            break;
        case 3:
            game.Phase = static_cast<TurnPhase>(1 + random() % 5);
            break;
        case 4:
            game.HumanToMove = !game.HumanToMove;
            break;
        case 5:
            if (!game.Plan.empty() && random() % 2) {
                TGammonMove& move = game.Plan[random() % game.Plan.size()];
                move.ToPoint += static_cast<int32_t>(random() % 3) - 1;
            } else {
                game.PlanIndex += static_cast<int32_t>(random() % 3) - 1;
            }
            break;
        }
    }
    return game;
}

QByteArray RandomBytes(std::mt19937& random)
{
    QByteArray text(static_cast<qsizetype>(random() % 200), '\0');
    for (char& byte : text)
        byte = static_cast<char>(random() % 2 ? random() : "{}[]\":,0123456789 tfn"[random() % 21]);
    return text;
}

// Every count in range, fifteen a side, no shared point, dice 0..6, a phase of the sequencer.
::testing::AssertionResult Playable(const gammon::SavedGame& game)
{
    if (!RowsValid(game.Board))
        return ::testing::AssertionFailure() << "broken position " << BoardText(game.Board);
    for (int32_t value : game.Dice.Values)
        if (value < 0 || value > 6)
            return ::testing::AssertionFailure() << "die " << value;
    if (game.Phase < TurnPhase::RollPause || game.Phase > TurnPhase::GameOver)
        return ::testing::AssertionFailure() << "phase " << int(game.Phase);
    return ::testing::AssertionSuccess();
}

}

TEST(SavedGameFuzz, ReaderTakesOnlyPlayableGames)
{
    std::mt19937 random(20261215);
    std::vector<gammon::SavedGame> seeds;
    for (const auto& [name, game] : PlayableGames())
        seeds.push_back(game);

    QTemporaryDir folder;
    gammon::GameStore store(folder.path());
    TMainForm window;
    window.Timer.stop();
    std::set<QByteArray> played;
    int taken = 0;

    constexpr int Rounds = 20000;
    for (int round = 0; round < Rounds; ++round) {
        const gammon::SavedGame& seed = seeds[random() % seeds.size()];
        QByteArray text;
        switch (round % 4) {
        case 0:
            text = RandomBytes(random);
            break;
        case 1:
            text = Mutate(seed.ToJson(), random);
            break;
        case 2:
            text = Shake(seed, random).ToJson();
            break;
        case 3:
            text = Mutate(Shake(seed, random).ToJson(), random);
            break;
        }
        gammon::SavedGame game;
        const Fault fault = game.FromJson(text);

        // Now and then through the file, which must agree and keep every byte of a bad one.
        if (round % 50 == 0) {
            ASSERT_TRUE(WriteBytes(store.FilePath(), text));
            gammon::GameStore reader(folder.path());
            gammon::SavedGame fromFile;
            const gammon::GameStore::Found found = reader.Load(fromFile);
            ASSERT_EQ(found == gammon::GameStore::Found::BadFile, fault != Fault::None);
            if (found == gammon::GameStore::Found::BadFile) {
                ASSERT_EQ(FileBytes(reader.KeptAs), text);
                QFile::remove(reader.KeptAs);
            } else {
                ASSERT_EQ(fromFile, game);
            }
        }
        if (fault != Fault::None)
            continue;

        ++taken;
        ASSERT_TRUE(Playable(game)) << text.toStdString();
        gammon::SavedGame again;
        ASSERT_EQ(again.FromJson(game.ToJson()), Fault::None) << text.toStdString();
        ASSERT_EQ(again, game);

        // A new game that was taken is played on for a while from where it was.
        const QByteArray key = game.ToJson();
        if (game.Phase == TurnPhase::GameOver || played.size() >= 24 || played.count(key))
            continue;
        played.insert(key);
        window.Session.RestoreGame(game);
        for (int tick = 0; tick < 100; ++tick) {
            window.TimerTimer();
            ASSERT_NE(window.windowTitle(), QStringLiteral("ERROR")) << key.toStdString();
            gammon::SavedGame now = window.Session.CaptureGame();
            ASSERT_TRUE(Playable(now)) << key.toStdString() << " tick " << tick;
        }
    }
    // Enough mutants get past the reader for the second half of the test to mean something.
    EXPECT_GT(taken, Rounds / 50);
    EXPECT_GE(played.size(), 12u);
}
