#ifndef BASICLINK_H
#define BASICLINK_H

class ClassInfo;

// Intrusive tree node: siblings, first and last child and parent live inside the node, so linking
// never allocates. A node owns its children: destroying it destroys them, last first.
// Invariants: firstChild and lastChild are both null or both set; a node is in at most one child
// list and its parent names that list's node; the chain from firstChild through next ends at
// lastChild.
class BasicLink
{
public:
    BasicLink();
    virtual ClassInfo* getClass() const;
    // Unlinks from the parent, then deletes the children, last first.
    virtual ~BasicLink();
    // Deletes the node; IxoBase overrides this with its own lifetime rule. Heap nodes only.
    virtual void release();

    static ClassInfo* staticClass();

    // The linking operations take a node that may still sit in another list: it is unlinked
    // from there first, so that no list is ever left pointing at it.
    // Appends node as the last child; returns node.
    BasicLink* appendChild(BasicLink* node);
    // Links node as the first child.
    void prependChild(BasicLink* node);
    // Links node right after the child after; null after on an empty list makes it the only child
    // (null after on a non-empty list appends it).
    void insertAfter(BasicLink* node, BasicLink* after);
    // Links node right before the child before; null before on an empty list makes it the only
    // child (null before on a non-empty list prepends it).
    void insertBefore(BasicLink* node, BasicLink* before);
    // Unlinks a child of this node and clears its parent; the child is not deleted. A node that
    // is not a child of this one is left alone.
    void removeChild(BasicLink* node);
    // Unlinks and deletes every child, last first.
    void deleteChildren();
    // Sets the skip mark of every child that is not dead.
    void setChildrenSkip(bool value);
    // Unlinks this node from its parent's child list, if any.
    void unlink();
    // Direct children, dead and skipped ones included.
    int countChildren() const;
    // The child at a zero-based position (0 or below: the first), null past the end.
    BasicLink* childAt(int index) const;
    // A child picked with the shared generator (one step, none when there is a single child);
    // dead and skipped children can be picked. Null without children.
    BasicLink* randomChild() const;

    BasicLink* prev;       // previous sibling; null for the first child
    BasicLink* next;       // next sibling; null for the last child
    BasicLink* firstChild; // null when there are no children
    BasicLink* lastChild;  // null when there are no children
    BasicLink* parent;     // null while unlinked
    bool bDead;            // walks pass over the node; releasing walks release it; never cleared
    bool bSkip;            // walks pass over the node unless they include skipped nodes

private:
    BasicLink(const BasicLink&) = delete;
    BasicLink& operator=(const BasicLink&) = delete;
};

#endif
