#ifndef OBJECTEVENT_H
#define OBJECTEVENT_H

#include <cstdint>

class IxoBase;
class ObjectLink;
class PointerRouter;

// One event between objects of the tree, built on the sender's stack and delivered at once by
// PointerRouter::dispatch: the target's parent previews it, the target handles it, the parent
// bubbles it. Events carry no key code or position: receivers read those from the input.
class ObjectEvent
{
public:
    enum Kind
    {
        LinkCleared = 0,  // to a link's owner: the link's target became none (link = the link)
        TargetNotice = 1, // to the owner of each link to source (IxoBase::notifyLinkOwners)
        FocusLost = 2,    // to the old focus; other = the new focus (may be null)
        FocusGained = 3,  // to the new focus
        Click = 4,        // to the focus, else the router
        Drag = 5,
        Key = 6,
        PointerMoved = 7
    };

    explicit ObjectEvent(int32_t kind = LinkCleared, IxoBase* source = nullptr)
        : kind(kind), source(source), target(nullptr), router(nullptr), link(nullptr), other(nullptr)
    {
    }

    int32_t kind;          // Kind
    IxoBase* source;       // the object the event comes from, or null
    IxoBase* target;       // the object it is addressed to (filled by the dispatch)
    PointerRouter* router; // filled by the dispatch
    ObjectLink* link;      // the link concerned (link events), else null
    IxoBase* other;        // a second object (the new focus for FocusLost), else null
};

#endif
