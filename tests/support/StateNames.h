// StateNames: gtest prints the board control's input modes by name, and any state enum that
// lists its names with PrintName.
#pragma once

#include "view/GammonControl.h"

#include <initializer_list>
#include <ostream>
#include <utility>

// The name listed for the value; a value outside the list as its number.
template <typename State>
void PrintName(
    State value, std::initializer_list<std::pair<State, const char*>> names, std::ostream* out)
{
    for (const auto& [listed, name] : names)
        if (listed == value) {
            *out << name;
            return;
        }
    *out << static_cast<int>(value);
}

inline void PrintTo(InputMode mode, std::ostream* out)
{
    PrintName(mode,
        {{InputMode::Idle, "Idle"}, {InputMode::Picking, "Picking"},
            {InputMode::Dragging, "Dragging"}, {InputMode::Confirming, "Confirming"},
            {InputMode::TurnOver, "TurnOver"}},
        out);
}
