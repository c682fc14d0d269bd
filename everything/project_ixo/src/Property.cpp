/*
 * Implements the base property: class registration, an object form that hands the packet to each
 * child object, empty default value conversions, and two tree helpers, one searching for MARKED
 * and one pruning flagged children. Subclasses override netSerializeValue, valueToString and
 * valueFromString, and toString joins the name with whatever valueToString returns.
 */
#include "Property.h"

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "Packet.h"
#include "WideString.h"

static ClassInfo propertyClass(L"Property", IxoBase::staticClass(), nullptr);

ClassInfo* Property::staticClass()
{
    return &propertyClass;
}

ClassInfo* Property::getClass() const
{
    return &propertyClass;
}

Property::Property(const wchar_t* name, int flags) : flags(flags), name(name ? name : L"") {}

Property::~Property() {}

void Property::netSerialize(Packet& packet)
{
    // Example: a NOT_NETWORK property given a packet with FLAG_NETWORK returns here, so none of
    // its child objects are written.
    if (((flags & NOT_NETWORK) && (packet.flags & Packet::FLAG_NETWORK)) ||
        ((flags & NOT_LOCAL) && (packet.flags & Packet::FLAG_LOCAL)))
        return;
    ChildIterator it(this, 0);
    for (it.next(); !it.bDone; it.next())
        static_cast<IxoBase*>(it.current)->netSerialize(packet);
}

void Property::netSerializeValue(Packet&) {}

std::wstring Property::valueToString()
{
    return L"";
}

void Property::valueFromString(const std::wstring&) {}

std::wstring Property::toString()
{
    return formatString(L"%s:%s", name.c_str(), valueToString().c_str());
}

Property* Property::findMarked()
{
    // Walking prev from lastChild visits children last to first, so a marked later sibling is
    // found before an earlier one.
    for (BasicLink* node = lastChild; node; node = node->prev)
    {
        Property* child = dynamic_cast<Property*>(node);
        if (!child)
            continue;
        if (Property* found = child->findMarked())
            return found;
    }
    // A marked descendant is always preferred over this property itself.
    return (flags & MARKED) ? this : nullptr;
}

void Property::removeFlagged(int mask)
{
    {
        ChildIterator it(this, ChildIterator::INCLUDE_SKIPPED);
        for (it.next(); !it.bDone; it.next())
        {
            Property* child = dynamic_cast<Property*>(it.current);
            if (child && (child->flags & mask))
                child->release();
        }
    }
    // A fresh iterator walks the children again after the release pass, recursing only into the
    // children that pass finds.
    ChildIterator it(this, ChildIterator::INCLUDE_SKIPPED);
    for (it.next(); !it.bDone; it.next())
        if (Property* child = dynamic_cast<Property*>(it.current))
            child->removeFlagged(mask);
}

std::wstring Property::formatDecimal(double value)
{
    std::wstring text = formatString(L"%.9lf", value);
    if (text.find(L'.') == std::wstring::npos)
        return text;
    // Example: 2.5 formats as 2.500000000 and trims to 2.5; 2.0 trims to "2." and gets one 0 back
    // as 2.0.
    while (!text.empty() && text.back() == L'0')
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.push_back(L'0');
    return text;
}
