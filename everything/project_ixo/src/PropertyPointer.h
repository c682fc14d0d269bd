#ifndef PROPERTYPOINTER_H
#define PROPERTYPOINTER_H

#include "Property.h"

// An object pointer field. Text: the object's resource name, else its address ("%08lx"), or
// "NULL". Wire: the object's objectUID (Packet::doPointer2), or with BY_RESOURCE_NAME its resource
// name, or with RAW_POINTER Packet::doPointer. Every value stored goes through setPointer.
class PropertyPointer : public Property
{
public:
    PropertyPointer(const wchar_t* name, int flags, IxoBase** value, ClassInfo* allowedClass);
    ClassInfo* getClass() const override;
    ~PropertyPointer() override;

    static ClassInfo* staticClass();

    void netSerializeValue(Packet& packet) override;
    std::wstring valueToString() override;
    // A resource name selects that resource. Otherwise hexadecimal: 0 clears the pointer; any
    // other value is taken only when it is the address of a live object of the engine's
    // registry (1 to 65535 never are); anything else changes nothing.
    void valueFromString(const std::wstring& text) override;
    // "name:ClassUID" when set (pObject:Sound7), else "name:NULL".
    std::wstring toString() override;
    // Stores the object into the field; subclasses override it to react to every stored value.
    virtual void setPointer(IxoBase* object);

    IxoBase** pValue;        // the described pointer field; not owned
    ClassInfo* allowedClass; // the class the field expects; kept for users, not checked here
};

#endif
