// HumanTurn: one turn of row 0 played a single move at a time, each of which can be taken back.
#include "game/HumanTurn.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace gammon {

// Keeps a list of legal moves in step with a borrowed board and dice, and lets input act only
// through that list. Begin stores the pointers and refills the list, so it has to run before a
// move is played, and both objects must outlive their use here. Play saves a snapshot, changes
// both and calls Begin again; TakeBack restores the last snapshot and relists the same way. Begin
// and Play leave InputState alone, so the operations that call them set it afterwards.
void HumanTurn::Begin(TGammonBoard& board, TGammonBones& dice)
{
    Board = &board;
    Dice = &dice;
    Mover.Generate(board, dice);
    if (PlayRules == Rules::Standard)
        KeepStandardMoves(board, dice, Mover.Moves);
}

void HumanTurn::BeginTurn(TGammonBoard& board, TGammonBones& dice)
{
    Begin(board, dice);
    InputState = Over() ? InputMode::TurnOver : InputMode::Picking;
}

InputMode HumanTurn::AfterMove() const
{
    if (!Over())
        return InputMode::Picking;
    // With an empty History there is nothing to take back, so the turn ends without waiting even
    // when ConfirmTurnEnd is set.
    return ConfirmTurnEnd && CanTakeBack() ? InputMode::Confirming : InputMode::TurnOver;
}

bool HumanTurn::Lift(int32_t from)
{
    if (InputState != InputMode::Picking || !CanMoveFrom(from))
        return false;
    // The list was made for the whole position, the lifted checker included, so it still holds.
    --Board->Points[0][from];
    PickedPoint = from;
    InputState = InputMode::Dragging;
    return true;
}

bool HumanTurn::Drop(int32_t to)
{
    if (InputState != InputMode::Dragging)
        return false;
    // Must come before Play, whose snapshot would otherwise lack the lifted checker.
    PutBack();
    TGammonMove move;
    if (!FindMove(PickedPoint, to, move))
        return false;
    Play(move);
    InputState = AfterMove();
    return true;
}

void HumanTurn::PutBack()
{
    if (InputState != InputMode::Dragging)
        return;
    ++Board->Points[0][PickedPoint];
    InputState = InputMode::Picking;
}

MoveCheck HumanTurn::PlayWritten(const std::vector<WrittenMove>& moves)
{
    PutBack();
    // PutBack has turned Dragging into Picking, so this one test admits both.
    if (InputState != InputMode::Picking)
        return {MoveFault::NotYourTurn, 0, {}};
    // The check plays on copies: a fault in the third move leaves the first two unplayed here as
    // well.
    MoveCheck check = CheckMoves(*Board, *Dice, moves, PlayRules);
    if (check.Fault != MoveFault::None)
        return check;
    for (const TGammonMove& move : check.Moves)
        Play(move);
    InputState = AfterMove();
    return check;
}

bool HumanTurn::Confirm()
{
    if (InputState != InputMode::Confirming)
        return false;
    InputState = InputMode::TurnOver;
    return true;
}

TGammonBoard HumanTurn::WholeBoard() const
{
    assert(Board);
    TGammonBoard whole = *Board;
    if (InputState == InputMode::Dragging)
        ++whole.Points[0][PickedPoint];
    return whole;
}

bool HumanTurn::CanMoveFrom(int32_t from) const
{
    const auto& moves = Mover.Moves.Items;
    return std::any_of(
        moves.begin(), moves.end(), [from](const TGammonMove& m) { return m.FromPoint == from; });
}

namespace {

std::vector<int32_t> SortedOnce(std::vector<int32_t> places)
{
    // unique drops only neighbouring duplicates, so the sort has to come first.
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    return places;
}

}

std::vector<int32_t> HumanTurn::Starts() const
{
    std::vector<int32_t> places;
    for (const TGammonMove& move : Mover.Moves.Items)
        places.push_back(move.FromPoint);
    return SortedOnce(std::move(places));
}

std::vector<int32_t> HumanTurn::Targets(int32_t from) const
{
    std::vector<int32_t> places;
    for (const TGammonMove& move : Mover.Moves.Items)
        if (move.FromPoint == from)
            places.push_back(move.ToPoint);
    return SortedOnce(std::move(places));
}

bool HumanTurn::FindMove(int32_t from, int32_t to, TGammonMove& move) const
{
    // The last match wins: the generator lists slot 0's die first.
    bool found = false;
    for (const TGammonMove& listed : Mover.Moves.Items) {
        // Under the free rules, with dice 6 and 5 in slots 0 and 1 and the highest checker on
        // point 4, both list 4 to 0; the 5 is returned and the 6 stays.
        if (listed.FromPoint == from && listed.ToPoint == to) {
            move = listed;
            found = true;
        }
    }
    return found;
}

void HumanTurn::Play(const TGammonMove& move)
{
    assert(std::find(Mover.Moves.Items.begin(), Mover.Moves.Items.end(), move)
        != Mover.Moves.Items.end());
    // Saved before the board and dice change, since TakeBack copies this entry back whole.
    History.push_back({*Board, *Dice, move});
    Board->ApplyMove(move);
    Dice->UseDie(move.Die);
    Begin(*Board, *Dice);
}

bool HumanTurn::TakeBack()
{
    if (History.empty())
        return false;
    PutBack();
    // Whole copies: the hit checker, the borne-off one and the die's own slot come back exactly.
    Board->Assign(History.back().Board);
    Dice->Assign(History.back().Dice);
    History.pop_back();
    Begin(*Board, *Dice);
    InputState = AfterMove();
    return true;
}

void HumanTurn::Reset()
{
    // Needs the Dragging state, so it runs before Idle is set; otherwise the lifted checker would
    // stay missing from the board.
    PutBack();
    Mover.Moves.Clear();
    History.clear();
    InputState = InputMode::Idle;
}

}
