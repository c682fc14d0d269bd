// Fuzz target: the reader of recordings of network traffic, and the client role that executes
// what it reads, on arbitrary bytes (a damaged file, or one from another build).
//
// The input is a whole recording file. The playback reads the header into a client role and
// hands out every packet at once (the clock is moved out of the way), and the role executes
// each as its network tick would. A read past the file, an allocation from an unchecked length,
// a crash or a leak stops the fuzzer. The seeds (written into VK_FUZZ_SEED_DIR when set) are a
// real recording of a server's state and calls, and its header alone.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSeeds.h"
#include "Ixo.h"
#include "IxoNetwork.h"
#include "MemoryStream.h"
#include "NetPlayback.h"
#include "NetRole.h"
#include "NetRootObject.h"
#include "Packet.h"
#include "SetStateRPC.h"
#include "SharedRandom.h"
#include "WideString.h"

namespace
{
// At most this many packets a run: a short recording can hold many empty packets.
const int MAX_PACKETS = 4096;

std::vector<uint8_t> readFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* file = std::fopen(path.c_str(), "rb"))
    {
        uint8_t buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            bytes.insert(bytes.end(), buffer, buffer + got);
        std::fclose(file);
    }
    return bytes;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (!folder)
        return 0;
    seedSharedRandom(1);
    Ixo* engine = new Ixo(Ixo::WithoutParts());
    engine->network = new IxoNetwork();
    NetRole* server = new NetRole(L"BrenqWelkodemo", 3.06, L"server", 0, 0.1, true);
    NetRootObject* root = new NetRootObject();
    server->registerObject(root, 1);
    IxoBase* object = new IxoBase();
    root->addChild(object);
    server->registerObject(object);

    // A client records what it executes: the server's full state, then a call and a copy.
    NetRole* client = new NetRole(L"BrenqWelkodemo", 3.06, L"client", 0, 0.1, false);
    const std::string path = std::string(folder) + "/recording";
    client->startRecording(utf8ToWide(path));
    Packet state(Packet::FLAG_NETWORK);
    engine->network->currentRole = server;
    server->writeFullState(&state);
    server->discardCommands();
    rpcSetState(root, 2, 0.0);
    server->writeCopy(object);
    Packet* rpc = server->commandPacket.concat(&state, 0, 0);
    for (Packet* message : { &state, rpc })
    {
        message->rewindToRead();
        engine->network->currentRole = client;
        client->processPacket(message);
    }
    delete rpc;
    client->stopRecording();
    delete client;
    delete server;
    delete engine;
    const std::vector<uint8_t> bytes = readFile(path);
    if (bytes.size() >= size_t(NetPlayback::HEADER_SIZE))
        writeSeed(folder, "header_only", bytes.data(), size_t(NetPlayback::HEADER_SIZE));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    seedSharedRandom(1);
    Ixo* engine = new Ixo(Ixo::WithoutParts());
    engine->network = new IxoNetwork();
    NetRole* role = new NetRole(L"BrenqWelkodemo", 3.06, L"client", 0, 0.1, false);
    NetPlayback* playback = new NetPlayback(new MemoryStream(data, static_cast<int32_t>(size)));
    role->startPlayback(playback);
    // Every packet is due at once.
    playback->timeOffset = -1e300;
    playback->nextTime = -1e300;
    for (int n = 0; n < MAX_PACKETS && !playback->bFinished; ++n)
    {
        Packet* message = playback->nextPacket();
        if (!message)
            break;
        role->processPacket(message);
        delete message;
    }
    delete role;
    delete engine;
    return 0;
}
