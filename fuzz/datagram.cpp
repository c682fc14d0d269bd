// Fuzz target: a server role and a client role fed arbitrary datagrams from a fake peer, as a
// hostile or broken machine on the network would send them.
//
// The world: a server with a root object and two objects under it, a fake client that joined it
// with a CONNECT, and a client role that took an ACCEPT from the (fake) server. Neither role has
// a connection, so nothing leaves the process. The input is a list of datagrams, each
//   selector byte, length (2 bytes, little-endian, cut to what is left), the bytes
// where selector bit 0 picks the client role as the receiver (else the server), bit 1 puts the
// peer's real id in front (so that the bytes reach the sequenced data path), bit 2 sends from
// another port of the peer's machine and bit 3 makes the receiver send its command message
// afterwards (acks and resend requests). After each datagram the receiver executes what became
// ready, as its network tick does. Any crash, leak or read outside a buffer stops the fuzzer.
//
// The seeds (written into VK_FUZZ_SEED_DIR when set) are real traffic: the server's full state
// and a few replicated calls as the datagrams the client would receive.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ByteOrder.h"
#include "FuzzSeeds.h"
#include "Ixo.h"
#include "IxoNetwork.h"
#include "NetAddress.h"
#include "NetRole.h"
#include "NetRootObject.h"
#include "Node.h"
#include "Packet.h"
#include "SeedRandomRPC.h"
#include "SetStateRPC.h"
#include "SharedRandom.h"

namespace
{
const uint32_t SERVER_UID = 0x51525354u;
const NetAddress SERVER_ADDRESS(0x0A000001u, 6000);     // 10.0.0.1
const NetAddress PEER_ADDRESS(0x0A000002u, 5000);       // 10.0.0.2

void rawU32(Packet& packet, uint32_t value)
{
    uint8_t bytes[4];
    writeLE32(bytes, value);
    packet.doBytes(bytes, 4);
}

// A control datagram as a peer would send it, ready to be read.
Packet* controlDatagram(uint32_t type, const NetAddress& from, bool accept)
{
    Packet* packet = new Packet(Packet::FLAG_NETWORK, 256);
    rawU32(*packet, NetHost::CONTROL_MAGIC);
    rawU32(*packet, type);
    std::wstring game = L"BrenqWelkodemo";
    double version = 3.06;
    packet->doUString(game, 32);
    packet->doDoubleAsFloat(version);
    if (accept)
    {
        rawU32(*packet, SERVER_UID);
        rawU32(*packet, 0x11223344u);
    }
    else
    {
        std::wstring player = L"fuzz";
        packet->doUString(player, 16);
    }
    packet->rewindToRead();
    packet->address = from;
    return packet;
}

struct World
{
    World()
    {
        seedSharedRandom(12345);
        engine = new Ixo(Ixo::WithoutParts());
        engine->network = new IxoNetwork();

        server = new NetRole(L"BrenqWelkodemo", 3.06, L"server", 0, 0.1, true);
        server->hostUID = SERVER_UID;
        server->maxNodes = 4;
        NetRootObject* root = new NetRootObject();
        server->registerObject(root, 1);
        for (int i = 0; i < 2; ++i)
        {
            IxoBase* object = new IxoBase();
            root->addChild(object);
            server->registerObject(object);
        }
        server->discardCommands();
        Packet* connect = controlDatagram(NetHost::CONNECT, PEER_ADDRESS, false);
        server->serviceInPacket(connect);
        delete connect;
        peer = static_cast<Node*>(server->nodes.firstChild);

        client = new NetRole(L"BrenqWelkodemo", 3.06, L"client", 0, 0.1, false);
        client->maxNodes = 1;
        client->sendConnect(SERVER_ADDRESS);
        Packet* accept = controlDatagram(NetHost::ACCEPT, SERVER_ADDRESS, true);
        client->serviceInPacket(accept);
        delete accept;
        engine->network->currentRole = nullptr;
    }

    ~World()
    {
        delete client;
        delete server;
        delete engine;
    }

    // One datagram to one role, then what became ready runs, as in the role's tick.
    void deliver(uint8_t selector, const uint8_t* bytes, int32_t length)
    {
        NetRole* receiver = (selector & 1) ? client : server;
        Node* from = static_cast<Node*>(receiver->nodes.firstChild);
        Packet datagram(Packet::FLAG_NETWORK, length + 4);
        if ((selector & 2) && from)
            rawU32(datagram, receiver == server ? from->nodeUID : SERVER_UID);
        if (length > 0)
            datagram.doBytes(const_cast<uint8_t*>(bytes), length);
        datagram.rewindToRead();
        datagram.address = receiver == server ? PEER_ADDRESS : SERVER_ADDRESS;
        if (selector & 4)
            datagram.address.setPort(static_cast<uint16_t>(datagram.address.getPort() + 1));
        engine->network->currentRole = receiver;
        receiver->serviceInPacket(&datagram);
        receiver->service();
        if (selector & 8)
            receiver->flushCommands();
        engine->network->currentRole = nullptr;
    }

    Ixo* engine;
    NetRole* server;
    NetRole* client;
    Node* peer;         // the fake client as the server knows it
};

void appendEntry(std::vector<uint8_t>& input, uint8_t selector, const uint8_t* bytes, size_t length)
{
    input.push_back(selector);
    input.push_back(static_cast<uint8_t>(length));
    input.push_back(static_cast<uint8_t>(length >> 8));
    input.insert(input.end(), bytes, bytes + length);
}

// The datagrams the server sent its peer since the last call, as client entries without the id.
void takeSent(World& world, std::vector<uint8_t>& input)
{
    for (BasicLink* link = world.peer->outQunacked.firstChild; link; link = link->next)
    {
        const Packet* sent = static_cast<const Packet*>(link);
        appendEntry(input, 0x03, sent->getData() + 4, static_cast<size_t>(sent->getUsedBytes() - 4));
    }
    world.peer->outQunacked.releaseAllChildren();
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (!folder)
        return 0;
    World world;
    world.engine->network->currentRole = world.server;
    std::vector<uint8_t> fullState;
    world.server->writeFullState();
    world.server->flushCommands();
    takeSent(world, fullState);
    writeSeed(folder, "full_state", fullState);

    std::vector<uint8_t> calls = fullState;
    rpcSetState(world.server->root, 3, 0.5);
    rpcSeedRandom(world.server->root, 99);
    IxoBase* added = new IxoBase();
    world.server->root->addChild(added);
    world.server->registerObject(added);
    world.server->writeCopy(world.server->root);
    world.server->flushCommands();
    takeSent(world, calls);
    writeSeed(folder, "calls", calls);

    // A message of several fragments.
    for (int i = 0; i < 60; ++i)
        rpcSetState(world.server->root, i, 0.0);
    world.server->flushCommands();
    std::vector<uint8_t> inOrder;
    takeSent(world, inOrder);
    writeSeed(folder, "fragments_in_order", inOrder);
    world.engine->network->currentRole = nullptr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    World world;
    size_t at = 0;
    while (at + 3 <= size)
    {
        const uint8_t selector = data[at];
        size_t length = static_cast<size_t>(data[at + 1]) | static_cast<size_t>(data[at + 2]) << 8;
        at += 3;
        if (length > size - at)
            length = size - at;
        world.deliver(selector, data + at, static_cast<int32_t>(length));
        at += length;
    }
    return 0;
}
