// TurnSequencer: the game's phases counted in ticks: the roll pause, the dice on show, the
// human's turn, the computer's moves in flight, the end of the game.
#include "session/TurnSequencer.h"

#include <cassert>

namespace gammon {

TurnSequencer::TurnSequencer(SequencerFrontEnd& front)
    : Plan(std::make_unique<TGammonMoves>())
    , Bones(std::make_unique<TGammonBones>())
    , Board(std::make_unique<TGammonBoard>())
    , Front(front)
{
    // Never shown: the first roll on screen is the sequencer's.
    Bones->Roll();
}

TurnSequencer::~TurnSequencer() = default;

void TurnSequencer::StartGame(Level level, Rules rules)
{
    Board->Setup();
    Flying = false;
    Searcher.Forget();
    PlayAt(level);
    GameRules = rules;
    Player->PlayRules = rules;
    MovePlayed = false;
    HumanToMove = true;
    Phase = TurnPhase::RollPause;
    Tick = 0;
}

void TurnSequencer::PlayAt(Level level)
{
    if (Player && GameLevel == level)
        return;
    GameLevel = level;
    Player = LevelOf(level).Make();
}

void TurnSequencer::PhaseWork()
{
    switch (Phase) {
    case TurnPhase::None:
        // A game starts before the first tick, so no tick comes before a game.
        break;

    case TurnPhase::RollPause:
        // The bare board once, on the pause's first tick (Tick 0 after a new game, 1 after a
        // turn); nothing else draws until the roll.
        if (Tick <= 1 || Tick == PauseTicks)
            Front.ShowBoard();
        if (Tick == PauseTicks) {
            Bones->Roll();
            Phase = TurnPhase::DiceShown;
            Tick = 0;
            Front.ShowDice();
            if (!HumanToMove && SearchesInBackground())
                StartBackgroundSearch();
        }
        break;

    case TurnPhase::DiceShown:
        if (Tick == DiceTicks && HumanToMove) {
            Phase = TurnPhase::HumanTurn;
            Tick = 0;
        } else if (Tick >= DiceTicks && TakePlan()) {
            Phase = TurnPhase::ComputerMoves;
            Tick = 0;
        }
        break;

    case TurnPhase::HumanTurn:
        if (Tick == 1)
            Front.BeginHumanTurn();
        if (Front.HumanTurnOver()) {
            // The turn passes on with its moves; none of them can be taken back from here.
            MovePlayed = Front.EndHumanTurn() || MovePlayed;
            EndTurn();
        }
        break;

    case TurnPhase::ComputerMoves:
        if (Tick == 1 && PlanIndex >= Plan->Count()) {
            // Played out, or empty: the position as it stands, and the human rolls next.
            PlanIndex = -1;
            EndTurn();
            Front.ShowBoardAndDice();
            break;
        }
        if (Tick == 1)
            TakeNextMove();
        Front.ShowFlight(Tick * FlightStep);
        if (Tick == FlightTicks)
            LandMove();
        break;

    case TurnPhase::GameOver:
        if (Tick % WinnerTicks == 0)
            Front.ShowWinner();
        break;
    }
}

bool TurnSequencer::CheckerInFlight() const { return Flying && Phase == TurnPhase::ComputerMoves; }

bool TurnSequencer::WaitsForHuman() const
{
    return Phase == TurnPhase::HumanTurn && Tick > 1 && !Front.HumanTurnOver();
}

bool TurnSequencer::AtRest() const
{
    // The winner's text is drawn again every WinnerTicks just as it was: once is enough.
    return WaitsForHuman() || (Phase == TurnPhase::GameOver && Tick > WinnerTicks);
}

bool TurnSequencer::SearchesInBackground() const { return LevelOf(GameLevel).Background; }

void TurnSequencer::StartBackgroundSearch()
{
    TGammonBoard turned = *Board;
    turned.Flip();
    Searcher.Start(GameLevel, turned, *Bones);
}

bool TurnSequencer::TakePlan()
{
    if (!SearchesInBackground()) {
        // Flip so the search always plays row 0.
        Board->Flip();
        PlanComputerMove();
        Board->Flip();
        return true;
    }
    // The dice stay on show until the play is found: a search within its budget has ended long
    // before, and the phase lasts its usual 30 ticks.
    std::optional<std::vector<TGammonMove>> play = Searcher.TakeAnswer();
    if (!play)
        return false;
    Plan->Items = std::move(*play);
    PlanIndex = 0;
    return true;
}

void TurnSequencer::PlanComputerMove()
{
    Player->FindBest(*Board, *Bones);
    // A level that ignored the game's rules would play a move the human could not.
    assert(IsWholePlay(*Board, *Bones, Player->Best.Items, GameRules));
    Plan->Assign(Player->Best);
    PlanIndex = 0;
}

void TurnSequencer::TakeNextMove()
{
    CurMove = Plan->Items[PlanIndex];
    TGammonMoves::MirrorMove(CurMove);
    ++PlanIndex;
    --Board->Points[1][CurMove.FromPoint];
    Flying = true;
}

void TurnSequencer::LandMove()
{
    ++Board->Points[1][CurMove.FromPoint];
    Flying = false;
    TGammonMoves::MirrorMove(CurMove);
    // Flip so the move is played as the computer's row 0, hits included.
    Board->Flip();
    Board->ApplyMove(CurMove);
    Board->Flip();
    MovePlayed = true;
    Tick = 0;
    Front.ShowBoardAndDice();
}

void TurnSequencer::EndTurn()
{
    HumanToMove = !HumanToMove;
    Phase = TurnPhase::RollPause;
    Tick = 0;
    CheckGameOver();
}

Winner TurnSequencer::GameWinner() const
{
    if (Board->HasWon(0))
        return Winner::Human;
    if (Board->HasWon(1))
        return Winner::Computer;
    return Winner::None;
}

void TurnSequencer::CheckGameOver()
{
    if (GameWinner() != Winner::None)
        Phase = TurnPhase::GameOver;
}

SavedGame TurnSequencer::Capture() const
{
    SavedGame game;
    game.Board.Assign(*Board);
    game.Dice.Assign(*Bones);
    game.HumanToMove = HumanToMove;
    game.Phase = Phase;
    game.Level = GameLevel;
    game.Rules = GameRules;
    game.MovePlayed = MovePlayed;
    const bool flying = CheckerInFlight();
    if (flying)
        ++game.Board.Points[1][CurMove.FromPoint];

    // The game is over with its last checker off, though the sequencer sees it at the turn's end.
    if (GameWinner() != Winner::None) {
        game.Phase = TurnPhase::GameOver;
    } else if (Phase == TurnPhase::ComputerMoves) {
        game.Plan = Plan->Items;
        game.PlanIndex = flying ? PlanIndex - 1 : PlanIndex;
    }
    return game;
}

void TurnSequencer::Restore(const SavedGame& game)
{
    Board->Assign(game.Board);
    Flying = false;
    Bones->Assign(game.Dice);
    HumanToMove = game.HumanToMove;
    Phase = game.Phase;
    Plan->Items = game.Plan;
    PlanIndex = game.PlanIndex;
    PlayAt(game.Level);
    GameRules = game.Rules;
    Player->PlayRules = game.Rules;
    MovePlayed = game.MovePlayed;
    Tick = 1;
    Searcher.Forget();
    if (Phase == TurnPhase::DiceShown && !HumanToMove && SearchesInBackground())
        StartBackgroundSearch();
    // The dice are on show from the roll to the end of the turn.
    if (Phase == TurnPhase::DiceShown || Phase == TurnPhase::HumanTurn
        || Phase == TurnPhase::ComputerMoves)
        Front.ShowBoardAndDice();
    else
        Front.ShowBoard();
}

}
