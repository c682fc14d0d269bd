#ifndef RPC_H
#define RPC_H

class ClassInfo;
class IxoBase;
class Packet;
class PropertyContainer;

// A replicated call: built on the stack (or by the network role through its class factory),
// sent to the other participants and run where its flags say. Subclasses add their arguments.
class RPC
{
public:
    enum
    {
        ON_SERVER = 1,  // runs on the server
        ON_CLIENTS = 2, // runs on the clients
        FROM_CLIENT = 4 // may be started on a client
    };

    explicit RPC(int flags);
    virtual ClassInfo* getClass() const;
    // The target as an object reference; subclasses add their arguments after it.
    virtual void serializeArguments(Packet& packet);
    // Appends the arguments as properties; nothing in the base.
    virtual void describeArguments(PropertyContainer& container);
    virtual void execute();
    // Virtual so that calls rebuilt through the factory are freed whole.
    virtual ~RPC();

    static ClassInfo* staticClass();

    // Sends the call to the other participants through the current network role. Fatal on a
    // client for a server call that may not be started there. Needs a current network role.
    void executeRemotely();
    // Runs execute() when this side is meant to, with the role's execution flags set from the
    // call's for the duration. Needs a current network role.
    void executeLocally();

    bool bOnServer;             // flag ON_SERVER
    bool bOnClients;            // flag ON_CLIENTS
    bool bFromClient;           // flag FROM_CLIENT
    IxoBase* target;            // the object the call runs on; not owned
    bool savedExecutesOnServer; // the role's flags while the call runs
    bool savedExecutesOnClient;
};

#endif
