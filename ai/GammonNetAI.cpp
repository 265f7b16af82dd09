// GammonNetAI: the strong computer, choosing among a roll's plays by the learned estimate.
#include "ai/GammonNetAI.h"

#include "game/DiceRolls.h"

#include <algorithm>
#include <cassert>

namespace gammon {

GammonNetAI::GammonNetAI(const GammonNet& net, int candidates)
    : Net(net)
    , Candidates(candidates)
{
    assert(candidates >= 0);
    Best.Items.reserve(GammonPlays::MaxMoves);
    LookedPlays.reserve(static_cast<std::size_t>(candidates));
}

float GammonNetAI::ChanceAfter(const TGammonBoard& after) const
{
    if (after.HasWon(0))
        return 1.0f;
    // Row 1 is to move now; the estimate is for the side to move.
    return 1.0f - Net.Evaluate(after, 1);
}

float GammonNetAI::LookAhead(const TGammonBoard& after)
{
    if (after.HasWon(0))
        return 1.0f;
    TGammonBoard reply = after;
    reply.Flip();
    // Every answer is judged with the mover, row 1 of `reply`, to move again: its inputs are
    // those of `reply` changed where the answer's moves went.
    GammonNet::Sums root;
    Net.Sum(reply, 1, root);
    TGammonBones dice;
    float total = 0.0f;
    for (const DiceRoll& roll : DiceRolls) {
        dice.SetDice(roll.Low, roll.High);
        Replies.Generate(reply, dice, PlayRules);
        Answers += static_cast<int64_t>(Replies.Items.size());
        // The opponent answers with the play worst for the mover.
        float chance = 1.0f;
        for (const GammonPlays::Play& play : Replies.Items) {
            if (play.Board.HasWon(0)) {
                chance = 0.0f;
                break;
            }
            chance = std::min(chance, MoverChance(root, reply, play));
        }
        total += static_cast<float>(roll.Ways) * chance;
    }
    return total / 36.0f;
}

float GammonNetAI::MoverChance(
    const GammonNet::Sums& root, const TGammonBoard& reply, const GammonPlays::Play& play) const
{
    // An answer changes a few places; the rest of the inputs are summed in `root` already.
    GammonNet::Changes changes;
    for (int row = 0; row < 2; ++row)
        for (int index = 0; index <= TGammonBoard::Bar; ++index) {
            const int32_t before = reply.Points[row][index];
            const int32_t after = play.Board.Points[row][index];
            if (before == after)
                continue;
            // Row 1 is the side to move and counts its points from the other end; bar and off
            // belong to a side and keep their index.
            const bool point = index != TGammonBoard::Bar && index != TGammonBoard::Off;
            const int place = row == 1 && point ? 25 - index : index;
            GammonNet::Change(changes, row == 1 ? 0 : 1, place, before, after);
        }
    return Net.Chance(root, changes);
}

void GammonNetAI::FindBest(const TGammonBoard& board, const TGammonBones& dice)
{
    Answers = 0;
    LookedPlays.clear();
    Plays.Generate(board, dice, PlayRules);
    const auto& items = Plays.Items;
    assert(!items.empty());
    Chances.resize(items.size());
    std::size_t best = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Chances[i] = ChanceAfter(items[i].Board);
        // Strictly higher only: the first play reaching the best chance stays.
        if (Chances[i] > Chances[best])
            best = i;
    }
    BestChance = Chances[best];

    if (Candidates > 0 && items.size() > 1 && BestChance < 1.0f) {
        const std::size_t kept = std::min(items.size(), static_cast<std::size_t>(Candidates));
        RankByChance(Chances, kept, Order);
        BestChance = -1.0f;
        for (std::size_t k = 0; k < kept; ++k) {
            if (k >= SureCandidates && Answers >= AnswerBudget)
                break;
            const float chance = LookAhead(items[Order[k]].Board);
            LookedPlays.push_back({Order[k], chance});
            if (chance > BestChance) {
                BestChance = chance;
                best = static_cast<std::size_t>(Order[k]);
            }
        }
    }

    const GammonPlays::Play& play = items[best];
    Best.Items.assign(play.Moves, play.Moves + play.Count);
}

}
