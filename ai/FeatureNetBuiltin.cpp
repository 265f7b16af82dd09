// FeatureNetBuiltin: the master level's weights learned by self-play, compiled into the program.
#include "ai/FeatureNet.h"

#include <stdexcept>

// Written at build time from ai/weights/FeatureNet.weights.
extern const unsigned char FeatureNetWeights[];
extern const std::size_t FeatureNetWeightsSize;

namespace gammon {

const FeatureNet& FeatureNet::Builtin()
{
    static const FeatureNet net = [] {
        FeatureNet loaded;
        if (!loaded.Load(FeatureNetWeights, FeatureNetWeightsSize))
            throw std::logic_error("ai/weights/FeatureNet.weights does not fit this net's layout");
        return loaded;
    }();
    return net;
}

}
