#ifndef IXOBASE_H
#define IXOBASE_H

#include "BasicLink.h"
#include "OwnerLink.h"

// The common base of engine, menu and game objects: a tree node with the per-frame passes, the
// hooks of the engine's notifications and an entry in the engine's object registry.
class IxoBase : public BasicLink
{
public:
    IxoBase();
    ClassInfo* getClass() const override;
    ~IxoBase() override;
    // Deletes the object at once.
    void release() override;

    static ClassInfo* staticClass();

    // Ticks every child in order and releases the children marked dead once stepped past.
    virtual void tick(double time, double dt);
    // Renders every child in order.
    virtual void render();
    virtual void onIXOmodeChange(int oldMode, int newMode);
    virtual void onInputModeChange();
    virtual void onMemoryWarning();
    virtual void onPresentationRestored();
    // Releases the last child until none is left.
    virtual void releaseChildren();

    void releaseAllChildren() { releaseChildren(); }
    IxoBase* getChild(int index) const;

    bool bVisible;
    bool bSkipVisibility;
    bool bDisabled;
    bool bTransient;
    int objectUID;              // replication id; -1 while not registered for replication
    OwnerLink registryLink;     // the object's entry in the engine's registry
};

#endif
