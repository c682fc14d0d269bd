#ifndef PROPERTYUCOLOR_H
#define PROPERTYUCOLOR_H

#include <cstdint>

#include "Property.h"

// A colour of 4 bytes red, green, blue, alpha: text "%08x" of alpha << 24 | red << 16 | green << 8 | blue; on
// the wire the same word (Packet::doColor).
class PropertyUColor : public Property
{
public:
    PropertyUColor(const wchar_t* name, int flags, uint8_t* value);
    ClassInfo* getClass() const override;
    ~PropertyUColor() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    void valueFromString(const std::wstring& text) override;

    uint8_t* pValue; // the described 4 bytes: red, green, blue, alpha; not owned
};

#endif
