// PlayedPositions: positions and rolls met in seeded random play, and the final positions of a
// roll walked plainly, for tests of the choosers.
#pragma once

#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMover.h"

#include <array>
#include <cstring>
#include <map>
#include <random>
#include <vector>

struct PlayedPosition {
    TGammonBoard board;
    TGammonBones dice;
};

// Both sides play random legal moves, each turn from its own view; every so often the position
// and its fresh roll are kept. Games run to the end, so races and bear-offs come up too.
inline std::vector<PlayedPosition> PlayedPositions(uint32_t seed, int count)
{
    std::mt19937 random(seed);
    TGammonMover mover;
    std::vector<PlayedPosition> positions;
    TGammonBoard board;
    while (static_cast<int>(positions.size()) < count) {
        if (board.Points[0][TGammonBoard::Off] == 15 || board.Points[1][TGammonBoard::Off] == 15)
            board.Setup();
        TGammonBones dice;
        dice.SetDice(
            1 + static_cast<int32_t>(random() % 6), 1 + static_cast<int32_t>(random() % 6));
        if (random() % 3 == 0)
            positions.push_back({board, dice});
        for (;;) {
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
