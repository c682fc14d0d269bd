#include "NetRole.h"

#include <cstring>

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "Packet.h"
#include "RPC.h"
#include "RuntimeClassManager.h"

NetRole::NetRole(bool server)
    : bServer(server), bExecutesOnServer(server), bExecutesOnClient(!server), rootObject(nullptr),
      nextObjectUID(1)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    manager->buildClassArray();
    if (!(manager->classArray.size() < static_cast<size_t>(RPCCOUNT)))
        ASSERTION_FAILED(L"Assertion failed.", L"classArray.size()<RPCCOUNT");
}

NetRole::~NetRole()
{
    for (auto& entry : objects)
        entry.second->objectUID = -1;
}

void NetRole::registerObject(IxoBase* object)
{
    if (!object || object->objectUID > 0)
        return;
    object->objectUID = nextObjectUID++;
    objects[object->objectUID] = object;
}

void NetRole::unregisterObject(IxoBase* object)
{
    if (!object)
        return;
    auto found = objects.find(object->objectUID);
    if (found != objects.end() && found->second == object)
        objects.erase(found);
    object->objectUID = -1;
}

IxoBase* NetRole::findObject(int32_t id) const
{
    auto found = objects.find(id);
    return found != objects.end() ? found->second : nullptr;
}

void NetRole::sendCall(RPC& call)
{
    Packet packet(Packet::FLAG_NETWORK);
    uint8_t id[4];
    const uint32_t classId = call.getClass()->id;
    for (int i = 0; i < 4; ++i)
        id[i] = static_cast<uint8_t>(classId >> (8 * i));
    packet.doBytes(id, 4);
    call.serializeArguments(packet);
    outgoing.push_back(packet.buffer);
}

bool NetRole::receiveCall(const std::vector<uint8_t>& record)
{
    Packet packet(record.data(), record.size(), Packet::FLAG_NETWORK);
    packet.bRemote = true;
    uint8_t id[4];
    packet.doBytes(id, 4);
    const uint32_t classId = static_cast<uint32_t>(id[0]) | static_cast<uint32_t>(id[1]) << 8 |
                             static_cast<uint32_t>(id[2]) << 16 | static_cast<uint32_t>(id[3]) << 24;
    ClassInfo* record_class = packet.bOverflow ? nullptr : RuntimeClassManager::getInstance()->findById(classId);
    if (!record_class || !record_class->isKindOf(RPC::staticClass()) || !record_class->factory)
        return false;
    RPC* call = static_cast<RPC*>(record_class->create());
    call->serializeArguments(packet);
    const bool ok = !packet.bOverflow;
    if (ok)
        call->executeLocally();
    delete call;
    return ok;
}
