#ifndef OBJECTFIXTURE_H
#define OBJECTFIXTURE_H

// An engine without parts, with the object parts the object model reaches through it: the
// pointer router (event delivery), the resource manager and the network part (no role unless a
// test sets one).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Ixo.h"
#include "IxoBase.h"
#include "IxoNetwork.h"
#include "ObjectEvent.h"
#include "PointerRouter.h"
#include "ResourceManager.h"

class ObjectTest : public ::testing::Test
{
protected:
    ObjectTest() : engine(new Ixo(Ixo::WithoutParts()))
    {
        engine->pointerRouter = new PointerRouter();
        engine->resourceManager = new ResourceManager();
        engine->network = new IxoNetwork();
    }
    ~ObjectTest() override { delete engine; }

    Ixo* engine;
};

// Writes what happens to it into a shared journal.
class Probe : public IxoBase
{
public:
    Probe(std::vector<std::wstring>* journal, const wchar_t* name) : journal(journal), name(name) {}
    ~Probe() override
    {
        if (journal)
            journal->push_back(L"delete " + name);
    }
    void tick(double time, double dt) override
    {
        journal->push_back(L"tick " + name);
        if (bDieInTick)
            bDead = true;
        IxoBase::tick(time, dt);
    }
    bool onPreviewEvent(ObjectEvent&) override
    {
        journal->push_back(L"preview " + name);
        return bHandlePreview;
    }
    bool onEvent(ObjectEvent& event) override
    {
        journal->push_back(L"event " + name);
        lastKind = event.kind;
        lastEvent = event;
        return bHandleEvent;
    }
    bool onBubbleEvent(ObjectEvent&) override
    {
        journal->push_back(L"bubble " + name);
        return bHandleBubble;
    }
    bool isUnderPointer() override { return bUnderPointer; }
    void onStateChange() override { journal->push_back(L"state " + name); }

    std::vector<std::wstring>* journal;
    std::wstring name;
    bool bDieInTick = false;
    bool bHandlePreview = false;
    bool bHandleEvent = false;
    bool bHandleBubble = false;
    bool bUnderPointer = false;
    int lastKind = -1;
    ObjectEvent lastEvent;
};

#endif
