/*
 * Binds an object pointer field. Text goes to the resource manager first, then falls back to a
 * hexadecimal address, which is accepted only when it matches an object in the engine's registry.
 * Flags choose the wire form. Every stored value passes through the virtual setPointer, so a
 * subclass sees changes from text and from packets alike.
 */
#include "PropertyPointer.h"

#include <cwchar>

#include "ClassInfo.h"
#include "Ixo.h"
#include "OwnerLink.h"
#include "Packet.h"
#include "ResourceManager.h"
#include "WideString.h"

static ClassInfo propertyPointerClass(L"PropertyPointer", Property::staticClass(), nullptr);

namespace
{
// Whether address is that of an object in the engine's registry; only addresses are compared,
// nothing at the address is read.
IxoBase* liveObjectAt(uintptr_t address)
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return nullptr;
    // A linear walk over every registry entry, comparing each owner's address with the one asked
    // for.
    for (BasicLink* entry = ixo->registry.firstChild; entry; entry = entry->next)
    {
        IxoBase* owner = static_cast<OwnerLink*>(entry)->owner;
        if (reinterpret_cast<uintptr_t>(owner) == address)
            return owner;
    }
    return nullptr;
}
}

ClassInfo* PropertyPointer::staticClass()
{
    return &propertyPointerClass;
}

ClassInfo* PropertyPointer::getClass() const
{
    return &propertyPointerClass;
}

PropertyPointer::PropertyPointer(const wchar_t* name, int flags, IxoBase** value, ClassInfo* allowedClass)
    : Property(name, flags), pValue(value), allowedClass(allowedClass)
{
}

PropertyPointer::~PropertyPointer() {}

void PropertyPointer::setPointer(IxoBase* object)
{
    *pValue = object;
}

void PropertyPointer::netSerializeValue(Packet& packet)
{
    // RAW_POINTER is tested first, so it wins when BY_RESOURCE_NAME is also set.
    if (flags & RAW_POINTER)
        packet.doPointer(*pValue);
    else if (flags & BY_RESOURCE_NAME)
        packet.doResourcePointer2(*pValue);
    else
        packet.doPointer2(*pValue);
    // The value goes through setPointer once more, so a subclass reacts after every serialization,
    // read or write.
    setPointer(*pValue);
}

std::wstring PropertyPointer::valueToString()
{
    IxoBase* object = *pValue;
    // A non-empty resource name takes precedence over the address form.
    if (ResourceManager* manager = getResourceManager())
    {
        std::wstring resourceName = manager->nameOf(object);
        if (!resourceName.empty())
            return resourceName;
    }
    if (!object)
        return L"NULL";
    // Example: an object at 0x1a2b3c40 shows as 1a2b3c40; the width is a minimum, so longer values
    // show in full.
    return formatString(L"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(object)));
}

void PropertyPointer::valueFromString(const std::wstring& text)
{
    if (ResourceManager* manager = getResourceManager())
    {
        // Text that names no resource falls through to the address form.
        if (IxoBase* resource = manager->find(text, false))
        {
            setPointer(resource);
            return;
        }
    }
    uint64_t address = 0;
    if (!parseHexadecimal(text, UINTPTR_MAX, address))
        return;
    // Zero clears the pointer without consulting the registry.
    if (address == 0)
    {
        setPointer(nullptr);
        return;
    }
    // Small numbers such as 255 are rejected before the registry walk and change nothing.
    if (address <= 0xFFFF)
        return;
    // An address with no registered object leaves the field unchanged.
    if (IxoBase* object = liveObjectAt(static_cast<uintptr_t>(address)))
        setPointer(object);
}

std::wstring PropertyPointer::toString()
{
    IxoBase* object = *pValue;
    if (!object)
        return formatString(L"%s:NULL", name.c_str());
    // Unlike valueToString, this form names the class and objectUID, never the resource name or
    // the address.
    return formatString(L"%s:%s%d", name.c_str(), object->getClass()->name.c_str(), object->objectUID);
}
