/*
 * Binds a colour stored as four bytes red, green, blue, alpha. The packet's colour form carries it
 * on the wire, and an alpha-first hexadecimal word carries it as text.
 */
#include "PropertyUColor.h"

#include <cwchar>

#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo classRecord(L"PropertyUColor", Property::staticClass(), nullptr);

ClassInfo* PropertyUColor::staticClass()
{
    return &classRecord;
}

ClassInfo* PropertyUColor::getClass() const
{
    return &classRecord;
}

PropertyUColor::PropertyUColor(const wchar_t* name, int flags, uint8_t* value)
    : Property(name, flags), pValue(value)
{
}

PropertyUColor::~PropertyUColor() {}

void PropertyUColor::netSerializeValue(Packet& packet)
{
    packet.doColor(pValue);
}

std::wstring PropertyUColor::valueToString()
{
    // Alpha moves to the top byte: red 0x11, green 0x22, blue 0x33 and alpha 0x44 give 44112233.
    const uint32_t word = static_cast<uint32_t>(pValue[3]) << 24 | static_cast<uint32_t>(pValue[0]) << 16 |
                          static_cast<uint32_t>(pValue[1]) << 8 | pValue[2];
    return formatString(L"%08x", word);
}

void PropertyUColor::valueFromString(const std::wstring& text)
{
    uint64_t word = 0;
    // Rejected text leaves all four bytes unchanged; accepted text rewrites all four.
    if (!parseHexadecimal(text, UINT32_MAX, word))
        return;
    // This is the inverse of valueToString: ff000080 yields red 0x00, green 0x00, blue 0x80 and
    // alpha 0xff.
    pValue[0] = static_cast<uint8_t>(word >> 16);
    pValue[1] = static_cast<uint8_t>(word >> 8);
    pValue[2] = static_cast<uint8_t>(word);
    pValue[3] = static_cast<uint8_t>(word >> 24);
}
