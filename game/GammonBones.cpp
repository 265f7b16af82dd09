// GammonBones: the dice of the current turn and what is left of them.
#include "game/GammonBones.h"

#include <chrono>
#include <random>

void TGammonBones::Roll()
{
    // Each roll depends only on the clock reading taken now.
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Roll(static_cast<uint32_t>(ticks));
}

void TGammonBones::Roll(uint32_t seed)
{
    // Seeded afresh at every roll, the generator carries nothing from one roll to the next, so
    // each roll makes its own rather than keeping one in every dice object.
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int32_t> face(0, 5);
    const int32_t a = face(generator);
    const int32_t b = face(generator);
    SetDice(b + 1, a + 1);
}

void TGammonBones::SetDice(int32_t a, int32_t b)
{
    Values[0] = a;
    Values[1] = b;
    Values[2] = 0;
    Values[3] = 0;
    if (a == b) {
        Values[2] = a;
        Values[3] = a;
    }
}

bool TGammonBones::AnyLeft() const { return Values[0] + Values[1] + Values[2] + Values[3] > 0; }

int32_t TGammonBones::CountLeft() const
{
    int32_t count = 0;
    for (int32_t value : Values)
        count += value != 0;
    return count;
}

void TGammonBones::UseDie(int32_t value)
{
    for (auto& slot : Values)
        if (slot == value) {
            slot = 0;
            return;
        }
}

void TGammonBones::Assign(const TGammonBones& source)
{
    for (int i = 0; i < Slots; ++i)
        Values[i] = source.Values[i];
}
