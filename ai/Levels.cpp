// Levels: the computer's levels of strength, one row each, read by everything that names one.
#include "ai/Levels.h"

#include "ai/FeatureNet.h"
#include "ai/GammonAI.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"
#include "ai/MasterAI.h"

#include <algorithm>
#include <cassert>

// Marks a label for the translation tools; ai/ itself links no Qt.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace gammon {

namespace {

// The exhaustive search by the fixed score, behind the players' interface.
class ScorePlayer : public GammonPlayer {
public:
    void FindBest(const TGammonBoard& board, const TGammonBones& dice) override
    {
        if (PlayRules == Rules::Standard)
            Search.FindBest(board, dice, StandardDemand(board, dice));
        else
            Search.FindBest(board, dice);
        Best.Assign(Search.Best);
    }

private:
    TGammonAI Search;
};

const LevelRow Rows[] = {
    {Level::Normal, "normal", QT_TRANSLATE_NOOP("Level", "обычный"),
        [] { return std::unique_ptr<GammonPlayer>(std::make_unique<ScorePlayer>()); }},
    {Level::Strong, "strong", QT_TRANSLATE_NOOP("Level", "сильный"),
        [] {
            return std::unique_ptr<GammonPlayer>(
                std::make_unique<GammonNetAI>(GammonNet::Builtin()));
        }},
    {Level::Master, "master", QT_TRANSLATE_NOOP("Level", "мастер"),
        [] {
            return std::unique_ptr<GammonPlayer>(std::make_unique<MasterAI>(FeatureNet::Builtin()));
        },
        true},
};

}

std::span<const LevelRow> Levels() { return Rows; }

const LevelRow& LevelOf(Level level)
{
    const auto row = std::find_if(
        std::begin(Rows), std::end(Rows), [level](const LevelRow& r) { return r.Id == level; });
    assert(row != std::end(Rows));
    return *row;
}

const LevelRow* LevelNamed(std::string_view name)
{
    const auto row = std::find_if(
        std::begin(Rows), std::end(Rows), [name](const LevelRow& r) { return name == r.Name; });
    return row == std::end(Rows) ? nullptr : row;
}

}
