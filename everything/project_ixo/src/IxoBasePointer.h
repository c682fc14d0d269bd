#ifndef IXOBASEPOINTER_H
#define IXOBASEPOINTER_H

#include "IxoBase.h"

// An object that holds a plain pointer to another. Nothing clears the pointer when that object
// dies: the holder keeps it valid.
class IxoBasePointer : public IxoBase
{
public:
    explicit IxoBasePointer(IxoBase* object = nullptr);
    ClassInfo* getClass() const override;
    ~IxoBasePointer() override;

    static ClassInfo* staticClass();

    // The base form, then pObject as an object reference.
    void netSerializeChildren(Packet& packet) override;
    // The base properties, then "pObject".
    void describeProperties(PropertyContainer& container) override;

    IxoBase* pObject; // not owned
};

#endif
