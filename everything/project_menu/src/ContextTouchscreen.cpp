/*
 * Builds the touchscreen options page: three lists bound to configuration fields, plus
 * descriptions of the current control and firing methods. The descriptions hang under one node,
 * which updateDescriptions empties and refills. The constructor fills it once, and tickContents
 * refills it after a click on either method list.
 */
#include "ContextTouchscreen.h"

#include "GUIoptionList.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "TextBlock.h"
#include "TextLabel.h"

ContextTouchscreen::ContextTouchscreen()
    : ContextOptionFrame(languageText(TXT_DEVICE_TOUCHSCREEN)), controlMethodList(nullptr),
      firingMethodList(nullptr), descriptionNode(nullptr)
{
    // The node is created first, so the descriptions have a single parent that can be emptied in
    // one call.
    descriptionNode = new IxoBase();
    appendChild(descriptionNode);

    GameConfiguration& settings = getGlobal()->configuration;
    // Control method takes values 0 to 1, firing method 0 to 3 and sensitivity 0 to 4. Only the
    // first two have descriptions, which is why the sensitivity list is not kept.
    controlMethodList = new GUIoptionList(0.0f, 125.0f, 0.0f, languageText(TXT_CONTROLMETHOD), L"",
                                          &settings.controlMethod, 0, 1, TXT_ENUMCONTROLMETHOD0);
    addNavigable(controlMethodList);
    firingMethodList = new GUIoptionList(0.0f, 0.0f, 0.0f, languageText(TXT_FIRINGMETHOD), L"",
                                         &settings.firingMethod, 0, 3, TXT_ENUMFIRINGMETHOD0);
    addNavigable(firingMethodList);
    addNavigable(new GUIoptionList(0.0f, -125.0f, 0.0f, languageText(TXT_IOS_SENSITIVITY), L"",
                                   &settings.touchSensitivity, 0, 4, TXT_IOS_ENUMSENSITIVITY0));
    addBackButton();
    // Fills the descriptions for the values already in the configuration.
    updateDescriptions();
}

ContextTouchscreen::~ContextTouchscreen() {}

void ContextTouchscreen::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // Both are polled, so that neither keeps a stale click.
    const bool controlClicked = controlMethodList->wasClicked();
    const bool firingClicked = firingMethodList->wasClicked();
    if (controlClicked || firingClicked)
        updateDescriptions();
}

void ContextTouchscreen::updateDescriptions()
{
    // Without this release, every click would add two more blocks.
    descriptionNode->releaseAllChildren();
    const GameConfiguration& settings = getGlobal()->configuration;
    IxoGraphics* graphics = getIXO()->graphics;
    // Falls back to the constant design width when there is no graphics object.
    const int width = graphics ? graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
    struct Description
    {
        float y;
        int textId;
    };
    // Each text id is a base id plus the current value. For example, firingMethod 2 gives
    // TXT_ENUMFIRINGMETHOD0DESC + 2, so the description ids must be consecutive in the same order
    // as the list values.
    const Description descriptions[] = {
        {95.0f, TXT_ENUMCONTROLMETHOD0DESC + settings.controlMethod},
        {-30.0f, TXT_ENUMFIRINGMETHOD0DESC + settings.firingMethod},
    };
    for (const Description& d : descriptions)
    {
        // A local label carries the position, font and alignment that the TextBlock is built from.
        TextLabel source(0.0f, d.y, 0.0f, languageText(d.textId), getGlobal()->fontSmall, 0xFFFFFFFFu);
        source.alignFlags = 5;
        source.bShadow = false;
        descriptionNode->appendChild(new TextBlock(&source, width, -1));
    }
}
