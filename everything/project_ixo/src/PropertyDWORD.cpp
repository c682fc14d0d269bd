/*
 * Binds a 32-bit unsigned field to the property interface, with a fixed four-byte little-endian
 * wire form and eight-digit hexadecimal text.
 */
#include "PropertyDWORD.h"

#include <cwchar>

#include "ByteOrder.h"
#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo classRecord(L"PropertyDWORD", Property::staticClass(), nullptr);

ClassInfo* PropertyDWORD::staticClass()
{
    return &classRecord;
}

ClassInfo* PropertyDWORD::getClass() const
{
    return &classRecord;
}

PropertyDWORD::PropertyDWORD(const wchar_t* name, int flags, uint32_t* value)
    : Property(name, flags), pValue(value)
{
}

PropertyDWORD::~PropertyDWORD() {}

void PropertyDWORD::netSerializeValue(Packet& packet)
{
    // Packing into a little-endian buffer before doBytes and unpacking after lets one path serve a
    // packet running in either direction.
    uint8_t bytes[4];
    writeLE32(bytes, *pValue);
    packet.doBytes(bytes, 4);
    *pValue = readLE32(bytes);
}

std::wstring PropertyDWORD::valueToString()
{
    return formatString(L"%08x", *pValue);
}

void PropertyDWORD::valueFromString(const std::wstring& text)
{
    uint64_t value = 0;
    // When parseHexadecimal rejects the text, the field keeps its value.
    if (parseHexadecimal(text, UINT32_MAX, value))
        *pValue = static_cast<uint32_t>(value);
}
