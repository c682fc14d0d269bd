#ifndef BACKLINKLIST_H
#define BACKLINKLIST_H

#include "BasicLink.h"

// The ObjectLinks whose target is the object holding the list. It owns none of them: its
// destruction clears every link (each owner is told), in the order the links were attached.
class BackLinkList : public BasicLink
{
public:
    BackLinkList();
    ~BackLinkList() override;
};

#endif
