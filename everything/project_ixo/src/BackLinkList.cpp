#include "BackLinkList.h"

#include "ObjectLink.h"

BackLinkList::BackLinkList() {}

BackLinkList::~BackLinkList()
{
    // Each call takes the link out of this list, so the loop ends with the list empty and the
    // BasicLink destructor deletes nothing.
    while (firstChild)
        static_cast<ObjectLink*>(firstChild)->setTarget(nullptr);
}
