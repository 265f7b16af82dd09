// Coach: the strong level's judgement shown to the human: chances, hints and a word for a play.
#pragma once

#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "game/GammonBoard.h"
#include "game/GammonBones.h"
#include "game/GammonMove.h"
#include "game/PlayRules.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace gammon {

// How a play compares with the best one, by the chance of winning it gave away.
enum class Verdict : uint8_t {
    Best,
    Inaccuracy,
    Mistake,
    Blunder,
};

// The word for a play that lost `loss` percentage points against the best: under 1 best, under 4
// an inaccuracy, under 8 a mistake, a blunder from 8 on.
Verdict VerdictFor(double loss);
// "best", "inaccuracy", "mistake" or "blunder": the word as the match tool prints it.
const char* VerdictName(Verdict verdict);

// One play of a hint: its moves in the asked board's numbering, the position it reaches (still
// seen from the mover) and the mover's chance after it, 0..1.
struct HintPlay {
    std::vector<TGammonMove> Moves;
    TGammonBoard After;
    float Chance = 0.0f;

    bool operator==(const HintPlay&) const = default;
};

// A play made, measured against the best play for the same dice.
struct Judgement {
    HintPlay Best;
    // The mover's chance after the play made, by the same look-ahead.
    float Chance = 0.0f;
    // Percentage points of chance lost against Best, never below 0.
    double Loss = 0.0;
    Verdict Word = Verdict::Best;
};

// A question for the coach, carrying the position it is about, so that an answer that arrives
// after the position changed can be told apart and dropped.
struct CoachRequest {
    enum class Kind : uint8_t {
        // Row 0's chance before rolling; Dice and Play unused.
        Evaluate,
        // The best plays for the dice left; Play unused.
        Hint,
        // Play, made from Board with Dice, against the best.
        Judge,
    };
    Kind What = Kind::Evaluate;
    // Chosen by the asker; copied into the answer.
    uint64_t Id = 0;
    TGammonBoard Board;
    TGammonBones Dice;
    std::vector<TGammonMove> Play;
    // The game's rules: only plays they allow are hinted, chosen or judged.
    Rules PlayRules = Rules::Free;
};

struct CoachAnswer {
    CoachRequest Request;
    // Evaluate: row 0's chance.
    float Chance = 0.0f;
    // Hint: up to three plays, best first.
    std::vector<HintPlay> Hints;
    // Judge: empty when Play does not end where a play of the roll can.
    std::optional<Judgement> Judged;
};

// Not thread-safe: one coach per thread. Every answer is the same on every run.
class Coach {
public:
    static constexpr int HintPlays = 3;

    // The net is borrowed; never freed here. `candidates` as for GammonNetAI: the coach judges
    // with exactly the strong level's look-ahead.
    explicit Coach(const GammonNet& net = GammonNet::Builtin(),
        int candidates = GammonNetAI::DefaultCandidates);

    // The rules of the game the coach looks at: every play it weighs, for either side, is one
    // they allow.
    Rules PlayRules = Rules::Free;

    // Row 0's chance of winning, to move and before rolling: for each of the 21 rolls the
    // strong level's best play and its chance by the look-ahead, averaged (doubles once, the
    // others twice).
    float Evaluate(const TGammonBoard& board);

    // Up to three plays for the dice left, best first, each with the chance the strong level
    // gives it when choosing: the first is the strong level's own play. The others are the
    // plays it looked at again, by their chance; where it needed no look-ahead (one play, or a
    // sure win), the next best by the plain estimate, judged by the look-ahead. Dice may be
    // partly spent.
    std::vector<HintPlay> Hint(const TGammonBoard& board, const TGammonBones& dice);

    // The play made from `board` with `dice`, against the best. Only the position it reaches
    // counts, not the order of its moves; empty when that is no final position of the roll.
    // The moves must be legal one after the other.
    std::optional<Judgement> Judge(
        const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& play);

    // Answers under the request's rules, which it keeps from then on.
    CoachAnswer Answer(const CoachRequest& request);

private:
    GammonNetAI Strong;
    // After Rank: the roll's plays looked at, as indices into Strong.RollPlays().Items and
    // chances, best first.
    std::vector<GammonNetAI::Looked> Ranked;

    void Rank(const TGammonBoard& board, const TGammonBones& dice);
    HintPlay PlayOf(const GammonNetAI::Looked& looked) const;
};

}
