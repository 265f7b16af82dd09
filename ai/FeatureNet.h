// FeatureNet: the master level's estimate of the chance that the side to move wins, from the
// checkers on each point and a few features worked out from the whole position.
#pragma once

#include "ai/GammonNet.h"
#include "game/GammonBoard.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gammon {

class FeatureNet {
public:
    // The board's inputs are GammonNet's, in its layout, so that a net learned there can seed
    // this one and its Change serves both.
    static constexpr int BoardInputs = GammonNet::Inputs;

    // Features of one side, in its own numbering (its home is 1..6, the opponent's 19..24).
    enum Feature : int {
        Pips, // pips to bear off, a 150th each
        Blots, // points holding a single checker, a fifth each
        Shots, // of 36 rolls, those with which the opponent can hit one of the blots
        Prime, // the longest run of made points, a sixth a point
        HomePoints, // made points in the home board, a sixth each
        Anchors, // made points in the opponent's home board, half each
        Back, // checkers in the opponent's home board or on the bar, a fifth each
        RearFreedom, // of 36 rolls, those the rearmost checker can play whole; 1 once past
        Outside, // checkers not yet home, a fifteenth each
        SideFeatures
    };
    // The side to move's features, the other side's, then 1 when the sides can't meet again.
    static constexpr int Features = 2 * SideFeatures + 1;
    static constexpr int Race = 2 * SideFeatures;
    static constexpr int Inputs = BoardInputs + Features;
    static constexpr int Hidden = 80;

    // HiddenWeights[i] holds input i's weights to every hidden unit, as in GammonNet.
    float HiddenWeights[Inputs][Hidden];
    float HiddenBias[Hidden];
    float OutputWeights[Hidden];
    float OutputBias;

    // All weights zero: every position is judged an even chance.
    FeatureNet();

    // The features of `board` with row `mover` as the side to move.
    static void Describe(const TGammonBoard& board, int mover, float* features);
    // True when no checker of either side can meet one of the other's again.
    static bool NoContact(const TGammonBoard& board);

    // The hidden units' outputs for the board's active inputs and the features; returns the
    // chance that the side to move wins.
    float Forward(const GammonNet::Active& active, const float* features, float* hidden) const;
    // The chance that row `mover` wins when it is to move. Allocates nothing.
    float Evaluate(const TGammonBoard& board, int mover = 0) const;

    // The hidden units' sums of the board's inputs only: the features are added by Chance.
    struct Sums {
        float Values[Hidden];
    };
    void Sum(const TGammonBoard& board, int mover, Sums& sums) const;
    // The chance that the side to move wins, from the board inputs summed in `sums`, the
    // changes to them (GammonNet::Change), and the features of the changed position.
    float Chance(const Sums& sums, const GammonNet::Changes& changes, const float* features) const;

    // The weights file: "FNET", format version, inputs and hidden units as little-endian 32-bit
    // integers, then every weight as a little-endian 32-bit float in declaration order.
    static constexpr std::size_t FileSize = 16 + 4 * (Inputs * Hidden + 2 * Hidden + 1);
    // Reads a weights file from memory; false, with the net unchanged, when the bytes aren't one
    // made for this layout.
    bool Load(const unsigned char* data, std::size_t size);
    std::vector<unsigned char> Save() const;

    // The board inputs' weights of `net` on the first hidden units, its biases and output
    // weights; the rest is left as it was.
    void Seed(const GammonNet& net);

    // The master level's weights, learned by self-play and built into the program.
    static const FeatureNet& Builtin();
};

}
