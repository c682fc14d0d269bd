#ifndef IXOBASE_H
#define IXOBASE_H

#include "BackLinkList.h"
#include "BasicLink.h"
#include "OwnerLink.h"
#include "StateBase.h"

class Context;
class ObjectEvent;
class Packet;
class PropertyContainer;

// The common base of engine, menu and game objects: a tree node (owned by its parent) with a
// timed state machine, the per-frame passes, picking, three-phase event routing, the hooks of the
// engine's notifications and serialisation through Packet with the property system.
//
// An object leaves in one of three ways: release() (deleted at once, or through a replicated
// delete while it holds a valid objectUID and a network role exists), the dead mark (released by
// its parent's next tick or render walk once the walk has stepped past it), or its parent's
// destruction. Objects that die during a pass use the dead mark.
class IxoBase : public BasicLink, public StateBase
{
public:
    IxoBase();
    // bEnterRegistry false: an object made on a thread other than the engine's, whose registry
    // only the engine's thread may touch; enterRegistry() enters it once it is handed over.
    explicit IxoBase(bool bEnterRegistry);
    void enterRegistry();
    ClassInfo* getClass() const override;
    ~IxoBase() override;
    void release() override;

    // Ticks the state machine, then every live child in order; dead children are released as the
    // walk passes them. time and dt are seconds of the caller's clock.
    virtual void tick(double time, double dt);
    // Renders every live child in order, releasing dead ones as the walk passes them.
    virtual void render();
    // The n-th object under the pointer in this subtree, counting from 0: each object's children
    // from last to first (each subtree completely) before the object itself.
    virtual IxoBase* pick(int& n);
    virtual bool isUnderPointer();
    // Preview runs from the root down to the target's parent; a disabled object swallows it.
    virtual bool previewEvent(ObjectEvent& event);
    // Bubble runs from the target's parent up to the root; a disabled object ends it unhandled.
    virtual bool bubbleEvent(ObjectEvent& event);
    // The three handlers forward to the listener when one is set.
    virtual bool onPreviewEvent(ObjectEvent& event);
    virtual bool onEvent(ObjectEvent& event);
    virtual bool onBubbleEvent(ObjectEvent& event);
    virtual void onIXOmodeChange(int oldMode, int newMode);
    virtual void onInputModeChange();
    virtual void onMemoryWarning();
    virtual void onPresentationRestored();
    // Property values, the verification marker (packet flag 4), then the children as references.
    virtual void netSerialize(Packet& packet);
    // The children as references alone (those with a valid objectUID when writing).
    virtual void netSerializeChildren(Packet& packet);
    virtual void replicatedHook1();
    virtual void replicatedHook2();
    // Releases the last child until none is left.
    virtual void releaseChildren();
    virtual void addChild(IxoBase* child);
    virtual void removeChild(IxoBase* child);
    using BasicLink::removeChild;
    // "objectUID" and the "StateBase" group; subclasses call this first, then add their own.
    void describeProperties(PropertyContainer& container) override;

    static ClassInfo* staticClass();

    // The nearest Context from object upwards; fatal when there is none.
    static Context* findContext(IxoBase* object);
    void releaseAllChildren();
    bool isValidUID() const { return objectUID > 0; }
    bool isHovered() const;
    bool hasFocus() const;
    bool isFocusInside() const;
    static bool isDescendantOf(const IxoBase* object, const IxoBase* ancestor);
    static bool isDisabledInTree(const IxoBase* object);
    static bool isObjectSet(const IxoBase* object) { return object != nullptr; }
    // A new container named "<class> (<address>)" holding this object's properties; the caller
    // deletes it.
    PropertyContainer* createPropertyContainer();
    // Sends TargetNotice to the owner of every live link that points at this object.
    void notifyLinkOwners();
    // Sets the state at once: no hook, stateGoto and stateLeft unchanged.
    void forceState(int32_t s);
    // The execution of a replicated state change (see SetStateRPC).
    void applyReplicatedState(int32_t s, double delay);
    void callReplicatedHook1() { replicatedHook1(); }
    void callReplicatedHook2() { replicatedHook2(); }
    // The child at a zero-based position as an object, null past the end.
    IxoBase* getChild(int index) const;

    // Wire marker after each object's property values in verified packets (flag 4).
    static const uint32_t VERIFY_MARKER = 0xFEFDFCFBu;

    bool bVisible;          // visibility result; Renderable keeps its visibility test here
    bool bSkipVisibility;   // visibility and hit tests are skipped
    bool bDisabled;         // takes no events and is never picked; disables the subtree
    bool bTransient;        // left out when the parent's children are written
    int32_t objectUID;      // replication id, valid above 0; -1 while not registered
    IxoBase* listener;      // receives the forwarded event hooks; not owned
    BackLinkList backLinks; // the ObjectLinks whose target is this object
    OwnerLink registryLink; // the object's entry in the engine's registry

private:
    // The parent as an object; null at the root or under a plain list node.
    IxoBase* parentObject() const;
    // Fields 3 and 4 of the wire form; include decides which children are written.
    template <typename Include> void serializeChildList(Packet& packet, Include include);
};

#endif
