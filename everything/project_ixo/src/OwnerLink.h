#ifndef OWNERLINK_H
#define OWNERLINK_H

#include "BasicLink.h"

class IxoBase;

// A list node that names the object it stands for; each IxoBase sits in the engine's object
// registry through one.
class OwnerLink : public BasicLink
{
public:
    explicit OwnerLink(IxoBase* owner = nullptr);
    ~OwnerLink() override;

    IxoBase* owner; // not owned
};

#endif
