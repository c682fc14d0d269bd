// The network statistics overlay of a role, drawn with the program's real font on a private Xvfb
// display (skipped without the built font archives). With VK_KEEP_TEMP=1 the picture is kept.

#include "../fonts/FontFixture.h"

#include "IxoNetwork.h"
#include "NetAddress.h"
#include "NetConnection.h"
#include "NetRole.h"
#include "NetStatsBucket.h"
#include "Node.h"
#include "SetStateRPC.h"
#include "TimeKeeper.h"

using namespace fonttest;

namespace
{
class Overlay : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!builtFontArchive("1252"))
            GTEST_SKIP() << "no built font archives in VK_BIN_DIR";
        font = loadFont(SMALL);
        engine->network = new IxoNetwork();
        role = new NetRole(L"BrenqWelkodemo", 3.06, L"host", 0, 0.1, true);
        role->connection = new NetConnection(NetAddress(0x7F000001u, 0));
        role->bOwnsConnection = true;
        role->hostUID = 0x00C0FFEEu;
        Packet from(Packet::FLAG_NETWORK, 0);
        from.address = NetAddress(0x7F000001u, 4000);
        role->addNode(&from, L"Ann");
        // A history of traffic, and a call written in the last tick.
        double start = 100.0;
        for (int32_t v : {100, 400, 250, 900, 600, 300})
        {
            NetStatsBucket* record = new NetStatsBucket(start);
            record->bytesIn = v;
            record->bytesOut = v / 2;
            record->resends = v / 100;
            role->connection->statsHistory.appendChild(record);
            start += 1.0;
        }
        role->rpcCountsLastTick[SetStateRPC::staticClass()->index] = 3;
        engine->network->currentRole = nullptr;
    }

    void closeEngine() override
    {
        delete role;
        role = nullptr;
        FontDrawTest::closeEngine();
    }

    FontQuad* font = nullptr;
    NetRole* role = nullptr;
};
}

TEST_F(Overlay, DrawsOnlyWithDebugBit0x200)
{
    engine->debugLevel = 0;
    EXPECT_TRUE(capture([&] { role->drawStatistics(-400.0f, 240.0f, 0.0f, font); }).litBox().empty());

    engine->debugLevel = 0x200;
    const Picture picture = capture([&] { role->drawStatistics(-400.0f, 240.0f, 0.0f, font); });
    keepPicture(picture, "network-overlay");
    // The text column starts 150 units right of the left edge; the first line 20 units down.
    EXPECT_FALSE(picture.litBoxIn(150, 15, 260, 40).empty()); // "IXO (tick/render)"
    EXPECT_TRUE(picture.litBoxIn(0, 0, 140, 470).empty());    // nothing left of the column
    // The three graphs along the bottom, 100 units apart.
    for (int left : {150, 250, 350})
        EXPECT_FALSE(picture.litBoxIn(left, 428, left + 98, 478).empty()) << left;
}
