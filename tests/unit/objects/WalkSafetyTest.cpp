// Objects that leave the tree in the middle of a tick or render pass: whatever a visit removes or
// frees, the running walks never touch it afterwards. Run these under AddressSanitizer too
// (scripts/test.sh does): a touch of a freed node is a reported fault there.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ObjectFixture.h"

namespace
{
// Runs a test's action when ticked, and notes ticks, renders and its own deletion.
class Actor : public IxoBase
{
public:
    Actor(std::vector<std::string>* journal, const char* name) : journal(journal), name(name) {}
    ~Actor() override { journal->push_back("delete " + name); }
    void tick(double time, double dt) override
    {
        journal->push_back("tick " + name);
        std::function<void()> run = action; // the action may delete this object
        if (run)
            run();
        else
            IxoBase::tick(time, dt);
    }
    void render() override
    {
        journal->push_back("render " + name);
        IxoBase::render();
    }
    std::vector<std::string>* journal;
    std::string name;
    std::function<void()> action;
};

class WalkTest : public ObjectTest
{
protected:
    Actor* add(IxoBase* parent, const char* name)
    {
        Actor* actor = new Actor(&journal, name);
        parent->addChild(actor);
        return actor;
    }
    std::vector<std::string> journal;
};
}

TEST_F(WalkTest, ObjectThatDiesInItsTickIsDeletedRightAfterAndItsSiblingsStillTick)
{
    IxoBase root;
    add(&root, "a");
    Actor* b = add(&root, "b");
    add(&root, "c");
    b->action = [b]() { b->bDead = true; };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick b", "delete b", "tick c"}));
    EXPECT_EQ(root.countChildren(), 2);
}

TEST_F(WalkTest, DeadChildIsReleasedByTheRenderPassToo)
{
    IxoBase root;
    add(&root, "a")->bDead = true;
    add(&root, "b");
    root.render();
    EXPECT_EQ(journal, (std::vector<std::string>{"delete a", "render b"}));
}

TEST_F(WalkTest, ChildThatReleasesItselfDuringItsTick)
{
    IxoBase root;
    Actor* a = add(&root, "a");
    add(&root, "b");
    a->action = [a]() { a->release(); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "delete a", "tick b"}));
}

TEST_F(WalkTest, VisitThatReleasesItsFollowerNeverTouchesIt)
{
    IxoBase root;
    Actor* a = add(&root, "a");
    Actor* b = add(&root, "b");
    add(&root, "c");
    a->action = [b]() { b->release(); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "delete b", "tick c"}));
    EXPECT_EQ(root.countChildren(), 2);
}

TEST_F(WalkTest, VisitThatReleasesEverySiblingEndsTheWalk)
{
    IxoBase root;
    Actor* a = add(&root, "a");
    add(&root, "b");
    add(&root, "c");
    a->action = [&root]() { root.releaseChildren(); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "delete c", "delete b", "delete a"}));
    EXPECT_EQ(root.countChildren(), 0);
}

TEST_F(WalkTest, VisitThatMovesItsFollowerElsewhere)
{
    IxoBase root;
    IxoBase elsewhere;
    Actor* a = add(&root, "a");
    Actor* b = add(&root, "b");
    add(&root, "c");
    a->action = [b, &elsewhere]() { elsewhere.addChild(b); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick c"}));
    EXPECT_EQ(b->parent, &elsewhere);
    journal.clear();
    elsewhere.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick b"}));
}

TEST_F(WalkTest, DeadChildThatLeavesTheListDuringItsVisitIsNotReleasedByTheOldParent)
{
    IxoBase root;
    IxoBase elsewhere;
    Actor* a = add(&root, "a");
    add(&root, "b");
    a->action = [a, &elsewhere]()
    {
        a->bDead = true;
        elsewhere.addChild(a);
    };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick b"}));
    EXPECT_EQ(a->parent, &elsewhere);
    journal.clear();
    elsewhere.tick(0.0, 0.1); // the new parent's walk releases it
    EXPECT_EQ(journal, (std::vector<std::string>{"delete a"}));
}

TEST_F(WalkTest, InnerWalkThatFreesTheOuterWalksFollower)
{
    // root: a (with child a1), b, c. Ticking a1 (inside a's walk) releases b, the follower of
    // the outer walk over root's children.
    IxoBase root;
    Actor* a = add(&root, "a");
    Actor* a1 = add(a, "a1");
    Actor* b = add(&root, "b");
    add(&root, "c");
    a1->action = [b]() { b->release(); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick a", "tick a1", "delete b", "tick c"}));
}

TEST_F(WalkTest, BackwardWalkFollowsTheSameRules)
{
    IxoBase root;
    add(&root, "a");
    Actor* b = add(&root, "b");
    Actor* c = add(&root, "c");
    // The pick walk runs backward: c first, then b. c's isUnderPointer frees b.
    class Picker : public IxoBase
    {
    public:
        explicit Picker(IxoBase* victim) : victim(victim) {}
        bool isUnderPointer() override
        {
            delete victim;
            victim = nullptr;
            return false;
        }
        IxoBase* victim;
    };
    Picker* picker = new Picker(b);
    root.insertAfter(picker, c); // a b c picker
    int n = 0;
    EXPECT_EQ(root.pick(n), nullptr);
    EXPECT_EQ(root.countChildren(), 3);
}

TEST_F(WalkTest, ObjectDeletingItsOwnParentDuringTheParentsWalk)
{
    IxoBase root;
    Actor* parent = add(&root, "p");
    Actor* child = add(parent, "p1");
    add(parent, "p2");
    add(&root, "q");
    // p1 frees p (and with it p1 and p2) while p's walk over its children runs.
    child->action = [parent]() { parent->release(); };
    parent->action = [parent]() { parent->IxoBase::tick(0.0, 0.1); };
    root.tick(0.0, 0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"tick p", "tick p1", "delete p", "delete p2", "delete p1",
                                                 "tick q"}));
}

TEST_F(WalkTest, NotifiedObjectThatDeletesTheNextOneInTheRegistry)
{
    // The engine's notifications walk the registry of live objects; an object that deletes
    // another one while it is told must not leave the walk on a freed entry.
    class Killer : public IxoBase
    {
    public:
        void onMemoryWarning() override
        {
            ++warnings;
            delete victim;
            victim = nullptr;
        }
        IxoBase* victim = nullptr;
        int warnings = 0;
    };
    class Counter : public IxoBase
    {
    public:
        void onMemoryWarning() override { ++warnings; }
        int warnings = 0;
    };
    Killer killer;
    killer.victim = new Counter(); // registered right after the killer
    Counter last;
    engine->onLowMemoryWarning();
    EXPECT_EQ(killer.warnings, 1);
    EXPECT_EQ(killer.victim, nullptr);
    EXPECT_EQ(last.warnings, 1);
}
