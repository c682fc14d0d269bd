// The object wire form and the replicated object operations, between a server role and a client
// role in one process: the server's command message is fed to the client as it would arrive.

#include <gtest/gtest.h>

#include <memory>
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
    ReplicationTest()
        : server(L"BrenqWelkodemo", 3.06, L"S", 0, 0.1, true),
          client(L"BrenqWelkodemo", 3.06, L"C", 0, 0.1, false)
    {
    }
    ~ReplicationTest() override
    {
        engine->network->currentRole = nullptr;
        client.objectMap.clear();
    }

    void useRole(NetRole* role) { engine->network->currentRole = role; }

    // Registers an object on the server and a copy under the same id on the client; the spawn
    // command is not delivered.
    void share(IxoBase* onServer, IxoBase* onClient)
    {
        server.registerObject(onServer);
        server.discardCommands();
        client.objectMap[onServer->objectUID] = onClient;
        onClient->objectUID = onServer->objectUID;
    }

    // The server's command message as the client receives it.
    std::unique_ptr<Packet> takeCommands()
    {
        auto message =
            packettest::readingPacket(packettest::bytesOf(server.commandPacket), Packet::FLAG_NETWORK);
        server.discardCommands();
        return message;
    }

    // Executes every command the server wrote on the client.
    void deliverToClient()
    {
        auto message = takeCommands();
        useRole(&client);
        client.processPacket(message.get());
        EXPECT_FALSE(message->bBad);
        EXPECT_EQ(message->bytesLeft(), 0);
        useRole(&server);
    }

    // The class a command message's first command names: its code and class index.
    static void expectFirstCall(Packet& message, ClassInfo* expected)
    {
        uint8_t code = 0;
        message.doBits(code, 2);
        EXPECT_EQ(code, NetRole::RPC_CALL);
        ClassInfo* record = nullptr;
        message.doClassID(record);
        EXPECT_EQ(record, expected);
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
    object.stateLeft = 9.0; // never travels
    object.stateGoto = 4;   // never travels
    Packet packet(Packet::FLAG_VERIFIED);
    object.netSerialize(packet);
    EXPECT_EQ(packettest::bytesOf(packet),
              (std::vector<uint8_t>{0x03, 0x00, 0x38, 0xFB, 0xFC, 0xFD, 0xFE, 0x00}));

    IxoBase copy;
    packet.rewindToRead();
    copy.netSerialize(packet);
    EXPECT_EQ(copy.state, 3);
    EXPECT_EQ(copy.timeInState, 0.5);
    EXPECT_EQ(copy.stateGoto, 0);
    EXPECT_FALSE(packet.bBad);

    Packet plain(0);
    object.netSerialize(plain);
    EXPECT_EQ(packettest::bytesOf(plain), (std::vector<uint8_t>{0x03, 0x00, 0x38, 0x00}));
}

TEST_F(ObjectTest, WrongCheckWordMarksThePacketBad)
{
    // Outside data never ends the program: the reader sees a bad packet and drops it.
    auto packet =
        packettest::readingPacket({0x03, 0x00, 0x38, 0xFB, 0xFC, 0xFD, 0xFF, 0x00}, Packet::FLAG_VERIFIED);
    IxoBase object;
    object.netSerialize(*packet);
    EXPECT_TRUE(packet->bBad);
    EXPECT_EQ(object.firstChild, nullptr);
}

TEST_F(ReplicationTest, ChildrenTravelAsReferences)
{
    useRole(&server);
    server.nextObjectUID = 1;
    IxoBase parent;
    IxoBase* registered = new IxoBase();
    IxoBase* local = new IxoBase(); // objectUID -1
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
    EXPECT_EQ(packettest::bytesOf(network), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x01, 0x01, 0x03, 0x00}));

    Packet children(0);
    parent.netSerializeChildren(children);
    // Every registered child, transient or not.
    EXPECT_EQ(packettest::bytesOf(children), (std::vector<uint8_t>{0x01, 0x01, 0x02, 0x03, 0x00}));

    // Reading appends the referenced objects (as the role knows them) to the reader.
    IxoBase reader;
    network.rewindToRead();
    reader.netSerialize(network);
    EXPECT_EQ(reader.countChildren(), 2);
    EXPECT_EQ(reader.childAt(0), registered);
    EXPECT_EQ(reader.childAt(1), registered2);
    EXPECT_EQ(parent.countChildren(), 2); // moved over, not copied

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
    for (IxoBase* o : {registered, registered2, transient})
        server.unregisterObject(o);
}

TEST_F(ReplicationTest, PointerObjectCarriesItsPointer)
{
    useRole(&server);
    server.nextObjectUID = 1;
    IxoBase target;
    server.registerObject(&target);
    IxoBasePointer holder(&target);
    Packet packet(Packet::FLAG_NETWORK);
    holder.netSerializeChildren(packet);
    EXPECT_EQ(packettest::bytesOf(packet), (std::vector<uint8_t>{0x00, 0x01}));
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
    // The role's flags are restored after the calls: outside a call both are clear.
    EXPECT_FALSE(server.bExecutesOnServer);
    EXPECT_FALSE(server.bExecutesOnClient);
    EXPECT_FALSE(client.bExecutesOnServer);
    EXPECT_FALSE(client.bExecutesOnClient);

    // The delay travels as a 16-bit float.
    // Both sides end with the 16-bit value: the sender runs the rounded delay too.
    const double sent = Packet::halfToFloat(Packet::floatToHalf(0.1f));
    rpcSetState(&onServer, 4, 0.1);
    EXPECT_EQ(onServer.stateLeft, sent);
    auto packet = takeCommands();
    useRole(&client);
    SetStateRPC received;
    expectFirstCall(*packet, SetStateRPC::staticClass());
    received.serializeArguments(*packet);
    EXPECT_EQ(received.target, &onClient);
    EXPECT_EQ(received.state, 4);
    EXPECT_EQ(received.delay, sent);
    EXPECT_EQ(packet->bytesLeft(), 0);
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
    client.objectMap.erase(childOnClient->objectUID);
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
    IxoBase* root = new IxoBase();
    server.registerObject(root, 1);
    EXPECT_EQ(server.root, root);
    EXPECT_EQ(root->parent, &server);
    IxoBase* object = new IxoBase();
    root->addChild(object);
    server.registerObject(object);
    server.discardCommands();
    const int32_t id = object->objectUID;
    useRole(&server);
    object->release();
    EXPECT_EQ(root->countChildren(), 0);
    EXPECT_EQ(server.findObject(id), nullptr);
    // The message names the delete call, addressed to the root.
    auto message = takeCommands();
    expectFirstCall(*message, DeleteObjectRPC::staticClass());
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
    client.objectMap[5] = &onClient;
    useRole(&client);
    EXPECT_EXIT(rpcSetState(&onClient, 1, 0.0), ::testing::ExitedWithCode(255), "");
    onClient.objectUID = -1;
}

TEST_F(ReplicationTest, DamagedOrForeignCallsRunNothing)
{
    Hooked onClient;
    onClient.objectUID = 5;
    client.objectMap[5] = &onClient;
    useRole(&client);
    // The code 3 (a call) in the bit byte, then the class index.
    const uint8_t callCode = 0x03;
    const auto index = [](ClassInfo* record) { return static_cast<uint8_t>(record->index); };
    const std::vector<std::vector<uint8_t>> messages = {
        {callCode},                                                 // no class
        {callCode, 0x7F},                                           // an index no class has
        {callCode, index(IxoBase::staticClass()), 0x05},            // not a replicated call
        {callCode, index(SetStateRPC::staticClass()), 0x05},        // arguments cut short
        {callCode, index(ReplicatedHook1RPC::staticClass()), 0x09}, // an unknown target
    };
    for (const auto& bytes : messages)
    {
        auto message = packettest::readingPacket(bytes, Packet::FLAG_NETWORK);
        client.processPacket(message.get());
    }
    EXPECT_EQ(onClient.hook1, 0);
    EXPECT_EQ(onClient.changes, 0);
    onClient.objectUID = -1;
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
