/*
 * Registers DeleteObjectRPC with a factory that makes it as an RPC and carries one object pointer
 * as its argument. Executing it takes that object out of the current network role and deletes it.
 */
#include "DeleteObjectRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"

static ClassInfo classRecord(L"_4472ef3a", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new DeleteObjectRPC()); });

ClassInfo* DeleteObjectRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* DeleteObjectRPC::getClass() const
{
    return &classRecord;
}

// The call runs on the server and on the clients.
DeleteObjectRPC::DeleteObjectRPC() : RPC(ON_SERVER | ON_CLIENTS), object(nullptr) {}

DeleteObjectRPC::~DeleteObjectRPC() {}

void DeleteObjectRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    packet.doPointer2(object);
}

void DeleteObjectRPC::describeArguments(PropertyContainer& container)
{
    container.appendChild(new PropertyPointer(L"", 0, &object, IxoBase::staticClass()));
}

void DeleteObjectRPC::execute()
{
    if (!object)
        return;
    NetRole* role = getCurrentRole();
    // An object without a valid UID is deleted without being unregistered; a null object returned
    // above.
    if (role && object->isValidUID())
        role->unregisterObject(object);
    delete object;
}

void rpcDeleteObject(IxoBase* target, IxoBase* object)
{
    DeleteObjectRPC call;
    call.target = target;
    call.object = object;
    // Sent first, because running it here deletes object, the pointer that the sent arguments
    // carry.
    call.executeRemotely();
    call.executeLocally();
}
