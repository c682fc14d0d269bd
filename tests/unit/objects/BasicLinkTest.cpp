// The intrusive tree: linking, removal, destruction order, positions, random picks and the child
// walks with their dead and skip marks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BasicLink.h"
#include "ChildIterator.h"
#include "SharedRandom.h"

namespace
{
// A node that notes its destruction and its release.
class JournalNode : public BasicLink
{
public:
    // The journal is borrowed, not owned, and a null journal turns off the recording; the vector
    // must outlive every node that records into it.
    JournalNode(std::vector<std::string>* journal, const char* name) : journal(journal), name(name) {}
    // The entry is written in the body, which runs before BasicLink's destructor; that is why the
    // destruction test sees a node's own "delete" ahead of its children's.
    ~JournalNode() override
    {
        if (journal)
            journal->push_back("delete " + name);
    }
    // The note goes in before the base release, so the releasing-walk journal shows "release 2"
    // followed by the "delete 2" that the base call leads to.
    void release() override
    {
        if (journal)
            journal->push_back("release " + name);
        BasicLink::release();
    }
    std::vector<std::string>* journal;
    std::string name;
};

// Checks both chains at once. The backward walk prepends, so for d b e a c it visits c, a, e, b, d
// and still ends with d b e a c. Any mismatch or a child with another parent fails the test.
std::vector<BasicLink*> childrenOf(const BasicLink& list)
{
    std::vector<BasicLink*> result;
    for (BasicLink* c = list.firstChild; c; c = c->next)
        result.push_back(c);
    // The backward chain must agree.
    std::vector<BasicLink*> backward;
    for (BasicLink* c = list.lastChild; c; c = c->prev)
        backward.insert(backward.begin(), c);
    EXPECT_EQ(result, backward);
    for (BasicLink* c : result)
        EXPECT_EQ(c->parent, &list);
    return result;
}

// The iterator is positioned only by its first next(), and current is read only while bDone is
// false.
std::vector<BasicLink*> walk(BasicLink& list, int flags)
{
    std::vector<BasicLink*> delivered;
    ChildIterator it(&list, flags);
    for (it.next(); !it.bDone; it.next())
        delivered.push_back(it.current);
    return delivered;
}
}

TEST(BasicLink, EmptyList)
{
    BasicLink list;
    EXPECT_EQ(list.countChildren(), 0);
    EXPECT_EQ(list.childAt(0), nullptr);
    // The state is saved to show that picking from an empty list draws nothing from the shared
    // generator.
    const uint32_t state = sharedRandomState;
    EXPECT_EQ(list.randomChild(), nullptr);
    EXPECT_EQ(sharedRandomState, state);
    ChildIterator it(&list, 0);
    it.next();
    EXPECT_TRUE(it.bDone);
    EXPECT_EQ(it.current, nullptr);
}

TEST(BasicLink, LinkingKeepsBothChainsAndTheParentRight)
{
    BasicLink list;
    // appendChild hands back its argument. Children are heap-allocated because destroying a node
    // deletes its children, as the destruction test shows.
    BasicLink* a = list.appendChild(new BasicLink());
    BasicLink* b = new BasicLink();
    BasicLink* c = new BasicLink();
    BasicLink* d = new BasicLink();
    BasicLink* e = new BasicLink();
    list.prependChild(b);   // b a
    list.insertAfter(c, a); // b a c   (after the last: the new last)
    EXPECT_EQ(list.lastChild, c);
    list.insertBefore(d, b); // d b a c (before the first: the new first)
    EXPECT_EQ(list.firstChild, d);
    list.insertAfter(e, b); // d b e a c
    EXPECT_EQ(childrenOf(list), (std::vector<BasicLink*>{d, b, e, a, c}));
    EXPECT_EQ(list.countChildren(), 5);

    list.removeChild(e);
    EXPECT_EQ(e->parent, nullptr);
    EXPECT_EQ(childrenOf(list), (std::vector<BasicLink*>{d, b, a, c}));
    list.insertBefore(e, c);
    EXPECT_EQ(childrenOf(list), (std::vector<BasicLink*>{d, b, a, e, c}));

    // A node still in a list is taken out of it before it is linked elsewhere.
    BasicLink other;
    // a is unlinked from list before it joins other, so no node ever sits in two chains.
    other.appendChild(a);
    EXPECT_EQ(childrenOf(list), (std::vector<BasicLink*>{d, b, e, c}));
    EXPECT_EQ(childrenOf(other), (std::vector<BasicLink*>{a}));

    // Removing a node that is not a child changes nothing.
    list.removeChild(a);
    EXPECT_EQ(a->parent, &other);
}

TEST(BasicLink, InsertIntoAnEmptyListWithoutAnchor)
{
    BasicLink list;
    BasicLink* a = new BasicLink();
    list.insertAfter(a, nullptr);
    EXPECT_EQ(list.firstChild, a);
    EXPECT_EQ(list.lastChild, a);
    BasicLink list2;
    BasicLink* b = new BasicLink();
    list2.insertBefore(b, nullptr);
    EXPECT_EQ(list2.firstChild, b);
    EXPECT_EQ(list2.lastChild, b);
}

TEST(BasicLink, RemovingTheOnlyChildEmptiesTheList)
{
    BasicLink list;
    BasicLink* only = list.appendChild(new BasicLink());
    list.removeChild(only);
    EXPECT_EQ(list.firstChild, nullptr);
    EXPECT_EQ(list.lastChild, nullptr);
    EXPECT_EQ(only->parent, nullptr);
    delete only;
}

TEST(BasicLink, DestructionDeletesChildrenLastFirstAndLeavesTheParent)
{
    std::vector<std::string> journal;
    BasicLink root;
    JournalNode* parent = new JournalNode(&journal, "parent");
    root.appendChild(parent);
    parent->appendChild(new JournalNode(&journal, "1"));
    JournalNode* second = new JournalNode(&journal, "2");
    parent->appendChild(second);
    second->appendChild(new JournalNode(&journal, "2a"));
    parent->appendChild(new JournalNode(&journal, "3"));

    // Expected order: the node itself, then its children from last to first, each child before its
    // own subtree ("delete 2" before "delete 2a"). The root ends empty, so a deleted node also
    // leaves its parent's list.
    delete parent;
    EXPECT_EQ(journal,
              (std::vector<std::string>{"delete parent", "delete 3", "delete 2", "delete 2a", "delete 1"}));
    EXPECT_EQ(root.countChildren(), 0);
}

TEST(BasicLink, ChildAtPositions)
{
    BasicLink list;
    BasicLink* a = list.appendChild(new BasicLink());
    BasicLink* b = list.appendChild(new BasicLink());
    BasicLink* c = list.appendChild(new BasicLink());
    const struct
    {
        int index;
        BasicLink* child;
    } cases[] = {{-1, a}, {0, a}, {1, b}, {2, c}, {3, nullptr}, {99, nullptr}};
    for (const auto& k : cases)
        EXPECT_EQ(list.childAt(k.index), k.child) << k.index;
}

TEST(BasicLink, RandomChildUsesTheSharedGenerator)
{
    BasicLink list;
    BasicLink* a = list.appendChild(new BasicLink());
    // With a single child the state stays 99, so no number is drawn.
    seedSharedRandom(99);
    EXPECT_EQ(list.randomChild(), a);
    EXPECT_EQ(sharedRandomState, 99u);

    list.appendChild(new BasicLink())->bDead = true; // dead and skipped children count
    list.appendChild(new BasicLink())->bSkip = true;
    seedSharedRandom(99);
    BasicLink* picked = list.randomChild();
    // One generator step in 32-bit arithmetic: 99 * 214013 + 2531011 = 23718298. Its bits above 16
    // give 361, and 361 % 3 = 1, which picks the dead child. This is why marked children must
    // still count.
    const uint32_t expectedState = 99u * 214013u + 2531011u;
    EXPECT_EQ(sharedRandomState, expectedState);
    EXPECT_EQ(picked, list.childAt(static_cast<int>((expectedState >> 16) % 3)));
}

TEST(BasicLink, SetChildrenSkipLeavesDeadChildrenAlone)
{
    BasicLink list;
    BasicLink* live = list.appendChild(new BasicLink());
    BasicLink* dead = list.appendChild(new BasicLink());
    dead->bDead = true;
    // Only live children change; a dead child keeps its skip mark in both calls.
    list.setChildrenSkip(true);
    EXPECT_TRUE(live->bSkip);
    EXPECT_FALSE(dead->bSkip);
    list.setChildrenSkip(false);
    EXPECT_FALSE(live->bSkip);
}

TEST(ChildIterator, FlagsDecideWhatIsDelivered)
{
    BasicLink list;
    BasicLink* a = list.appendChild(new BasicLink());
    BasicLink* s = list.appendChild(new BasicLink());
    BasicLink* d = list.appendChild(new BasicLink());
    BasicLink* b = list.appendChild(new BasicLink());
    s->bSkip = true;
    d->bDead = true;

    // With no flags, skipped and dead children are both passed over. None of the flag sets here
    // ever delivers the dead d.
    EXPECT_EQ(walk(list, 0), (std::vector<BasicLink*>{a, b}));
    EXPECT_EQ(walk(list, ChildIterator::BACKWARD), (std::vector<BasicLink*>{b, a}));
    EXPECT_EQ(walk(list, ChildIterator::INCLUDE_SKIPPED), (std::vector<BasicLink*>{a, s, b}));
    EXPECT_EQ(walk(list, ChildIterator::INCLUDE_SKIPPED | ChildIterator::BACKWARD),
              (std::vector<BasicLink*>{b, s, a}));
    // Without RELEASE_DEAD nothing was released.
    EXPECT_EQ(list.countChildren(), 4);
}

TEST(ChildIterator, ReleasingWalkReleasesDeadChildrenItPasses)
{
    std::vector<std::string> journal;
    BasicLink list;
    JournalNode* first = new JournalNode(&journal, "1");
    JournalNode* second = new JournalNode(&journal, "2");
    JournalNode* third = new JournalNode(&journal, "3");
    list.appendChild(first);
    list.appendChild(second);
    list.appendChild(third);
    second->bDead = true;

    std::vector<BasicLink*> delivered;
    // With RELEASE_DEAD, a dead child the walk steps over is released and leaves the list. Here
    // second goes between the visits to first and third.
    ChildIterator it(&list, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
    {
        delivered.push_back(it.current);
        // The cast holds because every child of this list is a JournalNode.
        journal.push_back("visit " + static_cast<JournalNode*>(it.current)->name);
        // The third marks itself dead during its visit: released at the step that ends the walk.
        if (it.current == third)
            third->bDead = true;
    }
    EXPECT_EQ(delivered, (std::vector<BasicLink*>{first, third}));
    EXPECT_EQ(journal, (std::vector<std::string>{"visit 1", "release 2", "delete 2", "visit 3", "release 3",
                                                 "delete 3"}));
    // Only first remains: second was released mid-walk, and third on the next() that ended it.
    EXPECT_EQ(childrenOf(list), (std::vector<BasicLink*>{first}));
}
