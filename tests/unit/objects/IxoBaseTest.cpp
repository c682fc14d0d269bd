// The object base: timed states, registry entry, destruction order, picking, event routing and
// the property description.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <vector>

#include "ClassInfo.h"
#include "Context.h"
#include "IxoBasePointer.h"
#include "ObjectFixture.h"
#include "OwnerLink.h"
#include "PropertyContainer.h"

namespace
{
// Gives each state test its own journal, which Probe objects append to as their hooks run; the
// base fixture supplies the engine whose registry and router the objects use.
class StateTest : public ObjectTest
{
protected:
    std::vector<std::wstring> journal;
};

// Reports whether any entry of the engine's registry list belongs to the object, walking the links
// from first to last; the registry checks around construction and deletion rely on it.
bool inRegistry(Ixo* engine, IxoBase* object)
{
    // Each registry entry is an OwnerLink, so the cast recovers the object it was made for; an
    // empty registry ends the loop at once and yields false.
    for (BasicLink* entry = engine->registry.firstChild; entry; entry = entry->next)
        if (static_cast<OwnerLink*>(entry)->owner == object)
            return true;
    return false;
}
}

TEST_F(StateTest, DelayedStateSwitchesInTheTickThatRunsItOut)
{
    Probe object(&journal, L"o");
    // A delay of 0.5 leaves the current state at 0 and only records 3 as pending.
    object.setState(3, 0.5, false);
    EXPECT_EQ(object.state, 0);
    EXPECT_EQ(object.stateGoto, 3);
    object.tick(0.0, 0.2);
    object.tick(0.0, 0.2);
    EXPECT_EQ(object.state, 0);
    EXPECT_NEAR(object.timeInState, 0.4, 1e-12);
    // The third step brings the accumulated time to 0.6, which reaches the 0.5 delay, so the
    // switch happens inside this tick and onStateChange runs once.
    object.tick(0.0, 0.2);
    EXPECT_EQ(object.state, 3);
    EXPECT_EQ(object.timeInState, 0.0); // the left-over time is not carried over
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"state o"), 1);
    object.tick(0.0, 0.2);
    EXPECT_NEAR(object.timeInState, 0.2, 1e-12);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"state o"), 1);
}

TEST_F(StateTest, RepeatedRequestsAndForce)
{
    Probe object(&journal, L"o");
    // With zero delay the switch is immediate, so "state o" is logged before any tick.
    object.setState(3, 0.0, false);
    object.tick(0.0, 0.3);
    // Asking again for the state already held, without force, changes nothing: no hook runs and
    // the 0.3 seconds spent in the state stay.
    object.setState(3, 0.0, false);
    EXPECT_EQ(journal.size(), 2u); // "state o", "tick o"
    EXPECT_NEAR(object.timeInState, 0.3, 1e-12);
    // Force re-enters the same state: the time in state restarts from zero and the hook runs a
    // second time.
    object.setState(3, 0.0, true);
    EXPECT_EQ(object.timeInState, 0.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), L"state o"), 2);
}

TEST_F(StateTest, PendingRequestKeepsItsRemainingDelay)
{
    Probe object(&journal, L"o");
    object.setState(5, 1.0, false);
    object.tick(0.0, 0.6);
    // Repeating the pending request does not restart its timer: 1.0 minus the 0.6 already spent
    // leaves 0.4.
    object.setState(5, 1.0, false);
    EXPECT_NEAR(object.stateLeft, 0.4, 1e-12);
}

TEST_F(StateTest, NegativeDelaySwitchesAtOnceAndStopsTheTimer)
{
    Probe object(&journal, L"o");
    // A negative delay switches immediately and stores -1 as the remaining time, which marks the
    // timer as stopped.
    object.setState(2, -1.0, false);
    EXPECT_EQ(object.state, 2);
    EXPECT_EQ(object.stateLeft, -1.0);
    object.stateGoto = 7; // nothing pending runs while the timer is stopped
    object.tick(0.0, 5.0);
    EXPECT_EQ(object.state, 2);
}

TEST_F(StateTest, ForceStateRunsNoHookAndKeepsThePendingState)
{
    Probe object(&journal, L"o");
    object.setState(4, 2.0, false);
    // forceState writes the state directly: the pending target 4 and its 2.0 seconds stay as they
    // were, and no hook is logged.
    object.forceState(9);
    EXPECT_EQ(object.state, 9);
    EXPECT_EQ(object.stateGoto, 4);
    EXPECT_EQ(object.stateLeft, 2.0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ObjectTest, ObjectsStayInTheRegistryFromConstructionToDestruction)
{
    // Construction alone registers the object, appending its own registryLink at the tail of the
    // engine's list.
    IxoBase* object = new IxoBase();
    EXPECT_TRUE(inRegistry(engine, object));
    EXPECT_EQ(engine->registry.lastChild, &object->registryLink);
    delete object;
    EXPECT_FALSE(inRegistry(engine, object));
}

TEST_F(ObjectTest, DestructionReleasesChildrenLastFirst)
{
    std::vector<std::wstring> journal;
    Probe* parent = new Probe(&journal, L"p");
    parent->addChild(new Probe(&journal, L"1"));
    parent->addChild(new Probe(&journal, L"2"));
    parent->addChild(new Probe(&journal, L"3"));
    // The probe's destructor logs "delete p" before the base destructor releases the children,
    // which go from the last added to the first.
    delete parent;
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"delete p", L"delete 3", L"delete 2", L"delete 1"}));
}

TEST_F(ObjectTest, PickCountsSubtreesFromTheLastChild)
{
    std::vector<std::wstring> journal;
    Probe root(&journal, L"root");
    Probe* first = new Probe(&journal, L"first");
    Probe* middle = new Probe(&journal, L"middle");
    Probe* last = new Probe(&journal, L"last");
    root.addChild(first);
    root.addChild(middle);
    root.addChild(last);
    // Of the three children only first and last report being under the pointer; middle does not,
    // so it is passed over without being counted.
    first->bUnderPointer = true;
    last->bUnderPointer = true;
    root.bUnderPointer = true;

    const struct
    {
        int n;
        IxoBase* expected;
    } cases[] = {{0, last}, {1, first}, {2, &root}, {3, nullptr}};
    for (const auto& c : cases)
    {
        // pick takes its count by reference and uses it up while searching, so each case works on
        // a fresh copy.
        int n = c.n;
        // The search order is last, middle, first, then the root itself: hit 0 is last, hit 1 is
        // first because middle is not under the pointer, hit 2 is root, and there is no fourth
        // hit, giving null.
        EXPECT_EQ(root.pick(n), c.expected) << c.n;
    }

    // A disabled subtree is neither searched nor counted.
    middle->bUnderPointer = true;
    middle->addChild(new Probe(&journal, L"inner"));
    static_cast<Probe*>(middle->firstChild)->bUnderPointer = true;
    // Disabling middle hides both it and its inner child even though both report being under the
    // pointer, so count 1 still lands on first.
    middle->bDisabled = true;
    int n = 1;
    EXPECT_EQ(root.pick(n), first);
}

TEST_F(ObjectTest, EventsArePreviewedTopDownHandledAndBubbledBottomUp)
{
    std::vector<std::wstring> journal;
    Probe top(&journal, L"top");
    Probe* middle = new Probe(&journal, L"middle");
    Probe* target = new Probe(&journal, L"target");
    top.addChild(middle);
    middle->addChild(target);

    // Nobody handles the click, so sendEvent returns false after the full route: previews from the
    // top ancestor down to the target's parent, the target's own event, then bubbles from the
    // parent back up.
    EXPECT_FALSE(engine->pointerRouter->sendEvent(ObjectEvent::Click, target));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"preview top", L"preview middle", L"event target",
                                                  L"bubble middle", L"bubble top"}));
    // The router fills in the event's target, router and source before delivery; with a direct
    // send the source is the target itself.
    EXPECT_EQ(target->lastEvent.target, target);
    EXPECT_EQ(target->lastEvent.router, engine->pointerRouter);
    EXPECT_EQ(target->lastEvent.source, target);
    EXPECT_EQ(target->lastKind, ObjectEvent::Click);

    // A parent whose preview handles the event stops it before the target sees it.
    journal.clear();
    // A true preview from middle ends routing with true; the target and every bubble are skipped.
    middle->bHandlePreview = true;
    EXPECT_TRUE(engine->pointerRouter->sendEvent(ObjectEvent::Key, target));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"preview top", L"preview middle"}));

    // The target's own answer ends the routing.
    journal.clear();
    middle->bHandlePreview = false;
    // A handled event at the target returns true and suppresses all bubbling.
    target->bHandleEvent = true;
    EXPECT_TRUE(engine->pointerRouter->sendEvent(ObjectEvent::Key, target));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"preview top", L"preview middle", L"event target"}));
}

TEST_F(ObjectTest, DisabledObjectsInTheRoute)
{
    std::vector<std::wstring> journal;
    Probe top(&journal, L"top");
    Probe* middle = new Probe(&journal, L"middle");
    Probe* target = new Probe(&journal, L"target");
    top.addChild(middle);
    middle->addChild(target);

    // A disabled target does not see its own event; its ancestors still do.
    target->bDisabled = true;
    // A disabled target loses only its own onEvent; previews and bubbles along its ancestors still
    // run, and with no handler the send returns false.
    EXPECT_FALSE(engine->pointerRouter->sendEvent(ObjectEvent::Click, target));
    EXPECT_EQ(journal, (std::vector<std::wstring>{L"preview top", L"preview middle", L"bubble middle",
                                                  L"bubble top"}));

    // A disabled parent swallows the preview of every event aimed below it, before even its own
    // ancestors preview it.
    journal.clear();
    target->bDisabled = false;
    middle->bDisabled = true;
    // Disabling middle makes the send return true with nothing logged, so not even top previews
    // it.
    EXPECT_TRUE(engine->pointerRouter->sendEvent(ObjectEvent::Click, target));
    EXPECT_TRUE(journal.empty());
    // A disabled grandparent likewise.
    Probe* below = new Probe(&journal, L"below");
    target->addChild(below);
    EXPECT_TRUE(engine->pointerRouter->sendEvent(ObjectEvent::Click, below));
    EXPECT_TRUE(journal.empty());
    // isDisabledInTree looks through the ancestors too, so target counts as disabled while middle
    // is.
    EXPECT_TRUE(IxoBase::isDisabledInTree(target));
    ObjectEvent event(ObjectEvent::Click);
    // A bubble started at the disabled middle reports the event as unhandled.
    EXPECT_FALSE(middle->bubbleEvent(event));

    // A null target only gets its fields filled.
    ObjectEvent nothing(ObjectEvent::Drag);
    // Dispatching to null returns false and still stamps the router into the event, leaving its
    // target null.
    EXPECT_FALSE(engine->pointerRouter->dispatch(nothing, nullptr));
    EXPECT_EQ(nothing.router, engine->pointerRouter);
    EXPECT_EQ(nothing.target, nullptr);
}

TEST_F(ObjectTest, ListenerReceivesTheForwardedHooks)
{
    std::vector<std::wstring> journal;
    Probe listener(&journal, L"listener");
    IxoBase parent;
    IxoBase* target = new IxoBase();
    parent.addChild(target);
    // Neither object is a Probe, so only the listener logs: the parent's preview, the target's
    // event and the parent's bubble are all forwarded to it.
    target->listener = &listener;
    parent.listener = &listener;
    listener.bHandleBubble = true;
    // The listener's true bubble answer is what makes the send return true.
    EXPECT_TRUE(engine->pointerRouter->sendEvent(ObjectEvent::Click, target));
    EXPECT_EQ(journal,
              (std::vector<std::wstring>{L"preview listener", L"event listener", L"bubble listener"}));
}

TEST_F(ObjectTest, TreeQueries)
{
    Context context;
    IxoBase* a = new IxoBase();
    IxoBase* b = new IxoBase();
    context.addChild(a);
    a->addChild(b);
    // findContext climbs the parent chain to the nearest Context, and a Context answers with
    // itself.
    EXPECT_EQ(IxoBase::findContext(b), &context);
    EXPECT_EQ(IxoBase::findContext(&context), &context);
    EXPECT_TRUE(IxoBase::isDescendantOf(b, &context));
    // isDescendantOf counts an object as its own descendant, and a null object is a descendant of
    // nothing.
    EXPECT_TRUE(IxoBase::isDescendantOf(b, b));
    EXPECT_FALSE(IxoBase::isDescendantOf(a, b));
    EXPECT_FALSE(IxoBase::isDescendantOf(nullptr, a));
    EXPECT_FALSE(IxoBase::isDisabledInTree(nullptr));
    EXPECT_FALSE(IxoBase::isObjectSet(nullptr));
    EXPECT_EQ(a->getChild(0), b);

    // Focus on b makes only b hold focus, while each ancestor of b up to the context has focus
    // inside; hover is exact and goes only to a.
    engine->pointerRouter->focusLink.setTarget(b);
    engine->pointerRouter->hoverLink.setTarget(a);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_FALSE(a->hasFocus());
    EXPECT_TRUE(a->isFocusInside());
    EXPECT_TRUE(context.isFocusInside());
    EXPECT_TRUE(a->isHovered());
    EXPECT_FALSE(b->isHovered());
}

TEST_F(ObjectTest, FindContextWithoutAContextIsFatal)
{
    IxoBase loose;
    // A loose object with no Context above it makes findContext end the process with exit code
    // 255.
    EXPECT_EXIT(IxoBase::findContext(&loose), ::testing::ExitedWithCode(255), "");
}

TEST_F(ObjectTest, PropertyDescriptionOfTheBase)
{
    IxoBasePointer object;
    object.state = 2;
    PropertyContainer* container = object.createPropertyContainer();
    wchar_t address[32];
    // The description's name is the class name followed by the object's address as at least eight
    // hex digits in parentheses.
    swprintf(address, 32, L" (%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&object)));
    EXPECT_EQ(container->name, std::wstring(L"IxoBasePointer") + address);
    // The base description nests the state fields in a StateBase group; a fresh object has
    // objectUID -1 and a null pObject shown as NULL.
    EXPECT_EQ(
        container->toString(),
        container->name +
            L"(objectUID:-1,StateBase(state:2,timeInState:0.0,stateLeft:0.0,stateGoto:0),pObject:NULL)");
    delete container;
}
