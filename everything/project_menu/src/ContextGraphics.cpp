/*
 * Builds the graphics options page: a detail-level list bound to the global configuration, and a
 * button at the page's right edge that opens the advanced video page. Clicks are polled once per
 * tick, after the base widgets have updated.
 */
#include "ContextGraphics.h"

#include "ContextAdvancedGraphics.h"
#include "ContextManager.h"
#include "GUIoptionList.h"
#include "Global.h"
#include "Language.h"
#include "MenuButton.h"

ContextGraphics::ContextGraphics() : ContextOptionFrame(languageText(TXT_GRAPHICS)), advancedButton(nullptr)
{
    GameConfiguration& settings = getGlobal()->configuration;
    addNavigable(new GUIoptionList(0.0f, 0.0f, 0.0f, languageText(TXT_DETAIL), languageText(TXT_DETAILHINT),
                                   &settings.detail, 0, 1, TXT_ENUMDETAIL0));
    advancedButton = new MenuButton(static_cast<float>(rightEdge) - 128.0f, static_cast<float>(-bottomEdge),
                                    0.0f, languageText(TXT_ADVANCEDOPTIONS), L"");
    addNavigable(advancedButton);
    addBackButton();
}

ContextGraphics::~ContextGraphics() {}

void ContextGraphics::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // Polled after the base tick has updated the widgets, so this frame's click is seen; each
    // click pushes a new page.
    if (advancedButton->wasClicked())
        getGlobal()->contextManager->push(new ContextAdvancedGraphics());
}
