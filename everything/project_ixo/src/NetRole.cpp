/*
 * Runs the replicated object tree of a network game on top of NetHost. Objects are kept by id in
 * objectMap. On the server, registering an object writes a spawn command, and copy and RPC
 * commands are written as a 2-bit code each and sent to every peer at the end of a ticked frame.
 * Incoming messages, from peers or from a playback, are decoded command by command in
 * processPacket, which refuses object commands from clients. tick and render bracket their work
 * with makeCurrent and clearCurrent so shared draws see this role, and they measure the engine
 * counters' growth for the statistics overlay.
 */
#include "NetRole.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoNetwork.h"
#include "Language.h"
#include "Logger.h"
#include "NetConnection.h"
#include "NetPlayback.h"
#include "NetRecorder.h"
#include "NetStatsBucket.h"
#include "Node.h"
#include "RPC.h"
#include "RuntimeClassManager.h"
#include "SharedRandom.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace
{
const int32_t OVERLAY_DEBUG_BIT = 0x200;
// Indexed by command code; when processPacket drops a message, a command's name serves as the
// reason.
const wchar_t* const COMMAND_NAMES[4] = {L"SPAWNOBJ", L"SPAWNNAMED", L"COPYOBJ", L"RPC"};

// A class a spawn command may create: an object of the tree with a factory, not a call.
bool isSpawnable(const ClassInfo* record)
{
    // Both a factory and the IxoBase kind are required, since the created object is cast to
    // IxoBase and registered.
    return record && record->factory && record->isKindOf(IxoBase::staticClass());
}
}

// Ids start between 2 and 257, taken from the low byte of sharedRandom; id 1 is left for the root,
// which registerObject makes the role's child.
NetRole::NetRole(const std::wstring& gameName, double version, const std::wstring& playerName, int32_t mode,
                 double tickInterval, bool bServer)
    : NetHost(gameName, version, playerName, mode, bServer), bExecutesOnServer(false),
      bExecutesOnClient(false), root(nullptr), nextObjectUID(2 + (sharedRandom() & 0xFF)),
      quitReason(QUIT_NONE), tickStats(), renderStats(), netRecorder(nullptr), netPlayback(nullptr),
      commandPacket(Packet::FLAG_NETWORK), bTicked(false), tickCount(0), netTime(0.0), frameDelta(0.0),
      nextTickTime(0.0), tickInterval(tickInterval), bCopyChildrenOnly(false), rpcCounts(),
      rpcCountsLastTick()
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    manager->buildClassArray();
    // The RPC counters have RPCCOUNT slots, one per class index, so the class list must fit within
    // them.
    if (!(manager->classArray.size() < static_cast<size_t>(RPCCOUNT)))
        ASSERTION_FAILED(L"Assertion failed.",
                         L"RuntimeClassManager::getInstance()->classArray.size()<RPCCOUNT");
    makeCurrent();
}

NetRole::~NetRole()
{
    // The pointer is cleared only when this role is current, so deleting another role leaves the
    // current one in place.
    if (getCurrentRole() == this)
        clearCurrent();
    delete netRecorder;
    delete netPlayback;
    netRecorder = nullptr;
    netPlayback = nullptr;

    // The objects outlive the role as plain objects; what this role made and nobody took as a
    // child goes with it.
    std::vector<IxoBase*> orphans;
    // Every registered object loses its id and so no longer counts as registered. Only objects
    // this role spawned that have no parent are deleted, and they are collected first so no
    // deletion happens while the map is being walked.
    for (auto& entry : objectMap)
    {
        entry.second->objectUID = -1;
        if (!entry.second->parent && spawned.count(entry.second))
            orphans.push_back(entry.second);
    }
    objectMap.clear();
    for (IxoBase* orphan : orphans)
        delete orphan;
    root = nullptr;
}

void NetRole::makeCurrent()
{
    if (Ixo* ixo = getIXO())
        if (ixo->network)
            ixo->network->currentRole = this;
}

void NetRole::clearCurrent()
{
    if (Ixo* ixo = getIXO())
        if (ixo->network)
            ixo->network->currentRole = nullptr;
}

void NetRole::registerObject(IxoBase* object, int32_t id)
{
    // Precondition: the object is not registered yet.
    if (object->isValidUID())
        ASSERTION_FAILED(L"Assertion failed.", L"!o->isValidUID()");
    if (id > 0)
        object->objectUID = id;
    else
        object->objectUID = nextObjectUID++;
    // emplace keeps an existing entry, so an id already in use stays with its first object;
    // processCommand checks for this before spawning.
    objectMap.emplace(object->objectUID, object);
    // Only a server that does not also run the client side announces the new object. The spawn
    // command carries no id, so each client's own counter must reach the same value.
    if (bServer && !bExecutesOnClient)
        writeSpawn(object);
    if (id == 1)
    {
        root = object;
        appendChild(object);
    }
}

void NetRole::unregisterObject(IxoBase* object)
{
    if (!object)
        return;
    if (!object->isValidUID())
        ASSERTION_FAILED(L"Assertion failed.", L"o->isValidUID()");
    auto found = objectMap.find(object->objectUID);
    // The entry is erased only when it belongs to this object, since the map may hold another
    // object under the same id.
    if (found != objectMap.end() && found->second == object)
        objectMap.erase(found);
    spawned.erase(object);
    if (object == root)
        root = nullptr;
    object->objectUID = -1;
}

IxoBase* NetRole::findObject(int32_t id) const
{
    auto found = objectMap.find(id);
    return found != objectMap.end() ? found->second : nullptr;
}

void NetRole::writeCode(Packet& packet, int code)
{
    uint8_t bits = static_cast<uint8_t>(code);
    packet.doBits(bits, 2);
    // Each command written is counted in the connection's current-second bucket, which the overlay
    // shows.
    ++connectionStats()->commandCounts[code];
}

void NetRole::writeSpawn(IxoBase* object, Packet* packet)
{
    Packet& out = target(packet);
    writeCode(out, SPAWNOBJ);
    ClassInfo* record = object->getClass();
    out.doClassID(record);
}

void NetRole::writeSpawnNamed(IxoBase* object, Packet* packet)
{
    Packet& out = target(packet);
    writeCode(out, SPAWNNAMED);
    ClassInfo* record = object->getClass();
    out.doClassID(record);
    int32_t id = object->objectUID;
    out.doUInt(id);
}

void NetRole::writeCopy(IxoBase* object, Packet* packet)
{
    Packet& out = target(packet);
    writeCode(out, COPYOBJ);
    int32_t id = object->objectUID;
    out.doUInt(id);
    // processCommand reads a copy with the same bCopyChildrenOnly choice, so both sides must agree
    // on it.
    if (bCopyChildrenOnly)
        object->netSerializeChildren(out);
    else
        object->netSerialize(out);
}

void NetRole::writeRPC(RPC* call, Packet* packet)
{
    Packet& out = target(packet);
    writeCode(out, RPC_CALL);
    ClassInfo* record = call->getClass();
    out.doClassID(record);
    call->serializeArguments(out);
    // A class index outside the counters is still written but not counted.
    if (record->index >= 0 && record->index < RPCCOUNT)
        ++rpcCounts[record->index];
}

void NetRole::writeFullState(Packet* packet)
{
    // std::map keeps its ids in ascending order.
    for (auto& entry : objectMap)
        writeSpawnNamed(entry.second, packet);
    // Copies follow only after every spawn, so each object that a copy names already exists when
    // the copies are read.
    for (auto& entry : objectMap)
        writeCopy(entry.second, packet);
}

void NetRole::rejectMessage(Packet* message, const wchar_t* why)
{
    LOG_FUNCTION(L"processPacket", L"WARNING: message dropped (%s).", why);
    // The reject is counted against the sending node only when the message has one.
    if (message->node)
        ++message->node->badMessages;
}

void NetRole::processPacket(Packet* message)
{
    // Every message is recorded before decoding, including ones later rejected, so a playback
    // meets the same input.
    if (netRecorder)
        netRecorder->writePacket(message);
    // Commands are read until the message is used up. A rejected command ends the whole message,
    // but commands already applied stay applied.
    while (message->bytesLeft() > 0)
    {
        uint8_t code = 0;
        message->doBits(code, 2);
        if (message->bBad)
        {
            rejectMessage(message, L"damaged");
            return;
        }
        // A client may only ask for calls; the objects are the server's.
        if (bServer && message->node && code != RPC_CALL)
        {
            rejectMessage(message, L"object command from a client");
            return;
        }
        // processCommand returns false for any command it cannot take, and the message is then
        // dropped under that command's name.
        if (!processCommand(message, code))
        {
            rejectMessage(message, COMMAND_NAMES[code & 3]);
            return;
        }
    }
}

bool NetRole::processCommand(Packet* message, int code)
{
    ClassInfo* record = nullptr;
    switch (code)
    {
    case SPAWNOBJ:
    case SPAWNNAMED:
    {
        message->doClassID(record);
        int32_t id = 0;
        if (code == SPAWNNAMED)
        {
            message->doUInt(id);
            // Ids below 1 are refused; a SPAWNNAMED with id 1 makes the spawned object the root.
            if (id < 1)
                return false;
        }
        else
        {
            // The counter came from the server's root object: it must still give a new id.
            if (nextObjectUID < 1 || nextObjectUID == INT32_MAX)
                return false;
            id = nextObjectUID;
        }
        // A spawn is refused when the read failed, the class cannot be spawned or the id is taken,
        // so a command can never replace a registered object.
        if (message->bBad || !isSpawnable(record) || findObject(id))
            return false;
        IxoBase* object = static_cast<IxoBase*>(record->create());
        // Recorded as spawned so the destructor deletes it if no parent ever takes it.
        spawned.insert(object);
        // SPAWNOBJ passes 0, so registerObject takes the id checked above from nextObjectUID and
        // advances the counter.
        registerObject(object, code == SPAWNNAMED ? id : 0);
        return true;
    }
    case COPYOBJ:
    {
        int32_t id = 0;
        message->doUInt(id);
        IxoBase* object = message->bBad ? nullptr : findObject(id);
        if (!object)
            return false;
        // The list that follows replaces the registered children; the object's own local
        // children stay.
        for (BasicLink* link = object->firstChild; link;)
        {
            BasicLink* next = link->next;
            // next is saved before the current child may be unlinked, so the walk continues past
            // it.
            if (static_cast<IxoBase*>(link)->isValidUID())
                link->unlink();
            link = next;
        }
        if (bCopyChildrenOnly)
            object->netSerializeChildren(*message);
        else
            object->netSerialize(*message);
        // The replicated hook runs only after a complete read.
        if (message->bBad)
            return false;
        object->callReplicatedHook1();
        return true;
    }
    case RPC_CALL:
    {
        message->doClassID(record);
        if (message->bBad || !record->factory || !record->isKindOf(RPC::staticClass()))
            return false;
        RPC* call = static_cast<RPC*>(record->create());
        call->serializeArguments(*message);
        // On the server, a call from a peer runs only when its class allows calls from clients;
        // the call object is deleted whether or not it ran.
        const bool allowed = !message->bBad && !(bServer && message->node && !call->bFromClient);
        if (allowed)
            call->executeLocally();
        delete call;
        return allowed;
    }
    default:
        return false;
    }
}

void NetRole::readFrameCounters(int32_t counters[FRAME_COUNTERS])
{
    Ixo* ixo = getIXO();
    if (!ixo)
    {
        // Without the engine every counter reads zero, so the measured growth is zero.
        std::fill(counters, counters + FRAME_COUNTERS, 0);
        return;
    }
    counters[0] = ixo->statRenderablesVisible;
    counters[1] = ixo->statRenderablesConsidered;
    counters[2] = ixo->statVertices;
    counters[3] = ixo->statVBufferWrites;
    counters[4] = ixo->statUpdateVisuals;
    counters[5] = ixo->statInvXforms;
    counters[6] = ixo->statCollisions;
}

void NetRole::storeGrowth(const int32_t before[FRAME_COUNTERS], int32_t growth[FRAME_COUNTERS])
{
    int32_t after[FRAME_COUNTERS];
    readFrameCounters(after);
    // Growth is after minus before for each counter, which is what one tick or one render added.
    for (int i = 0; i < FRAME_COUNTERS; ++i)
        growth[i] = after[i] - before[i];
}

bool NetRole::advanceSchedule()
{
    if (netTime < nextTickTime)
        return false;
    // Example: with an interval of 0.05, nextTickTime at 1.00 and netTime at 1.12, one tick is
    // counted and nextTickTime steps through 1.05 and 1.10 to 1.15, so the ticks due at 1.05 and
    // 1.10 never run. A zero or negative interval sets nextTickTime to now, giving a tick every
    // frame. More than 100 intervals behind, the schedule restarts one interval after now.
    ++tickCount;
    // Missed ticks are dropped, not run later; far behind (or without a usable interval) the
    // schedule starts again from now.
    if (!(tickInterval > 0.0) || netTime > nextTickTime + 100.0 * tickInterval)
        nextTickTime = netTime + std::max(tickInterval, 0.0);
    else
        while (nextTickTime <= netTime)
            nextTickTime += tickInterval;
    return true;
}

void NetRole::tick(double, double)
{
    int32_t before[FRAME_COUNTERS];
    readFrameCounters(before);
    // Made current before anything runs, so the shared-draw check and other getCurrentRole callers
    // find this role during the frame.
    makeCurrent();

    Ixo* ixo = getIXO();
    frameDelta = ixo ? ixo->getFrameDelta() : 0.0;
    // netTime advances by the engine's frame delta, or not at all without the engine.
    netTime += frameDelta;
    bTicked = advanceSchedule();

    if (bTicked)
    {
        if (netPlayback)
        {
            // At most one recorded packet is processed per scheduled tick; the packet belongs to
            // the caller, so it is deleted after processing.
            if (Packet* message = netPlayback->nextPacket())
            {
                processPacket(message);
                delete message;
            }
            // The quit reason is set only on a ticked frame, from the tick that reads the last
            // packet onward.
            if (netPlayback->bFinished)
                quitReason = QUIT_PLAYBACK_FINISHED;
        }
        else
        {
            service();
        }
    }

    // Children tick every frame, whether scheduled or not, on the role's own clock.
    IxoBase::tick(netTime, frameDelta);

    if (bTicked)
    {
        // Commands gathered during the tick go out after the children have run, and this tick's
        // RPC counts move to rpcCountsLastTick for the overlay.
        flushCommands();
        std::memcpy(rpcCountsLastTick, rpcCounts, sizeof rpcCounts);
        std::memset(rpcCounts, 0, sizeof rpcCounts);
    }

    clearCurrent();
    storeGrowth(before, tickStats);
}

void NetRole::render()
{
    int32_t before[FRAME_COUNTERS];
    readFrameCounters(before);
    makeCurrent();
    IxoBase::render();
    clearCurrent();
    storeGrowth(before, renderStats);
}

void NetRole::flush()
{
    // NetHost calls flush before it adds a peer, so the commands gathered so far go only to peers
    // that were already there.
    flushCommands();
}

void NetRole::flushCommands()
{
    // More commands than one message holds: the peers could not read the cut-off message.
    if (commandPacket.bBad)
        LOG_FUNCTION(L"flush", L"WARNING: too many commands for one message; they are dropped.");
    else
        sendToAll(&commandPacket);
    commandPacket.rewind();
}

void NetRole::discardCommands()
{
    commandPacket.rewind();
}

void NetRole::startRecording(const std::wstring& fileName)
{
    // A running recording is closed and replaced.
    delete netRecorder;
    netRecorder = new NetRecorder(fileName);
    netRecorder->writeHeader(hostUID, tickInterval, random);
    Ixo* ixo = getIXO();
    NetRole* previous = getCurrentRole();
    makeCurrent();
    // The first record is a full copy of the current objects, stamped with the game clock, so a
    // playback begins from a complete state. This role is current while the copy is written, and
    // the previous current role is restored afterwards.
    Packet state(Packet::FLAG_NETWORK);
    state.time = getGameTime();
    writeFullState(&state);
    netRecorder->writePacket(&state);
    if (ixo && ixo->network)
        ixo->network->currentRole = previous;
}

void NetRole::stopRecording()
{
    delete netRecorder;
    netRecorder = nullptr;
}

void NetRole::startPlayback(const std::wstring& fileName)
{
    startPlayback(new NetPlayback(fileName));
}

void NetRole::startPlayback(NetPlayback* playback)
{
    // Only one playback may run at a time.
    if (netPlayback)
        ASSERTION_FAILED(L"Assertion failed.", L"netPlayback==NULL");
    netPlayback = playback;
    // A failed header leaves the playback finished with hostUID, tickInterval and random
    // unchanged, and the next scheduled tick then sets QUIT_PLAYBACK_FINISHED.
    netPlayback->playbackHeader(hostUID, tickInterval, random);
}

std::wstring NetRole::getQuitText() const
{
    // Reasons without a case of their own, QUIT_NONE among them, give the unknown-quit text.
    int id = TXT_QUITUNKNOWN;
    switch (quitReason)
    {
    case QUIT_USER:
        id = TXT_QUITUSERQUIT;
        break;
    case QUIT_DISCONNECTED:
        id = TXT_QUITDISCONNECTED;
        break;
    case QUIT_GAME_OVER:
        id = TXT_QUITGAMEOVER;
        break;
    case QUIT_PLAYBACK_FINISHED:
        id = TXT_QUITPLAYBACKFINISHED;
        break;
    case QUIT_EMERGENCY:
        id = TXT_QUITEMERGENCY;
        break;
    default:
        break;
    }
    return languageText(id);
}

void NetRole::drawStatistics(float x, float y, float z, FontQuad* font)
{
    Ixo* ixo = getIXO();
    // Drawn only when there is a font and the overlay bit is set in the debug level.
    if (!ixo || !font || !(ixo->debugLevel & OVERLAY_DEBUG_BIT))
        return;
    static const uint8_t white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const float left = x + 150.0f;
    float cursor = y;
    // Each line moves the cursor down first: by 20 before a section heading and by 10 for a line
    // inside one.
    auto line = [&](float step, const std::wstring& text)
    {
        cursor -= step;
        font->drawTextAt(left, cursor, z, white, 0, text);
    };

    line(20, L"IXO (tick/render)");
    static const wchar_t* const counterFormats[FRAME_COUNTERS] = {
        L"renderablesVisible: %4d %4d", L"renderablesTotal: %4d %4d", L"verticesTotal: %4d %4d",
        L"vbufferWrites: %4d %4d",      L"updateVisuals: %4d %4d",    L"matrixInversions: %4d %4d",
        L"collisionChecks: %4d %4d",
    };
    for (int i = 0; i < FRAME_COUNTERS; ++i)
        line(10, formatString(counterFormats[i], tickStats[i], renderStats[i]));
    line(20, formatString(L"hostUID: %08x", hostUID));

    // Without a connection, the totals come from a zeroed bucket.
    NetStatsBucket none(0.0);
    const NetStatsBucket& total = connection ? connection->statsTotal : none;
    line(20, L"STATS (in/out)");
    line(10, formatString(L"packets: %8d %8d", total.packetsIn, total.packetsOut));
    line(10, formatString(L"bytes:   %8d %8d", total.bytesIn, total.bytesOut));
    line(10, formatString(L"packetsLost: %d", total.packetsLost));
    line(10, formatString(L"resendRequests: %d", total.resendRequests));
    line(10, formatString(L"resends: %d", total.resends));
    line(10, formatString(L"outOfOrder: %d", total.outOfOrder));
    line(20, formatString(L"STATE: %d", state));
    line(20, formatString(bServer ? L"--- SERVER objectMap (%d) ---" : L"--- CLIENT objectMap (%d) ---",
                          static_cast<int32_t>(objectMap.size())));
    line(20, L"--- PACKET CONTENTS ---");
    const NetStatsBucket* current = connectionStats();
    for (int code = 0; code < 4; ++code)
        line(10, formatString(L"%s: %d ", COMMAND_NAMES[code], current->commandCounts[code]));
    line(10,
         formatString(L"  -- inQsimulated %d", connection ? connection->inQsimulated.countChildren() : 0));
    line(20, formatString(L"--- %d NODES ---", countNodes()));
    for (BasicLink* link = nodes.firstChild; link; link = link->next)
    {
        Node* node = static_cast<Node*>(link);
        line(10, formatString(L"nodeUID: %08x (%s) ping: %.3lf", node->nodeUID,
                              node->address.toString().c_str(), node->ping));
        line(10, formatString(L"  -- sequenceIn %d", node->sequenceIn));
        line(10, formatString(L"  -- outQunacked %d", node->outQunacked.countChildren()));
        line(10, formatString(L"  -- inQarrived %d", node->inQarrived.countChildren()));
        line(10, formatString(L"  -- inQcontiguous %d", node->inQcontiguous.countChildren()));
    }
    line(10, formatString(L"  -- inQready %d", inQready.countChildren()));
    line(20, L"OUTGOING RPCs");
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    // Only class indexes below RPCCOUNT have counters, and only classes called in the last tick
    // are listed.
    for (size_t index = 0; index < manager->classArray.size() && index < size_t(RPCCOUNT); ++index)
        if (rpcCountsLastTick[index] > 0)
            line(10, formatString(L"%d x %s", rpcCountsLastTick[index],
                                  manager->classArray[index]->name.c_str()));

    if (!connection)
        return;
    // The graphs sit 48 units high at the bottom of the screen as three 98-wide boxes 100 apart;
    // without graphics the height is 480.
    const float height = (ixo->graphics ? static_cast<float>(ixo->graphics->designHeight) : 480.0f);
    const float bottom = -height / 2.0f + 2.0f;
    const float top = -height / 2.0f + 50.0f;
    connection->drawGraph(font, left, top, left + 98.0f, bottom, L"bytes in", &NetStatsBucket::bytesIn);
    connection->drawGraph(font, left + 100.0f, top, left + 198.0f, bottom, L"bytes out",
                          &NetStatsBucket::bytesOut);
    connection->drawGraph(font, left + 200.0f, top, left + 298.0f, bottom, L"resends",
                          &NetStatsBucket::resends);
}

void NetRole::dumpObjectMap()
{
    LOG_FUNCTION(L"dumpObjectMap", L"Starting dump..");
    LOG_FUNCTION(L"dumpObjectMap", L"Map size: %d", static_cast<int32_t>(objectMap.size()));
    // Entries are logged in ascending id order, each with the object's address and class name.
    for (auto& entry : objectMap)
        LOG_FUNCTION(L"dumpObjectMap", L"Object ID %d (%08lx) (class=%s)", entry.first,
                     static_cast<unsigned long>(reinterpret_cast<uintptr_t>(entry.second)),
                     entry.second->getClass()->name.c_str());
    LOG_FUNCTION(L"dumpObjectMap", L"Dump done.");
}

void NetRole::runReplicatedHook2OnAll()
{
    // The objects are copied out first, so a hook that registers or unregisters objects does not
    // change the map being walked.
    std::vector<IxoBase*> snapshot;
    for (auto& entry : objectMap)
        snapshot.push_back(entry.second);
    for (IxoBase* object : snapshot)
        object->callReplicatedHook2();
}
