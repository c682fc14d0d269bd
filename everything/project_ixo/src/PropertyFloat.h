#ifndef PROPERTYFLOAT_H
#define PROPERTYFLOAT_H

#include <cstdint>

#include "Property.h"

// A 32-bit float field: text "%.9lf" trimmed, parsed with "%f"; on the wire its 4 raw bytes, or with
// LOW_PRECISION a 16-bit float.
class PropertyFloat : public Property
{
public:
    PropertyFloat(const wchar_t* name, int flags, float* value);
    ClassInfo* getClass() const override;
    ~PropertyFloat() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    void valueFromString(const std::wstring& text) override;

    float* pValue; // the described field; not owned
};

#endif
