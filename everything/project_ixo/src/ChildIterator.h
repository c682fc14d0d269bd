#ifndef CHILDITERATOR_H
#define CHILDITERATOR_H

class BasicLink;

// Walks one node's children under the dead and skip marks.
//
//   ChildIterator it(node, ChildIterator::RELEASE_DEAD);
//   for (it.next(); !it.bDone; it.next()) visit(it.current);
//
// The follower is read before a child is delivered, so the delivered child may unlink itself,
// delete itself or mark itself dead during its visit. Beyond that, every running walk is known
// to BasicLink::unlink: when any node leaves a list during a visit (a sibling released, the
// follower deleted, the visited child moved away), the walks that would have stepped onto it
// step past it instead, so no walk ever touches a node after it was unlinked or freed.
// Iterators live on the stack of one thread (the main thread) and end in reverse order.
class ChildIterator
{
public:
    enum
    {
        BACKWARD = 1,       // from lastChild through prev
        RELEASE_DEAD = 2,   // release a dead child once the walk has stepped past it
        INCLUDE_SKIPPED = 4 // deliver children whose skip mark is set
    };

    ChildIterator(BasicLink* list, int flags);
    ~ChildIterator();

    // Steps to the next deliverable child (dead ones never are); sets bDone at the end.
    void next();

    // Called by BasicLink::unlink while node is still linked.
    static void nodeLeaving(BasicLink* node);
    static bool anyWalkRunning() { return innermost != nullptr; }

    bool bDone;               // the walk has ended
    BasicLink* current;       // the child last delivered; null before the first step, and
                              // null again when it left the list during its visit
    int flags;                // BACKWARD, RELEASE_DEAD, INCLUDE_SKIPPED
    BasicLink* list;          // the node whose children are walked
    BasicLink* nextCandidate; // the child to look at next

private:
    ChildIterator* outer;            // the walk that was running when this one began
    static ChildIterator* innermost; // the most recently begun walk still running

    ChildIterator(const ChildIterator&) = delete;
    ChildIterator& operator=(const ChildIterator&) = delete;
};

#endif
