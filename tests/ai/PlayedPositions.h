// PlayedPositions: positions and rolls met in seeded random play, the final positions of a roll
// walked plainly, and a chosen play replayed through the generator, for tests of the choosers.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMover.h"
#include "tests/support/BoardText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

struct PlayedPosition {
    TGammonBoard board;
    TGammonBones dice;
};

// What the random play keeps besides fresh rolls.
struct PlayOptions {
    // Now and then a roll caught with one move already played, so partly spent dice come up.
    bool partlySpent = false;
    // Every roll a double.
    bool doublesOnly = false;
};

// Both sides play random legal moves, each turn from its own view; every so often the position
// and its roll are kept. Games run to the end, so races and bear-offs come up too.
inline std::vector<PlayedPosition> PlayedPositions(
    uint32_t seed, int count, PlayOptions options = {})
{
    std::mt19937 random(seed);
    TGammonMover mover;
    std::vector<PlayedPosition> positions;
    TGammonBoard board;
    const auto die = [&random] { return 1 + static_cast<int32_t>(random() % 6); };
    while (static_cast<int>(positions.size()) < count) {
        if (HasWon(board, 0) || HasWon(board, 1))
            board.Setup();
        TGammonBones dice;
        if (options.doublesOnly) {
            const int32_t value = die();
            dice.SetDice(value, value);
        } else {
            dice.SetDice(die(), die());
        }
        const int32_t keptAfter = options.partlySpent && random() % 4 == 0 ? 1 : 0;
        for (int32_t played = 0;; ++played) {
            if (played == keptAfter && random() % 3 == 0)
                positions.push_back({board, dice});
            mover.Generate(board, dice);
            if (mover.Moves.Count() == 0)
                break;
            const TGammonMove move = mover.Moves.Items[random() % mover.Moves.Items.size()];
            board.ApplyMove(move);
            dice.UseDie(move.Die);
        }
        board.Flip();
    }
    return positions;
}

// A position's 52 counts, ordered so that positions can be map keys.
using Counts = std::array<int32_t, 52>;

inline Counts CountsOf(const TGammonBoard& board)
{
    Counts counts;
    std::memcpy(counts.data(), board.Points, sizeof board.Points);
    return counts;
}

inline TGammonBoard BoardOf(const Counts& counts)
{
    TGammonBoard board;
    std::memcpy(board.Points, counts.data(), sizeof board.Points);
    return board;
}

// Walks every sequence the roll allows as the search does, each copy of a double's moves
// included, with a fresh generator at every step; counts the sequences ending at each position.
inline void WalkPlainly(
    const TGammonBoard& board, const TGammonBones& dice, std::map<Counts, int>& finals)
{
    TGammonMover mover;
    if (dice.AnyLeft())
        mover.Generate(board, dice);
    if (mover.Moves.Count() == 0) {
        ++finals[CountsOf(board)];
        return;
    }
    for (const TGammonMove& move : mover.Moves.Items) {
        TGammonBoard next = board;
        next.ApplyMove(move);
        TGammonBones nextDice = dice;
        nextDice.UseDie(move.Die);
        WalkPlainly(next, nextDice, finals);
    }
}

inline std::map<Counts, int> FinalPositions(const TGammonBoard& board, const TGammonBones& dice)
{
    std::map<Counts, int> finals;
    WalkPlainly(board, dice, finals);
    return finals;
}

// Replays Best through the generator; returns the position it leads to. Each move must be
// listed when made, and the play may stop only when no die is left or nothing is listed.
inline TGammonBoard ReplayLegally(
    const TGammonBoard& board, const TGammonBones& dice, const TGammonMoves& play)
{
    TGammonMover mover;
    TGammonBoard replayed = board;
    TGammonBones left = dice;
    for (const TGammonMove& move : play.Items) {
        mover.Generate(replayed, left);
        const auto& listed = mover.Moves.Items;
        EXPECT_NE(std::find(listed.begin(), listed.end(), move), listed.end()) << move;
        replayed.ApplyMove(move);
        left.UseDie(move.Die);
    }
    if (left.AnyLeft()) {
        mover.Generate(replayed, left);
        EXPECT_EQ(mover.Moves.Count(), 0) << "the play stops with a move still listed";
    }
    return replayed;
}
