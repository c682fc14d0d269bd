// The shared random stream: the published Mersenne Twister outputs, and the rule that shared
// draws happen only inside calls that every side runs.

#include "ReplicationFixture.h"

#include "NetRandom.h"

using namespace repl;

TEST(NetRandom, PublishedOutputs)
{
    struct Case
    {
        bool bSeeded;
        uint32_t seed;
        std::vector<uint32_t> first;
    };
    const Case cases[] = {
        {false, 0, {3499211612u, 581869302u, 3890346734u}}, // unseeded: seeds 5489 at the first draw
        {true, 5489, {3499211612u, 581869302u, 3890346734u}},
        {true, 1, {1791095845u, 4282876139u, 3093770124u}},
        {true, 0, {2357136044u, 2546248239u, 3071714933u}},
    };
    for (const Case& c : cases)
    {
        NetRandom random;
        EXPECT_EQ(random.index, NetRandom::UNSEEDED);
        if (c.bSeeded)
            random.seed(c.seed);
        for (uint32_t expected : c.first)
            EXPECT_EQ(random.next(), expected) << c.seed;
    }
    // The 10000th output of the default seed, as published.
    NetRandom random;
    uint32_t value = 0;
    for (int i = 0; i < 10000; ++i)
        value = random.next();
    EXPECT_EQ(value, 4123659995u);
    EXPECT_EQ(sizeof(NetRandom), 2500u);
}

TEST_F(ReplicationTest, SharedDrawsOnlyInsideCallsThatEverySideRuns)
{
    TestRole server(true);
    useRole(&server);
    server.bExecutesOnServer = true;
    server.bExecutesOnClient = true;
    EXPECT_EQ(server.random.getI(0), 0u);
    EXPECT_EQ(server.random.getF(0.0f), 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        EXPECT_LT(server.random.getI(7), 7u);
        const float f = server.random.getF(2.5f);
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 2.5f);
    }
    server.bExecutesOnClient = false;
    EXPECT_EXIT(server.random.getI(5), ::testing::ExitedWithCode(255), "");
    useRole(nullptr);
    EXPECT_EXIT(server.random.getF(1.0f), ::testing::ExitedWithCode(255), "");
}
