/*
 * Writes or reads a group's values by handing the packet to each child property in order, and
 * formats the group as its name followed by its children's text in parentheses.
 */
#include "PropertyContainer.h"

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "Packet.h"

static ClassInfo propertyContainerClass(L"PropertyContainer", Property::staticClass(), nullptr);

ClassInfo* PropertyContainer::staticClass()
{
    return &propertyContainerClass;
}

ClassInfo* PropertyContainer::getClass() const
{
    return &propertyContainerClass;
}

PropertyContainer::PropertyContainer(const wchar_t* name, int flags) : Property(name, flags) {}

PropertyContainer::~PropertyContainer() {}

void PropertyContainer::netSerializeValue(Packet& packet)
{
    // The packet's direction picks the skip flag: a writing packet leaves out SKIP_ON_WRITE
    // children, a reading one SKIP_ON_READ.
    const int skipped = NOT_NETWORK | NOT_LOCAL | (packet.bWriting ? SKIP_ON_WRITE : SKIP_ON_READ);
    ChildIterator it(this, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Property* child = dynamic_cast<Property*>(it.current);
        // Children that are not properties are passed over.
        if (child && !(child->flags & skipped))
            child->netSerializeValue(packet);
    }
}

std::wstring PropertyContainer::valueToString()
{
    return firstChild ? L"..." : L"(empty)";
}

std::wstring PropertyContainer::toString()
{
    std::wstring text = name + L"(";
    ChildIterator it(this, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Property* child = dynamic_cast<Property*>(it.current);
        if (!child)
            continue;
        // The comma depends on prev, not on text already written, so an earlier non-property
        // sibling still puts a comma before this child.
        if (child->prev)
            text += L",";
        text += child->toString();
    }
    return text + L")";
}
