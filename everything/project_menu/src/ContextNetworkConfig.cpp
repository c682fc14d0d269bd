/*
 * Builds the network configuration screen over the shared menu background. It has a title, a
 * country selector bound to the configuration's countryIndex, Cancel in the bottom-left corner and
 * Next in the bottom-right. The tick only watches Next: it marks the network configured and
 * finishes the screen, which the stack then closes and deletes.
 */
#include "ContextNetworkConfig.h"

#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "GUIcountry.h"
#include "Global.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

ContextNetworkConfig::ContextNetworkConfig() : countrySelector(nullptr), nextButton(nullptr)
{
    Global* application = getGlobal();
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    const float right = static_cast<float>(rightEdge);
    const float bottom = static_cast<float>(bottomEdge);
    TextLabel* title = new TextLabel(0.0f, bottom, 0.0f, languageText(TXT_NETCONFIGTITLE),
                                     application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    // Twice rightEdge is the whole width between the two side edges. The title is fitted to it.
    title->fitToWidth(2 * rightEdge, true);
    appendChild(title);

    // The selector is given the address of the configuration's countryIndex rather than a copy.
    countrySelector =
        new GUIcountry(128.0f, static_cast<float>(-rowSpacing), 0.0f, languageText(TXT_SELECTYOURCOUNTRY),
                       languageText(TXT_SELECTYOURCOUNTRYHINT), &application->configuration.countryIndex);
    MenuButtonBack* cancel = new MenuButtonBack(80.0f - right, -bottom, 0.0f, languageText(TXT_CANCEL), L"");
    cancel->setWidth(160);
    nextButton = new MenuButton(right - 80.0f, -bottom, 0.0f, languageText(TXT_NEXT), L"");
    nextButton->setWidth(160);
    // The three widgets are registered here in the order selector, Cancel, Next, not in the order
    // they were made.
    addNavigable(countrySelector);
    addNavigable(cancel);
    addNavigable(nextButton);
}

ContextNetworkConfig::~ContextNetworkConfig() {}

void ContextNetworkConfig::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    // Next is read after the base tick has updated the widgets. Setting bFinished leaves the
    // closing to the stack's next tick.
    if (nextButton->wasClicked())
    {
        getGlobal()->configuration.bNetworkConfigured = true;
        bFinished = true;
    }
}
