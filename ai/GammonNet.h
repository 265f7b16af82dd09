// GammonNet: a learned estimate of the chance that the side to move wins, from one hidden layer.
#pragma once

#include "game/GammonBoard.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gammon {

class GammonNet {
public:
    // Each side's checkers on a point, in its own numbering, light up to four units: one each for
    // the first, second and third checker and half a unit for every checker beyond three. Then a
    // unit for the bar (half per checker) and one for the borne-off (a fifteenth per checker).
    static constexpr int PointUnits = 4;
    static constexpr int SideInputs = 24 * PointUnits + 2;
    // The side to move first, then the other side.
    static constexpr int Inputs = 2 * SideInputs;
    static constexpr int Hidden = 64;
    // A unit lights only for a checker it counts, so a side lights at most 15 point units, the
    // bar and the borne-off.
    static constexpr int MaxActive = 2 * (TGammonBoard::CheckersPerSide + 2);

    // The inputs of a position that are not zero; the rest are.
    struct Active {
        int32_t Count = 0;
        int16_t Index[MaxActive];
        float Value[MaxActive];
    };

    // HiddenWeights[i] holds input i's weights to every hidden unit, so an active input adds
    // one contiguous row.
    float HiddenWeights[Inputs][Hidden];
    float HiddenBias[Hidden];
    float OutputWeights[Hidden];
    float OutputBias;

    // All weights zero: every position is judged an even chance.
    GammonNet();

    // The inputs of `board` with row `mover` as the side to move.
    static void Encode(const TGammonBoard& board, int mover, Active& active);
    // The hidden units' outputs for `active`; returns the chance that the side to move wins.
    float Forward(const Active& active, float* hidden) const;
    // The chance that row `mover` wins when it is to move. Allocates nothing.
    float Evaluate(const TGammonBoard& board, int mover = 0) const;

    // The hidden units' summed inputs, before their sigmoid. A position a few moves from one
    // already summed is judged by the inputs those moves changed, not by all of them.
    struct Sums {
        float Values[Hidden];
    };
    void Sum(const TGammonBoard& board, int mover, Sums& sums) const;
    // Inputs changed from a summed position: the unit and the change of its value. Four moves
    // change at most thirteen places (eight of the mover's, four hit and the other's bar),
    // each at most four units.
    struct Changes {
        int32_t Count = 0;
        int16_t Index[64];
        float Value[64];
    };
    // Adds the changes of one place going from `before` to `after` checkers. `side` 0 is the
    // side to move, 1 the other; `place` is 1..24 in that side's own numbering, or
    // TGammonBoard::Bar or Off.
    static void Change(Changes& changes, int side, int place, int32_t before, int32_t after);
    // The chance that the side to move wins, from the summed inputs and changes to them.
    float Chance(const Sums& sums, const Changes& changes) const;

    // The weights file: "GNET", format version, inputs and hidden units as little-endian 32-bit
    // integers, then every weight as a little-endian 32-bit float in declaration order.
    static constexpr std::size_t FileSize = 16 + 4 * (Inputs * Hidden + 2 * Hidden + 1);
    // Reads a weights file from memory; false, with the net unchanged, when the bytes aren't one
    // made for this layout.
    bool Load(const unsigned char* data, std::size_t size);
    std::vector<unsigned char> Save() const;

    // The program's own weights, learned by self-play and built into it, loaded on first use.
    static const GammonNet& Builtin();
};

}
