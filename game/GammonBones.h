// GammonBones: the dice of the current turn and what is left of them.
#pragma once

#include <cstdint>

class TGammonBones {
public:
    // A double is played four times.
    static constexpr int Slots = 4;
    static constexpr int32_t LargestDie = 6;

    // Slots 0 and 1 hold the two dice; a double fills 2 and 3 too. 0 marks a spent or empty slot.
    int32_t Values[Slots] = {0, 0, 0, 0};

    // Throws two fresh dice from a generator seeded with the clock's reading, taken anew each roll.
    void Roll();
    // Throws two dice from a generator seeded with `seed`: the first draw goes to slot 1, the
    // second to slot 0.
    void Roll(uint32_t seed);
    void SetDice(int32_t a, int32_t b);
    bool AnyLeft() const;
    // How many slots still hold a die to play: 0..4.
    int32_t CountLeft() const;
    // Strikes off the first slot holding the value; nothing when none does.
    void UseDie(int32_t value);
    void Assign(const TGammonBones& source);
};
