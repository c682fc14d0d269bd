/*
 * Binds a double field, sent through the packet's narrower float forms and shown through
 * formatDecimal and swscanf.
 */
#include "PropertyDouble.h"

#include <cwchar>

#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo classRecord(L"PropertyDouble", Property::staticClass(), nullptr);

ClassInfo* PropertyDouble::staticClass()
{
    return &classRecord;
}

ClassInfo* PropertyDouble::getClass() const
{
    return &classRecord;
}

PropertyDouble::PropertyDouble(const wchar_t* name, int flags, double* value)
    : Property(name, flags), pValue(value)
{
}

PropertyDouble::~PropertyDouble() {}

void PropertyDouble::netSerializeValue(Packet& packet)
{
    // Both wire forms are narrower than a double, so a value read back can differ from the one
    // written.
    if (flags & LOW_PRECISION)
        packet.doDoubleAsFloat16(*pValue);
    else
        packet.doDoubleAsFloat(*pValue);
}

std::wstring PropertyDouble::valueToString()
{
    return formatDecimal(*pValue);
}

void PropertyDouble::valueFromString(const std::wstring& text)
{
    double value = 0.0;
    // swscanf must convert exactly one value; empty or non-numeric text leaves the field
    // unchanged.
    if (swscanf(text.c_str(), L"%lf", &value) == 1)
        *pValue = value;
}
