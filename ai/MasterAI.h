// MasterAI: the master computer: the feature net, the bear-off table in the race, and a deeper
// look at the best few plays.
#pragma once

#include "ai/BearOff.h"
#include "ai/FeatureNet.h"
#include "ai/GammonPlayer.h"
#include "ai/GammonPlays.h"
#include "game/DiceRolls.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"

#include <cstdint>
#include <vector>

namespace gammon {

class MasterAI : public GammonPlayer {
public:
    // Plays judged over the opponent's 21 rolls, and of those the best ones judged one roll
    // deeper, over the mover's own 21 rolls after each answer.
    static constexpr int DefaultCandidates = 6;
    static constexpr int DefaultDeep = 2;
    // Candidates beyond the first two, and deep looks beyond the first, are taken only while
    // fewer positions than these have been judged for the move, so the heaviest move stays
    // inside a tick whatever the machine; counting keeps the choice the same on every run.
    static constexpr int SureCandidates = 2;
    static constexpr int64_t ShallowBudget = 6000;
    static constexpr int64_t DeepBudget = 60000;

    // The estimated chance that row 0 wins after playing Best.
    float BestChance = 0.0f;
    // Positions judged by the latest FindBest's look-ahead.
    int64_t Judged = 0;

    // `candidates` 0 chooses by the estimate of each play's position alone; `deep` 0 looks no
    // further than the opponent's answers. The net and the table are borrowed; never freed here.
    explicit MasterAI(const FeatureNet& net, const BearOff& table = BearOff::Table(),
        int candidates = DefaultCandidates, int deep = DefaultDeep);

    void FindBest(const TGammonBoard& board, const TGammonBones& dice) override;

    // The chance that the side that just moved, row 0 of `after`, wins: exact once it has won or
    // both sides are home with no contact, the net's estimate otherwise.
    float ChanceAfter(const TGammonBoard& after) const;
    // ChanceAfter of every one of `plays`' positions, reached from `board`, into `chances`.
    void JudgePlays(
        const TGammonBoard& board, const GammonPlays& plays, std::vector<float>& chances) const;

private:
    const FeatureNet& Net;
    const BearOff& Table;
    int Candidates;
    int Deep;
    GammonPlays Plays;
    // One set of plays for each depth of the look-ahead.
    GammonPlays Replies[2];
    std::vector<float> Chances;
    std::vector<float> ReplyChances[2];
    std::vector<int32_t> Order;
    // The candidates' figures by the opponent's answers, and their order by those.
    std::vector<float> Shallow;
    std::vector<std::size_t> Ranked;

    // The mover's chance after `after`, averaged over the opponent's rolls, each answered by
    // its best play by the estimate; with `deeper`, each answer's position is judged in turn
    // over the mover's rolls rather than by the estimate.
    float LookAhead(const TGammonBoard& after, bool deeper);
    // The plays of `roll` from `board` into Replies[depth], judged into ReplyChances[depth] and
    // counted in Judged.
    void JudgeRoll(const TGammonBoard& board, const DiceRoll& roll, int depth);
};

}
