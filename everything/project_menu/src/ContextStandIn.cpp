/*
 * Builds a screen holding only a large title, taken from a text id, and a Back button over the
 * menu background. The stack deletes it when it closes.
 */
#include "ContextStandIn.h"

#include "ContextMenuBackground.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

ContextStandIn::ContextStandIn(int titleTextId)
{
    bDeleteWhenClosed = true;
    Global* application = getGlobal();
    pBackground = application->menuBackground;

    // The text comes straight from the engine's Language object rather than through languageText.
    Language* language = getIXO()->language;
    TextLabel* title = new TextLabel(0.0f, static_cast<float>(bottomEdge), 0.0f, language->getText(titleTextId),
                                     application->fontLarge, 0xFFFFFFFFu);
    title->alignFlags |= 0x10;      // raised by half the font height
    appendChild(title);

    backButton = new MenuButtonBack(80.0f - rightEdge, static_cast<float>(-bottomEdge), 0.0f,
                                    language->getText(TXT_BACK), L"");
    // Back is the only navigable widget, 160 wide and 80 units in from the left edge.
    backButton->setWidth(160);
    addNavigable(backButton);
}

ContextStandIn::~ContextStandIn()
{
}
