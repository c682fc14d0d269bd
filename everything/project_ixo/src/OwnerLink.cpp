#include "OwnerLink.h"

OwnerLink::OwnerLink(IxoBase* owner)
    : owner(owner)
{
}

OwnerLink::~OwnerLink()
{
}
