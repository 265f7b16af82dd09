// GammonPlays: every distinct position a roll can bring row 0 to, with one play reaching each.
#include "ai/GammonPlays.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace gammon {

namespace {

// Lists the end positions of a roll by a depth-first walk. Generate sets the root and starts a new
// stamp, Walk tries each single move one depth deeper, and AddPlay records the path once the dice
// are spent or nothing can move. A hash table of position plus dice left, shared by the whole
// walk, cuts off nodes already reached. Insert masks hashes into slots, so the table's size must
// stay a power of two; Grow keeps it so by doubling.
constexpr std::size_t FirstTableSize = 1024;

// Each step can be undone, so two different inputs never mix to the same value. The shifts bring
// high bits down, which matters because Insert picks the slot from the low ones.
uint64_t Mix(uint64_t h)
{
    h ^= h >> 31;
    h *= 0x7fb5d329728ea185ull;
    h ^= h >> 27;
    h *= 0x81dadef4bc2dd44dull;
    return h ^ (h >> 33);
}

}

GammonPlays::GammonPlays()
    : Keys(FirstTableSize)
    , Stamps(FirstTableSize, 0)
{
    Items.reserve(256);
}

GammonPlays::Key GammonPlays::MakeKey(const TGammonBoard& board, const TGammonBones& dice)
{
    // A byte a count, then the four dice slots: the narrowing copy vectorizes.
    unsigned char bytes[sizeof(Key)];
    // Both rows are read as one run of 52 counts; with the four dice slots they fill the key's 56
    // bytes exactly.
    const int32_t* counts = &board.Points[0][0];
    assert(std::all_of(counts, counts + 52,
        [](int32_t count) { return count >= 0 && count <= TGammonBoard::CheckersPerSide; }));
    for (int i = 0; i < 52; ++i)
        bytes[i] = static_cast<unsigned char>(counts[i]);
    for (int slot = 0; slot < TGammonBones::Slots; ++slot)
        bytes[52 + slot] = static_cast<unsigned char>(dice.Values[slot]);
    Key key;
    std::memcpy(key.Words, bytes, sizeof bytes);
    return key;
}

bool GammonPlays::Insert(const Key& key)
{
    // At most half the slots are taken, so the probe below always meets a free one. With 1024
    // slots, 512 keys fit and the next insert doubles the table first.
    if (2 * (Used + 1) > Keys.size())
        Grow();
    const std::size_t mask = Keys.size() - 1;
    uint64_t hash = 0;
    for (uint64_t word : key.Words)
        hash = Mix(hash ^ word);
    std::size_t slot = hash & mask;
    // Nothing is removed during a walk, so the first slot with an older stamp proves the key
    // absent.
    while (Stamps[slot] == Stamp) {
        if (Keys[slot] == key)
            return false;
        slot = (slot + 1) & mask;
    }
    Stamps[slot] = Stamp;
    Keys[slot] = key;
    ++Used;
    return true;
}

void GammonPlays::Grow()
{
    // The live keys are copied out first, because assigning wipes the table and the wider mask
    // changes their slots. Reinserting can't grow again: they fill at most a quarter of the new
    // size.
    std::vector<Key> live;
    live.reserve(Used);
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (Stamps[i] == Stamp)
            live.push_back(Keys[i]);
    const std::size_t size = 2 * Keys.size();
    Keys.assign(size, Key {});
    Stamps.assign(size, 0);
    Stamp = 1;
    Used = 0;
    for (const Key& key : live)
        Insert(key);
}

void GammonPlays::Generate(const TGammonBoard& board, const TGammonBones& dice)
{
    Generate(board, dice, Rules::Free);
}

void GammonPlays::Generate(const TGammonBoard& board, const TGammonBones& dice, Rules rules)
{
    Demand = rules == Rules::Standard ? StandardDemand(board, dice) : PlayDemand {};
    Items.clear();
    // A fresh stamp empties the table without touching it.
    if (++Stamp == 0) {
        // When the counter wraps, stamps left by old walks could match again, so all are wiped; 0
        // stays the mark of a slot never taken.
        std::fill(Stamps.begin(), Stamps.end(), 0);
        Stamp = 1;
    }
    Used = 0;
    Boards[0].Assign(board);
    Dice[0].Assign(dice);
    Walk(0);
}

void GammonPlays::Walk(int depth)
{
    const TGammonBoard& board = Boards[depth];
    const TGammonBones& dice = Dice[depth];
    const int32_t left = dice.CountLeft();
    assert(depth + left <= MaxMoves);
    // Reached only when Generate is given no dice: a child with none left is added by its parent
    // without another Walk.
    if (left == 0) {
        AddPlay(depth);
        return;
    }
    TGammonMover& mover = Movers[depth];
    mover.Generate(board, dice);
    const auto& moves = mover.Moves.Items;
    if (moves.empty()) {
        // Not kept, so that a play of more dice reaching the same position still is.
        if (!MeetsDemand(Demand, depth, depth > 0 ? Path[0].Die : 0))
            return;
        // A final position is keyed with no dice left, whatever die could not be played.
        if (Insert(MakeKey(board, TGammonBones {})))
            AddPlay(depth);
        return;
    }

    // With one value left (a double, or one die) the generator lists the same moves once for
    // every slot holding it: walk one copy.
    bool oneValue = true;
    int32_t value = 0;
    for (int32_t die : dice.Values)
        if (die != 0) {
            oneValue = oneValue && (value == 0 || value == die);
            value = die;
        }
    assert(!oneValue || moves.size() % static_cast<std::size_t>(left) == 0);
    // Four dice of one value and two distinct moves give eight entries, of which the first two are
    // walked.
    const std::size_t count
        = oneValue ? moves.size() / static_cast<std::size_t>(left) : moves.size();

    TGammonBoard& child = Boards[depth + 1];
    TGammonBones& childDice = Dice[depth + 1];
    for (std::size_t i = 0; i < count; ++i) {
        const TGammonMove& move = moves[i];
        child.Assign(board);
        child.ApplyMove(move);
        childDice.Assign(dice);
        childDice.UseDie(move.Die);
        // Two dice played in either order often meet in one position; the second arrival is
        // dropped and the first path stays.
        if (!Insert(MakeKey(child, childDice)))
            continue;
        // Entries beyond this depth may be left from a sibling, so AddPlay copies only the first
        // `depth` moves.
        Path[depth] = move;
        if (left == 1)
            AddPlay(depth + 1);
        else
            Walk(depth + 1);
    }
}

void GammonPlays::AddPlay(int depth)
{
    Play& play = Items.emplace_back();
    play.Board.Assign(Boards[depth]);
    std::copy(Path, Path + depth, play.Moves);
    play.Count = depth;
}

void RankByChance(const std::vector<float>& chances, std::size_t kept, std::vector<int32_t>& order)
{
    assert(kept <= chances.size());
    order.resize(chances.size());
    for (std::size_t i = 0; i < chances.size(); ++i)
        order[i] = static_cast<int32_t>(i);
    // Only the first `kept` places are sorted; the rest hold the other indices in no set order.
    // Chances 0.4, 0.7, 0.7 with `kept` 2 give 1, 2, then 0.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
        [&chances](int32_t a, int32_t b) {
            return chances[a] > chances[b] || (chances[a] == chances[b] && a < b);
        });
}

}
