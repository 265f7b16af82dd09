// GammonNet: a learned estimate of the chance that the side to move wins, from one hidden layer.
#include "ai/GammonNet.h"

#include "ai/Sigmoid.h"
#include "ai/WeightsFile.h"

#include <cassert>
#include <cstring>
#include <utility>

namespace gammon {

namespace {

// Turns a board into a short list of nonzero inputs, sums their weight rows onto the hidden biases
// and passes the sums to NetOutput for the winning chance. There are two routes to that estimate:
// Evaluate encodes and sums a whole board, while Sum, Change and Chance start from a position
// already summed and add only what some moves altered. The second route holds only while Change
// works with the same units as EncodeSide, so the two must be altered together. Load and Save move
// the weights between the net and bytes under one magic and version.
static_assert(GammonNet::FileSize < 100 * 1024, "the weights travel inside the program");

constexpr char Magic[4] = {'G', 'N', 'E', 'T'};
// Giving the inputs a new meaning without changing their number leaves the file's size and counts
// as they were, so only this number can tell the two kinds of weights apart.
constexpr uint32_t FormatVersion = 1;

// Adds the units of one side: `count(q)` gives its checkers on its own point q.
template <typename Count>
void EncodeSide(int base, Count count, int32_t bar, int32_t off, GammonNet::Active& active)
{
    auto add = [&active](int index, float value) {
        assert(active.Count < GammonNet::MaxActive);
        active.Index[active.Count] = static_cast<int16_t>(index);
        active.Value[active.Count] = value;
        ++active.Count;
    };
    for (int q = 1; q <= 24; ++q) {
        const int32_t n = count(q);
        assert(n >= 0 && n <= TGammonBoard::CheckersPerSide);
        if (n <= 0)
            continue;
        // With base 0, five checkers on point 6 start at unit 20 and add 1, 1, 1 and (5 - 3) * 0.5
        // = 1.
        const int unit = base + (q - 1) * GammonNet::PointUnits;
        add(unit, 1.0f);
        if (n >= 2)
            add(unit + 1, 1.0f);
        if (n >= 3)
            add(unit + 2, 1.0f);
        if (n >= 4)
            add(unit + 3, static_cast<float>(n - 3) * 0.5f);
    }
    if (bar > 0)
        add(base + 24 * GammonNet::PointUnits, static_cast<float>(bar) * 0.5f);
    if (off > 0)
        add(base + 24 * GammonNet::PointUnits + 1,
            static_cast<float>(off) / static_cast<float>(TGammonBoard::CheckersPerSide));
}

// The units lit by `count` checkers on a point: the first, second and third checker, then
// half a unit for every one beyond.
void UnitsOf(int32_t count, float* units)
{
    // Zeros are written too, unlike in EncodeSide, so that Change can subtract two counts unit by
    // unit.
    units[0] = count >= 1 ? 1.0f : 0.0f;
    units[1] = count >= 2 ? 1.0f : 0.0f;
    units[2] = count >= 3 ? 1.0f : 0.0f;
    units[3] = count > 3 ? static_cast<float>(count - 3) * 0.5f : 0.0f;
}

void SumActive(const GammonNet& net, const GammonNet::Active& active, GammonNet::Sums& sums)
{
    // Sums starts uninitialised; copying the biases both clears it and counts them exactly once,
    // so Chance must not add them again.
    std::memcpy(sums.Values, net.HiddenBias, sizeof sums.Values);
    for (int32_t a = 0; a < active.Count; ++a) {
        const float* row = net.HiddenWeights[active.Index[a]];
        const float value = active.Value[a];
        for (int j = 0; j < GammonNet::Hidden; ++j)
            sums.Values[j] += row[j] * value;
    }
}

float Output(const GammonNet& net, const GammonNet::Sums& sums, float* hidden)
{
    return NetOutput(net, sums.Values, hidden);
}

}

GammonNet::GammonNet() { ClearNet(*this); }

void GammonNet::Encode(const TGammonBoard& board, int mover, Active& active)
{
    assert(mover == 0 || mover == 1);
    const int32_t* own = board.Points[mover];
    const int32_t* other = board.Points[1 - mover];
    // Only the count is reset: entries at or beyond it are stale and must not be read.
    active.Count = 0;
    // Point p of row 0's numbering is point 25 - p of row 1's.
    if (mover == 0) {
        EncodeSide(
            0, [own](int q) { return own[q]; }, own[TGammonBoard::Bar], own[TGammonBoard::Off],
            active);
        EncodeSide(
            SideInputs, [other](int q) { return other[25 - q]; }, other[TGammonBoard::Bar],
            other[TGammonBoard::Off], active);
    } else {
        // A row 1 checker on board point 20 is on its own point 5, so it lights unit 16, just as a
        // row 0 checker on point 5 does when row 0 moves.
        EncodeSide(
            0, [own](int q) { return own[25 - q]; }, own[TGammonBoard::Bar], own[TGammonBoard::Off],
            active);
        EncodeSide(
            SideInputs, [other](int q) { return other[q]; }, other[TGammonBoard::Bar],
            other[TGammonBoard::Off], active);
    }
}

float GammonNet::Forward(const Active& active, float* hidden) const
{
    Sums sums;
    SumActive(*this, active, sums);
    return Output(*this, sums, hidden);
}

float GammonNet::Evaluate(const TGammonBoard& board, int mover) const
{
    Active active;
    Encode(board, mover, active);
    float hidden[Hidden];
    return Forward(active, hidden);
}

void GammonNet::Sum(const TGammonBoard& board, int mover, Sums& sums) const
{
    Active active;
    Encode(board, mover, active);
    SumActive(*this, active, sums);
}

// Changes accumulate, so a place goes in once, with its count in the summed position and its final
// count; listing it twice would add both differences.
void GammonNet::Change(Changes& changes, int side, int place, int32_t before, int32_t after)
{
    assert(side == 0 || side == 1);
    auto add = [&changes](int input, float change) {
        assert(changes.Count < 64);
        changes.Index[changes.Count] = static_cast<int16_t>(input);
        changes.Value[changes.Count] = change;
        ++changes.Count;
    };
    const int base = side * SideInputs;
    if (place == TGammonBoard::Bar) {
        add(base + 24 * PointUnits, static_cast<float>(after - before) * 0.5f);
    } else if (place == TGammonBoard::Off) {
        add(base + 24 * PointUnits + 1,
            static_cast<float>(after - before) / static_cast<float>(TGammonBoard::CheckersPerSide));
    } else {
        assert(place >= 1 && place <= 24);
        float was[PointUnits], now[PointUnits];
        UnitsOf(before, was);
        UnitsOf(after, now);
        // Going from 2 to 4 checkers leaves the first two units alone and adds 1 to the third and
        // 0.5 to the fourth.
        for (int k = 0; k < PointUnits; ++k)
            if (now[k] != was[k])
                add(base + (place - 1) * PointUnits + k, now[k] - was[k]);
    }
}

float GammonNet::Chance(const Sums& sums, const Changes& changes) const
{
    // Sixteen units at a time, so that their sums stay in registers while every change is
    // added; each sum still takes the changes in order.
    constexpr int Block = 16;
    // A remainder would make the last block read and write past the end of the sums.
    static_assert(Hidden % Block == 0);
    Sums changed;
    for (int first = 0; first < Hidden; first += Block) {
        float block[Block];
        // Working on a copy leaves `sums` intact, so one summed position can serve many sets of
        // changes.
        std::memcpy(block, sums.Values + first, sizeof block);
        for (int32_t c = 0; c < changes.Count; ++c) {
            const float* row = HiddenWeights[changes.Index[c]] + first;
            const float value = changes.Value[c];
            for (int j = 0; j < Block; ++j)
                block[j] += row[j] * value;
        }
        std::memcpy(changed.Values + first, block, sizeof block);
    }
    float hidden[Hidden];
    return Output(*this, changed, hidden);
}

bool GammonNet::Load(const unsigned char* data, std::size_t size)
{
    return ReadNetWeights(*this, Magic, FormatVersion, data, size);
}

std::vector<unsigned char> GammonNet::Save() const
{
    std::vector<unsigned char> out = WriteNetWeights(*this, Magic, FormatVersion);
    // With 196 inputs and 64 hidden units this is 16 + 4 * 12673 = 50708 bytes.
    assert(out.size() == FileSize);
    return out;
}

}
