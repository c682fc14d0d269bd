/*
 * Runs replicated calls through the current network role. executeRemotely decides whether to hand
 * the call to the role for sending, and executeLocally decides whether to run it here. While
 * execute runs, the role's bExecutesOnServer and bExecutesOnClient record which sides run the
 * call, and executeRemotely reads them so that nested calls are not sent again.
 */
#include "RPC.h"

#include "ClassInfo.h"
#include "ErrorManager.h"
#include "IxoBase.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "Packet.h"

static ClassInfo rpcClass(L"RPC", nullptr, []() -> void* { return new RPC(0); });

ClassInfo* RPC::staticClass()
{
    return &rpcClass;
}

ClassInfo* RPC::getClass() const
{
    return &rpcClass;
}

RPC::RPC(int flags)
    : bOnServer((flags & ON_SERVER) != 0), bOnClients((flags & ON_CLIENTS) != 0),
      bFromClient((flags & FROM_CLIENT) != 0), target(nullptr), savedExecutesOnServer(false),
      savedExecutesOnClient(false)
{
}

RPC::~RPC() {}

void RPC::serializeArguments(Packet& packet)
{
    // The target comes first in every call's arguments; subclasses call this before writing
    // theirs.
    packet.doPointer2(target);
}

void RPC::describeArguments(PropertyContainer&) {}

void RPC::execute() {}

void RPC::executeRemotely()
{
    NetRole* role = getCurrentRole();
    if (!role)
        return;
    // A call made inside a call that both sides run is not sent: the other side makes it too.
    if (role->bServer)
    {
        // On the server, the call is sent only for ON_CLIENTS calls made outside a call the
        // clients already run.
        if (bOnClients && !role->bExecutesOnClient)
            role->writeRPC(this);
        return;
    }
    // On a client, nothing is sent when the call doesn't run on the server or is nested in a call
    // the server also runs.
    if (!bOnServer || role->bExecutesOnServer)
        return;
    if (!bFromClient)
    {
        const std::wstring targetClass = target ? target->getClass()->name : L"NULL";
        FATAL_ERROR(L"Can't call '%s::%s' client-side.", targetClass.c_str(), getClass()->name.c_str());
    }
    role->writeRPC(this);
}

void RPC::executeLocally()
{
    NetRole* role = getCurrentRole();
    if (!role)
        return;
    if (role->bServer ? !bOnServer : !bOnClients)
        return;
    // The previous flags are saved, so a nested call gives back its caller's state when it ends.
    savedExecutesOnServer = role->bExecutesOnServer;
    savedExecutesOnClient = role->bExecutesOnClient;
    // On the server the call marks the server as running and the clients as ON_CLIENTS says; on a
    // client it is the reverse.
    role->bExecutesOnServer = role->bServer ? true : bOnServer;
    role->bExecutesOnClient = role->bServer ? bOnClients : true;
    execute();
    role->bExecutesOnServer = savedExecutesOnServer;
    role->bExecutesOnClient = savedExecutesOnClient;
}
