#include "BasicLink.h"

#include "ClassInfo.h"

static ClassInfo basicLinkClass(L"BasicLink", nullptr, []() -> void* { return new BasicLink(); });

ClassInfo* BasicLink::staticClass()
{
    return &basicLinkClass;
}

ClassInfo* BasicLink::getClass() const
{
    return &basicLinkClass;
}

BasicLink::BasicLink()
    : prev(nullptr), next(nullptr), firstChild(nullptr), lastChild(nullptr), parent(nullptr),
      bDead(false), bSkip(false)
{
}

BasicLink::~BasicLink()
{
    while (lastChild)
    {
        BasicLink* child = lastChild;
        child->unlink();
        delete child;
    }
    unlink();
}

void BasicLink::release()
{
    delete this;
}

BasicLink* BasicLink::appendChild(BasicLink* node)
{
    node->unlink();
    node->parent = this;
    node->prev = lastChild;
    node->next = nullptr;
    if (lastChild)
        lastChild->next = node;
    else
        firstChild = node;
    lastChild = node;
    return node;
}

void BasicLink::removeChild(BasicLink* node)
{
    if (node && node->parent == this)
        node->unlink();
}

void BasicLink::unlink()
{
    if (!parent)
        return;
    if (prev)
        prev->next = next;
    else
        parent->firstChild = next;
    if (next)
        next->prev = prev;
    else
        parent->lastChild = prev;
    prev = nullptr;
    next = nullptr;
    parent = nullptr;
}

int BasicLink::countChildren() const
{
    int count = 0;
    for (const BasicLink* child = firstChild; child; child = child->next)
        ++count;
    return count;
}
