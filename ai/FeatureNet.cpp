// FeatureNet: the master level's estimate of the chance that the side to move wins, from the
// checkers on each point and a few features worked out from the whole position.
#include "ai/FeatureNet.h"

#include "ai/Sigmoid.h"
#include "ai/WeightsFile.h"
#include "game/DiceRolls.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <utility>

namespace gammon {

namespace {

static_assert(FeatureNet::FileSize < 100 * 1024, "the weights travel inside the program");

constexpr char Magic[4] = {'F', 'N', 'E', 'T'};
constexpr uint32_t FormatVersion = 1;

// One side's checkers in its own numbering: 0 borne off, 1..24 its points, 25 its bar.
using Side = int32_t[26];

void OwnNumbering(const TGammonBoard& board, int row, Side side)
{
    const int32_t* points = board.Points[row];
    side[0] = points[TGammonBoard::Off];
    side[25] = points[TGammonBoard::Bar];
    for (int q = 1; q <= 24; ++q)
        side[q] = row == 0 ? points[q] : points[25 - q];
}

// The rolls that reach a blot d pips away: Direct[d] with a die of d whatever stands between,
// and the ways by more than one die, which need their stops open.
struct Reach {
    uint32_t Direct = 0;
    struct Way {
        uint32_t Roll;
        int32_t Low, High; // a roll's two dice; a double's die and its count of steps
        bool Double;
    };
    Way Ways[6];
    int32_t Count = 0;
};
constexpr auto Reaches = [] {
    std::array<Reach, 25> reaches {};
    for (int32_t d = 1; d <= 24; ++d)
        for (std::size_t k = 0; k < DiceRolls.size(); ++k) {
            const int32_t a = DiceRolls[k].Low, b = DiceRolls[k].High;
            const uint32_t bit = 1u << k;
            if (d == a || d == b)
                reaches[d].Direct |= bit;
            else if (a != b && d == a + b)
                reaches[d].Ways[reaches[d].Count++] = {bit, a, b, false};
            else if (a == b && d % a == 0 && d / a <= 4)
                reaches[d].Ways[reaches[d].Count++] = {bit, a, d / a, true};
        }
    return reaches;
}();

// Of 36 rolls, those with which `other` can hit a blot of `own`. A checker of `other` on its
// point r (25 for its bar) reaches a blot on own point q, its point 25 - q, by d = r + q - 25
// pips, stopping only where `own` has fewer than two. Checkers of `other` that must enter
// first are not held back; the feature is an estimate.
int32_t ShotRolls(const Side own, const Side other)
{
    auto open = [own](int32_t otherPoint) { return own[25 - otherPoint] < 2; };
    uint32_t hit = 0;
    constexpr uint32_t All = (1u << DiceRolls.size()) - 1;
    for (int32_t q = 1; q <= 24 && hit != All; ++q) {
        if (own[q] != 1)
            continue;
        const int32_t target = 25 - q;
        for (int32_t r = target + 1; r <= 25; ++r) {
            if (other[r] <= 0)
                continue;
            const Reach& reach = Reaches[static_cast<std::size_t>(r - target)];
            hit |= reach.Direct;
            for (int32_t w = 0; w < reach.Count; ++w) {
                const Reach::Way& way = reach.Ways[w];
                if (hit & way.Roll)
                    continue;
                bool reaches = true;
                if (!way.Double)
                    reaches = open(r - way.Low) || open(r - way.High);
                else
                    for (int32_t step = 1; reaches && step < way.High; ++step)
                        reaches = open(r - step * way.Low);
                if (reaches)
                    hit |= way.Roll;
            }
        }
    }
    int32_t rolls = 0;
    for (std::size_t k = 0; k < DiceRolls.size(); ++k)
        if (hit & (1u << k))
            rolls += DiceRolls[k].Ways;
    return rolls;
}

// Of 36 rolls, those whose every pip a side's rearmost checker, on its point `rear`, can play:
// each stop lands where `other` has fewer than two, or past the last point.
int32_t FreeRolls(const Side other, int32_t rear)
{
    auto open = [other](int32_t point) { return point <= 0 || other[25 - point] < 2; };
    int32_t rolls = 0;
    for (const DiceRoll& roll : DiceRolls) {
        const int32_t a = roll.Low, b = roll.High;
        bool free;
        if (a != b)
            free = open(rear - a - b) && (open(rear - a) || open(rear - b));
        else
            free = open(rear - a) && open(rear - 2 * a) && open(rear - 3 * a) && open(rear - 4 * a);
        if (free)
            rolls += roll.Ways;
    }
    return rolls;
}

void DescribeSide(const Side own, const Side other, bool race, float* features)
{
    int32_t pips = 25 * own[25], blots = 0, prime = 0, run = 0, home = 0, anchors = 0;
    int32_t back = own[25], outside = own[25], rear = own[25] > 0 ? 25 : 0;
    for (int32_t q = 1; q <= 24; ++q) {
        const int32_t n = own[q];
        pips += q * n;
        blots += n == 1 ? 1 : 0;
        run = n >= 2 ? run + 1 : 0;
        prime = std::max(prime, run);
        if (n >= 2 && q <= 6)
            ++home;
        if (n >= 2 && q >= 19)
            ++anchors;
        if (q >= 19)
            back += n;
        if (q >= 7)
            outside += n;
        if (n > 0 && rear < 25)
            rear = q;
    }
    using F = FeatureNet::Feature;
    features[F::Pips] = static_cast<float>(pips) / 150.0f;
    features[F::Blots] = static_cast<float>(blots) / 5.0f;
    features[F::Shots] = race ? 0.0f : static_cast<float>(ShotRolls(own, other)) / 36.0f;
    features[F::Prime] = static_cast<float>(prime) / 6.0f;
    features[F::HomePoints] = static_cast<float>(home) / 6.0f;
    features[F::Anchors] = static_cast<float>(anchors) / 2.0f;
    features[F::Back] = static_cast<float>(back) / 5.0f;
    features[F::RearFreedom]
        = race || rear == 0 ? 1.0f : static_cast<float>(FreeRolls(other, rear)) / 36.0f;
    features[F::Outside] = static_cast<float>(outside) / 15.0f;
}

void AddRow(const float* row, float value, float* sums)
{
    for (int j = 0; j < FeatureNet::Hidden; ++j)
        sums[j] += row[j] * value;
}

void SumBoard(const FeatureNet& net, const GammonNet::Active& active, float* sums)
{
    std::memcpy(sums, net.HiddenBias, sizeof net.HiddenBias);
    for (int32_t a = 0; a < active.Count; ++a)
        AddRow(net.HiddenWeights[active.Index[a]], active.Value[a], sums);
}

void AddFeatures(const FeatureNet& net, const float* features, float* sums)
{
    for (int f = 0; f < FeatureNet::Features; ++f)
        if (features[f] != 0.0f)
            AddRow(net.HiddenWeights[FeatureNet::BoardInputs + f], features[f], sums);
}

float Output(const FeatureNet& net, const float* sums, float* hidden)
{
    return NetOutput(net, sums, hidden);
}

}

FeatureNet::FeatureNet() { ClearNet(*this); }

bool FeatureNet::NoContact(const TGammonBoard& board)
{
    // Row 0 moves down and row 1 up: they can meet only while row 0's rearmost checker stands
    // above row 1's, a bar counting as each side's farthest point.
    int32_t rear0 = 0;
    for (int32_t i = TGammonBoard::Bar; i >= 1; --i)
        if (board.Points[0][i] > 0) {
            rear0 = i;
            break;
        }
    int32_t rear1 = board.Points[1][TGammonBoard::Bar] > 0 ? 0 : 25;
    for (int32_t i = 1; i < rear1 && i <= 24; ++i)
        if (board.Points[1][i] > 0) {
            rear1 = i;
            break;
        }
    return rear0 < rear1;
}

void FeatureNet::Describe(const TGammonBoard& board, int mover, float* features)
{
    assert(mover == 0 || mover == 1);
    Side own, other;
    OwnNumbering(board, mover, own);
    OwnNumbering(board, 1 - mover, other);
    const bool race = NoContact(board);
    DescribeSide(own, other, race, features);
    DescribeSide(other, own, race, features + SideFeatures);
    features[Race] = race ? 1.0f : 0.0f;
}

float FeatureNet::Forward(
    const GammonNet::Active& active, const float* features, float* hidden) const
{
    float sums[Hidden];
    SumBoard(*this, active, sums);
    AddFeatures(*this, features, sums);
    return Output(*this, sums, hidden);
}

float FeatureNet::Evaluate(const TGammonBoard& board, int mover) const
{
    GammonNet::Active active;
    GammonNet::Encode(board, mover, active);
    float features[Features];
    Describe(board, mover, features);
    float hidden[Hidden];
    return Forward(active, features, hidden);
}

void FeatureNet::Sum(const TGammonBoard& board, int mover, Sums& sums) const
{
    GammonNet::Active active;
    GammonNet::Encode(board, mover, active);
    SumBoard(*this, active, sums.Values);
}

float FeatureNet::Chance(
    const Sums& sums, const GammonNet::Changes& changes, const float* features) const
{
    // Sixteen units at a time, so that their sums stay in registers while every change and
    // feature is added, as GammonNet::Chance does.
    constexpr int Block = 16;
    static_assert(Hidden % Block == 0);
    // The features that count, gathered once for all the blocks.
    int32_t used = 0;
    int16_t featureRow[Features];
    float featureValue[Features];
    for (int f = 0; f < Features; ++f)
        if (features[f] != 0.0f) {
            featureRow[used] = static_cast<int16_t>(BoardInputs + f);
            featureValue[used++] = features[f];
        }
    float changed[Hidden];
    for (int first = 0; first < Hidden; first += Block) {
        float block[Block];
        std::memcpy(block, sums.Values + first, sizeof block);
        for (int32_t c = 0; c < changes.Count; ++c) {
            const float* row = HiddenWeights[changes.Index[c]] + first;
            const float value = changes.Value[c];
            for (int j = 0; j < Block; ++j)
                block[j] += row[j] * value;
        }
        for (int32_t u = 0; u < used; ++u) {
            const float* row = HiddenWeights[featureRow[u]] + first;
            for (int j = 0; j < Block; ++j)
                block[j] += row[j] * featureValue[u];
        }
        std::memcpy(changed + first, block, sizeof block);
    }
    float hidden[Hidden];
    return Output(*this, changed, hidden);
}

void FeatureNet::Seed(const GammonNet& net)
{
    static_assert(GammonNet::Hidden <= Hidden);
    for (int i = 0; i < GammonNet::Inputs; ++i)
        std::copy_n(net.HiddenWeights[i], GammonNet::Hidden, HiddenWeights[i]);
    std::copy_n(net.HiddenBias, GammonNet::Hidden, HiddenBias);
    std::copy_n(net.OutputWeights, GammonNet::Hidden, OutputWeights);
    OutputBias = net.OutputBias;
}

bool FeatureNet::Load(const unsigned char* data, std::size_t size)
{
    return ReadNetWeights(*this, Magic, FormatVersion, data, size);
}

std::vector<unsigned char> FeatureNet::Save() const
{
    std::vector<unsigned char> out = WriteNetWeights(*this, Magic, FormatVersion);
    assert(out.size() == FileSize);
    return out;
}

}
