// Coach: the strong level's judgement shown to the human: chances, hints and a word for a play.
#include "ai/Coach.h"

#include "game/DiceRolls.h"

#include <algorithm>
#include <cassert>

namespace gammon {

Verdict VerdictFor(double loss)
{
    if (loss < 1.0)
        return Verdict::Best;
    if (loss < 4.0)
        return Verdict::Inaccuracy;
    if (loss < 8.0)
        return Verdict::Mistake;
    return Verdict::Blunder;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Best:
        return "best";
    case Verdict::Inaccuracy:
        return "inaccuracy";
    case Verdict::Mistake:
        return "mistake";
    case Verdict::Blunder:
        return "blunder";
    }
    return "";
}

Coach::Coach(const GammonNet& net, int candidates)
    : Strong(net, candidates)
{
}

float Coach::Evaluate(const TGammonBoard& board)
{
    if (board.HasWon(0))
        return 1.0f;
    if (board.HasWon(1))
        return 0.0f;
    Strong.PlayRules = PlayRules;
    TGammonBones dice;
    float total = 0.0f;
    for (const DiceRoll& roll : DiceRolls) {
        dice.SetDice(roll.Low, roll.High);
        Strong.FindBest(board, dice);
        total += static_cast<float>(roll.Ways) * Strong.BestChance;
    }
    return total / 36.0f;
}

void Coach::Rank(const TGammonBoard& board, const TGammonBones& dice)
{
    // Stable, so that among equal chances the first met leads, as in the strong level's choice.
    const auto byChance = [](const GammonNetAI::Looked& a, const GammonNetAI::Looked& b) {
        return a.Chance > b.Chance;
    };
    Strong.PlayRules = PlayRules;
    Strong.FindBest(board, dice);
    Ranked = Strong.LookedAt();
    if (!Ranked.empty()) {
        std::stable_sort(Ranked.begin(), Ranked.end(), byChance);
        return;
    }
    // The choice needed no look-ahead: one play, or a sure win by the plain estimate. The chosen
    // play leads; the next best by that estimate follow, judged by the look-ahead, since the
    // plain estimate is far from honest where one roll decides.
    const auto& items = Strong.RollPlays().Items;
    for (std::size_t i = 0; i < items.size(); ++i)
        Ranked.push_back({static_cast<int32_t>(i), Strong.ChanceAfter(items[i].Board)});
    std::stable_sort(Ranked.begin(), Ranked.end(), byChance);
    assert(Ranked.front().Chance == Strong.BestChance);
    Ranked.resize(std::min(Ranked.size(), static_cast<std::size_t>(HintPlays)));
    for (std::size_t i = 1; i < Ranked.size(); ++i)
        Ranked[i].Chance = Strong.LookAhead(items[static_cast<std::size_t>(Ranked[i].Item)].Board);
    std::stable_sort(Ranked.begin() + 1, Ranked.end(), byChance);
}

HintPlay Coach::PlayOf(const GammonNetAI::Looked& looked) const
{
    const GammonPlays::Play& play = Strong.RollPlays().Items[static_cast<std::size_t>(looked.Item)];
    return {{play.Moves, play.Moves + play.Count}, play.Board, looked.Chance};
}

std::vector<HintPlay> Coach::Hint(const TGammonBoard& board, const TGammonBones& dice)
{
    Rank(board, dice);
    std::vector<HintPlay> hints;
    const std::size_t count = std::min(Ranked.size(), static_cast<std::size_t>(HintPlays));
    for (std::size_t i = 0; i < count; ++i)
        hints.push_back(PlayOf(Ranked[i]));
    return hints;
}

std::optional<Judgement> Coach::Judge(
    const TGammonBoard& board, const TGammonBones& dice, const std::vector<TGammonMove>& play)
{
    TGammonBoard after = board;
    for (const TGammonMove& move : play)
        after.ApplyMove(move);
    Rank(board, dice);
    const auto& items = Strong.RollPlays().Items;
    const auto reached = std::find_if(items.begin(), items.end(),
        [&after](const GammonPlays::Play& final) { return final.Board == after; });
    if (reached == items.end())
        return std::nullopt;

    Judgement judgement;
    judgement.Best = PlayOf(Ranked.front());
    const auto item = static_cast<int32_t>(reached - items.begin());
    const auto looked = std::find_if(Ranked.begin(), Ranked.end(),
        [item](const GammonNetAI::Looked& ranked) { return ranked.Item == item; });
    if (looked != Ranked.end())
        judgement.Chance = looked->Chance;
    else
        // A play the strong level did not look at again is judged the same way now.
        judgement.Chance = Strong.LookAhead(after);
    judgement.Loss = std::max(0.0,
        100.0
            * (static_cast<double>(judgement.Best.Chance) - static_cast<double>(judgement.Chance)));
    judgement.Word = VerdictFor(judgement.Loss);
    return judgement;
}

CoachAnswer Coach::Answer(const CoachRequest& request)
{
    CoachAnswer answer;
    answer.Request = request;
    PlayRules = request.PlayRules;
    switch (request.What) {
    case CoachRequest::Kind::Evaluate:
        answer.Chance = Evaluate(request.Board);
        break;
    case CoachRequest::Kind::Hint:
        answer.Hints = Hint(request.Board, request.Dice);
        break;
    case CoachRequest::Kind::Judge:
        answer.Judged = Judge(request.Board, request.Dice, request.Play);
        break;
    }
    return answer;
}

}
