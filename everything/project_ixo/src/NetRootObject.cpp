/*
 * Registers NetRootObject's class with a factory and adds one property to the root's state. That
 * property is bound to the current role's id counter, so serializing the root carries the role's
 * nextObjectUID.
 */
#include "NetRootObject.h"

#include "ClassInfo.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"

static ClassInfo netRootObjectClass(L"_04790976", IxoBase::staticClass(),
                                    []() -> void* { return new NetRootObject(); });

ClassInfo* NetRootObject::staticClass()
{
    return &netRootObjectClass;
}

ClassInfo* NetRootObject::getClass() const
{
    return &netRootObjectClass;
}

NetRootObject::NetRootObject() : counterWithoutRole(0) {}

NetRootObject::~NetRootObject() {}

void NetRootObject::describeProperties(PropertyContainer& container)
{
    IxoBase::describeProperties(container);
    NetRole* role = getCurrentRole();
    // Without a current role, the value is read and written in counterWithoutRole and no role is
    // touched.
    container.appendChild(new PropertyInt(L"THEROLE->nextObjectUID", Property::UNSIGNED_WIRE,
                                          role ? &role->nextObjectUID : &counterWithoutRole));
}
