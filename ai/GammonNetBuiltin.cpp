// GammonNetBuiltin: the weights learned by self-play, compiled into the program.
#include "ai/GammonNet.h"

#include <stdexcept>

// Written at build time from ai/weights/GammonNet.weights.
extern const unsigned char GammonNetWeights[];
extern const std::size_t GammonNetWeightsSize;

namespace gammon {

const GammonNet& GammonNet::Builtin()
{
    static const GammonNet net = [] {
        GammonNet loaded;
        if (!loaded.Load(GammonNetWeights, GammonNetWeightsSize))
            throw std::logic_error("ai/weights/GammonNet.weights does not fit this net's layout");
        return loaded;
    }();
    return net;
}

}
