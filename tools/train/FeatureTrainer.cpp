// FeatureTrainer: learns the master level's FeatureNet by TD(lambda) self-play, one game at a
// time, and saves or resumes its whole state between games.
#include "FeatureTrainer.h"

#include "ai/GammonMatch.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sstream>
#include <string>

namespace gammon {

namespace {

// Plays a net against itself and nudges its weights after each move towards the value it finds one
// move later. The loop in PlayGame relies on a fixed order: Gradient records a position's value
// and traces, the best play is chosen, and Update moves the weights by the gap before the next
// position is valued. Weights are shared by the valuing, the updating and the move chooser, so
// they change in place and are never reallocated. Traces last for one game, which is why
// Checkpoint and Resume belong between games and leave them out.
constexpr char Magic[4] = {'F', 'T', 'R', 'N'};
constexpr uint32_t FormatVersion = 1;

void PutBytes(std::vector<unsigned char>& out, const void* data, std::size_t size)
{
    // The old size is taken before the resize, since growing may move the buffer and the new bytes
    // go in at that offset.
    const std::size_t at = out.size();
    out.resize(at + size);
    std::memcpy(out.data() + at, data, size);
}

// Reads from a checkpoint, never past its end.
class Reader {
public:
    Reader(const std::vector<unsigned char>& bytes)
        : Bytes(bytes)
    {
    }
    bool Get(void* data, std::size_t size)
    {
        // At never passes the size, so this subtraction cannot wrap, whereas At + size could
        // overflow for a huge request.
        if (Bytes.size() - At < size)
            return false;
        std::memcpy(data, Bytes.data() + At, size);
        At += size;
        return true;
    }
    bool Done() const { return At == Bytes.size(); }

private:
    const std::vector<unsigned char>& Bytes;
    std::size_t At = 0;
};

}

// Members are initialised in the header's order, so Weights must stay declared ahead of Chooser,
// which is built from it.
FeatureTrainer::FeatureTrainer(
    const Settings& settings, const GammonNet* start, const BearOff& table)
    : Options(settings)
    , Random(settings.Seed)
    , Weights(std::make_unique<FeatureNet>())
    , Trace(std::make_unique<Traces>())
    , Chooser(*Weights, table, 0, 0)
{
    // Zero weights would keep every hidden unit the same forever; a seeded spread breaks the
    // tie.
    std::uniform_real_distribution<float> weight(-settings.Spread, settings.Spread);
    for (auto& row : Weights->HiddenWeights)
        for (float& w : row)
            w = weight(Random);
    for (float& w : Weights->HiddenBias)
        w = weight(Random);
    for (float& w : Weights->OutputWeights)
        w = weight(Random);
    Weights->OutputBias = weight(Random);
    if (start) {
        // Seeding comes after all the random draws, so the dice that follow are the same with or
        // without a start net.
        Weights->Seed(*start);
        // The seed's units learned without the features; they start from where it left off.
        for (int f = 0; f < FeatureNet::Features; ++f)
            std::fill_n(
                Weights->HiddenWeights[FeatureNet::BoardInputs + f], GammonNet::Hidden, 0.0f);
    }
}

void FeatureTrainer::PlayGame()
{
    // Games counts finished games, so the first gets Alpha itself. With 0.04 falling to 0.01,
    // halfway gives 0.025; past the planned length the clamp holds AlphaEnd.
    const float progress = static_cast<float>(Games) / static_cast<float>(Options.Games);
    const float alpha
        = Options.Alpha + (Options.AlphaEnd - Options.Alpha) * std::min(progress, 1.0f);
    std::memset(Trace.get(), 0, sizeof(Traces));
    TGammonBoard board;
    // The value is kept from side 0's view, which moves first: the targets of both sides then
    // share one sign, and one set of traces serves the whole game.
    bool sideZeroToMove = true;
    float value = Gradient(board, sideZeroToMove);
    for (;;) {
        const TGammonBones dice = GammonMatch::Roll(Random);
        Plays.Generate(board, dice);
        Chooser.JudgePlays(board, Plays, Chances);
        // Equal chances go to the earliest play. The index is used unchecked, so Generate has to
        // leave at least one play, even for a roll that moves nothing.
        const auto best = static_cast<std::size_t>(
            std::max_element(Chances.begin(), Chances.end()) - Chances.begin());
        const TGammonBoard& after = Plays.Items[best].Board;
        // Won, or a race the table judges exactly: the game's outcome is known.
        const bool known = after.Points[0][TGammonBoard::Off] == TGammonBoard::CheckersPerSide
            || BearOff::Applies(after);
        const float moverResult = Chances[best];
        // If side 1 moves and rates its play 0.6, side 0's value is 0.4; against an earlier value
        // of 0.45 and alpha 0.04 the step is -0.002.
        const float next = sideZeroToMove ? moverResult : 1.0f - moverResult;
        Update(alpha * (next - value));
        if (known)
            break;
        // Copied before the next Generate reuses Plays, then flipped so that the side to move is
        // again row 0.
        board = after;
        board.Flip();
        sideZeroToMove = !sideZeroToMove;
        value = Gradient(board, sideZeroToMove);
    }
    ++Games;
}

// Must run once per position, since each call also ages the traces. The net values the side to
// move, so on side 1's turn both the result (1 - v) and the gradient's sign are turned round.
float FeatureTrainer::Gradient(const TGammonBoard& board, bool sideZeroToMove)
{
    constexpr int H = FeatureNet::Hidden;
    GammonNet::Active active;
    GammonNet::Encode(board, 0, active);
    float features[FeatureNet::Features];
    FeatureNet::Describe(board, 0, features);
    float hidden[H];
    const float v = Weights->Forward(active, features, hidden);
    const float sign = sideZeroToMove ? 1.0f : -1.0f;
    const float lambda = Options.Lambda;

    for (auto& row : Trace->HiddenWeights)
        for (float& e : row)
            e *= lambda;
    // v * (1 - v) is the slope of a sigmoid output: 0.25 at v = 0.5, and near zero when the net is
    // almost certain.
    const float outDelta = sign * v * (1.0f - v);
    float hiddenDelta[H];
    for (int j = 0; j < H; ++j) {
        hiddenDelta[j] = outDelta * Weights->OutputWeights[j] * hidden[j] * (1.0f - hidden[j]);
        Trace->HiddenBias[j] = lambda * Trace->HiddenBias[j] + hiddenDelta[j];
        Trace->OutputWeights[j] = lambda * Trace->OutputWeights[j] + outDelta * hidden[j];
    }
    Trace->OutputBias = lambda * Trace->OutputBias + outDelta;
    auto add = [&](int input, float x) {
        float* e = Trace->HiddenWeights[input];
        for (int j = 0; j < H; ++j)
            e[j] += hiddenDelta[j] * x;
    };
    for (int32_t a = 0; a < active.Count; ++a)
        add(active.Index[a], active.Value[a]);
    // An input of zero has no gradient, so its row only decays.
    for (int f = 0; f < FeatureNet::Features; ++f)
        if (features[f] != 0.0f)
            add(FeatureNet::BoardInputs + f, features[f]);
    return sideZeroToMove ? v : 1.0f - v;
}

void FeatureTrainer::Update(float step)
{
    for (int i = 0; i < FeatureNet::Inputs; ++i)
        for (int j = 0; j < FeatureNet::Hidden; ++j)
            Weights->HiddenWeights[i][j] += step * Trace->HiddenWeights[i][j];
    for (int j = 0; j < FeatureNet::Hidden; ++j) {
        Weights->HiddenBias[j] += step * Trace->HiddenBias[j];
        Weights->OutputWeights[j] += step * Trace->OutputWeights[j];
    }
    Weights->OutputBias += step * Trace->OutputBias;
}

// Fields are written one by one in native byte order, without padding. The planned game count
// therefore sits at byte 8, after the mark and version, and Train.cpp patches it there; changing
// this order means changing Resume and that offset too.
std::vector<unsigned char> FeatureTrainer::Checkpoint() const
{
    std::vector<unsigned char> out(Magic, Magic + 4);
    PutBytes(out, &FormatVersion, sizeof FormatVersion);
    PutBytes(out, &Options.Games, sizeof Options.Games);
    PutBytes(out, &Options.Seed, sizeof Options.Seed);
    PutBytes(out, &Options.Alpha, sizeof Options.Alpha);
    PutBytes(out, &Options.AlphaEnd, sizeof Options.AlphaEnd);
    PutBytes(out, &Options.Lambda, sizeof Options.Lambda);
    PutBytes(out, &Options.Spread, sizeof Options.Spread);
    PutBytes(out, &Games, sizeof Games);
    // The engine's state in the standard's own text form, which every library reads back.
    std::ostringstream random;
    random << Random;
    const std::string text = random.str();
    const auto length = static_cast<uint32_t>(text.size());
    PutBytes(out, &length, sizeof length);
    PutBytes(out, text.data(), text.size());
    const std::vector<unsigned char> weights = Weights->Save();
    PutBytes(out, weights.data(), weights.size());
    return out;
}

bool FeatureTrainer::Resume(const std::vector<unsigned char>& bytes)
{
    Reader in(bytes);
    char magic[4];
    uint32_t version = 0, length = 0;
    Settings settings;
    int64_t games = 0;
    // The sizes repeat those of the fields Checkpoint writes. The length is capped before it sizes
    // a buffer; the engine's 312 numbers of up to 20 digits need under 7,000 characters.
    if (!in.Get(magic, 4) || std::memcmp(magic, Magic, 4) != 0 || !in.Get(&version, 4)
        || version != FormatVersion || !in.Get(&settings.Games, 8) || !in.Get(&settings.Seed, 8)
        || !in.Get(&settings.Alpha, 4) || !in.Get(&settings.AlphaEnd, 4)
        || !in.Get(&settings.Lambda, 4) || !in.Get(&settings.Spread, 4) || !in.Get(&games, 8)
        || !in.Get(&length, 4) || length > 100000)
        return false;
    std::string text(length, '\0');
    std::vector<unsigned char> weights(FeatureNet::FileSize);
    if (!in.Get(text.data(), length) || !in.Get(weights.data(), weights.size()) || !in.Done())
        return false;
    std::mt19937_64 random;
    std::istringstream state(text);
    if (!(state >> random))
        return false;
    // Loaded into a spare net, so that refused bytes leave the live one untouched.
    auto net = std::make_unique<FeatureNet>();
    if (!net->Load(weights.data(), weights.size()))
        return false;
    // Nothing can be refused from here on. The weights are copied into the existing net because
    // Chooser was built from that object.
    Options = settings;
    Games = games;
    Random = random;
    *Weights = *net;
    return true;
}

}
