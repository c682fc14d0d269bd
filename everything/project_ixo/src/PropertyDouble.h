#ifndef PROPERTYDOUBLE_H
#define PROPERTYDOUBLE_H

#include <cstdint>

#include "Property.h"

// A double field: text "%.9lf" trimmed, parsed with "%lf"; on the wire a 32-bit float, or with LOW_PRECISION
// a 16-bit float.
class PropertyDouble : public Property
{
public:
    PropertyDouble(const wchar_t* name, int flags, double* value);
    ClassInfo* getClass() const override;
    ~PropertyDouble() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    void valueFromString(const std::wstring& text) override;

    double* pValue; // the described field; not owned
};

#endif
