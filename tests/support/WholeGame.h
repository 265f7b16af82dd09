// WholeGame: one game of the main window ticked to its end by hand, on dice from a seeded
// generator so that the same game plays again.
#pragma once

#include "windows/Main.h"
#include "view/GammonControl.h"

#include <cstdint>
#include <random>

// Ticks the window's game until it is over or tickLimit ticks have passed; returns the ticks
// taken. Each fresh roll is replaced by dice from the generator. After every tick afterTick(ticks)
// runs, then humanMove(ticks) plays one move for as long as the human may pick a checker; either
// ends the game early by returning false.
template <typename AfterTick, typename HumanMove>
int64_t PlayToTheEnd(TMainForm& form, std::mt19937& random, int64_t tickLimit, AfterTick afterTick,
    HumanMove humanMove)
{
    std::uniform_int_distribution<int32_t> die(1, 6);
    int64_t ticks = 0;
    while (form.Session.Sequencer.Phase != TurnPhase::GameOver && ticks < tickLimit) {
        const TurnPhase phase = form.Session.Sequencer.Phase;
        form.TimerTimer();
        ++ticks;
        if (phase == TurnPhase::RollPause && form.Session.Sequencer.Phase == TurnPhase::DiceShown)
            form.Session.Sequencer.Bones->SetDice(die(random), die(random));
        if (!afterTick(ticks))
            return ticks;
        while (form.Session.Sequencer.Phase == TurnPhase::HumanTurn && form.Control->InputState == InputMode::Picking)
            if (!humanMove(ticks))
                return ticks;
    }
    return ticks;
}
