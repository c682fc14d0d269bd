#ifndef PROPERTY_H
#define PROPERTY_H

#include <string>

#include "IxoBase.h"

// A named view of one field of an object, with flags, a text form and a wire form. Objects
// describe themselves as a tree of properties (IxoBase::describeProperties): a PropertyContainer
// per group and one property of the matching kind per field. The tree is built when needed and
// deleted with its root container.
class Property : public IxoBase
{
public:
    // Property flags.
    enum
    {
        NOT_NETWORK = 0x1,       // never in a value stream; no object form in network packets
        NOT_LOCAL = 0x2,         // never in a value stream; no object form in local packets
        LOW_PRECISION = 0x4,     // floats and doubles travel as 16-bit floats
        MARKED = 0x10,           // found by findMarked
        BY_RESOURCE_NAME = 0x20, // PropertyPointer travels as a resource name
        UNSIGNED_WIRE = 0x40,    // PropertyInt travels as an unsigned variable-length integer
        RAW_POINTER = 0x100,     // PropertyPointer travels through Packet::doPointer
        SKIP_ON_READ = 0x200,    // left out of the value stream while the packet is read
        SKIP_ON_WRITE = 0x400    // left out of the value stream while the packet is written
    };

    Property(const wchar_t* name, int flags);
    ClassInfo* getClass() const override;
    ~Property() override;

    static ClassInfo* staticClass();

    // The object form: the children's IxoBase::netSerialize, unless the property's flags exclude
    // it from this kind of packet. A property's own value never travels this way.
    void netSerialize(Packet& packet) override;

    // Writes or reads the described value.
    virtual void netSerializeValue(Packet& packet);
    virtual std::wstring valueToString();
    // Stores the value parsed from text; text that reads no value leaves the field unchanged.
    virtual void valueFromString(const std::wstring& text);
    // "name:value".
    virtual std::wstring toString();

    // The first property with MARKED in this subtree: each child's subtree, children from last to
    // first, before this property itself; null when none.
    Property* findMarked();
    // Releases every direct child whose flags share a bit with mask, then does the same in each
    // remaining child's subtree.
    void removeFlagged(int mask);

    // "%.9lf" text of a float or double with the trailing zeros of its decimals removed, keeping
    // one digit after the point ("2.0"); text without a point (inf, nan) stays as it is.
    static std::wstring formatDecimal(double value);

    int flags;         // property flags above
    std::wstring name; // "" for the arguments of replicated calls
};

#endif
