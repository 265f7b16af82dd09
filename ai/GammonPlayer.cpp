// GammonPlayer: the computer's play for one roll at the level of strength chosen for the game.
#include "ai/GammonPlayer.h"

#include "ai/GammonAI.h"
#include "ai/GammonNet.h"
#include "ai/GammonNetAI.h"

// Builds just the engine its level needs, and FindBest later tells the level by whether Normal is
// set, then copies that engine's play into Best. The strong engine borrows the built-in net, a
// static that outlives the call.
TGammonPlayer::TGammonPlayer(Level level)
{
    switch (level) {
    case Level::Normal:
        Normal = std::make_unique<TGammonAI>();
        return;
    case Level::Strong:
        Strong = std::make_unique<TGammonNetAI>(TGammonNet::Builtin());
        return;
    }
}

TGammonPlayer::~TGammonPlayer() = default;

const char* TGammonPlayer::Name(Level level)
{
    switch (level) {
    case Level::Normal:
        return "normal";
    case Level::Strong:
        return "strong";
    }
    return "";
}

bool TGammonPlayer::FromName(std::string_view name, Level& level)
{
    // Comparing with Name's own strings keeps the two directions in step; an unknown name leaves
    // `level` untouched.
    for (const Level candidate : {Level::Normal, Level::Strong})
        if (name == Name(candidate)) {
            level = candidate;
            return true;
        }
    return false;
}

void TGammonPlayer::FindBest(const TGammonBoard& board, const TGammonBones& dice)
{
    if (Normal) {
        Normal->FindBest(board, dice);
        Best.Assign(Normal->Best);
    } else {
        Strong->FindBest(board, dice);
        Best.Assign(Strong->Best);
    }
}
