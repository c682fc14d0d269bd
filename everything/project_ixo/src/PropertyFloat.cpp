/*
 * Binds a 32-bit float field, sent as raw little-endian bytes or as a 16-bit float, and shown
 * through formatDecimal and swscanf.
 */
#include "PropertyFloat.h"

#include <cwchar>

#include "ByteOrder.h"
#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo classRecord(L"PropertyFloat", Property::staticClass(), nullptr);

ClassInfo* PropertyFloat::staticClass()
{
    return &classRecord;
}

ClassInfo* PropertyFloat::getClass() const
{
    return &classRecord;
}

PropertyFloat::PropertyFloat(const wchar_t* name, int flags, float* value)
    : Property(name, flags), pValue(value)
{
}

PropertyFloat::~PropertyFloat() {}

void PropertyFloat::netSerializeValue(Packet& packet)
{
    if (flags & LOW_PRECISION)
    {
        packet.doFloat16(*pValue);
    }
    else
    {
        // Packing before doBytes and unpacking after serve writing and reading with the same code.
        uint8_t bytes[4];
        writeLEFloat(bytes, *pValue);
        packet.doBytes(bytes, 4);
        *pValue = readLEFloat(bytes);
    }
}

std::wstring PropertyFloat::valueToString()
{
    // Widened to double for the shared formatter; nine decimals show the widened value, so 0.1f
    // prints as 0.100000001.
    return formatDecimal(static_cast<double>(*pValue));
}

void PropertyFloat::valueFromString(const std::wstring& text)
{
    float value = 0.0f;
    // The field is stored only when one value converts.
    if (swscanf(text.c_str(), L"%f", &value) == 1)
        *pValue = value;
}
