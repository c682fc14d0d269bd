#ifndef NETROLE_H
#define NETROLE_H

#include <cstdint>
#include <map>
#include <vector>

#include "IxoBase.h"

class RPC;

// A participant of a networked game, server or client. Stand-in for the replication role: the
// object ids, the two execution flags, and outgoing replicated calls collected as byte records
// (no transport yet). No screen of this program creates a role.
class NetRole : public IxoBase
{
public:
    // Most classes a packet can name.
    static const int RPCCOUNT = 1536;

    explicit NetRole(bool server);
    ~NetRole() override;

    // Gives the object the next id; an object that has one keeps it.
    void registerObject(IxoBase* object);
    // Takes the object's id away (objectUID -1).
    void unregisterObject(IxoBase* object);
    // The registered object with that id, or null.
    IxoBase* findObject(int32_t id) const;

    // Queues a replicated call for the other participants: its 32-bit class id, then its target
    // and arguments (RPC::serializeArguments).
    void sendCall(RPC& call);
    // Rebuilds one queued or received call through its class factory, reads its target and
    // arguments and runs it when this side is meant to (RPC::executeLocally). Returns false for a
    // record that names no replicated call class or is damaged; nothing runs then.
    bool receiveCall(const std::vector<uint8_t>& record);

    bool bServer;                   // this side is the server
    bool bExecutesOnServer;         // code running now is meant to run on the server
    bool bExecutesOnClient;         // code running now is meant to run on the clients
    IxoBase* rootObject;            // the first argument of replicated deletes; not owned
    std::map<int32_t, IxoBase*> objects;            // registered objects by id; not owned
    int32_t nextObjectUID;                          // the next id handed out, from 1
    std::vector<std::vector<uint8_t>> outgoing;     // calls queued by sendCall
};

#endif
