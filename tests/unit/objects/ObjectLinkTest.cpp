// Links between objects that are not parent and child: a link never outlives its target, and
// its owner hears of every clearing.

#include <gtest/gtest.h>

#include <vector>

#include "ObjectFixture.h"
#include "ObjectLink.h"

namespace
{
// Collects the link events it receives.
class Owner : public IxoBase
{
public:
    bool onEvent(ObjectEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    std::vector<ObjectEvent> events;
};

std::vector<BasicLink*> linksOf(IxoBase& object)
{
    std::vector<BasicLink*> links;
    for (BasicLink* l = object.backLinks.firstChild; l; l = l->next)
        links.push_back(l);
    return links;
}
}

TEST_F(ObjectTest, RetargetingMovesTheLinkAndClearingTellsTheOwnerOnce)
{
    Owner owner;
    IxoBase a, b;
    ObjectLink link(&owner);
    ObjectLink other(&owner);
    link.setTarget(&a);
    other.setTarget(&a);
    EXPECT_EQ(linksOf(a), (std::vector<BasicLink*>{&link, &other}));

    link.setTarget(&a); // the same object: to the end of its list, no event
    EXPECT_EQ(linksOf(a), (std::vector<BasicLink*>{&other, &link}));
    link.setTarget(&b); // another object: no event
    EXPECT_EQ(linksOf(a), (std::vector<BasicLink*>{&other}));
    EXPECT_EQ(linksOf(b), (std::vector<BasicLink*>{&link}));
    EXPECT_TRUE(owner.events.empty());

    link.setTarget(nullptr);
    link.setTarget(nullptr);
    ASSERT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(owner.events[0].kind, ObjectEvent::LinkCleared);
    EXPECT_EQ(owner.events[0].link, &link);
    EXPECT_EQ(owner.events[0].target, &owner);
    EXPECT_EQ(owner.events[0].source, nullptr);
    EXPECT_EQ(owner.events[0].other, nullptr);
    EXPECT_TRUE(linksOf(b).empty());
    other.setTarget(nullptr);
}

TEST_F(ObjectTest, DeletingATargetClearsEveryLinkInAttachOrder)
{
    Owner owner;
    IxoBase* target = new IxoBase();
    ObjectLink first(&owner), second(&owner), third(&owner);
    first.setTarget(target);
    second.setTarget(target);
    third.setTarget(target);
    delete target;
    EXPECT_EQ(first.target, nullptr);
    EXPECT_EQ(second.target, nullptr);
    EXPECT_EQ(third.target, nullptr);
    ASSERT_EQ(owner.events.size(), 3u);
    EXPECT_EQ(owner.events[0].link, &first);
    EXPECT_EQ(owner.events[1].link, &second);
    EXPECT_EQ(owner.events[2].link, &third);
}

TEST_F(ObjectTest, DestroyingALinkWithATargetTellsItsOwner)
{
    Owner owner;
    IxoBase target;
    {
        ObjectLink link(&owner);
        link.setTarget(&target);
    }
    EXPECT_EQ(owner.events.size(), 1u);
    EXPECT_EQ(target.backLinks.firstChild, nullptr);
}

TEST_F(ObjectTest, NotifyLinkOwnersSendsTargetNoticeToEachOwner)
{
    Owner first, second;
    IxoBase target;
    ObjectLink a(&first), b(&second);
    a.setTarget(&target);
    b.setTarget(&target);
    target.notifyLinkOwners();
    ASSERT_EQ(first.events.size(), 1u);
    ASSERT_EQ(second.events.size(), 1u);
    EXPECT_EQ(first.events[0].kind, ObjectEvent::TargetNotice);
    EXPECT_EQ(first.events[0].source, &target);
    EXPECT_EQ(first.events[0].link, &a);
    EXPECT_EQ(second.events[0].link, &b);
    a.setTarget(nullptr);
    b.setTarget(nullptr);
}

TEST_F(ObjectTest, OwnerThatDeletesItsOtherLinkWhenToldIsSafe)
{
    // The owner of two links to one target drops the second link when the first is cleared;
    // the target's destruction must not touch the freed link.
    class Dropper : public IxoBase
    {
    public:
        bool onEvent(ObjectEvent&) override
        {
            ++told;
            ObjectLink* dropped = spare;
            spare = nullptr;
            delete dropped;
            return true;
        }
        ObjectLink* spare = nullptr;
        int told = 0;
    };
    Dropper owner;
    IxoBase* target = new IxoBase();
    ObjectLink first(&owner);
    owner.spare = new ObjectLink(&owner);
    first.setTarget(target);
    owner.spare->setTarget(target);
    delete target;
    // The first clearing deleted the spare (which told the owner once more while it went).
    EXPECT_EQ(first.target, nullptr);
    EXPECT_EQ(owner.told, 2);
}
