#ifndef PROPERTYINT_H
#define PROPERTYINT_H

#include <cstdint>

#include "Property.h"

// A 32-bit signed field: text "%d"; on the wire a signed variable-length integer, or with UNSIGNED_WIRE the
// unsigned form of its bit pattern.
class PropertyInt : public Property
{
public:
    PropertyInt(const wchar_t* name, int flags, int32_t* value);
    ClassInfo* getClass() const override;
    ~PropertyInt() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    void valueFromString(const std::wstring& text) override;

    int32_t* pValue; // the described field; not owned
};

#endif
