#ifndef NETROOTOBJECT_H
#define NETROOTOBJECT_H

#include <cstdint>

#include "IxoBase.h"

// The replicated root object of a network role, registered with the id 1 and appended to the
// role, so that it and its subtree are ticked and rendered with the role. Its state carries the
// role's counter of object ids: a client that has read the full state continues the server's
// numbering of spawned objects.
class NetRootObject : public IxoBase
{
public:
    NetRootObject();
    ClassInfo* getClass() const override;
    ~NetRootObject() override;

    static ClassInfo* staticClass();

    // The properties of IxoBase, then "THEROLE->nextObjectUID" (unsigned on the wire) bound to
    // the current role's counter; without a role, to a counter of its own.
    void describeProperties(PropertyContainer& container) override;

    int32_t counterWithoutRole; // stands in for the role's counter while there is no role
};

#endif
