// Joining a server: CONNECT and ACCEPT between roles on emulated loopback connections, and the
// cases in which a side says no or ignores the other.

#include "ReplicationFixture.h"

#include "ByteOrder.h"

using namespace repl;

namespace
{
// Fixture for the handshake tests: it adds role creation, a settle helper and a hand-built ACCEPT
// to ReplicationTest; each test creates its own roles as locals, so they are destroyed when the
// test ends.
class Handshake : public ReplicationTest
{
protected:
    // Builds a server or client role with the given player and game names and attaches it before
    // returning, because callers read connection->address on the result straight away.
    std::unique_ptr<TestRole> makeRole(bool server, const std::wstring& player = L"player",
                                       const std::wstring& game = GAME)
    {
        std::unique_ptr<TestRole> role(new TestRole(server, player, game));
        role->attach();
        return role;
    }

    // Frames until every datagram in flight has been handled.
    void settle(std::initializer_list<NetRole*> roles)
    {
        // Four frames of 0.1 s give CONNECT time to arrive, ACCEPT time to come back and any
        // answer to that time to be handled; only the roles passed in are given to frame.
        for (int i = 0; i < 4; ++i)
            frame(0.1, roles);
    }

    // An ACCEPT as the server at `from` would send it.
    static std::unique_ptr<Packet> acceptFrom(const NetAddress& from, uint32_t serverUID, uint32_t assigned)
    {
        // Fields are written in the order the client reads them: two 32-bit little-endian words
        // (the control magic, then the ACCEPT type), the game name capped at 32 characters, the
        // version as a float, then the server's own id and the id it assigns to the client.
        std::unique_ptr<Packet> packet(new Packet(Packet::FLAG_NETWORK, 128));
        uint8_t word[4];
        for (uint32_t value : {NetHost::CONTROL_MAGIC, uint32_t(NetHost::ACCEPT)})
        {
            writeLE32(word, value);
            packet->doBytes(word, 4);
        }
        std::wstring game = GAME;
        // 3.06 is the version the refusal cases give clients that should pass, so this ACCEPT
        // clears the client's version check.
        double version = 3.06;
        packet->doUString(game, 32);
        packet->doDoubleAsFloat(version);
        for (uint32_t value : {serverUID, assigned})
        {
            writeLE32(word, value);
            packet->doBytes(word, 4);
        }
        // rewindToRead turns the written buffer into one read from the start, so serviceInPacket
        // treats it as a received datagram; the address set next is the sender the client compares
        // with the server it asked.
        packet->rewindToRead();
        packet->address = from;
        return packet;
    }
};
}

TEST_F(Handshake, ClientJoinsWithConnectAndAccept)
{
    auto server = makeRole(true, L"host");
    // Set before the join because ACCEPT carries it, and the client stores it as the nodeUID of
    // its server node.
    server->hostUID = 0x12345678u;
    auto client = makeRole(false, L"Ann");
    client->sendConnect(server->connection->address);
    settle({server.get(), client.get()});

    ASSERT_EQ(server->countNodes(), 1);
    ASSERT_EQ(client->countNodes(), 1);
    Node* clientNode = static_cast<Node*>(server->nodes.firstChild);
    Node* serverNode = static_cast<Node*>(client->nodes.firstChild);
    EXPECT_EQ(clientNode->name, L"Ann");
    EXPECT_EQ(serverNode->name, L"ServerPlayer");
    EXPECT_EQ(serverNode->nodeUID, 0x12345678u);
    EXPECT_EQ(client->hostUID, clientNode->nodeUID); // the id the server gave it
    EXPECT_NE(client->hostUID, NetHost::CONTROL_MAGIC);
    EXPECT_FALSE(client->bJoining);
    EXPECT_EQ(server->connected, std::vector<std::wstring>{L"Ann"});
    EXPECT_EQ(client->connected, std::vector<std::wstring>{L"ServerPlayer"});
    // The text of the system, spelling and all.
    EXPECT_TRUE(logHas("> S       serviceInPacketSpecial |   New Connect attempt from 127.0.0.1:2"));
    EXPECT_TRUE(logHas("> S       serviceInPacketSpecial |   Accepting connection..."));
    EXPECT_TRUE(logHas(">      C  serviceInPacketSpecial |   Connection acccepted by 127.0.0.1:1"));
}

TEST_F(Handshake, ServerAnswersWhatItCannotTakeWithRefuse)
{
    struct Case
    {
        const wchar_t* serverGame;
        const wchar_t* clientGame;
        int32_t maxNodes;
        double clientVersion;
        const wchar_t* refusal; // null: accepted
    };
    // The rows check the game name by the substrings the comments name and the version against a
    // minimum of 0.00: 0.0 passes, and -0.5 is refused with both numbers printed to two places.
    const Case cases[] = {
        {GAME, GAME, 8, 3.06, nullptr},
        {GAME, GAME, 0, 3.06, L"Server is full."},             // maxNodes starts at 0
        {GAME, L"BrenqWelko", 8, 3.06, L"Incompatible game."}, // one with "demo", one without
        {L"BrenqWelko", GAME, 8, 3.06, L"Incompatible game."},
        {GAME, L"Welkodemo", 8, 3.06, L"Incompatible game."}, // no "Brenq"
        {L"Brenq", L"Brenq full", 8, 3.06, nullptr},          // neither has "demo"
        {GAME, L"Brenq demo", 8, 0.0, nullptr},               // every version from 0.00
        {GAME, GAME, 8, -0.5, L"You need at least version 0.00 of the game (you have -0.50)."},
    };
    for (const Case& c : cases)
    {
        auto server = makeRole(true, L"host", c.serverGame);
        // Only the limit changes between the first two rows, so the "Server is full." row isolates
        // maxNodes 0.
        server->maxNodes = c.maxNodes;
        auto client = makeRole(false, L"Ann", c.clientGame);
        client->version = c.clientVersion;
        client->sendConnect(server->connection->address);
        settle({server.get(), client.get()});
        // A null refusal means the join must succeed; the last check covers the client side of
        // both branches.
        if (c.refusal)
        {
            EXPECT_EQ(server->countNodes(), 0) << c.clientGame;
            EXPECT_EQ(client->refusals, std::vector<std::wstring>{c.refusal}) << c.clientGame;
        }
        else
        {
            EXPECT_EQ(server->countNodes(), 1) << c.clientGame;
            EXPECT_TRUE(client->refusals.empty()) << c.clientGame;
        }
        EXPECT_EQ(client->countNodes(), c.refusal ? 0 : 1) << c.clientGame;
    }
}

TEST_F(Handshake, ClientChecksTheServer)
{
    // An incompatible server is answered with REFUSE and otherwise ignored; one too old is
    // reported to the client's owner.
    {
        auto server = makeRole(true, L"host", L"BrenqWelko");
        auto client = makeRole(false, L"Ann", L"BrenqWelko");
        client->sendConnect(server->connection->address);
        // The server still accepts with its own name, but the client checks the name in ACCEPT
        // against this changed one: it answers REFUSE, which shows up in server->refusals, and
        // reports nothing to its owner.
        client->gameName = GAME; // by the time ACCEPT comes, the server's name no longer fits
        settle({server.get(), client.get()});
        EXPECT_EQ(client->countNodes(), 0);
        EXPECT_TRUE(client->refusals.empty());
        EXPECT_EQ(server->refusals, std::vector<std::wstring>{L"Incompatible game."});
    }
    {
        auto server = makeRole(true);
        // -0.5 is under the 0.00 minimum, so here it is the client that rejects ACCEPT and reports
        // the text to its owner.
        server->version = -0.5;
        auto client = makeRole(false);
        client->sendConnect(server->connection->address);
        settle({server.get(), client.get()});
        EXPECT_EQ(client->countNodes(), 0);
        EXPECT_EQ(client->refusals, std::vector<std::wstring>{
                                        L"Server must be at least version 0.00 of the game (it's -0.50)."});
    }
}

TEST_F(Handshake, DuplicateNamesGetSuffixes)
{
    auto server = makeRole(true);
    // 22 leaves room for the first 5 clients plus the 17 named "Cy" below.
    server->maxNodes = 22;
    server->timeout = 1e9; // the clients here never send data
    // Both empty names become "Anonymous" with a suffix, so the later explicit "Anonymous" gets
    // "-2"; the expected list follows join order.
    const wchar_t* const asked[] = {L"", L"", L"Anonymous", L"Bo", L"Bo"};
    std::vector<std::unique_ptr<TestRole>> clients;
    for (const wchar_t* name : asked)
    {
        clients.push_back(makeRole(false, name));
        clients.back()->sendConnect(server->connection->address);
        // Only the server is settled; the names checked are the ones it assigns when CONNECT
        // arrives.
        settle({server.get()});
    }
    std::vector<std::wstring> names;
    for (BasicLink* link = server->nodes.firstChild; link; link = link->next)
        names.push_back(static_cast<Node*>(link)->name);
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"Anonymous", L"Anonymous-1", L"Anonymous-2", L"Bo", L"Bo-1"}));

    // Sixteen candidates: the name and "-1" to "-15"; after them "-15" is used again.
    for (int i = 0; i < 17; ++i)
    {
        clients.push_back(makeRole(false, L"Cy"));
        clients.back()->sendConnect(server->connection->address);
        settle({server.get()});
    }
    std::vector<std::wstring> cy;
    for (BasicLink* link = server->nodes.firstChild; link; link = link->next)
        if (static_cast<Node*>(link)->name.compare(0, 2, L"Cy") == 0)
            cy.push_back(static_cast<Node*>(link)->name);
    ASSERT_EQ(cy.size(), 17u);
    EXPECT_EQ(cy[0], L"Cy");
    EXPECT_EQ(cy[1], L"Cy-1");
    EXPECT_EQ(cy[14], L"Cy-14");
    EXPECT_EQ(cy[15], L"Cy-15");
    // The 17th "Cy" gets "Cy-15" again, so two nodes end up with the same name.
    EXPECT_EQ(cy[16], L"Cy-15");
}

TEST_F(Handshake, AcceptIsTakenOnlyFromTheServerAskedWhileJoining)
{
    auto client = makeRole(false);
    const NetAddress server(LOOPBACK, 40);
    const NetAddress stranger(LOOPBACK, 41);
    // The client is made current by hand because serviceInPacket is called directly rather than
    // from its tick.
    useRole(client.get());

    // Not joining: ignored.
    client->serviceInPacket(acceptFrom(server, 7, 99).get());
    EXPECT_EQ(client->countNodes(), 0);

    // From here bJoining is set and the server address is known, which is what the ACCEPT below
    // must match.
    client->sendConnect(server);
    // From another address: ignored (anyone could otherwise become our server).
    client->serviceInPacket(acceptFrom(stranger, 8, 98).get());
    EXPECT_EQ(client->countNodes(), 0);
    EXPECT_TRUE(client->bJoining);

    // Taken: the assigned 99 becomes the client's hostUID, and the server's 7 becomes the nodeUID
    // of the new node.
    client->serviceInPacket(acceptFrom(server, 7, 99).get());
    ASSERT_EQ(client->countNodes(), 1);
    EXPECT_EQ(client->hostUID, 99u);

    // A second ACCEPT changes nothing.
    client->serviceInPacket(acceptFrom(server, 9, 97).get());
    EXPECT_EQ(client->countNodes(), 1);
    EXPECT_EQ(client->hostUID, 99u);
    // The node keeps the 7 from the first ACCEPT, not the 9 from the second.
    EXPECT_EQ(static_cast<Node*>(client->nodes.firstChild)->nodeUID, 7u);
    EXPECT_EQ(client->connected.size(), 1u);
}

TEST_F(Handshake, RepeatedConnectFromAPeerIsIgnoredAndShortDatagramsToo)
{
    auto server = makeRole(true);
    auto client = makeRole(false);
    client->sendConnect(server->connection->address);
    settle({server.get(), client.get()});
    // Turning bJoining back on lets the client send CONNECT again from the same address, so the
    // server receives a repeat from a peer it already has.
    client->bJoining = true;
    client->sendConnect(server->connection->address);
    settle({server.get(), client.get()});
    EXPECT_EQ(server->countNodes(), 1);
    EXPECT_EQ(client->countNodes(), 1);
    EXPECT_TRUE(logHas("> S       serviceInPacketSpecial |   127.0.0.1:2 already exists"));

    // Fewer than 4 bytes, an unknown control type, a DISCONNECT without its id: ignored.
    useRole(server.get());
    // Each datagram comes from the joined client's address, so the node count staying at 1 shows
    // that none of them, including the short DISCONNECT, removed or added a node.
    for (const std::vector<uint8_t>& bytes :
         std::vector<std::vector<uint8_t>>{{0xFB, 0xFC, 0xFD},
                                           {0xFB, 0xFC, 0xFD, 0xFE, 0x05, 0, 0, 0},
                                           {0xFB, 0xFC, 0xFD, 0xFE, 0x03, 0, 0, 0}})
    {
        // The packet is sized to exactly the bytes given; const_cast is there because doBytes
        // takes a non-const pointer.
        Packet datagram(Packet::FLAG_NETWORK, static_cast<int32_t>(bytes.size()));
        datagram.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        datagram.rewindToRead();
        datagram.address = client->connection->address;
        server->serviceInPacket(&datagram);
    }
    EXPECT_EQ(server->countNodes(), 1);
}

TEST_F(Handshake, SingleModeCountsOnePeer)
{
    auto server = makeRole(true);
    // In single-peer mode, three joins leave three entries in the node list while countNodes
    // reports 1, so maxNodes 2 does not refuse the third client.
    server->mode = NetHost::MODE_SINGLE_PEER;
    server->maxNodes = 2;
    std::vector<std::unique_ptr<TestRole>> clients;
    for (int i = 0; i < 3; ++i)
    {
        clients.push_back(makeRole(false));
        clients.back()->sendConnect(server->connection->address);
        settle({server.get()});
    }
    EXPECT_EQ(server->countNodes(), 1);
    EXPECT_EQ(server->nodes.countChildren(), 3);
}

TEST_F(Handshake, DestroyingAHostTellsEveryPeer)
{
    auto server = makeRole(true);
    std::vector<std::unique_ptr<TestRole>> clients;
    for (int i = 0; i < 3; ++i)
    {
        clients.push_back(makeRole(false));
        clients.back()->sendConnect(server->connection->address);
        // The server and the newest client are settled together, so each join finishes before the
        // next client connects.
        settle({server.get(), clients.back().get()});
    }
    ASSERT_EQ(server->countNodes(), 3);
    // The bucket is read before disconnectAll and kept by pointer, so the difference counts only
    // what disconnectAll sends: one datagram per peer, 3.
    const int32_t sentBefore = server->connection->getCurrentStats()->packetsOut;
    NetStatsBucket* stats = server->connection->getCurrentStats();
    server->disconnectAll();
    EXPECT_EQ(stats->packetsOut - sentBefore, 3);
    EXPECT_EQ(server->removed.size(), 3u);
    for (auto& client : clients)
    {
        // One frame per client is enough to handle the DISCONNECT that is already in flight.
        frame(0.1, {client.get()});
        EXPECT_EQ(client->countNodes(), 0);
        EXPECT_EQ(client->removed, std::vector<std::wstring>{L"ServerPlayer"});
    }
}
