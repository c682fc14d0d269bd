#ifndef POINTERTARGETLINK_H
#define POINTERTARGETLINK_H

#include "ObjectLink.h"

class IxoBase;

// The pointer router's link to the focused or the hovered object: an ObjectLink whose target's
// death clears it, so the router never holds a deleted object.
class PointerTargetLink : public TypedObjectLink<IxoBase>
{
public:
    explicit PointerTargetLink(IxoBase* owner = nullptr) : TypedObjectLink<IxoBase>(owner) {}
};

#endif
