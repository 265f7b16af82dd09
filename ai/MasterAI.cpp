// MasterAI: the master computer: the feature net, the bear-off table in the race, and a deeper
// look at the best few plays.
#include "ai/MasterAI.h"

#include <algorithm>
#include <cassert>

namespace gammon {

namespace {

bool Won(const TGammonBoard& board)
{
    return board.Points[0][TGammonBoard::Off] == TGammonBoard::CheckersPerSide;
}

}

MasterAI::MasterAI(const FeatureNet& net, const BearOff& table, int candidates, int deep)
    : Net(net)
    , Table(table)
    , Candidates(candidates)
    , Deep(deep)
{
    assert(candidates >= 0 && deep >= 0);
    Best.Items.reserve(GammonPlays::MaxMoves);
}

float MasterAI::ChanceAfter(const TGammonBoard& after) const
{
    if (Won(after))
        return 1.0f;
    if (BearOff::Applies(after))
        return Table.ChanceAfter(after);
    // Row 1 is to move now; the estimate is for the side to move.
    return 1.0f - Net.Evaluate(after, 1);
}

void MasterAI::JudgePlays(
    const TGammonBoard& board, const GammonPlays& plays, std::vector<float>& chances) const
{
    chances.resize(plays.Items.size());
    // Each play changes a few places of `board`; the board inputs of the rest are summed once,
    // with row 1 to move as it is after the play.
    FeatureNet::Sums root;
    bool summed = false;
    float features[FeatureNet::Features];
    for (std::size_t i = 0; i < plays.Items.size(); ++i) {
        const TGammonBoard& after = plays.Items[i].Board;
        if (Won(after) || BearOff::Applies(after)) {
            chances[i] = ChanceAfter(after);
            continue;
        }
        if (!summed) {
            Net.Sum(board, 1, root);
            summed = true;
        }
        GammonNet::Changes changes;
        for (int row = 0; row < 2; ++row)
            for (int index = 0; index <= TGammonBoard::Bar; ++index) {
                const int32_t was = board.Points[row][index];
                const int32_t now = after.Points[row][index];
                if (was == now)
                    continue;
                // Row 1 is the side to move and counts its points from the other end; bar and
                // off belong to a side and keep their index.
                const bool point = index != TGammonBoard::Bar && index != TGammonBoard::Off;
                const int place = row == 1 && point ? 25 - index : index;
                GammonNet::Change(changes, row == 1 ? 0 : 1, place, was, now);
            }
        FeatureNet::Describe(after, 1, features);
        chances[i] = 1.0f - Net.Chance(root, changes, features);
    }
}

void MasterAI::JudgeRoll(const TGammonBoard& board, const DiceRoll& roll, int depth)
{
    TGammonBones dice;
    dice.SetDice(roll.Low, roll.High);
    Replies[depth].Generate(board, dice, PlayRules);
    JudgePlays(board, Replies[depth], ReplyChances[depth]);
    Judged += static_cast<int64_t>(ReplyChances[depth].size());
}

float MasterAI::LookAhead(const TGammonBoard& after, bool deeper)
{
    if (Won(after))
        return 1.0f;
    if (BearOff::Applies(after))
        return Table.ChanceAfter(after);
    TGammonBoard reply = after;
    reply.Flip();
    const std::vector<float>& chances = ReplyChances[0];
    float total = 0.0f;
    for (const DiceRoll& roll : DiceRolls) {
        JudgeRoll(reply, roll, 0);
        // The opponent answers with its best play by the estimate.
        const auto answer = static_cast<std::size_t>(
            std::max_element(chances.begin(), chances.end()) - chances.begin());
        float chance = 1.0f - chances[answer];
        if (deeper && chances[answer] < 1.0f) {
            // The mover's own rolls after the answer, each played its best by the estimate.
            TGammonBoard again = Replies[0].Items[answer].Board;
            again.Flip();
            const std::vector<float>& own = ReplyChances[1];
            float sum = 0.0f;
            for (const DiceRoll& ownRoll : DiceRolls) {
                JudgeRoll(again, ownRoll, 1);
                sum += static_cast<float>(ownRoll.Ways) * *std::max_element(own.begin(), own.end());
            }
            chance = sum / 36.0f;
        }
        total += static_cast<float>(roll.Ways) * chance;
    }
    return total / 36.0f;
}

void MasterAI::FindBest(const TGammonBoard& board, const TGammonBones& dice)
{
    Judged = 0;
    Plays.Generate(board, dice, PlayRules);
    const auto& items = Plays.Items;
    assert(!items.empty());
    JudgePlays(board, Plays, Chances);
    std::size_t best = 0;
    for (std::size_t i = 1; i < items.size(); ++i)
        // Strictly higher only: the first play reaching the best chance stays.
        if (Chances[i] > Chances[best])
            best = i;
    BestChance = Chances[best];

    // In the race at home the table is exact already; a look-ahead would only add the net's
    // guesses where there are none.
    const bool exact = BearOff::Applies(items[best].Board);
    if (Candidates > 0 && items.size() > 1 && BestChance < 1.0f && !exact) {
        const std::size_t kept = std::min(items.size(), static_cast<std::size_t>(Candidates));
        RankByChance(Chances, kept, Order);
        std::vector<float>& shallow = Shallow;
        shallow.assign(kept, -1.0f);
        for (std::size_t k = 0; k < kept; ++k) {
            if (k >= SureCandidates && Judged >= ShallowBudget)
                break;
            shallow[k] = LookAhead(items[Order[k]].Board, false);
        }
        // The deep look replaces the shallow one for the best few by it, and decides among them:
        // those it didn't reach were behind them already.
        std::vector<std::size_t>& ranked = Ranked;
        ranked.resize(kept);
        for (std::size_t k = 0; k < kept; ++k)
            ranked[k] = k;
        std::stable_sort(ranked.begin(), ranked.end(),
            [&shallow](std::size_t a, std::size_t b) { return shallow[a] > shallow[b]; });
        std::size_t choice = ranked[0];
        float value = shallow[choice];
        const std::size_t deep = std::min(kept, static_cast<std::size_t>(Deep));
        for (std::size_t d = 0; d < deep; ++d) {
            if (shallow[ranked[d]] < 0.0f || (d >= 1 && Judged >= DeepBudget))
                break;
            const float chance = LookAhead(items[Order[ranked[d]]].Board, true);
            if (d == 0 || chance > value) {
                choice = ranked[d];
                value = chance;
            }
        }
        BestChance = value;
        best = static_cast<std::size_t>(Order[choice]);
    }

    const GammonPlays::Play& play = items[best];
    Best.Items.assign(play.Moves, play.Moves + play.Count);
}

}
