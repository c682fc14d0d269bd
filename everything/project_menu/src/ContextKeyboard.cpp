/*
 * Builds the keyboard page: a greyed, fixed row showing that Escape opens the in-game menu, then
 * one button per player that pushes that player's key page. Clicks are polled after the base tick.
 */
#include "ContextKeyboard.h"

#include "ContextKeysPlayer1.h"
#include "ContextKeysPlayer2.h"
#include "ContextManager.h"
#include "FontQuad.h"
#include "Global.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "MenuButton.h"
#include "TextLabel.h"

ContextKeyboard::ContextKeyboard()
    : ContextOptionFrame(languageText(TXT_DEVICE_KEYBOARD)), player1Button(nullptr), player2Button(nullptr)
{
    const float r = row();
    // The in-game menu always opens with Escape: a row that shows it and cannot be changed.
    MenuItem* menuRow = new MenuItem(0.0f, 2.0f * r, 0.0f, languageText(TXT_CONTROLSINGAMEMENU), L"");
    menuRow->setWidth(192);
    menuRow->bInactive = true;
    menuRow->inactiveHint = languageText(TXT_CONTROLSINGAMEMENUHINT);
    // Appended rather than added as navigable, so keyboard navigation passes over it; the key name
    // is laid over it at the same y.
    appendChild(menuRow);
    IxoInput* input = getIXO()->input;
    // The key's name comes from the input system; without one, the label is empty.
    TextLabel* escapeName = new TextLabel(0.0f, 2.0f * r, 0.0f, input ? input->keyNames[DIK_ESCAPE] : L"",
                                          getGlobal()->fontMedium, 0x800000FFu);
    escapeName->bShadow = false;
    // Centred both ways, so the key name sits in the middle of the inactive row.
    escapeName->alignFlags = FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER;
    appendChild(escapeName);

    player1Button = new MenuButton(0.0f, 0.0f, 0.0f, languageText(TXT_CONTROLS1), L"");
    addNavigable(player1Button);
    player2Button = new MenuButton(0.0f, -r, 0.0f, languageText(TXT_CONTROLS2), L"");
    addNavigable(player2Button);
    addBackButton();
}

ContextKeyboard::~ContextKeyboard() {}

void ContextKeyboard::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    ContextManager* stack = getGlobal()->contextManager;
    if (player1Button->wasClicked())
        stack->push(new ContextKeysPlayer1());
    if (player2Button->wasClicked())
        stack->push(new ContextKeysPlayer2());
}
