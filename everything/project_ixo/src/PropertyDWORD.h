#ifndef PROPERTYDWORD_H
#define PROPERTYDWORD_H

#include <cstdint>

#include "Property.h"

// A 32-bit unsigned field: text "%08x", parsed with "%x"; on the wire its 4 raw bytes.
class PropertyDWORD : public Property
{
public:
    PropertyDWORD(const wchar_t* name, int flags, uint32_t* value);
    ClassInfo* getClass() const override;
    ~PropertyDWORD() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    void valueFromString(const std::wstring& text) override;

    uint32_t* pValue; // the described field; not owned
};

#endif
