#include "IxoBase.h"

#include "ClassInfo.h"
#include "Ixo.h"

static ClassInfo ixoBaseClass(L"IxoBase", BasicLink::staticClass(), []() -> void* { return new IxoBase(); });

ClassInfo* IxoBase::staticClass()
{
    return &ixoBaseClass;
}

ClassInfo* IxoBase::getClass() const
{
    return &ixoBaseClass;
}

IxoBase::IxoBase()
    : bVisible(true), bSkipVisibility(false), bDisabled(false), bTransient(false), objectUID(-1),
      registryLink(this)
{
    if (Ixo* ixo = getIXO())
        ixo->registerObject(this);
}

IxoBase::~IxoBase()
{
    // Children go first, while this object is still whole; then leave the registry.
    while (lastChild)
    {
        BasicLink* child = lastChild;
        child->unlink();
        child->release();
    }
    registryLink.unlink();
}

void IxoBase::release()
{
    delete this;
}

void IxoBase::tick(double time, double dt)
{
    BasicLink* node = firstChild;
    while (node)
    {
        // Take the next sibling first: the child may unlink itself or be released below.
        BasicLink* following = node->next;
        if (node->bDead)
        {
            node->unlink();
            node->release();
        }
        else if (!node->bSkip)
        {
            static_cast<IxoBase*>(node)->tick(time, dt);
        }
        node = following;
    }
}

void IxoBase::render()
{
    for (BasicLink* node = firstChild; node; node = node->next)
        if (!node->bDead && !node->bSkip)
            static_cast<IxoBase*>(node)->render();
}

void IxoBase::onIXOmodeChange(int, int)
{
}

void IxoBase::onInputModeChange()
{
}

void IxoBase::onMemoryWarning()
{
}

void IxoBase::onPresentationRestored()
{
}

void IxoBase::releaseChildren()
{
    while (lastChild)
    {
        BasicLink* child = lastChild;
        child->unlink();
        child->release();
    }
}

IxoBase* IxoBase::getChild(int index) const
{
    BasicLink* node = firstChild;
    for (int i = 0; node && i < index; ++i)
        node = node->next;
    return static_cast<IxoBase*>(node);
}
