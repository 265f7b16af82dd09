// WeightsFile: a learned net's weights as a file: a four-letter tag, the format version, the
// inputs and hidden units as little-endian 32-bit words, then every weight as a little-endian
// 32-bit float, array after array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace gammon {

struct WeightsLayout {
    const char* Tag;
    uint32_t Version;
    uint32_t Inputs;
    uint32_t Hidden;
};

// One array of weights: where it starts and how many floats it holds.
template <class Float> struct WeightsRun {
    Float* First;
    std::size_t Count;
};

// The file's size for arrays of `weights` floats in all.
constexpr std::size_t WeightsFileSize(std::size_t weights) { return 16 + 4 * weights; }

// Reads the arrays from `data`; false, with nothing changed, when the bytes aren't a file of
// this layout and size.
bool ReadWeights(const unsigned char* data, std::size_t size, const WeightsLayout& layout,
    std::initializer_list<WeightsRun<float>> runs);
std::vector<unsigned char> WriteWeights(
    const WeightsLayout& layout, std::initializer_list<WeightsRun<const float>> runs);

// A net of one hidden layer read from or written as its file: its arrays in declaration order,
// HiddenWeights, HiddenBias, OutputWeights and OutputBias, after the file's tag and version.
template <class Net>
bool ReadNetWeights(
    Net& net, const char* tag, uint32_t version, const unsigned char* data, std::size_t size)
{
    return ReadWeights(data, size, {tag, version, Net::Inputs, Net::Hidden},
        {{&net.HiddenWeights[0][0], Net::Inputs * Net::Hidden}, {net.HiddenBias, Net::Hidden},
            {net.OutputWeights, Net::Hidden}, {&net.OutputBias, 1}});
}

template <class Net>
std::vector<unsigned char> WriteNetWeights(const Net& net, const char* tag, uint32_t version)
{
    return WriteWeights({tag, version, Net::Inputs, Net::Hidden},
        {{&net.HiddenWeights[0][0], Net::Inputs * Net::Hidden}, {net.HiddenBias, Net::Hidden},
            {net.OutputWeights, Net::Hidden}, {&net.OutputBias, 1}});
}

}
