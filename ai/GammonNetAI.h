// GammonNetAI: the strong computer, choosing among a roll's plays by the learned estimate.
#pragma once

#include "ai/GammonNet.h"
#include "ai/GammonPlayer.h"
#include "ai/GammonPlays.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"

#include <cstdint>
#include <vector>

namespace gammon {

class GammonNetAI : public GammonPlayer {
public:
    // Plays kept for the look-ahead. Four won 54 % of 1,000 games against the greedy choice;
    // eight won 52 % against four (not a measurable gain) and doubled the heaviest move.
    static constexpr int DefaultCandidates = 4;

    // The look-ahead takes candidates beyond the first two only while fewer answers than this
    // have been judged for the move: where the opponent's checkers are spread out, each
    // candidate costs thousands of answers, and the heaviest move must stay well inside a tick.
    static constexpr int SureCandidates = 2;
    static constexpr int64_t AnswerBudget = 4000;

    // The estimated chance that row 0 wins after playing Best.
    float BestChance = 0.0f;
    // The opponent's answers judged by the latest FindBest's look-ahead, one per distinct
    // position of each roll of each candidate.
    int64_t Answers = 0;

    // `candidates` 0 chooses by the estimate of each play's position alone. Otherwise that many
    // of the best plays by it are looked at again over the opponent's 21 rolls, each answered by
    // the opponent's own best play by the estimate. The net is borrowed; never freed here.
    explicit GammonNetAI(const GammonNet& net, int candidates = DefaultCandidates);

    // Chooses row 0's play for the roll: every distinct position the roll allows is judged once.
    // Reads board and dice only.
    void FindBest(const TGammonBoard& board, const TGammonBones& dice) override;

    // The chance that the side that just moved, row 0 of `after`, wins: exact once it is home.
    float ChanceAfter(const TGammonBoard& after) const;
    // The mover's chance after `after` averaged over the opponent's rolls and best answers; adds
    // the answers judged to Answers.
    float LookAhead(const TGammonBoard& after);

    // After FindBest, for the coach: the roll's plays, and each one looked at again, in the
    // order looked at, with its index in RollPlays().Items and its chance by the look-ahead.
    // None is looked at again when the choice needs no look-ahead.
    struct Looked {
        int32_t Item;
        float Chance;
    };
    const GammonPlays& RollPlays() const { return Plays; }
    const std::vector<Looked>& LookedAt() const { return LookedPlays; }

private:
    const GammonNet& Net;
    int Candidates;
    GammonPlays Plays;
    GammonPlays Replies;
    // The 1-ply chance of each of Plays' items, then the candidates' order.
    std::vector<float> Chances;
    std::vector<int32_t> Order;
    std::vector<Looked> LookedPlays;

    // The chance of row 1, to move again after the opponent's answer `play` to `reply`, from
    // `root`, the summed inputs of `reply` with row 1 to move.
    float MoverChance(const GammonNet::Sums& root, const TGammonBoard& reply,
        const GammonPlays::Play& play) const;
};

}
