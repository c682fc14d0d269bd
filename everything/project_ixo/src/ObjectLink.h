#ifndef OBJECTLINK_H
#define OBJECTLINK_H

#include "BasicLink.h"

class IxoBase;
class Packet;

// A non-owning reference to an object. The link sits in its target's BackLinkList, so the target's
// death clears it and the owner receives a LinkCleared event; a link therefore never points at a
// deleted object. It is in the target's list exactly while target is set.
class ObjectLink : public BasicLink
{
public:
    explicit ObjectLink(IxoBase* owner = nullptr);
    // Clears the target (the owner is told when there was one).
    ~ObjectLink() override;

    // Points the link at another object or at nothing. Setting none on a link that had a target
    // sends LinkCleared to the owner; any other change sends nothing.
    void setTarget(IxoBase* newTarget);
    // The target as an object reference of the packet.
    void netSerialize(Packet& packet);

    IxoBase* target; // the referenced object, or null; not owned
    IxoBase* owner;  // the object that holds the link and hears of its clearing; set by the holder
};

// A link that hands out its target as a given class; it behaves as ObjectLink in every way.
template <class T> class TypedObjectLink : public ObjectLink
{
public:
    explicit TypedObjectLink(IxoBase* owner = nullptr) : ObjectLink(owner) {}
    T* get() const { return static_cast<T*>(target); }
};

#endif
