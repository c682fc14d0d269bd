// A server role and a client role in one process playing a replicated game over real UDP on
// 127.0.0.1 and over the emulated queue, with 20% of the datagrams lost and jitter on both
// sides; the network tick's schedule; and what a role does with commands it must not execute.

#include "ReplicationFixture.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "AddChildRPC.h"
#include "NetPlayback.h"
#include "PacketBytes.h"
#include "SeedRandomRPC.h"
#include "SetStateRPC.h"
#include "SharedRandom.h"
#include "Texture.h"

using namespace repl;

namespace
{
class Game : public ReplicationTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        seedSharedRandom(20240601);
        engine->network->bEmulateLocalhost = GetParam();
        server.reset(new TestRole(true, L"host"));
        server->hostUID = 0x5E4E0001u;
        server->attach();
        server->simulate(0.2, 0.02, 0.05);
        useRole(server.get());
        root = new NetRootObject();
        server->registerObject(root, 1);
        for (int i = 0; i < 3; ++i)
            spawnShip(i);
        useRole(nullptr);
    }
    void TearDown() override
    {
        client.reset();
        server.reset();
    }

    Ship* spawnShip(int i)
    {
        Ship* ship = new Ship();
        ship->hp = 50 + i;
        ship->x = 10.25 * i;
        ship->heading = 0.1 * i;
        ship->y = -3.5f * i;
        ship->colour[0] = static_cast<uint8_t>(40 * i);
        ship->flags = 0xF00D0000u + i;
        root->addChild(ship);
        server->registerObject(ship);
        ships.push_back(ship);
        return ship;
    }

    void makeClient()
    {
        client.reset(new TestRole(false, L"Ann"));
        client->attach();
        client->simulate(0.2, 0.02, 0.05);
    }

    // Frames of 50 ms until the condition holds; CONNECT is repeated every second while the
    // client has not joined (a lost CONNECT or ACCEPT is not repeated by the protocol).
    bool runUntil(const std::function<bool()>& done, int maxFrames = 2000)
    {
        for (int i = 0; i < maxFrames; ++i)
        {
            if (done())
                return true;
            if (client && client->countNodes() == 0 && i % 20 == 0)
                client->sendConnect(server->connection->address);
            std::vector<NetRole*> roles{server.get()};
            if (client)
                roles.push_back(client.get());
            advance(0.05);
            engine->frameTimer.previousDeadline = 0.0;
            engine->frameTimer.nextDeadline = 0.05;
            for (NetRole* role : roles)
                role->tick(0.0, 0.0);
        }
        return done();
    }

    bool inStep() { return stateOf(*client) == stateOf(*server); }

    // Runs server-side game code with the server as the current role, as its tick would.
    void onServer(const std::function<void()>& code)
    {
        useRole(server.get());
        code();
        useRole(nullptr);
    }

    std::unique_ptr<TestRole> server;
    std::unique_ptr<TestRole> client;
    NetRootObject* root = nullptr;
    std::vector<Ship*> ships;
};

Ship* clientCopy(NetRole& client, IxoBase* onServer)
{
    return dynamic_cast<Ship*>(client.findObject(onServer->objectUID));
}
}

TEST_P(Game, ObjectsCallsAndRandomStreamsReachTheClient)
{
    makeClient();
    ASSERT_TRUE(runUntil([&] { return client->countNodes() == 1 && client->root && inStep(); }));
    EXPECT_EQ(server->connected, std::vector<std::wstring>{L"Ann"});
    // The full state: the same ids, classes and properties, the ships under the root.
    EXPECT_EQ(client->objectMap.size(), 4u);
    EXPECT_EQ(client->root->countChildren(), 3);
    EXPECT_EQ(client->nextObjectUID, server->nextObjectUID);

    // Changes on the server: a new ship (SPAWNOBJ, linked by a replicated call), changed
    // properties (COPYOBJ), a state change and a reference between ships.
    onServer(
        [&]
        {
            Ship* fourth = spawnShip(3);
            root->removeChild(fourth);
            rpcAddChild(root, fourth);
            ships[0]->hp = 7;
            ships[0]->target = fourth;
            ships[1]->x = -99.5;
            ships[1]->heading = 1.25;
            ships[2]->colour[2] = 0xAB;
            for (Ship* ship : ships)
                server->writeCopy(ship);
            rpcSetState(ships[2], 5, 0.0);
        });
    ASSERT_TRUE(runUntil([&] { return inStep(); }));
    Ship* fourthCopy = clientCopy(*client, ships[3]);
    ASSERT_NE(fourthCopy, nullptr);
    EXPECT_EQ(fourthCopy->parent, client->root);
    EXPECT_EQ(clientCopy(*client, ships[0])->target, fourthCopy);
    EXPECT_EQ(clientCopy(*client, ships[2])->state, 5);
    EXPECT_GE(clientCopy(*client, ships[1])->copies, 1);

    // The shared random stream: seeded by the server for everyone, then drawn on both sides by
    // calls that every side runs, started on the server and on the client.
    onServer(
        [&]
        {
            rpcSeedRandom(root, 4242);
            for (int i = 0; i < 3; ++i)
            {
                FireCall fire;
                fire.target = ships[0];
                fire.executeRemotely();
                fire.executeLocally();
            }
        });
    Ship* firstCopy = clientCopy(*client, ships[0]);
    ASSERT_TRUE(runUntil([&] { return firstCopy->draws.size() == 3; }));
    EXPECT_EQ(firstCopy->draws, ships[0]->draws);
    useRole(client.get());
    FireCall fire;
    fire.target = firstCopy;
    fire.executeRemotely();
    fire.executeLocally(); // it runs on clients too: here at once
    RepairCall repair;
    repair.target = firstCopy;
    repair.amount = 30;
    repair.executeRemotely(); // server only: sent, not run here
    repair.executeLocally();
    useRole(nullptr);
    EXPECT_EQ(firstCopy->hp, 7);
    ASSERT_TRUE(runUntil([&] { return ships[0]->draws.size() == 4 && ships[0]->hp == 37; }));
    EXPECT_EQ(ships[0]->draws, firstCopy->draws);
    EXPECT_EQ(0, std::memcmp(&server->random, &client->random, sizeof(NetRandom)));

    // The server's copy of the repair reaches the client.
    onServer([&] { server->writeCopy(ships[0]); });
    ASSERT_TRUE(runUntil([&] { return inStep(); }));
    EXPECT_EQ(firstCopy->hp, 37);

    // Deleting on the server deletes on the client.
    const int32_t gone = ships[1]->objectUID;
    onServer([&] { ships[1]->release(); });
    ASSERT_TRUE(runUntil([&] { return client->findObject(gone) == nullptr; }));
    EXPECT_TRUE(runUntil([&] { return inStep(); }));
    EXPECT_GT(server->connection->statsTotal.packetsLost + server->connection->getCurrentStats()->packetsLost,
              0);
}

TEST_P(Game, ClientLeavesAndSilentPeersTimeOut)
{
    makeClient();
    ASSERT_TRUE(runUntil([&] { return client->countNodes() == 1 && inStep(); }));

    // Silence: a client that stops ticking is dropped by the server 5 seconds after its last
    // in-order data; the client, ticking again, drops the server once it hears nothing new.
    std::unique_ptr<TestRole> quiet = std::move(client);
    const double silentSince = now();
    ASSERT_TRUE(runUntil([&] { return server->countNodes() == 0; }, 200));
    EXPECT_GT(now() - silentSince, 4.9);
    EXPECT_LT(now() - silentSince, 6.0);
    EXPECT_EQ(server->removed, std::vector<std::wstring>{L"Ann"});
    for (int i = 0; i < 200 && quiet->countNodes() > 0; ++i)
        frame(0.05, {quiet.get()});
    EXPECT_EQ(quiet->countNodes(), 0);
    EXPECT_EQ(quiet->removed, std::vector<std::wstring>{L"ServerPlayer"});
    quiet.reset();

    // Leaving: deleting the client tells the server with DISCONNECT.
    server->removed.clear();
    makeClient();
    ASSERT_TRUE(runUntil([&] { return client->countNodes() == 1; }));
    server->simulate(0.0, 0.0, 0.0);
    client.reset();
    ASSERT_TRUE(runUntil([&] { return server->countNodes() == 0; }, 3));
    EXPECT_EQ(server->removed, std::vector<std::wstring>{L"Ann"});
}

TEST_P(Game, RecordedTrafficPlaysBackToTheSameState)
{
    const std::string file = home.path() + "/traffic.net";
    makeClient();
    const uint32_t hostAtStart = client->hostUID; // not joined yet
    client->startRecording(utf8ToWide(file));
    ASSERT_TRUE(runUntil([&] { return client->root && inStep(); }));
    onServer(
        [&]
        {
            rpcSeedRandom(root, 77);
            Ship* extra = spawnShip(9);
            root->removeChild(extra);
            rpcAddChild(root, extra);
            server->writeCopy(extra);
            ships[0]->hp = 1;
            server->writeCopy(ships[0]);
            FireCall fire;
            fire.target = ships[2];
            fire.executeRemotely();
            fire.executeLocally();
            ships[1]->release();
        });
    ASSERT_TRUE(runUntil([&] { return inStep() && clientCopy(*client, ships[2])->draws.size() == 1; }));
    client->stopRecording();
    const auto recorded = stateOf(*client);
    const NetRandom recordedRandom = client->random;

    TestRole player(false, L"Ann");
    player.startPlayback(utf8ToWide(file));
    EXPECT_EQ(player.hostUID, hostAtStart);
    for (int i = 0; i < 4000 && player.quitReason == 0; ++i)
        frame(0.05, {&player});
    EXPECT_EQ(player.quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    EXPECT_EQ(player.getQuitText(), L"Playback finished.");
    EXPECT_EQ(stateOf(player), recorded);
    EXPECT_EQ(0, std::memcmp(&player.random, &recordedRandom, sizeof(NetRandom)));
}

INSTANTIATE_TEST_SUITE_P(Loopback, Game, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info)
                         { return info.param ? "Emulated" : "Udp"; });

TEST_F(ReplicationTest, TickSchedule)
{
    struct Case
    {
        double interval;
        std::vector<double> frames;
        std::vector<bool> ticks;
        std::vector<double> nextTickTimes;
    };
    // (Times that binary fractions hold exactly where the pattern must not blur.)
    const Case cases[] = {
        {0.125,
         {0.0625, 0.0625, 0.0625, 0.0625, 0.0625},
         {true, true, false, true, false},
         {0.125, 0.25, 0.25, 0.375, 0.375}},                                 // every other frame
        {0.1, {0.25, 0.25}, {true, true}, {0.3, 0.6}},                       // missed ticks dropped
        {0.1, {0.05, 20.0, 0.05}, {true, true, false}, {0.1, 20.15, 20.15}}, // far behind: from now
        {0.1, {0.0}, {true}, {0.1}},                                         // the first frame ticks
    };
    for (const Case& c : cases)
    {
        TestRole role(true);
        role.tickInterval = c.interval;
        for (size_t i = 0; i < c.frames.size(); ++i)
        {
            frame(c.frames[i], {&role});
            EXPECT_EQ(role.bTicked, c.ticks[i]) << i;
            EXPECT_NEAR(role.nextTickTime, c.nextTickTimes[i], 1e-9) << i;
        }
        EXPECT_EQ(getCurrentRole(), nullptr); // current only during its own tick
    }
}

TEST_F(ReplicationTest, EveryTickSendsTheCommandMessageAndCountsTheCalls)
{
    TestRole server(true);
    server.attach();
    Packet from(Packet::FLAG_NETWORK, 0);
    from.address = NetAddress(LOOPBACK, 77);
    Node* peer = server.addNode(&from, L"peer");
    frame(0.1, {&server});
    frame(0.1, {&server});
    EXPECT_EQ(peer->sequenceOut, 2) << "an empty message still goes out";
    useRole(&server);
    Ship* ship = new Ship();
    server.registerObject(ship, 1);
    rpcSetState(ship, 1, 0.0);
    rpcSetState(ship, 2, 0.0);
    frame(0.1, {&server});
    EXPECT_EQ(server.rpcCountsLastTick[SetStateRPC::staticClass()->index], 2);
    EXPECT_EQ(server.rpcCounts[SetStateRPC::staticClass()->index], 0);
    EXPECT_EQ(server.getQuitText(), L"Quit for an unknown reason.");
    for (int reason : {1, 2, 3, 7, 5})
    {
        server.quitReason = reason;
        EXPECT_FALSE(server.getQuitText().empty());
    }
}

TEST_F(ReplicationTest, RegisteringGivesIdsAndWritesSpawns)
{
    TestRole server(true);
    server.nextObjectUID = 7;
    server.discardCommands();
    Ship a, b, c;
    server.registerObject(&a);
    server.registerObject(&b);
    EXPECT_EQ(a.objectUID, 7);
    EXPECT_EQ(b.objectUID, 8);
    EXPECT_EQ(server.connectionStats()->commandCounts[NetRole::SPAWNOBJ], 2);
    const int32_t written = server.commandPacket.getUsedBytes();
    server.bExecutesOnClient = true; // a call the clients run themselves is running
    server.registerObject(&c);
    EXPECT_EQ(server.commandPacket.getUsedBytes(), written);
    server.bExecutesOnClient = false;
    EXPECT_EXIT(server.registerObject(&a), ::testing::ExitedWithCode(255), "");

    // The full state: SPAWNNAMED by ascending id, then COPYOBJ in the same order.
    server.dumpObjectMap();
    Packet state(Packet::FLAG_NETWORK);
    server.writeFullState(&state);
    state.rewindToRead();
    std::vector<std::pair<int, int32_t>> commands;
    useRole(&server);
    while (state.bytesLeft() > 0 && !state.bBad)
    {
        uint8_t code = 0;
        state.doBits(code, 2);
        int32_t id = 0;
        ClassInfo* record = nullptr;
        if (code == NetRole::SPAWNNAMED)
        {
            state.doClassID(record);
            state.doUInt(id);
        }
        else
        {
            state.doUInt(id);
            Ship scratch;
            scratch.netSerialize(state);
        }
        commands.emplace_back(code, id);
    }
    EXPECT_EQ(commands,
              (std::vector<std::pair<int, int32_t>>{{1, 7}, {1, 8}, {1, 9}, {2, 7}, {2, 8}, {2, 9}}));
    EXPECT_TRUE(logHas("dumpObjectMap(): Map size: 3"));
    for (Ship* ship : {&a, &b, &c})
        server.unregisterObject(ship);
}

TEST_F(ReplicationTest, CommandsARoleMustNotExecuteEndTheMessage)
{
    TestRole writer(true);
    TestRole server(true);
    TestRole client(false);
    useRole(&writer);
    NetRootObject* root = new NetRootObject();
    writer.registerObject(root, 1);
    writer.discardCommands();
    const auto message = [&](const std::function<void()>& write)
    {
        writer.discardCommands();
        write();
        return packettest::readingPacket(packettest::bytesOf(writer.commandPacket), Packet::FLAG_NETWORK);
    };
    Packet from(Packet::FLAG_NETWORK, 0);
    from.address = NetAddress(LOOPBACK, 9);
    Node* peer = server.addNode(&from, L"peer");

    // From a client, the server executes only calls marked callable from a client.
    Ship ship;
    server.registerObject(&ship, 5);
    Ship writerShip;
    writer.registerObject(&writerShip, 5);
    useRole(&writer);
    auto spawn = message([&] { writer.writeSpawnNamed(root); });
    auto setState = message([&] { rpcSetState(&writerShip, 4, 0.0); });
    auto repair = message(
        [&]
        {
            RepairCall call;
            call.target = &writerShip;
            call.amount = 5;
            writer.writeRPC(&call);
        });
    useRole(&server);
    for (auto* m : {spawn.get(), setState.get()})
    {
        m->node = peer;
        server.processPacket(m);
    }
    EXPECT_EQ(server.findObject(1), nullptr);
    EXPECT_EQ(ship.state, 0);
    EXPECT_EQ(peer->badMessages, 2);
    repair->node = peer;
    server.processPacket(repair.get());
    EXPECT_EQ(ship.hp, 105);
    EXPECT_EQ(peer->badMessages, 2);

    // On a client: a spawn under an id already registered, an unknown object, a class without a
    // factory or of the wrong kind end the message; what came before stays.
    useRole(&writer);
    auto twice = message(
        [&]
        {
            writer.writeSpawnNamed(root);
            writer.writeSpawnNamed(root);
            rpcSetState(&writerShip, 3, 0.0);
        });
    useRole(&client);
    client.processPacket(twice.get());
    EXPECT_NE(client.root, nullptr);
    EXPECT_EQ(client.objectMap.size(), 1u);
    const std::vector<std::vector<uint8_t>> broken = {
        {0x02, 0x33},                                                // COPYOBJ of id 51
        {0x00, static_cast<uint8_t>(Texture::staticClass()->index)}, // SPAWNOBJ of a class without factory
        {0x00, static_cast<uint8_t>(SetStateRPC::staticClass()->index)}, // SPAWNOBJ of a call
        {0x03, static_cast<uint8_t>(Ship::staticClass()->index), 0x01},  // RPC of an object class
        {0x01, static_cast<uint8_t>(Ship::staticClass()->index), 0x00},  // SPAWNNAMED with id 0
    };
    for (const auto& bytes : broken)
    {
        auto m = packettest::readingPacket(bytes, Packet::FLAG_NETWORK);
        client.processPacket(m.get());
    }
    EXPECT_EQ(client.objectMap.size(), 1u);
    useRole(nullptr);
    server.unregisterObject(&ship);
    writer.unregisterObject(&writerShip);
}

TEST_F(ReplicationTest, PeerThatKeepsSendingWhatCannotRunIsDropped)
{
    TestRole server(true);
    Packet from(Packet::FLAG_NETWORK, 0);
    from.address = NetAddress(LOOPBACK, 9);
    Node* peer = server.addNode(&from, L"peer");
    useRole(&server);
    for (int i = 0; i < Node::MAX_BAD_MESSAGES; ++i)
    {
        Packet* bad = new Packet(Packet::FLAG_NETWORK, 1);
        uint8_t spawnCode = 0x00;
        bad->doBytes(&spawnCode, 1);
        bad->rewindToRead();
        bad->node = peer;
        server.inQready.appendChild(bad);
    }
    server.service();
    EXPECT_EQ(server.countNodes(), 0);
    EXPECT_EQ(server.removed, std::vector<std::wstring>{L"peer"});
}
