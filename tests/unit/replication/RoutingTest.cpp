// Where a replicated call runs: its flags against the side that starts it.

#include "ReplicationFixture.h"

#include "DeleteObjectRPC.h"
#include "PacketBytes.h"
#include "SeedRandomRPC.h"

using namespace repl;

namespace
{
// A call with flags 3 that, while it runs, starts a nested call with the given flags.
class NestingCall : public ProbeCall
{
public:
    NestingCall(int flags, int nestedFlags) : ProbeCall(flags), nestedFlags(nestedFlags) {}
    void execute() override
    {
        ProbeCall nested(nestedFlags);
        nested.executeRemotely();
        nested.executeLocally();
    }
    int nestedFlags;
};
}

TEST_F(ReplicationTest, CallFlagsAgainstTheSide)
{
    struct Case
    {
        bool bServer;
        int flags;
        bool bSent;
        bool bRuns;
    };
    const Case cases[] = {
        // server side
        {true, 1, false, true}, // server only
        {true, 2, true, false}, // clients only: sent, not run here
        {true, 3, true, true},
        {true, 5, false, true},
        {true, 6, true, false},
        {true, 7, true, true},
        {true, 4, false, false},
        // client side (1 and 3 are fatal: see below)
        {false, 2, false, true},
        {false, 7, true, true},  // sent to the server, and run here as it runs on clients too
        {false, 5, true, false}, // server only: sent, not run here
        {false, 6, false, true},
        {false, 4, false, false},
    };
    for (const Case& c : cases)
    {
        TestRole role(c.bServer);
        useRole(&role);
        role.discardCommands();
        ProbeCall::runs = 0;
        ProbeCall call(c.flags);
        call.executeRemotely();
        call.executeLocally();
        EXPECT_EQ(role.commandPacket.getUsedBytes() > 0, c.bSent) << c.bServer << " flags " << c.flags;
        EXPECT_EQ(ProbeCall::runs, c.bRuns ? 1 : 0) << c.bServer << " flags " << c.flags;
        EXPECT_FALSE(role.bExecutesOnServer);
        EXPECT_FALSE(role.bExecutesOnClient);
        useRole(nullptr);
    }
}

TEST_F(ReplicationTest, ServerCallStartedOnAClientIsFatal)
{
    TestRole client(false);
    Ship ship;
    client.registerObject(&ship, 5);
    for (int flags : {1, 3})
    {
        ProbeCall call(flags);
        call.target = &ship;
        EXPECT_EXIT(call.executeRemotely(), ::testing::ExitedWithCode(255), "") << flags;
    }
    client.unregisterObject(&ship);
}

TEST_F(ReplicationTest, NestedCallsInsideACallThatEverySideRunsAreNotSent)
{
    for (bool server : {true, false})
    {
        TestRole role(server);
        useRole(&role);
        role.discardCommands();
        ProbeCall::runs = 0;
        NestingCall outer(3, 3);
        outer.executeLocally();
        EXPECT_EQ(role.commandPacket.getUsedBytes(), 0) << server;
        EXPECT_EQ(ProbeCall::runs, 1) << server;
        useRole(nullptr);
    }
}

TEST_F(ReplicationTest, DeleteOnTheServerIsSentAndRunsHere)
{
    TestRole server(true);
    useRole(&server);
    NetRootObject* root = new NetRootObject();
    server.registerObject(root, 1);
    Ship* ship = new Ship();
    root->addChild(ship);
    server.registerObject(ship);
    server.discardCommands();
    const int32_t id = ship->objectUID;
    ship->release();
    EXPECT_EQ(server.findObject(id), nullptr);
    EXPECT_EQ(root->countChildren(), 0);

    // RPC, the call's class, the root (1) and the deleted object's id.
    auto message = packettest::readingPacket(packettest::bytesOf(server.commandPacket), Packet::FLAG_NETWORK);
    uint8_t code = 0;
    message->doBits(code, 2);
    ClassInfo* record = nullptr;
    message->doClassID(record);
    int32_t target = 0, object = 0;
    message->doUInt(target);
    message->doUInt(object);
    EXPECT_EQ(code, NetRole::RPC_CALL);
    EXPECT_EQ(record, DeleteObjectRPC::staticClass());
    EXPECT_EQ(target, 1);
    EXPECT_EQ(object, id);
    EXPECT_EQ(message->bytesLeft(), 0);
}
