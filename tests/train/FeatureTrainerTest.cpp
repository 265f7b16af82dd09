#include "FeatureTrainer.h"

#include "ai/BearOff.h"
#include "ai/GammonNet.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using gammon::FeatureTrainer;

FeatureTrainer::Settings Short()
{
    FeatureTrainer::Settings settings;
    settings.Games = 30;
    settings.Seed = 9;
    settings.Alpha = 0.05f;
    settings.AlphaEnd = 0.01f;
    return settings;
}

FeatureTrainer Trainer(const FeatureTrainer::Settings& settings)
{
    return FeatureTrainer(settings, &gammon::GammonNet::Builtin(), gammon::BearOff::Table());
}

}

// A run spread over sittings must end where the unbroken run ends: weights, games, dice and
// the falling step size all travel in the checkpoint. The resumed trainer starts from other
// settings and weights, so nothing can come from its own start.
TEST(FeatureTrainer, ResumedRunEndsWhereTheUnbrokenRunEnds)
{
    FeatureTrainer unbroken = Trainer(Short());
    for (int game = 0; game < 30; ++game)
        unbroken.PlayGame();

    std::vector<unsigned char> checkpoint;
    {
        FeatureTrainer first = Trainer(Short());
        for (int game = 0; game < 12; ++game)
            first.PlayGame();
        checkpoint = first.Checkpoint();
    }
    FeatureTrainer::Settings other = Short();
    other.Seed = 1234;
    other.Alpha = 0.5f;
    FeatureTrainer resumed(other, nullptr, gammon::BearOff::Table());
    ASSERT_TRUE(resumed.Resume(checkpoint));
    EXPECT_EQ(resumed.Played(), 12);
    EXPECT_EQ(resumed.Setup(), Short());
    for (int game = 12; game < 30; ++game)
        resumed.PlayGame();

    EXPECT_EQ(resumed.Played(), unbroken.Played());
    EXPECT_EQ(resumed.Net().Save(), unbroken.Net().Save());
    EXPECT_EQ(resumed.Checkpoint(), unbroken.Checkpoint());
    // And the games did learn something.
    EXPECT_NE(unbroken.Net().Save(), Trainer(Short()).Net().Save());
}

// A damaged or cut checkpoint is refused and leaves the trainer as it was.
TEST(FeatureTrainer, RefusesDamagedCheckpoints)
{
    FeatureTrainer trainer = Trainer(Short());
    trainer.PlayGame();
    const std::vector<unsigned char> good = trainer.Checkpoint();

    struct Damage {
        const char* name;
        std::size_t at; // a byte changed, or past the end for none
        std::ptrdiff_t sizeChange;
    };
    const Damage damages[] = {
        {"magic", 0, 0},
        {"format version", 4, 0},
        {"cut short", good.size(), -1},
        {"a byte too many", good.size(), 1},
        // The weights' own header inside the checkpoint.
        {"weights' magic", good.size() - gammon::FeatureNet::FileSize, 0},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<unsigned char> bytes = good;
        if (d.at < bytes.size())
            bytes[d.at] ^= 0x20;
        bytes.resize(
            static_cast<std::size_t>(static_cast<std::ptrdiff_t>(bytes.size()) + d.sizeChange));
        FeatureTrainer other = Trainer(Short());
        const std::vector<unsigned char> before = other.Checkpoint();
        EXPECT_FALSE(other.Resume(bytes));
        EXPECT_EQ(other.Checkpoint(), before);
    }
}
