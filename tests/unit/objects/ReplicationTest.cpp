// The object wire form and the replicated object operations, between a server role and a client
// role in one process: the server's calls are queued as records and fed to the client.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddChildRPC.h"
#include "ClassInfo.h"
#include "DeleteObjectRPC.h"
#include "ForceStateRPC.h"
#include "IxoBasePointer.h"
#include "NetRole.h"
#include "ObjectFixture.h"
#include "Packet.h"
#include "PacketBytes.h"
#include "PropertyContainer.h"
#include "ReleaseChildrenRPC.h"
#include "RemoveChildRPC.h"
#include "ReplicatedHook1RPC.h"
#include "ReplicatedHook2RPC.h"
#include "SetStateRPC.h"

namespace
{
class Hooked : public IxoBase
{
public:
    void replicatedHook1() override { ++hook1; }
    void replicatedHook2() override { ++hook2; }
    void onStateChange() override { ++changes; }
    int hook1 = 0;
    int hook2 = 0;
    int changes = 0;
};

class ReplicationTest : public ObjectTest
{
protected:
    ReplicationTest() : server(true), client(false) {}
    ~ReplicationTest() override
    {
        engine->network->currentRole = nullptr;
        client.objects.clear();
    }

    void useRole(NetRole* role) { engine->network->currentRole = role; }

    // Registers an object on the server and a copy under the same id on the client.
    void share(IxoBase* onServer, IxoBase* onClient)
    {
        server.registerObject(onServer);
        onClient->objectUID = onServer->objectUID;
        client.objects[onClient->objectUID] = onClient;
    }

    // Feeds every call the server queued to the client.
    void deliverToClient()
    {
        useRole(&client);
        for (const std::vector<uint8_t>& record : server.outgoing)
            EXPECT_TRUE(client.receiveCall(record));
        server.outgoing.clear();
        useRole(&server);
    }

    NetRole server;
    NetRole client;
};
}

TEST_F(ObjectTest, WireFormOfAnObjectWithoutChildren)
{
    IxoBase object;
    object.state = 3;
    object.timeInState = 0.5;
    object.stateLeft = 9.0;     // never travels
    object.stateGoto = 4;       // never travels
    Packet packet(Packet::FLAG_VERIFIED);
    object.netSerialize(packet);
    EXPECT_EQ(packettest::bytesOf(packet), (std::vector<uint8_t>{ 0x03, 0x00, 0x38, 0xFB, 0xFC, 0xFD, 0xFE, 0x00 }));

    IxoBase copy;
    packet.rewindToRead();
    copy.netSerialize(packet);
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.timeInState, 0.5);
    EXPECT_EQ(copy.stateGoto, 0);
    EXPECT_FALSE(packet.bBad);

    Packet plain(0);
    object.netSerialize(plain);
    EXPECT_EQ(packettest::bytesOf(plain), (std::vector<uint8_t>{ 0x03, 0x00, 0x38, 0x00 }));
}

TEST_F(ObjectTest, WrongCheckWordMarksThePacketBad)
{
    // Outside data never ends the program: the reader sees a bad packet and drops it.
    auto packet = packettest::readingPacket({ 0x03, 0x00, 0x38, 0xFB, 0xFC, 0xFD, 0xFF, 0x00 }, Packet::FLAG_VERIFIED);
    IxoBase object;
    object.netSerialize(*packet);
    EXPECT_TRUE(packet->bBad);
    EXPECT_EQ(object.firstChild, nullptr);
}

TEST_F(ReplicationTest, ChildrenTravelAsReferences)
{
    useRole(&server);
    IxoBase parent;
    IxoBase* registered = new IxoBase();
    IxoBase* local = new IxoBase();             // objectUID -1
    IxoBase* transient = new IxoBase();
    IxoBase* registered2 = new IxoBase();
    parent.addChild(registered);
    parent.addChild(local);
    parent.addChild(transient);
    parent.addChild(registered2);
    server.registerObject(registered);
    server.registerObject(transient);
    server.registerObject(registered2);
    transient->bTransient = true;

    Packet network(Packet::FLAG_NETWORK);
    parent.netSerialize(network);
    // state 0, timeInState 0 (2 bytes), has-children bit, ids 1 and 3, end.
    EXPECT_EQ(packettest::bytesOf(network), (std::vector<uint8_t>{ 0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00 }));

    Packet children(0);
    parent.netSerializeChildren(children);
    // Every registered child, transient or not.
    EXPECT_EQ(packettest::bytesOf(children), (std::vector<uint8_t>{ 0x01, 0x01, 0x02, 0x03, 0x00 }));

    // Reading appends the referenced objects (as the role knows them) to the reader.
    IxoBase reader;
    network.rewindToRead();
    reader.netSerialize(network);
    EXPECT_EQ(reader.countChildren(), 2);
    EXPECT_EQ(reader.childAt(0), registered);
    EXPECT_EQ(reader.childAt(1), registered2);
    EXPECT_EQ(parent.countChildren(), 2);       // moved over, not copied

    // A reference to the reader itself or one of its ancestors is not linked.
    IxoBase top;
    top.addChild(&reader);
    server.registerObject(&top);
    Packet loop(Packet::FLAG_NETWORK);
    int32_t id = top.objectUID, end = 0;
    bool has = true;
    loop.doBool(has);
    loop.doUInt(id);
    loop.doUInt(end);
    loop.rewindToRead();
    reader.netSerializeChildren(loop);
    EXPECT_EQ(top.parent, nullptr);
    top.removeChild(&reader);
    server.unregisterObject(&top);
    for (IxoBase* o : { registered, registered2, transient })
        server.unregisterObject(o);
}

TEST_F(ReplicationTest, PointerObjectCarriesItsPointer)
{
    useRole(&server);
    IxoBase target;
    server.registerObject(&target);
    IxoBasePointer holder(&target);
    Packet packet(Packet::FLAG_NETWORK);
    holder.netSerializeChildren(packet);
    EXPECT_EQ(packettest::bytesOf(packet), (std::vector<uint8_t>{ 0x00, 0x01 }));
    IxoBasePointer copy;
    packet.rewindToRead();
    copy.netSerializeChildren(packet);
    EXPECT_EQ(copy.pObject, &target);
    server.unregisterObject(&target);
}

TEST_F(ReplicationTest, SetStateWithoutDelaySwitchesEverywhere)
{
    Hooked onServer, onClient;
    share(&onServer, &onClient);
    useRole(&server);
    rpcSetState(&onServer, 3, 0.0);
    EXPECT_EQ(onServer.state, 3);
    deliverToClient();
    EXPECT_EQ(onClient.state, 3);
    EXPECT_EQ(onClient.changes, 1);
    server.unregisterObject(&onServer);
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, SetStateWithDelayRunsTheTimerOnlyOnTheServer)
{
    Hooked onServer, onClient;
    share(&onServer, &onClient);
    useRole(&server);
    rpcSetState(&onServer, 3, 0.5);
    EXPECT_EQ(onServer.state, 0);
    EXPECT_EQ(onServer.stateGoto, 3);
    EXPECT_EQ(onServer.stateLeft, 0.5);
    deliverToClient();
    EXPECT_EQ(onClient.stateGoto, 3);
    EXPECT_EQ(onClient.stateLeft, 0.0);
    EXPECT_EQ(onClient.state, 0);
    // The role's flags are restored after the calls.
    EXPECT_TRUE(server.bExecutesOnServer);
    EXPECT_FALSE(client.bExecutesOnServer);
    EXPECT_TRUE(client.bExecutesOnClient);

    // The delay travels as a 16-bit float.
    // Both sides end with the 16-bit value: the sender runs the rounded delay too.
    const double sent = Packet::halfToFloat(Packet::floatToHalf(0.1f));
    rpcSetState(&onServer, 4, 0.1);
    EXPECT_EQ(onServer.stateLeft, sent);
    ASSERT_EQ(server.outgoing.size(), 1u);
    useRole(&client);
    SetStateRPC received;
    auto packet = packettest::readingPacket(server.outgoing[0], Packet::FLAG_NETWORK);
    uint8_t classId[4];
    packet->doBytes(classId, 4);
    received.serializeArguments(*packet);
    EXPECT_EQ(received.target, &onClient);
    EXPECT_EQ(received.state, 4);
    EXPECT_EQ(received.delay, sent);
    server.outgoing.clear();
    useRole(&server);
    server.unregisterObject(&onServer);
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, ForceStateLeavesThePendingStateAndRunsNoHook)
{
    Hooked onServer, onClient;
    share(&onServer, &onClient);
    onClient.setState(6, 2.0, false);
    useRole(&server);
    rpcForceState(&onServer, 8);
    deliverToClient();
    EXPECT_EQ(onClient.state, 8);
    EXPECT_EQ(onClient.stateGoto, 6);
    EXPECT_EQ(onClient.stateLeft, 2.0);
    EXPECT_EQ(onClient.changes, 0);
    EXPECT_EQ(onServer.state, 8);
    server.unregisterObject(&onServer);
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, ChildOperationsAndHooks)
{
    Hooked onServer, onClient;
    IxoBase* childOnServer = new IxoBase();
    IxoBase* childOnClient = new IxoBase();
    share(&onServer, &onClient);
    share(childOnServer, childOnClient);
    useRole(&server);

    rpcAddChild(&onServer, childOnServer);
    rpcReplicatedHook1(&onServer);
    rpcReplicatedHook2(&onServer);
    deliverToClient();
    EXPECT_EQ(childOnClient->parent, &onClient);
    EXPECT_EQ(childOnServer->parent, &onServer);
    EXPECT_EQ(onClient.hook1, 1);
    EXPECT_EQ(onClient.hook2, 1);
    EXPECT_EQ(onServer.hook1, 1);

    rpcRemoveChild(&onServer, childOnServer);
    deliverToClient();
    EXPECT_EQ(childOnClient->parent, nullptr);
    EXPECT_EQ(childOnServer->parent, nullptr);

    // Release the children on both sides; the client's copies are unregistered first, as the
    // network role does before it deletes.
    onServer.addChild(childOnServer);
    onClient.addChild(childOnClient);
    server.unregisterObject(childOnServer);
    client.objects.erase(childOnClient->objectUID);
    childOnClient->objectUID = -1;
    rpcReleaseChildren(&onServer);
    deliverToClient();
    EXPECT_EQ(onServer.countChildren(), 0);
    EXPECT_EQ(onClient.countChildren(), 0);
    server.unregisterObject(&onServer);
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, ReleasingARegisteredObjectDeletesItThroughTheRole)
{
    IxoBase root;
    server.rootObject = &root;
    server.registerObject(&root);
    IxoBase* object = new IxoBase();
    root.addChild(object);
    server.registerObject(object);
    const int32_t id = object->objectUID;
    useRole(&server);
    object->release();
    EXPECT_EQ(root.countChildren(), 0);
    EXPECT_EQ(server.findObject(id), nullptr);
    ASSERT_EQ(server.outgoing.size(), 1u);
    // The record names the delete call.
    const std::vector<uint8_t>& record = server.outgoing[0];
    EXPECT_EQ(record[0] | record[1] << 8 | record[2] << 16 | static_cast<uint32_t>(record[3]) << 24, 0x4472EF3Au);
    server.outgoing.clear();
    server.unregisterObject(&root);
}

TEST_F(ReplicationTest, DeletingARegisteredObjectWhileARoleExistsIsFatal)
{
    useRole(&server);
    IxoBase* object = new IxoBase();
    server.registerObject(object);
    EXPECT_EXIT(delete object, ::testing::ExitedWithCode(255), "");
    server.unregisterObject(object);
    delete object;
}

TEST_F(ReplicationTest, ServerCallStartedOnAClientIsFatal)
{
    Hooked onClient;
    onClient.objectUID = 5;
    client.objects[5] = &onClient;
    useRole(&client);
    EXPECT_EXIT(rpcSetState(&onClient, 1, 0.0), ::testing::ExitedWithCode(255), "");
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, DamagedOrForeignRecordsRunNothing)
{
    useRole(&client);
    EXPECT_FALSE(client.receiveCall({}));
    EXPECT_FALSE(client.receiveCall({ 0x01, 0x02 }));
    // A class that is not a replicated call.
    const uint32_t id = IxoBase::staticClass()->id;
    EXPECT_FALSE(client.receiveCall({ static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8),
                                      static_cast<uint8_t>(id >> 16), static_cast<uint8_t>(id >> 24), 0x00 }));
    // A known call whose arguments are cut short.
    EXPECT_FALSE(client.receiveCall({ 0x1B, 0x32, 0x13, 0x7B, 0x00 }));
}

TEST(ReplicatedCalls, ArgumentsDescribeThemselves)
{
    SetStateRPC call;
    PropertyContainer arguments(L"", 0);
    call.describeArguments(arguments);
    ASSERT_EQ(arguments.countChildren(), 2);
    EXPECT_EQ(static_cast<Property*>(arguments.childAt(0))->getClass()->name, L"PropertyInt");
    EXPECT_EQ(static_cast<Property*>(arguments.childAt(1))->flags, Property::LOW_PRECISION);
    EXPECT_EQ(call.getClass()->name, L"_7b13321b");
    EXPECT_EQ(call.getClass()->id, 0x7B13321Bu);
    EXPECT_TRUE(call.getClass()->isKindOf(RPC::staticClass()));
    EXPECT_TRUE(call.bOnServer);
    EXPECT_TRUE(call.bOnClients);
    EXPECT_FALSE(call.bFromClient);

    AddChildRPC add;
    PropertyContainer addArguments(L"", 0);
    add.describeArguments(addArguments);
    EXPECT_EQ(addArguments.toString(), L"(:NULL)");
}
