/*
 * Binds a signed 32-bit field, sent as a variable-length integer and shown as decimal text.
 */
#include "PropertyInt.h"

#include <cwchar>

#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo classRecord(L"PropertyInt", Property::staticClass(), nullptr);

ClassInfo* PropertyInt::staticClass()
{
    return &classRecord;
}

ClassInfo* PropertyInt::getClass() const
{
    return &classRecord;
}

PropertyInt::PropertyInt(const wchar_t* name, int flags, int32_t* value)
    : Property(name, flags), pValue(value)
{
}

PropertyInt::~PropertyInt() {}

void PropertyInt::netSerializeValue(Packet& packet)
{
    // Writer and reader must agree on UNSIGNED_WIRE, because the two encodings differ.
    if (flags & UNSIGNED_WIRE)
    {
        packet.doUInt(*pValue);
    }
    else
    {
        packet.doInt(*pValue);
    }
}

std::wstring PropertyInt::valueToString()
{
    return formatString(L"%d", *pValue);
}

void PropertyInt::valueFromString(const std::wstring& text)
{
    int64_t value = 0;
    // Text outside INT32_MIN to INT32_MAX, or text that is not decimal, leaves the field as it
    // was, so the cast never truncates.
    if (parseDecimal(text, INT32_MIN, INT32_MAX, value))
        *pValue = static_cast<int32_t>(value);
}
