// FeatureTrainer: learns the master level's FeatureNet by TD(lambda) self-play, one game at a
// time, and saves or resumes its whole state between games.
#pragma once

#include "ai/BearOff.h"
#include "ai/FeatureNet.h"
#include "ai/GammonNet.h"
#include "ai/GammonPlays.h"
#include "ai/MasterAI.h"

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace gammon {

class FeatureTrainer {
public:
    struct Settings {
        int64_t Games = 1000000;
        uint64_t Seed = 1;
        // Step size at the first game and at the last, falling linearly between them.
        float Alpha = 0.04f;
        float AlphaEnd = 0.01f;
        float Lambda = 0.7f;
        // Weights not taken from the seed net are drawn from -Spread..Spread.
        float Spread = 0.1f;
        bool operator==(const Settings&) const = default;
    };

    // Small seeded random weights; with `start`, its weights on the board inputs and its
    // hidden units take the place of the first of them, and the features start unused by those
    // units. The table is borrowed; never freed here.
    FeatureTrainer(const Settings& settings, const GammonNet* start, const BearOff& table);

    // Plays one game against itself by the greedy choice, learning after every move. A game
    // ends where it is won, or where both sides are home with no contact: the table knows
    // those positions exactly.
    void PlayGame();

    int64_t Played() const { return Games; }
    const Settings& Setup() const { return Options; }
    const FeatureNet& Net() const { return *Weights; }

    // Everything the next game depends on: the settings, the games played, the dice's state
    // and the weights. "FTRN", a format version, then those.
    std::vector<unsigned char> Checkpoint() const;
    // Takes up a checkpoint's state; false, with nothing changed, when the bytes aren't one.
    bool Resume(const std::vector<unsigned char>& bytes);

private:
    // The eligibility traces: one per weight, laid out as the net's.
    struct Traces {
        float HiddenWeights[FeatureNet::Inputs][FeatureNet::Hidden];
        float HiddenBias[FeatureNet::Hidden];
        float OutputWeights[FeatureNet::Hidden];
        float OutputBias;
    };

    Settings Options;
    int64_t Games = 0;
    std::mt19937_64 Random;
    std::unique_ptr<FeatureNet> Weights;
    std::unique_ptr<Traces> Trace;
    MasterAI Chooser;
    GammonPlays Plays;
    std::vector<float> Chances;

    // Side 0's value of `board` (row 0 to move); the traces decay and take its gradient.
    float Gradient(const TGammonBoard& board, bool sideZeroToMove);
    void Update(float step);
};

}
