/*
 * Intrusive child lists: every linking operation first unlinks the node from wherever it sits,
 * then splices it in by rewriting a few pointers. unlink is the one place a node leaves a list,
 * and it tells running ChildIterator walks before any pointer changes. Deletion runs last child
 * first.
 */
#include "BasicLink.h"

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "SharedRandom.h"

// A root record, with no parent class, whose factory creates a bare BasicLink.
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
    : prev(nullptr), next(nullptr), firstChild(nullptr), lastChild(nullptr), parent(nullptr), bDead(false),
      bSkip(false)
{
}

BasicLink::~BasicLink()
{
    // Unlinking first means the old parent no longer names this node while its subtree is
    // destroyed.
    unlink();
    deleteChildren();
}

void BasicLink::release()
{
    delete this;
}

BasicLink* BasicLink::appendChild(BasicLink* node)
{
    // Unlinking before lastChild is read lets the current last child be appended again without
    // corrupting the list.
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

void BasicLink::prependChild(BasicLink* node)
{
    node->unlink();
    node->parent = this;
    node->prev = nullptr;
    node->next = firstChild;
    if (firstChild)
        firstChild->prev = node;
    else
        lastChild = node;
    firstChild = node;
}

void BasicLink::insertAfter(BasicLink* node, BasicLink* after)
{
    if (node == after)
        return;
    // These cases fall back to appending; past them, after has a following sibling, so after->next
    // below is non-null.
    if (!after || after->parent != this || after == lastChild)
    {
        appendChild(node);
        return;
    }
    // The node is unlinked before after->next is read, so a node that already follows after is
    // handled correctly.
    node->unlink();
    node->parent = this;
    node->prev = after;
    node->next = after->next;
    after->next->prev = node;
    after->next = node;
}

void BasicLink::insertBefore(BasicLink* node, BasicLink* before)
{
    if (node == before)
        return;
    // These cases fall back to prepending; past them, before->prev is non-null.
    if (!before || before->parent != this || before == firstChild)
    {
        prependChild(node);
        return;
    }
    node->unlink();
    node->parent = this;
    node->next = before;
    node->prev = before->prev;
    before->prev->next = node;
    before->prev = node;
}

void BasicLink::removeChild(BasicLink* node)
{
    if (node && node->parent == this)
        node->unlink();
}

void BasicLink::deleteChildren()
{
    while (BasicLink* child = lastChild)
    {
        // The child is unlinked before the delete, so its destructor finds no parent; deleting it
        // also deletes its own children.
        child->unlink();
        delete child;
    }
}

void BasicLink::setChildrenSkip(bool value)
{
    for (BasicLink* child = firstChild; child; child = child->next)
        if (!child->bDead)
            child->bSkip = value;
}

void BasicLink::unlink()
{
    if (!parent)
        return;
    // Walks are told while the node's prev and next still hold, so they can step to its neighbour.
    if (ChildIterator::anyWalkRunning())
        ChildIterator::nodeLeaving(this);
    if (prev)
        prev->next = next;
    else
        parent->firstChild = next;
    if (next)
        next->prev = prev;
    else
        parent->lastChild = prev;
    // A removed node keeps no pointers into its old list.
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

BasicLink* BasicLink::childAt(int index) const
{
    BasicLink* child = firstChild;
    while (index > 0 && child)
    {
        child = child->next;
        --index;
    }
    return child;
}

BasicLink* BasicLink::randomChild() const
{
    if (!firstChild)
        return nullptr;
    const int count = countChildren();
    // A single child is returned without drawing, so the shared generator is not advanced.
    if (count == 1)
        return firstChild;
    return childAt(sharedRandom() % count);
}
