// The test's replicated classes, registered under "_" and eight hexadecimal digits as every
// replicated class is.

#include "ReplicationFixture.h"

#include "ErrorManager.h"
#include "IxoNetwork.h"

namespace repl
{
// Each registration pairs a name, a parent class and a factory. The call factories cast to RPC*,
// so the void* they return points at the RPC part.
static ClassInfo shipClass(L"_7e570001", IxoBase::staticClass(), []() -> void* { return new Ship(); });
static ClassInfo probeClass(L"_7e570002", RPC::staticClass(),
                            []() -> void* { return static_cast<RPC*>(new ProbeCall(3)); });
static ClassInfo fireClass(L"_7e570003", RPC::staticClass(),
                           []() -> void* { return static_cast<RPC*>(new FireCall()); });
static ClassInfo repairClass(L"_7e570004", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new RepairCall()); });

// The count is shared by every ProbeCall, and the fixture's constructor resets it.
int ProbeCall::runs = 0;

ClassInfo* Ship::staticClass()
{
    return &shipClass;
}

ClassInfo* ProbeCall::staticClass()
{
    return &probeClass;
}

ClassInfo* FireCall::staticClass()
{
    return &fireClass;
}

ClassInfo* RepairCall::staticClass()
{
    return &repairClass;
}

void FireCall::execute()
{
    NetRole* role = getCurrentRole();
    Ship* ship = dynamic_cast<Ship*>(target);
    // Each side appends its own draw below 1000000. Comparing the lists shows whether the sides'
    // shared streams stayed in step.
    if (role && ship)
        ship->draws.push_back(role->random.getI(1000000));
}

void RepairCall::execute()
{
    // The amount arrives through serializeArguments, so a server repair adds what the client sent.
    if (Ship* ship = dynamic_cast<Ship*>(target))
        ship->hp += amount;
}
}
