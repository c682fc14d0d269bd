#include "OwnerLink.h"

OwnerLink::OwnerLink(IxoBase* owner) : owner(owner) {}

OwnerLink::~OwnerLink()
{
    // The holder normally unlinks the entry first; leaving the list here as well means a
    // forgotten unlink can never leave the registry pointing at a destroyed entry. An entry owns
    // nothing, so the BasicLink destructor must find no children to delete.
    unlink();
    firstChild = nullptr;
    lastChild = nullptr;
}
