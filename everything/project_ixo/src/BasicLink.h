#ifndef BASICLINK_H
#define BASICLINK_H

class ClassInfo;

// Intrusive tree node: siblings, first and last child and parent live inside the node, so linking
// never allocates. A node owns its children: destroying it destroys them, last first.
// Invariants: firstChild and lastChild are both null or both set; a node is in at most one child
// list and its parent names that list's node.
class BasicLink
{
public:
    BasicLink();
    virtual ClassInfo* getClass() const;
    virtual ~BasicLink();
    // Deletes the node; IxoBase overrides this with its own lifetime rule.
    virtual void release();

    static ClassInfo* staticClass();

    // Appends node as the last child (unlinking it from any other list first); returns node.
    BasicLink* appendChild(BasicLink* node);
    // Unlinks a child of this node; the child is not deleted.
    void removeChild(BasicLink* node);
    // Unlinks this node from its parent's child list, if any.
    void unlink();
    // Direct children, dead ones included.
    int countChildren() const;

    BasicLink* prev;        // previous sibling; null for the first child
    BasicLink* next;        // next sibling; null for the last child
    BasicLink* firstChild;
    BasicLink* lastChild;
    BasicLink* parent;      // null while unlinked
    bool bDead;             // walks pass over the node; releasing walks release it
    bool bSkip;             // walks pass over the node unless they include skipped nodes

private:
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;
};

#endif
