// Levels: the computer's levels of strength, one row each, read by everything that names one.
#pragma once

#include "ai/GammonPlayer.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace gammon {

enum class Level : uint8_t { Normal = 0, Strong = 1, Master = 2 };

struct LevelRow {
    Level Id;
    // Where the level is written down or typed: the settings, the saved game, the match tool.
    const char* Name;
    // What the player is shown, in the program's source language; the interface translates it
    // in the context "Level".
    const char* Label;
    // A new player at this level; each game has its own.
    std::unique_ptr<GammonPlayer> (*Make)();
    // Its play may take longer than a tick: it is searched on a thread of its own from the roll
    // on, and the computer's turn begins when it is found. The others play inside the tick.
    bool Background = false;
};

// Every level in the order the player is offered them; the first is the default.
std::span<const LevelRow> Levels();
const LevelRow& LevelOf(Level level);
// The row of the level named `name`; nullptr for any other text.
const LevelRow* LevelNamed(std::string_view name);

}
