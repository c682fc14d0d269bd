/*
 * Extends IxoBase with one object reference it does not own. The reference travels after the
 * inherited child list in netSerializeChildren, and it appears as the "pObject" property limited
 * to IxoBase kinds.
 */
#include "IxoBasePointer.h"

#include "ClassInfo.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"

static ClassInfo ixoBasePointerClass(L"IxoBasePointer", IxoBase::staticClass(),
                                     []() -> void* { return new IxoBasePointer(); });

ClassInfo* IxoBasePointer::staticClass()
{
    return &ixoBasePointerClass;
}

ClassInfo* IxoBasePointer::getClass() const
{
    return &ixoBasePointerClass;
}

IxoBasePointer::IxoBasePointer(IxoBase* object) : pObject(object) {}

IxoBasePointer::~IxoBasePointer() {}

void IxoBasePointer::netSerializeChildren(Packet& packet)
{
    IxoBase::netSerializeChildren(packet);
    // Written after the base list, so the reader must read these two in the same order.
    packet.doPointer2(pObject);
}

void IxoBasePointer::describeProperties(PropertyContainer& container)
{
    IxoBase::describeProperties(container);
    container.appendChild(new PropertyPointer(L"pObject", 0, &pObject, IxoBase::staticClass()));
}
