// Sigmoid: the squashing function of both nets, plain for the output and vectorizable for the
// hidden units, and what both nets of one hidden layer do alike with it.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace gammon {

inline float Sigmoid(float x)
{
    // Past 30 the result is 0 or 1 in float anyway; the clamp keeps exp finite.
    x = x < -30.0f ? -30.0f : x > 30.0f ? 30.0f : x;
    return 1.0f / (1.0f + std::exp(-x));
}

// The sigmoid of `Count` hidden units, written so that the compiler can do four at once:
// 2^(x log2 e) split into a power of two, built in the float's exponent bits, and a polynomial
// for the fraction (relative error below 2e-7, as close as float's own exp).
template <int Count> void HiddenSigmoids(const float* sum, float* out)
{
    for (int j = 0; j < Count; ++j) {
        // Clamped to -30..30 without a comparison, which would keep the loop from vectorizing.
        const float x = 0.5f * (std::fabs(30.0f - sum[j]) - std::fabs(-30.0f - sum[j]));
        const float t = x * 1.44269504088896341f;
        // Truncation of a positive number is its floor.
        const int32_t whole = static_cast<int32_t>(t + 64.0f) - 64;
        const float f = t - static_cast<float>(whole);
        float p = 1.8775767e-3f;
        p = p * f + 8.9893397e-3f;
        p = p * f + 5.5826318e-2f;
        p = p * f + 2.4015361e-1f;
        p = p * f + 6.9315308e-1f;
        p = p * f + 9.9999994e-1f;
        const float scale = std::bit_cast<float>((whole + 127) << 23);
        out[j] = 1.0f / (1.0f + p * scale);
    }
}

// A net of one hidden layer: its chance from the hidden units' sums, the hidden units' values
// left in `hidden`.
template <class Net> float NetOutput(const Net& net, const float* sums, float* hidden)
{
    HiddenSigmoids<Net::Hidden>(sums, hidden);
    float out = net.OutputBias;
    for (int j = 0; j < Net::Hidden; ++j)
        out += net.OutputWeights[j] * hidden[j];
    return Sigmoid(out);
}

// Every weight of such a net zero.
template <class Net> void ClearNet(Net& net)
{
    std::memset(net.HiddenWeights, 0, sizeof net.HiddenWeights);
    std::memset(net.HiddenBias, 0, sizeof net.HiddenBias);
    std::memset(net.OutputWeights, 0, sizeof net.OutputWeights);
    net.OutputBias = 0.0f;
}

}
