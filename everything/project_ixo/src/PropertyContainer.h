#ifndef PROPERTYCONTAINER_H
#define PROPERTYCONTAINER_H

#include "Property.h"

// A group of properties: its children. Deleting the container deletes them.
class PropertyContainer : public Property
{
public:
    PropertyContainer(const wchar_t* name, int flags);
    ClassInfo* getClass() const override;
    ~PropertyContainer() override;

    static ClassInfo* staticClass();

    // The live children's values in order, with no names, tags or lengths: writer and reader must
    // build the same description. Children with NOT_NETWORK or NOT_LOCAL never take part, those
    // with SKIP_ON_READ / SKIP_ON_WRITE not in that direction.
    void netSerializeValue(Packet& packet) override;
    // "..." with children, "(empty)" without.
    std::wstring valueToString() override;
    // "name(child,child,...)".
    std::wstring toString() override;
};

#endif
