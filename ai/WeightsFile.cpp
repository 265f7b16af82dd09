// WeightsFile: a learned net's weights as a file.
#include "ai/WeightsFile.h"

#include <bit>
#include <cstring>

namespace gammon {

namespace {

// Turns a net's arrays into bytes and back: a 16-byte header, then the floats of each run in turn.
// The file marks no array boundaries, so reader and writer must pass their runs in the same order.
// Reading copies float bytes straight into memory, which is why the machine itself must be
// little-endian.
static_assert(std::endian::native == std::endian::little, "the weights file is little-endian");

void PutWord(std::vector<unsigned char>& out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(word >> (8 * i)));
}

uint32_t GetWord(const unsigned char* in)
{
    // Each byte is widened before shifting: as a plain int, a top byte of 128 or more would
    // overflow.
    return static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8
        | static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
}

}

bool ReadWeights(const unsigned char* data, std::size_t size, const WeightsLayout& layout,
    std::initializer_list<WeightsRun<float>> runs)
{
    std::size_t weights = 0;
    for (const auto& run : runs)
        weights += run.Count;
    // The size is tested first, so the header is read only when its 16 bytes are there.
    if (size != WeightsFileSize(weights) || std::memcmp(data, layout.Tag, 4) != 0
        || GetWord(data + 4) != layout.Version || GetWord(data + 8) != layout.Inputs
        || GetWord(data + 12) != layout.Hidden)
        return false;
    const unsigned char* in = data + 16;
    for (const auto& run : runs) {
        std::memcpy(run.First, in, run.Count * sizeof(float));
        in += run.Count * sizeof(float);
    }
    return true;
}

std::vector<unsigned char> WriteWeights(
    const WeightsLayout& layout, std::initializer_list<WeightsRun<const float>> runs)
{
    std::vector<unsigned char> out(layout.Tag, layout.Tag + 4);
    PutWord(out, layout.Version);
    PutWord(out, layout.Inputs);
    PutWord(out, layout.Hidden);
    for (const auto& run : runs)
        for (std::size_t i = 0; i < run.Count; ++i)
            PutWord(out, std::bit_cast<uint32_t>(run.First[i]));
    return out;
}

}
