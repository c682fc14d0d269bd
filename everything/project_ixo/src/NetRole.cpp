#include "NetRole.h"

#include <cstring>

#include "ByteOrder.h"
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
    writeLE32(id, call.getClass()->id);
    packet.doBytes(id, 4);
    call.serializeArguments(packet);
    outgoing.emplace_back(packet.getData(), packet.getData() + packet.getUsedBytes());
}

bool NetRole::receiveCall(const std::vector<uint8_t>& record)
{
    if (record.size() > size_t(Packet::DEFAULT_CAPACITY))
        return false;
    const int32_t length = static_cast<int32_t>(record.size());
    Packet packet(Packet::FLAG_NETWORK, length);
    packet.doBytes(const_cast<uint8_t*>(record.data()), length);
    packet.rewindToRead();
    uint8_t id[4];
    packet.doBytes(id, 4);
    ClassInfo* record_class = packet.bBad ? nullptr : RuntimeClassManager::getInstance()->findById(readLE32(id));
    if (!record_class || !record_class->isKindOf(RPC::staticClass()) || !record_class->factory)
        return false;
    RPC* call = static_cast<RPC*>(record_class->create());
    call->serializeArguments(packet);
    const bool ok = !packet.bBad;
    if (ok)
        call->executeLocally();
    delete call;
    return ok;
}
