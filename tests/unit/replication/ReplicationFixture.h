#ifndef REPLICATIONFIXTURE_H
#define REPLICATIONFIXTURE_H

// The replication tests' world: the networking tests' engine (logger, game clock moved by hand,
// network part) with the English texts, a replicated game object with one property of every
// kind, replicated calls of the kinds a game makes, and roles that do what a game's roles do
// (send the full state to a new peer, keep what their hooks saw).

#include "../net/NetFixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ClassInfo.h"
#include "EngineLanguageHost.h"
#include "IxoNetwork.h"
#include "Language.h"
#include "NetRole.h"
#include "NetRootObject.h"
#include "Node.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"
#include "PropertyDouble.h"
#include "PropertyFloat.h"
#include "PropertyInt.h"
#include "PropertyPointer.h"
#include "PropertyUColor.h"
#include "RPC.h"
#include "WideString.h"

namespace repl
{
const uint32_t LOOPBACK = 0x7F000001u;
const wchar_t* const GAME = L"BrenqWelkodemo";

// A replicated game object: one property of every kind, and what the calls did to it here.
class Ship : public IxoBase
{
public:
    ClassInfo* getClass() const override { return staticClass(); }
    static ClassInfo* staticClass();
    void describeProperties(PropertyContainer& container) override
    {
        IxoBase::describeProperties(container);
        container.appendChild(new PropertyInt(L"hp", 0, &hp));
        container.appendChild(new PropertyDouble(L"x", 0, &x));
        container.appendChild(new PropertyDouble(L"heading", Property::LOW_PRECISION, &heading));
        container.appendChild(new PropertyFloat(L"y", 0, &y));
        container.appendChild(new PropertyUColor(L"colour", 0, colour));
        container.appendChild(new PropertyDWORD(L"flags", 0, &flags));
        container.appendChild(new PropertyPointer(L"target", 0, &target, IxoBase::staticClass()));
    }
    void replicatedHook1() override { ++copies; }

    int32_t hp = 100;
    double x = 0.0;
    double heading = 0.0;
    float y = 0.0f;
    uint8_t colour[4] = {0, 0, 0, 255};
    uint32_t flags = 0;
    IxoBase* target = nullptr;
    int32_t copies = 0;          // state copies read into it
    std::vector<uint32_t> draws; // shared random numbers its calls drew here
};

// A call with the flags a test gives; counts where it ran. Registered like every replicated
// call, so that a role can rebuild it.
class ProbeCall : public RPC
{
public:
    explicit ProbeCall(int flags = 0) : RPC(flags) {}
    ClassInfo* getClass() const override { return staticClass(); }
    static ClassInfo* staticClass();
    void execute() override { ++runs; }
    static int runs;
};

// Fire: runs on the server and the clients, may be started on a client; draws from the shared
// stream on every side.
class FireCall : public RPC
{
public:
    FireCall() : RPC(ON_SERVER | ON_CLIENTS | FROM_CLIENT) {}
    ClassInfo* getClass() const override { return staticClass(); }
    static ClassInfo* staticClass();
    void execute() override;
};

// Repair: runs on the server only, may be started on a client.
class RepairCall : public RPC
{
public:
    RepairCall() : RPC(ON_SERVER | FROM_CLIENT), amount(0) {}
    ClassInfo* getClass() const override { return staticClass(); }
    static ClassInfo* staticClass();
    void serializeArguments(Packet& packet) override
    {
        RPC::serializeArguments(packet);
        packet.doInt(amount);
    }
    void execute() override;
    int32_t amount;
};

// A role as a game would own one: a new peer gets the full state; the hooks are kept.
class TestRole : public NetRole
{
public:
    TestRole(bool server, const std::wstring& player = L"player", const std::wstring& game = GAME)
        : NetRole(game, 3.06, player, 0, 0.1, server)
    {
        maxNodes = server ? 8 : 1;
    }
    void onNodeConnected(Node* node) override
    {
        connected.push_back(node->name);
        if (bServer)
        {
            Packet state(Packet::FLAG_NETWORK);
            writeFullState(&state);
            send(&state, node);
        }
    }
    void onNodeRemoved(Node* node) override { removed.push_back(node->name); }
    void onRefused(const std::wstring& message) override { refusals.push_back(message); }

    // A connection of its own on 127.0.0.1 (emulated, or a real socket on a free port).
    void attach()
    {
        connection = new NetConnection(NetAddress(LOOPBACK, 0));
        bOwnsConnection = true;
    }
    void simulate(double loss, double latency, double jitter)
    {
        connection->simLoss = loss;
        connection->simLatency = latency;
        connection->simJitter = jitter;
    }

    std::vector<std::wstring> connected;
    std::vector<std::wstring> removed;
    std::vector<std::wstring> refusals;
};

// Every property of the object as text, and its registered children's ids, except the time in
// its state (each side's clock runs on between copies).
inline std::vector<std::wstring> describe(IxoBase* object)
{
    std::vector<std::wstring> lines;
    std::unique_ptr<PropertyContainer> container(object->createPropertyContainer());
    lines.push_back(object->getClass()->name);
    std::vector<Property*> walk;
    for (BasicLink* link = container->firstChild; link; link = link->next)
        walk.push_back(static_cast<Property*>(link));
    for (size_t i = 0; i < walk.size(); ++i)
    {
        Property* property = walk[i];
        if (property->getClass() == PropertyContainer::staticClass())
        {
            for (BasicLink* link = property->firstChild; link; link = link->next)
                walk.push_back(static_cast<Property*>(link));
            continue;
        }
        if (property->name != L"timeInState")
            lines.push_back(property->toString());
    }
    std::wstring children = L"children:";
    for (BasicLink* link = object->firstChild; link; link = link->next)
        if (static_cast<IxoBase*>(link)->isValidUID())
            children += formatString(L" %d", static_cast<IxoBase*>(link)->objectUID);
    lines.push_back(children);
    return lines;
}

// The replicated state of a role: every registered object by id, described with the role as
// the current one (the root's state includes the role's counter).
inline std::map<int32_t, std::vector<std::wstring>> stateOf(NetRole& role)
{
    std::map<int32_t, std::vector<std::wstring>> state;
    NetRole* previous = getCurrentRole();
    getIXO()->network->currentRole = &role;
    for (const auto& entry : role.objectMap)
        state[entry.first] = describe(entry.second);
    getIXO()->network->currentRole = previous;
    return state;
}

class ReplicationTest : public NetTest
{
protected:
    ReplicationTest()
    {
        languageHost.mask = &languageMask;
        languageHost.keyNames = keyNames;
        language = new Language(languageHost);
        engine->language = language;
        language->setLanguage(0);
        ProbeCall::runs = 0;
    }
    ~ReplicationTest() override { engine->network->currentRole = nullptr; }

    // One frame of dt seconds: the clock moves, the engine's frame delta is dt, each role ticks.
    void frame(double dt, std::initializer_list<NetRole*> roles)
    {
        advance(dt);
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = dt;
        for (NetRole* role : roles)
            role->tick(0.0, 0.0);
    }

    void useRole(NetRole* role) { engine->network->currentRole = role; }

    Language* language = nullptr;
    std::wstring languageMask;
    std::wstring keyNames[456];
    EngineLanguageHost languageHost; // the store sees the fixture's mask and names
};
}

#endif
